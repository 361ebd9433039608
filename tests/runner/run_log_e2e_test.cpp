// Where a run's log goes: started from a terminal (a pseudo-terminal here) the game shows only
// warnings, errors and notices and writes its full log into the data folder, the last five runs
// kept; `--log FILE` and `--log -` send it where asked; a piped run keeps it on stdout. The
// lines are the same in every case. Also the naming and pruning of the log files themselves.
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "support/Files.h"

#include "platform/log/RunLog.h"

namespace fs = std::filesystem;

namespace {

using testing_support::quoted;
using testing_support::readFile;

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // a terminal ends lines with "\r\n"
    out.push_back(line);
  }
  return out;
}

bool isDiagnostic(const std::string& line) {
  for (const char* level : {"warning: ", "error: ", "note: ", "notice: "}) {
    if (line.rfind(level, 0) == 0) return true;
  }
  return false;
}

class RunLogEndToEnd : public ::testing::Test {
 protected:
  fs::path tmp = testing_support::testFolder("run-log-e2e");
  fs::path data = tmp / "data";

  void SetUp() override { fs::create_directories(tmp / "home"); }
  void TearDown() override { fs::remove_all(tmp); }

  // The game's own scenes from the home screen for a second: the ads service's status lines
  // and the menus' lines, and the notes of the run.
  std::vector<std::string> args(std::vector<std::string> extra = {}) {
    std::vector<std::string> a = {"--headless", "--scene", "Home", "--duration", "1", "--data-dir", data.string()};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  }

  std::vector<std::string> environment() const {
    return {"HOME=" + (tmp / "home").string(), std::string("FOOTBALL_SCENES_DIR=") + FOOTBALL_SCENES_DIR, "PATH=/usr/bin:/bin"};
  }

  // Runs the game with its stdout and stderr on a pseudo-terminal; what the terminal showed.
  std::string onTerminal(const std::vector<std::string>& a) {
    std::vector<std::string> argStore = {FOOTBALL_EXE};
    argStore.insert(argStore.end(), a.begin(), a.end());
    std::vector<std::string> envStore = environment();
    std::vector<char*> argv, envp;
    for (auto& s : argStore) argv.push_back(s.data());
    argv.push_back(nullptr);
    for (auto& s : envStore) envp.push_back(s.data());
    envp.push_back(nullptr);
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
      int devNull = ::open("/dev/null", O_RDONLY);
      if (devNull >= 0) ::dup2(devNull, 0);
      if (::chdir(tmp.c_str()) == 0) ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    EXPECT_GT(pid, 0) << "no pseudo-terminal";
    std::string shown;
    char buf[4096];
    for (;;) {
      const ssize_t n = ::read(master, buf, sizeof buf);
      if (n > 0) shown.append(buf, static_cast<size_t>(n));
      else if (n < 0 && errno == EINTR) continue;
      else break;  // EIO once the child has closed the terminal
    }
    ::close(master);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << shown;
    return shown;
  }

  // Runs the game with stdout and stderr into files, as a script does.
  void piped(const std::vector<std::string>& a, std::string& out, std::string& err) {
    std::string cmd = "cd " + quoted(tmp.string()) + " && env -i";
    for (const auto& e : environment()) cmd += " " + quoted(e);
    cmd += " " + quoted(FOOTBALL_EXE);
    for (const auto& s : a) cmd += " " + quoted(s);
    cmd += " >out.txt 2>err.txt </dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    out = readFile(tmp / "out.txt");
    err = readFile(tmp / "err.txt");
  }

  std::vector<fs::path> logFiles() const {
    std::vector<fs::path> files;
    if (fs::is_directory(data / "logs")) {
      for (const auto& e : fs::directory_iterator(data / "logs")) files.push_back(e.path());
    }
    return files;
  }
};

