#include "platform/log/Log.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <mutex>

#if defined(__ANDROID__)
#include <SDL_log.h>
#endif

namespace engine {
namespace {

// The log's one lock: writes from several threads stay whole lines. Recursive, so that a sink
// may write a diagnostic of its own.
std::recursive_mutex& logMutex() {
  static std::recursive_mutex m;
  return m;
}
using LogLock = std::lock_guard<std::recursive_mutex>;

// Created on first use, so that code running during static initialisation can already log. Callers
// hold logMutex() while they touch the sink.
LogSink& logSink() {
  static LogSink sink;
  return sink;
}
LogSink& diagSink() {
  static LogSink sink;
  return sink;
}

std::string fixed2(float v) {
  // The longest finite float has 39 digits before the point; with sign, point and two decimals it
  // still fits.
  char buf[64];
  if (std::fabs(v) < 0.005f) v = 0.0f;  // no "-0.00"
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}

}  // namespace

LogSink setLogSink(LogSink sink) {
  LogLock lock(logMutex());
  // A moved-from std::function has an unspecified content, so the assignment that follows must
  // come before the lock is released.
  LogSink old = std::move(logSink());
  logSink() = std::move(sink);
  return old;
}

LogSink setDiagnosticSink(LogSink sink) {
  LogLock lock(logMutex());
  LogSink old = std::move(diagSink());
  diagSink() = std::move(sink);
  return old;
}

void logLine(std::string_view line) {
  LogLock lock(logMutex());
  if (logSink()) {
    logSink()(line);
    return;
  }
#if defined(__ANDROID__)
  // An app's stdout goes nowhere on Android: the lines go to the system log (logcat, tag "SDL/APP").
  SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%.*s", static_cast<int>(line.size()), line.data());
#else
  // Written by length, because a string_view need not end in a null character. The newline is
  // added here, so callers pass the line without one.
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
#endif
}

static void diagnostic(std::string_view level, std::string_view message) {
  std::string text = std::string(level) + ": " + std::string(message);
  LogLock lock(logMutex());
  if (diagSink()) {
    diagSink()(text);
    return;
  }
#if defined(__ANDROID__)
  // The level is matched by its text; whatever is neither "error" nor "warning", such as "note",
  // goes out as information.
  const SDL_LogPriority priority = level == "error"     ? SDL_LOG_PRIORITY_ERROR
                                   : level == "warning" ? SDL_LOG_PRIORITY_WARN
                                                        : SDL_LOG_PRIORITY_INFO;
  SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority, "%s", text.c_str());
#else
  // stdout may be buffered: flushing it first keeps earlier log lines ahead of this message when
  // both streams end up in one place.
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", text.c_str());
#endif
}

void warn(std::string_view message) { diagnostic("warning", message); }
void error(std::string_view message) { diagnostic("error", message); }
void note(std::string_view message) { diagnostic("note", message); }
void notice(std::string_view message) { diagnostic("notice", message); }

std::string toText(bool v) { return v ? "True" : "False"; }
std::string toText(int v) { return std::to_string(v); }
std::string toText(long v) { return std::to_string(v); }
std::string toText(long long v) { return std::to_string(v); }
std::string toText(unsigned v) { return std::to_string(v); }
std::string toText(unsigned long v) { return std::to_string(v); }

// Not-a-number and the infinities are handled first because printf would spell them its own way.
// Seven digits hide the float's binary remainder: 0.1f gives "0.1", while 12345678.0f gives
// "1.234568e+07".
std::string toText(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

std::string toText(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  // Fifteen digits drop the rounding tail of double arithmetic: 0.1 + 0.2 gives "0.3".
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

std::string toText(const glm::vec2& v) { return "(" + fixed2(v.x) + ", " + fixed2(v.y) + ")"; }
std::string toText(const glm::vec3& v) { return "(" + fixed2(v.x) + ", " + fixed2(v.y) + ", " + fixed2(v.z) + ")"; }
std::string toText(const glm::vec4& v) {
  return "(" + fixed2(v.x) + ", " + fixed2(v.y) + ", " + fixed2(v.z) + ", " + fixed2(v.w) + ")";
}
std::string toText(const glm::quat& q) {
  return "(" + fixed2(q.x) + ", " + fixed2(q.y) + ", " + fixed2(q.z) + ", " + fixed2(q.w) + ")";
}

// Both sinks capture this, so the object must stay at its address while they are installed. They
// echo with printf, since logLine would lead straight back into the sink.
LogCapture::LogCapture(bool echo) : echo_(echo) {
  previousLog_ = setLogSink([this](std::string_view line) {
    lines_.emplace_back(line);
    if (echo_) std::printf("[log] %.*s\n", static_cast<int>(line.size()), line.data());
  });
  previousDiag_ = setDiagnosticSink([this](std::string_view line) {
    diagnostics_.emplace_back(line);
    if (echo_) std::printf("[diag] %.*s\n", static_cast<int>(line.size()), line.data());
  });
}

// Each exchange waits for the log's lock, so no other thread is still inside the capturing sink
// when it is replaced, and the vectors are destroyed only after that.
LogCapture::~LogCapture() {
  setLogSink(std::move(previousLog_));
  setDiagnosticSink(std::move(previousDiag_));
}

std::vector<std::string> LogCapture::snapshot() const {
  LogLock lock(logMutex());
  return lines_;
}

bool LogCapture::contains(std::string_view line) const { return indexOf(line) >= 0; }

// Compares whole lines. A negative `from` starts at 0 and one past the end gives -1; to check that
// lines came in order, pass the previous result plus one.
int LogCapture::indexOf(std::string_view line, int from) const {
  LogLock lock(logMutex());
  for (int i = from < 0 ? 0 : from; i < static_cast<int>(lines_.size()); ++i) {
    if (lines_[static_cast<size_t>(i)] == line) return i;
  }
  return -1;
}

int LogCapture::count(std::string_view line) const {
  LogLock lock(logMutex());
  int n = 0;
  for (const auto& l : lines_) n += (l == line);
  return n;
}

// Searches for a part of the text, unlike contains(). The recorded text includes the level, so
// "warning: " can be part of the fragment.
bool LogCapture::diagnosticContains(std::string_view fragment) const {
  LogLock lock(logMutex());
  for (const auto& d : diagnostics_) {
    if (d.find(fragment) != std::string::npos) return true;
  }
  return false;
}

void LogCapture::clear() {
  LogLock lock(logMutex());
  lines_.clear();
  diagnostics_.clear();
}

}  // namespace engine
