/*
 * Maps the second network's result codes to fixed upper-case names, one overload per enum, with
 * UNKNOWN as the shared fallback.
 */
#include "platform/ads/VideoNetwork.h"

namespace engine::ads {

// The views point at string literals, so they stay valid for the whole run and need no copy.
// Unknown leaves the switch and meets the final return, which also serves a value outside the
// enum.
std::string_view nameOf(InitializationError e) {
  switch (e) {
    case InitializationError::InternalError: return "INTERNAL_ERROR";
    case InitializationError::InvalidArgument: return "INVALID_ARGUMENT";
    case InitializationError::AdBlockerDetected: return "AD_BLOCKER_DETECTED";
    case InitializationError::Unknown: break;
  }
  return "UNKNOWN";
}

std::string_view nameOf(LoadError e) {
  switch (e) {
    case LoadError::InitializeFailed: return "INITIALIZE_FAILED";
    case LoadError::InternalError: return "INTERNAL_ERROR";
    case LoadError::InvalidArgument: return "INVALID_ARGUMENT";
    case LoadError::NoFill: return "NO_FILL";
    case LoadError::Timeout: return "TIMEOUT";
    case LoadError::Unknown: break;
  }
  return "UNKNOWN";
}

// There is no default label, which lets a compiler that checks switches over enums warn when a new
// enumerator has no case here.
std::string_view nameOf(ShowError e) {
  switch (e) {
    case ShowError::NotInitialized: return "NOT_INITIALIZED";
    case ShowError::NotReady: return "NOT_READY";
    case ShowError::VideoPlayerError: return "VIDEO_PLAYER_ERROR";
    case ShowError::InvalidArgument: return "INVALID_ARGUMENT";
    case ShowError::NoConnection: return "NO_CONNECTION";
    case ShowError::AlreadyShowing: return "ALREADY_SHOWING";
    case ShowError::InternalError: return "INTERNAL_ERROR";
    case ShowError::Unknown: break;
  }
  return "UNKNOWN";
}

std::string_view nameOf(ShowCompletionState s) {
  switch (s) {
    case ShowCompletionState::Skipped: return "SKIPPED";
    case ShowCompletionState::Completed: return "COMPLETED";
    case ShowCompletionState::Unknown: break;
  }
  return "UNKNOWN";
}

}  // namespace engine::ads
