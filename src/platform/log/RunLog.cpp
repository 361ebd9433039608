// A run's log file and the naming and pruning of the run logs (see RunLog.h).
#include "platform/log/RunLog.h"

#include <algorithm>
#include <system_error>
#include <tuple>
#include <vector>

namespace engine {

namespace {

bool startsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

}  // namespace

bool shownOnQuietTerminal(std::string_view line) {
  return startsWith(line, "warning: ") || startsWith(line, "error: ") || startsWith(line, "notice: ");
}

std::unique_ptr<RunLog> RunLog::open(const std::filesystem::path& file, std::string* error) {
  std::FILE* out = std::fopen(file.c_str(), "w");
  if (!out) {
    if (error) *error = "cannot write the log file " + file.string();
    return nullptr;
  }
  std::setvbuf(out, nullptr, _IOLBF, BUFSIZ);
  return std::unique_ptr<RunLog>(new RunLog(out, file));
}

RunLog::RunLog(std::FILE* out, std::filesystem::path file) : out_(out), file_(std::move(file)) {
  previousLog_ = setLogSink([this](std::string_view line) { write(line); });
  previousDiag_ = setDiagnosticSink([this](std::string_view line) {
    write(line);
    if (shownOnQuietTerminal(line)) {
      std::fflush(stdout);
      std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
  });
}

RunLog::~RunLog() {
  setLogSink(std::move(previousLog_));
  setDiagnosticSink(std::move(previousDiag_));
  std::fclose(out_);
}

void RunLog::write(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fputc('\n', out_);
}

std::filesystem::path newRunLogFile(const std::filesystem::path& folder, const std::string& name, int keep, std::time_t now,
                                    std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) {
    if (error) *error = "cannot make the log folder " + folder.string();
    return {};
  }
  // The earlier logs of this name, oldest first: by the time last written, then (for files the
  // clock gave the same time) by the second in their name and their number in that second, so
  // that "-2" comes after the second's first log and "-10" after "-9".
  const std::string head = name + "-";
  struct Older {
    std::filesystem::file_time_type written;
    std::string second;  // the name up to its stamp
    int number = 1;      // 1 for the second's first log, then 2, 3, ...
    std::filesystem::path path;
    bool operator<(const Older& o) const {
      return std::tie(written, second, number, path) < std::tie(o.written, o.second, o.number, o.path);
    }
  };
  std::vector<Older> older;
  constexpr size_t kStamp = 15;  // YYYYmmdd-HHMMSS
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string file = entry.path().filename().string();
    if (startsWith(file, head) && file.size() > 4 && file.substr(file.size() - 4) == ".log") {
      Older o{entry.last_write_time(ec), file.substr(0, std::min(file.size() - 4, head.size() + kStamp)), 1, entry.path()};
      const std::string rest = file.substr(o.second.size(), file.size() - 4 - o.second.size());
      if (rest.size() > 1 && rest.size() < 9 && rest[0] == '-' && rest.find_first_not_of("0123456789", 1) == std::string::npos) {
        o.number = std::stoi(rest.substr(1));
      }
      older.push_back(std::move(o));
    }
  }
  std::sort(older.begin(), older.end());
  for (size_t i = 0; i + static_cast<size_t>(std::max(keep - 1, 0)) < older.size(); ++i) {
    std::filesystem::remove(older[i].path, ec);
  }

  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  // Runs within one second: "-2", "-3", ... after the highest number of that second so far.
  const std::string base = head + stamp;
  int highest = 0;
  for (const auto& entry : older) {
    const std::string file = entry.path.filename().string();
    if (!startsWith(file, base)) continue;
    const std::string rest = file.substr(base.size(), file.size() - 4 - base.size());
    if (rest.empty()) {
      highest = std::max(highest, 1);
    } else if (rest.size() > 1 && rest.size() < 9 && rest[0] == '-' &&
               rest.find_first_not_of("0123456789", 1) == std::string::npos) {
      highest = std::max(highest, std::stoi(rest.substr(1)));
    }
  }
  return folder / (highest == 0 ? base + ".log" : base + "-" + std::to_string(highest + 1) + ".log");
}

}  // namespace engine
