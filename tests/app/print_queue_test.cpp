// Printing through the real printer service to a real print queue: a
// private CUPS server of the test's own, with a cups-pdf queue as its
// default printer, takes a finance window and the paint canvas and writes
// each as a PDF. Skipped, with the reason printed, where CUPS cannot run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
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

#include "app/form_h.h"
#include "paint/form3.h"
#include "platform/model/menu.h"
#include "platform/qt/qt_services.h"
#include "shell_fixture.h"
#include "support/temp_dir.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

const char kQueue[] = "KorvilonTestPDF";
const char kCupsd[] = "/usr/sbin/cupsd";
const char kBackend[] = "/usr/lib/cups/backend/cups-pdf";
const char kPpd[] = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";

void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// Where cups-pdf writes the current user's files: its "Out" setting, with
// ${HOME} the user's home folder.
fs::path PdfFolder() {
  std::string out = "${HOME}/PDF";
  for (const std::string& name : {std::string("/etc/cups/cups-pdf-") + kQueue + ".conf", std::string("/etc/cups/cups-pdf.conf")}) {
    std::ifstream in(name);
    if (!in) continue;
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("Out ", 0) == 0) out = line.substr(4);
    break;
  }
  const passwd* pw = getpwuid(getuid());
  const std::string home = pw ? pw->pw_dir : std::getenv("HOME");
  const std::size_t at = out.find("${HOME}");
  if (at != std::string::npos) out.replace(at, 7, home);
  return out;
}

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

// One server for all the tests: the printing library keeps the first
// server it reached for the rest of the process.
class PrintQueue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Every run on the machine writes into the same PDF folder under the
    // same job title: one at a time, so that each finds its own file.
    lock_ = open("/tmp/korvilon-print-queue.lock", O_CREAT | O_RDWR, 0666);
    if (lock_ >= 0) flock(lock_, LOCK_EX);
    skip_ = StartServer();
  }

  static void TearDownTestSuite() {
    if (server_) {
      server_->terminate();
      if (!server_->waitForFinished(5000)) server_->kill();
    }
    server_.reset();
    dir_.reset();
    unsetenv("CUPS_SERVER");
    if (lock_ >= 0) close(lock_);  // also releases the lock
    lock_ = -1;
  }

  // Starts the private server with its PDF queue; the reason it cannot, or "".
  static std::string StartServer() {
    for (const char* needed : {kCupsd, kBackend, kPpd})
      if (!fs::exists(needed)) return std::string(needed) + " is missing";
    // cups-pdf runs only as root, and only a CUPS server started by root starts it so.
    if (geteuid() != 0) return "the cups-pdf backend needs a server run by root";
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
    server_ = std::make_unique<QProcess>();
    server_->setProgram(kCupsd);
    server_->setArguments({"-f", "-c", QString::fromStdString((base / "etc/cupsd.conf").string()), "-s",
                           QString::fromStdString((base / "etc/cups-files.conf").string())});
    server_->setProcessChannelMode(QProcess::MergedChannels);
    server_->start();
    if (!server_->waitForStarted(5000)) return "cupsd does not run";
    for (int i = 0; i < 100 && !fs::exists(socket_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!fs::exists(socket_)) return server_->readAll().toStdString() + test::FileBytes(base / "log/error_log");
    setenv("CUPS_SERVER", socket_.c_str(), 1);
    if (!Run("lpadmin", {"-p", kQueue, "-v", "cups-pdf:/", "-P", kPpd, "-E"}) || !Run("lpadmin", {"-d", kQueue}))
      return "the PDF queue cannot be added";
    return "";
  }

  void SetUp() override {
    if (!skip_.empty()) GTEST_SKIP() << "CUPS cannot start here: " << skip_;
    ASSERT_EQ(QPrinterInfo::defaultPrinter().printerName().toStdString(), kQueue);
    folder_ = PdfFolder();
    before_ = Pdfs(folder_);
  }

  void TearDown() override {
    for (const fs::path& p : made_) fs::remove(p);
  }

  static bool Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }

  // Waits until the queue holds no unfinished job (at most 30 s).
  static void WaitForEmptyQueue() {
    for (int i = 0; i < 300; ++i) {
      QProcess p;
      p.start("lpstat", {"-o", kQueue});
      if (p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.readAllStandardOutput().trimmed().isEmpty())
        return;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }

  // The one PDF the queue writes after the print, once it is complete.
  std::optional<std::string> NextPdf() {
    for (int i = 0; i < 600; ++i) {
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
  static inline std::unique_ptr<QProcess> server_;
  static inline std::string socket_, skip_;
  static inline int lock_ = -1;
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

}  // namespace
}  // namespace kv