// The file a terminal run named in its notice.
fs::path namedLogFile(const std::string& shown) {
  const std::string head = "notice: the game's full log is written to ";
  for (const auto& line : linesOf(shown)) {
    if (line.rfind(head, 0) != 0) continue;
    const size_t end = line.find(" (--log - shows it here)");
    if (end != std::string::npos) return line.substr(head.size(), end - head.size());
  }
  return {};
}

}  // namespace

TEST_F(RunLogEndToEnd, ATerminalShowsOnlyProblemsAndNoticesAndTheFileHoldsWhatAPipeGets) {
  std::string out, err;
  piped(args(), out, err);
  const auto pipedLines = linesOf(out);
  ASSERT_GT(pipedLines.size(), 10u) << "the home screen logs its ads status lines";

  const std::string shown = onTerminal(args());
  const fs::path file = namedLogFile(shown);
  ASSERT_FALSE(file.empty()) << "the terminal is told where the log is:\n" << shown;
  EXPECT_EQ(file.parent_path(), data / "logs");
  for (const auto& line : linesOf(shown)) {
    if (line.empty()) continue;
    EXPECT_TRUE(line.rfind("warning: ", 0) == 0 || line.rfind("error: ", 0) == 0 || line.rfind("notice: ", 0) == 0)
        << "a quiet terminal shows: " << line;
  }

  // The file: the debug log's lines exactly as a pipe's stdout has them, and the diagnostics
  // exactly as its stderr has them, each in its order.
  std::vector<std::string> logLines, diagnostics;
  for (const auto& line : linesOf(readFile(file))) (isDiagnostic(line) ? diagnostics : logLines).push_back(line);
  EXPECT_EQ(logLines, pipedLines);
  std::vector<std::string> pipedDiagnostics = linesOf(err);
  std::vector<std::string> fileDiagnostics;
  for (const auto& d : diagnostics) {
    if (d.rfind("notice: ", 0) != 0) fileDiagnostics.push_back(d);
  }
  EXPECT_EQ(fileDiagnostics, pipedDiagnostics);
}

TEST_F(RunLogEndToEnd, TheLastFiveRunLogsAreKept) {
  std::set<fs::path> named;
  fs::path last;
  for (int run = 0; run < 7; ++run) {
    last = namedLogFile(onTerminal({"--headless", "--scene", "Home", "--duration", "0.05", "--data-dir", data.string()}));
    ASSERT_FALSE(last.empty());
    named.insert(last);
  }
  EXPECT_EQ(named.size(), 7u) << "every run has a log of its own";
  const auto files = logFiles();
  EXPECT_EQ(files.size(), 5u);
  EXPECT_TRUE(fs::exists(last)) << "the newest is kept";
}

TEST_F(RunLogEndToEnd, LogFileAndLogDashSendTheLogWhereAsked) {
  std::string out, err;
  piped(args(), out, err);

  // --log FILE from a pipe: stdout stays empty, the file has its lines.
  std::string out2, err2;
  piped(args({"--log", "run.log"}), out2, err2);
  EXPECT_EQ(out2, "");
  std::vector<std::string> fileLog;
  for (const auto& line : linesOf(readFile(tmp / "run.log"))) {
    if (!isDiagnostic(line)) fileLog.push_back(line);
  }
  EXPECT_EQ(fileLog, linesOf(out));
  EXPECT_TRUE(logFiles().empty()) << "no run log of its own beside the one asked for";

  // --log - on a terminal: the full log is shown there, and no file is written.
  const auto shown = linesOf(onTerminal(args({"--log", "-"})));
  for (const auto& line : linesOf(out)) {
    EXPECT_TRUE(std::find(shown.begin(), shown.end(), line) != shown.end()) << "not shown: " << line;
  }
  EXPECT_TRUE(logFiles().empty());

  // A file that cannot be written is a bad request.
  const int code = std::system(("cd " + quoted(tmp.string()) + " && " + quoted(FOOTBALL_EXE) +
                                " --headless --duration 0.1 --log no/such/folder/run.log --data-dir " + quoted(data.string()) +
                                " >/dev/null 2>err.txt")
                                   .c_str());
  EXPECT_EQ(WEXITSTATUS(code), 2);
  EXPECT_NE(readFile(tmp / "err.txt").find("cannot write the log file no/such/folder/run.log"), std::string::npos);
}

