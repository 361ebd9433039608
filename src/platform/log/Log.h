// The debug log and engine diagnostics.
//
// Two channels:
//  - the game's debug log: one line per call, exactly the game's text, on stdout;
//  - diagnostics (warnings and errors of the engine, refused files, missing references):
//    on stderr, prefixed with their level.
// Both go through replaceable sinks so that tests can record them. On Android, where an app's
// stdout and stderr go nowhere, both default to the system log (logcat) through SDL_Log.
//
// Threads: any thread may write (the ad SDKs' notifications log from their own threads). Every
// write and every sink change holds one lock, so lines stay whole and in one order; a sink runs
// under that lock (it may write again from the same thread).
//
// Value formatting (`toText`) follows the texts the game writes: booleans as "True" and
// "False", floats in their shortest form of up to 7 significant digits ("0.357", "1.2",
// "19"), vectors as "(x, y, z)" with two decimals each ("(0.00, 1.50, -3.25)").
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

using LogSink = std::function<void(std::string_view line)>;

// Replaces the sink of the game's debug log; an empty function restores stdout.
// Returns the previous sink.
LogSink setLogSink(LogSink sink);
// Replaces the sink of diagnostics; an empty function restores stderr.
LogSink setDiagnosticSink(LogSink sink);

// Writes one line of the game's debug log.
void logLine(std::string_view line);

// Diagnostics of the engine itself, never the game's text.
void warn(std::string_view message);
void error(std::string_view message);
// A plain remark about the run, not a problem ("note: ...").
void note(std::string_view message);
// A line for the person at the terminal, shown even where notes are not (RunLog.h): where the
// log or a screenshot went ("notice: ...").
void notice(std::string_view message);

std::string toText(bool v);
std::string toText(int v);
std::string toText(long v);
std::string toText(long long v);
std::string toText(unsigned v);
std::string toText(unsigned long v);
std::string toText(float v);
std::string toText(double v);
std::string toText(const glm::vec2& v);
std::string toText(const glm::vec3& v);
std::string toText(const glm::vec4& v);
std::string toText(const glm::quat& q);
inline std::string toText(std::string_view v) { return std::string(v); }
inline std::string toText(const std::string& v) { return v; }
inline std::string toText(const char* v) { return v ? std::string(v) : std::string(); }
inline std::string toText(char v) { return std::string(1, v); }

// Concatenates the texts of its arguments: concat("outCounter ", 3) == "outCounter 3".
template <class... Args>
std::string concat(const Args&... args) {
  std::string out;
  (out.append(toText(args)), ...);
  return out;
}

// The game's log call: Debug::Log("greencounter ", n) writes "greencounter 3".
struct Debug {
  template <class... Args>
  static void Log(const Args&... args) {
    logLine(concat(args...));
  }
};

// Records both channels while alive; restores the previous sinks on destruction.
// Used by tests as the recording double of the log. lines() and diagnostics() are for reading
// once no other thread writes; snapshot() and the queries below take the log's lock and may be
// called while other threads write.
class LogCapture {
 public:
  LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  const std::vector<std::string>& diagnostics() const { return diagnostics_; }
  std::vector<std::string> snapshot() const;
  bool contains(std::string_view line) const;
  // Index of the first line equal to `line` at or after `from`, or -1.
  int indexOf(std::string_view line, int from = 0) const;
  int count(std::string_view line) const;
  bool diagnosticContains(std::string_view fragment) const;
  void clear();

 private:
  std::vector<std::string> lines_;
  std::vector<std::string> diagnostics_;
  LogSink previousLog_;
  LogSink previousDiag_;
  bool echo_;
};

}  // namespace engine
