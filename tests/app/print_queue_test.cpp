// Printing through the real printer service to a real print queue: a
// private CUPS server of the test's own, with a cups-pdf queue as its
// default printer, takes a finance window and the paint canvas and writes
// each as a PDF. Skipped, with the reason printed, where CUPS cannot run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <map>
#include <string>
#include <thread>

#include <QPrinterInfo>
#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include "app/form_h.h"
#include "paint/form3.h"
#include "platform/model/menu.h"
#include "platform/qt/qt_services.h"
#include "shell_fixture.h"
#include "support/temp_dir.h"
#include "support/waits.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::kWaitMs;

const char kCupsd[] = "/usr/sbin/cupsd";
const char kBackend[] = "/usr/lib/cups/backend/cups-pdf";
const char kPpd[] = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";

void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// The PDFs in a folder and when each was written: the queue names its
// files after the job's title and so may write one anew.
std::map<fs::path, fs::file_time_type> Pdfs(const fs::path& folder) {
  std::map<fs::path, fs::file_time_type> found;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.path().extension() == ".pdf") found[e.path()] = e.last_write_time(ec);
  return found;
}

// Whether the picture a print job drew lies turned a quarter on its page:
// the first image drawn in the (deflated) content streams, by the matrix
// it is placed with. nullopt when the document draws no image.
std::optional<bool> PictureTurned(const std::string& pdf) {
  const std::regex stream(R"(stream\r?\n)");
  const std::regex placed(R"(([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+[-\d.]+\s+[-\d.]+\s+cm\s*/\w+\s+Do)");
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), stream); it != std::sregex_iterator(); ++it) {
    const std::size_t from = static_cast<std::size_t>(it->position() + it->length());
    const std::size_t to = pdf.find("endstream", from);
    if (to == std::string::npos) break;
    // qUncompress reads zlib data behind a 4-byte size hint.
    QByteArray packed("\x00\x10\x00\x00", 4);
    packed.append(pdf.data() + from, static_cast<qsizetype>(to - from));
    const QByteArray text = qUncompress(packed);
    const std::string content(text.constData(), static_cast<std::size_t>(text.size()));
    std::smatch m;
    if (std::regex_search(content, m, placed))
      return std::abs(std::stod(m[1])) < std::abs(std::stod(m[2]));
  }
  return std::nullopt;
}

// For each page of a one-picture print (as ghostscript writes it: page
// objects in plain text), whether it reads landscape: the page wider than
// high, its rotation and the picture's turn counted. CUPS prints landscape
// on portrait paper by turning the picture. Empty when no picture was drawn.
std::vector<bool> LandscapePages(const std::string& pdf) {
  std::vector<bool> pages;
  const std::optional<bool> pictureTurned = PictureTurned(pdf);
  if (!pictureTurned) return pages;
  const std::regex page(R"(/Type\s*/Page\b[^>]*?/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\]([^>]*))");
  const std::regex rotate(R"(/Rotate\s+(\d+))");
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), page); it != std::sregex_iterator(); ++it) {
    const double w = std::stod((*it)[3]) - std::stod((*it)[1]);
    const double h = std::stod((*it)[4]) - std::stod((*it)[2]);
    std::smatch r;
    const std::string rest = (*it)[5];
    const bool turned = std::regex_search(rest, r, rotate) && (std::stoi(r[1]) / 90) % 2 == 1;
    pages.push_back(((w > h) != turned) != *pictureTurned);
  }
  return pages;
}

