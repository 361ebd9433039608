// The second ad network's SDK as the game sees it: rewarded video by placement id, with
// listeners for initialisation, loads and shows. Implemented by the built-in test ad network
// (TestAdNetwork.h) or, on a phone, by a binding to the real SDK (docs/ads.md).
//
// Threads: operations are called on the main thread; listener notifications may arrive on any
// thread at any time after the call. Listeners are held by shared pointer until the network
// has notified them, so they outlive the call; they must post game work to the main thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine::ads {

enum class InitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class LoadError { Unknown, InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class ShowError {
  Unknown,
  NotInitialized,
  NotReady,
  VideoPlayerError,
  InvalidArgument,
  NoConnection,
  AlreadyShowing,
  InternalError
};
enum class ShowCompletionState { Skipped, Completed, Unknown };

// The enumerator's name as the SDK spells it ("INTERNAL_ERROR", "NO_FILL", "COMPLETED", ...).
std::string_view nameOf(InitializationError e);
std::string_view nameOf(LoadError e);
std::string_view nameOf(ShowError e);
std::string_view nameOf(ShowCompletionState s);

class InitializationListener {
 public:
  virtual ~InitializationListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
};

class LoadListener {
 public:
  virtual ~LoadListener() = default;
  virtual void OnAdLoaded(const std::string& placementId) = 0;
  virtual void OnAdFailedToLoad(const std::string& placementId, LoadError error, const std::string& message) = 0;
};

class ShowListener {
 public:
  virtual ~ShowListener() = default;
  virtual void OnShowFailure(const std::string& placementId, ShowError error, const std::string& message) = 0;
  virtual void OnShowStart(const std::string& placementId) = 0;
  virtual void OnShowClick(const std::string& placementId) = 0;
  virtual void OnShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

class VideoNetwork {
 public:
  virtual ~VideoNetwork() = default;
  virtual bool isInitialized() const = 0;
  virtual bool isSupported() const = 0;
  virtual void Initialize(const std::string& gameId, bool testMode, std::shared_ptr<InitializationListener> listener) = 0;
  virtual void Load(const std::string& placementId, std::shared_ptr<LoadListener> listener) = 0;
  virtual void Show(const std::string& placementId, std::shared_ptr<ShowListener> listener) = 0;
};

}  // namespace engine::ads