// Logs the clock gave one time (made within one tick of a coarse file clock) are still kept
// newest last: by their second and their number in it, "-2" after the first and "-10" after "-9".
TEST(RunLogFiles, LogsWrittenAtTheSameTimeGoByTheirNumberInTheirSecond) {
  const fs::path folder = testing_support::testFolder("run-log-same-time");
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::file_time_type when = fs::file_time_type::clock::now();
  const std::vector<std::string> names = {"football-20231114-221320.log", "football-20231114-221320-2.log",
                                          "football-20231114-221320-9.log", "football-20231114-221320-10.log"};
  for (const std::string& n : names) {
    std::ofstream(folder / n) << n;
    fs::last_write_time(folder / n, when);
  }
  std::string err;
  const fs::path made = engine::newRunLogFile(folder, "football", 3, 1700000000, &err);
  ASSERT_FALSE(made.empty()) << err;
  EXPECT_FALSE(fs::exists(folder / names[0]));
  EXPECT_FALSE(fs::exists(folder / names[1]));
  EXPECT_TRUE(fs::exists(folder / names[2]));
  EXPECT_TRUE(fs::exists(folder / names[3]));
  fs::remove_all(folder);
}

TEST(RunLogFiles, NamesHoldTheTimeAndOlderLogsBeyondTheKeptFewAreRemoved) {
  const fs::path folder = testing_support::testFolder("run-log-files");
  fs::remove_all(folder);
  std::string err;
  const std::time_t t = 1700000000;
  std::vector<fs::path> made;
  for (int i = 0; i < 4; ++i) {
    fs::path f = engine::newRunLogFile(folder, "football", 3, t, &err);
    ASSERT_FALSE(f.empty()) << err;
    std::ofstream(f) << i;
    made.push_back(f);
  }
  // Four runs in the same second: distinct names, and only the newest three are left.
  EXPECT_EQ(std::set<fs::path>(made.begin(), made.end()).size(), 4u);
  EXPECT_EQ(made[0].filename().string().rfind("football-2023111", 0), 0u) << made[0];
  EXPECT_EQ(made[0].extension(), ".log");
  EXPECT_FALSE(fs::exists(made[0]));
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(fs::exists(made[static_cast<size_t>(i)])) << made[static_cast<size_t>(i)];
  // Files of other names are left alone.
  std::ofstream(folder / "notes.txt") << "mine";
  std::ofstream(folder / "other-20200101-000000.log") << "mine";
  engine::newRunLogFile(folder, "football", 1, t + 60, &err);
  EXPECT_TRUE(fs::exists(folder / "notes.txt"));
  EXPECT_TRUE(fs::exists(folder / "other-20200101-000000.log"));
  int football = 0;
  for (const auto& e : fs::directory_iterator(folder)) football += e.path().filename().string().rfind("football-", 0) == 0;
  EXPECT_EQ(football, 0) << "keep 1: only the new one, not yet written, remains";
  fs::remove_all(folder);

  EXPECT_TRUE(engine::newRunLogFile("/proc/no-such/logs", "football", 5, t, &err).empty());
  EXPECT_NE(err.find("cannot make the log folder"), std::string::npos);
}

TEST(RunLogFiles, AQuietTerminalShowsWarningsErrorsAndNoticesOnly) {
  struct Case {
    const char* line;
    bool shown;
  };
  for (const Case& c : {Case{"warning: audio: no device; the game runs silent", true}, Case{"error: cannot start", true},
                        Case{"notice: the screenshot is in /tmp/x.png", true}, Case{"note: the game quit at 3.00 s", false},
                        Case{"Interstitial ad loaded.", false}, Case{"warnings: 3", false}}) {
    EXPECT_EQ(engine::shownOnQuietTerminal(c.line), c.shown) << c.line;
  }
}