// One server for all the tests of a run: the printing library keeps the
// first server it reached for the rest of the process. The server, its
// queue and its PDF folder belong to this run alone, so runs never wait for
// each other, and they end with it whatever ends it (see print_server.sh).
class PrintQueue : public ::testing::Test {
 protected:
  // Starts the private server with its PDF queue; the reason it cannot, or "".
  static std::string StartServer() {
    for (const char* needed : {kCupsd, kBackend, kPpd, KV_PRINT_SERVER})
      if (!fs::exists(needed)) return std::string(needed) + " is missing";
    // cups-pdf runs only as root, and only a CUPS server started by root starts it so.
    if (geteuid() != 0) return "the cups-pdf backend needs a server run by root";
    queue_ = "KorvilonTestPDF_" + std::to_string(getpid());
    dir_ = std::make_unique<test::TempDir>();
    const fs::path base = dir_->path();
    for (const char* sub : {"etc", "etc/ppd", "spool", "cache", "run", "tmp", "log"}) fs::create_directories(base / sub);
    // The server's filters run as its own user, which must reach the folders.
    for (const auto& e : fs::recursive_directory_iterator(base)) chmod(e.path().c_str(), 0755);
    chmod(base.c_str(), 0755);
    // The filters write their temporary files there as the server's user.
    chmod((base / "tmp").c_str(), 01777);
    socket_ = (base / "run/cups.sock").string();
    Write(base / "etc/cupsd.conf", "Listen " + socket_ +
                                       "\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                       "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n");
    Write(base / "etc/cups-files.conf",
          "ServerRoot " + (base / "etc").string() + "\nRequestRoot " + (base / "spool").string() +
              "\nCacheDir " + (base / "cache").string() + "\nStateDir " + (base / "run").string() +
              "\nTempDir " + (base / "tmp").string() + "\nErrorLog " + (base / "log/error_log").string() +
              "\nAccessLog " + (base / "log/access_log").string() + "\nPageLog " + (base / "log/page_log").string() +
              "\n");
    // The server's life line: this process holds its only writing end (not
    // handed to any child), the server's keeper reads it.
    int line[2];
    if (pipe2(line, O_CLOEXEC) != 0) return "no pipe";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, line[0], STDIN_FILENO);
    // Nothing else of this process: neither its output, whose readers would
    // wait for the keeper, nor any other file it has open.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // setsid -f: the keeper in a session of its own, no longer a child of
    // this process, so that killing this process's tree leaves it running.
    const std::string baseText = base.string();
    char* const argv[] = {const_cast<char*>("setsid"), const_cast<char*>("-f"), const_cast<char*>("/bin/sh"),
                          const_cast<char*>(KV_PRINT_SERVER), const_cast<char*>(baseText.c_str()),
                          const_cast<char*>(queue_.c_str()), nullptr};
    pid_t launcher = -1;
    const int spawned = posix_spawnp(&launcher, "setsid", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(line[0]);
    if (spawned != 0) {
      close(line[1]);
      return "setsid cannot start";
    }
    lifeLine_ = line[1];
    int status = 0;
    waitpid(launcher, &status, 0);
    if (!test::SleepUntil([&] { return fs::exists(socket_); }))
      return test::FileBytes(base / "log/cupsd.out") + test::FileBytes(base / "log/error_log");
    setenv("CUPS_SERVER", socket_.c_str(), 1);
    if (!Run("lpadmin", {"-p", queue_.c_str(), "-v", ("cups-pdf:/" + queue_).c_str(), "-P", kPpd, "-E"}) ||
        !Run("lpadmin", {"-d", queue_.c_str()}))
      return "the PDF queue cannot be added";
    return "";
  }

  // Ends the server and waits until its keeper has removed its folder.
  static void StopServer() {
    if (lifeLine_ >= 0) close(lifeLine_);
    lifeLine_ = -1;
    if (dir_) test::SleepUntil([&] { return !fs::exists(dir_->path()); }, kWaitMs, 100);
    dir_.reset();
    unsetenv("CUPS_SERVER");
  }

  static fs::path Base() { return dir_ ? dir_->path() : fs::path(); }

  static void SetUpTestSuite() { skip_ = StartServer(); }
  static void TearDownTestSuite() { StopServer(); }

  void SetUp() override {
    if (!skip_.empty()) GTEST_SKIP() << "CUPS cannot start here: " << skip_;
    ASSERT_EQ(QPrinterInfo::defaultPrinter().printerName().toStdString(), queue_);
    folder_ = Base() / "pdf";
    before_ = Pdfs(folder_);
  }

  void TearDown() override {
    for (const fs::path& p : made_) fs::remove(p);
  }

  static bool Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }

  // Waits until the queue holds no unfinished job (at most kWaitMs).
  static void WaitForEmptyQueue() {
    test::SleepUntil(
        [] {
          QProcess p;
          p.start("lpstat", {"-o", QString::fromStdString(queue_)});
          return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit &&
                 p.readAllStandardOutput().trimmed().isEmpty();
        },
        kWaitMs, 100);
  }

