// Where one run's log goes when it is not stdout: a file that takes every line, the debug log's
// and the diagnostics' in the order they were written, while stderr keeps only the warnings,
// the errors and the notices (the few lines meant for the person at the terminal).
// Depends on Log.h and the standard library.
//
//   auto log = RunLog::open(file, &err);   // from here on stdout is quiet
//   ...                                    // the previous sinks come back when it is destroyed
//
// Each line reaches the file when it is complete (the file is line-buffered), so a run that
// ends abruptly keeps what it wrote. A line that cannot be written is lost silently: the run
// goes on, as it does when stdout is closed.
#pragma once

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/log/Log.h"

namespace engine {

class RunLog {
 public:
  // Opens (truncates) `file` and routes the log into it; null with an error text when the file
  // cannot be opened.
  static std::unique_ptr<RunLog> open(const std::filesystem::path& file, std::string* error);
  ~RunLog();
  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;

  const std::filesystem::path& file() const { return file_; }

 private:
  RunLog(std::FILE* out, std::filesystem::path file);
  void write(std::string_view line);

  std::FILE* out_;
  std::filesystem::path file_;
  LogSink previousLog_, previousDiag_;
};

// Whether a diagnostic line ("warning: ...") is shown on a quiet terminal: warnings, errors
// and notices are; notes are not.
bool shownOnQuietTerminal(std::string_view diagnosticLine);

// The file for a new run's log in `folder` (made when missing): `<name>-YYYYMMDD-HHMMSS.log`
// of the local time `now`, with "-2", "-3", ... when that name is taken. The older logs of that
// name are removed so that, with the new one, at most `keep` remain (the newest by the time
// they were last written, then by name). Empty with an error text when the folder cannot be made.
std::filesystem::path newRunLogFile(const std::filesystem::path& folder, const std::string& name, int keep, std::time_t now,
                                    std::string* error);

}  // namespace engine