  // The one PDF the queue writes after the print, once it is complete.
  std::optional<std::string> NextPdf() {
    for (test::MachineClock clock; clock.elapsedMs() < 2 * kWaitMs;) {
      for (const auto& [p, written] : Pdfs(folder_)) {
        if (auto seen = before_.find(p); seen != before_.end() && seen->second == written) continue;
        const std::string text = test::FileBytes(p);
        if (text.find("%%EOF") == std::string::npos) continue;
        // The queue touches its file once more after writing it; only its
        // time once the job has left the queue tells the next job's file
        // under the same name from this one.
        WaitForEmptyQueue();
        std::error_code ec;
        before_[p] = fs::last_write_time(p, ec);
        made_.push_back(p);
        return text;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ADD_FAILURE() << "no PDF in " << folder_ << "; server log:\n" << test::FileBytes(dir_->path() / "log/error_log");
    return std::nullopt;
  }

  // A program on headless services but with the real printer.
  static void RealPrinter(test::Shell& shell) { shell.p.services().printer = std::make_unique<QtPrinter>(); }

  static inline std::unique_ptr<test::TempDir> dir_;
  static inline std::string socket_, skip_, queue_;
  static inline int lifeLine_ = -1;
  fs::path folder_;
  std::map<fs::path, fs::file_time_type> before_;
  std::vector<fs::path> made_;
};

TEST_F(PrintQueue, TheFactorTableWindowComesOutAsAPortraitPage) {
  test::Shell shell;
  RealPrinter(shell);
  shell.start();
  Form& table = shell.window("FormfmTab");
  table.Show();
  auto* print = dynamic_cast<Menu*>(table.findControl("cmdPrint2"));
  ASSERT_NE(print, nullptr);
  print->userClick();
  EXPECT_TRUE(shell.tp.messageBox().calls.empty());
  const std::optional<std::string> pdf = NextPdf();
  ASSERT_TRUE(pdf);
  EXPECT_EQ(LandscapePages(*pdf), std::vector<bool>{false});
}

TEST_F(PrintQueue, ThePaintCanvasComesOutInTheChosenOrientation) {
  for (const bool landscape : {true, false}) {
    SCOPED_TRACE(landscape ? "landscape" : "portrait");
    test::Shell shell;
    RealPrinter(shell);
    shell.start();
    auto& paint = dynamic_cast<Form3&>(shell.window("Form3"));
    paint.Show();
    shell.tp.commonDialog().ChooseFile(shell.tp.root / "painting");
    paint.mnuDrucken.userOpen();
    (landscape ? paint.mnuQuerformat : paint.mnuHochformat).userClick();
    EXPECT_TRUE(shell.tp.messageBox().calls.empty());
    const std::optional<std::string> pdf = NextPdf();
    ASSERT_TRUE(pdf);
    EXPECT_EQ(LandscapePages(*pdf), std::vector<bool>{landscape});
  }
}

// Run in a test process of its own by the test below: brings up the run's
// server, says where it is, and waits to be killed.
TEST_F(PrintQueue, DISABLED_HoldsItsServerUntilKilled) {
  const std::string cupsd = test::FileBytes(Base() / "run/cupsd.pid");
  std::printf("KV-PRINT-SERVER %s %s %d\n", Base().c_str(), queue_.c_str(), std::atoi(cupsd.c_str()));
  std::fflush(stdout);
  for (int i = 0; i < 500; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// A print test ended in its middle, as its watchdog or a time-out ends it,
// leaves nothing behind that the next run would wait for: its server ends
// and its folder and queue settings go; the next run's server starts at once.
TEST(PrintServer, ARunKilledInItsMiddleLeavesNothingBehind) {
  struct Held {
    pid_t test = -1, cupsd = -1;
    fs::path base;
    std::string queue;
  };
  // Starts the holding test and reads where its server is (at most 60 s of
  // machine time).
  auto start = [](std::string& output) -> std::optional<Held> {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    char* const argv[] = {const_cast<char*>("/proc/self/exe"),
                          const_cast<char*>("--gtest_filter=PrintQueue.DISABLED_HoldsItsServerUntilKilled"),
                          const_cast<char*>("--gtest_also_run_disabled_tests"), nullptr};
    Held held;
    const int spawned = posix_spawn(&held.test, "/proc/self/exe", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
      close(out[0]);
      return std::nullopt;
    }
    char buffer[4096];
    for (test::MachineClock clock; clock.elapsedMs() < 2 * kWaitMs;) {
      pollfd p{out[0], POLLIN, 0};
      if (poll(&p, 1, 200) <= 0) continue;
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      output.append(buffer, static_cast<std::size_t>(n));
      std::smatch m;
      static const std::regex line(R"(KV-PRINT-SERVER (\S+) (\S+) (\d+)\n)");
      if (std::regex_search(output, m, line)) {
        held.base = m[1].str();
        held.queue = m[2].str();
        held.cupsd = std::stoi(m[3]);
        close(out[0]);
        return held;
      }
    }
    close(out[0]);
    kill(held.test, SIGKILL);
    waitpid(held.test, nullptr, 0);
    return std::nullopt;
  };
  auto gone = [](const Held& h) {
    const fs::path conf = "/etc/cups/cups-pdf-" + h.queue + ".conf";
    if (test::SleepUntil([&] { return kill(h.cupsd, 0) != 0 && !fs::exists(h.base) && !fs::exists(conf); }, kWaitMs,
                         100))
      return true;
    ADD_FAILURE() << "left behind: " << (kill(h.cupsd, 0) == 0 ? "the server " : "")
                  << (fs::exists(h.base) ? h.base.string() + " " : "") << (fs::exists(conf) ? conf.string() : "");
    return false;
  };

  for (const char* run : {"first run", "next run"}) {
    SCOPED_TRACE(run);
    std::string output;
    const std::optional<Held> held = start(output);
    if (!held && output.find("CUPS cannot start here") != std::string::npos) GTEST_SKIP() << output;
    ASSERT_TRUE(held) << "no server in time:\n" << output;
    ASSERT_GT(held->cupsd, 0);
    EXPECT_EQ(kill(held->cupsd, 0), 0);
    EXPECT_TRUE(fs::exists("/etc/cups/cups-pdf-" + held->queue + ".conf"));
    kill(held->test, SIGKILL);
    waitpid(held->test, nullptr, 0);
    EXPECT_TRUE(gone(*held));
  }
}

}  // namespace
}  // namespace kv
