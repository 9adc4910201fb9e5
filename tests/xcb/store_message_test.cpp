// An equation store of the smart calculator that cannot be read (a pipe, a
// folder, a link to an endless device, a file over the bound of a read): its
// message with the path comes up as the smart calculator opens, and after OK
// on it the smart calculator is there, from every window whose menu offers it.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <QApplication>
#include <QMenuBar>

#include <gtest/gtest.h>

#include "real_program.h"
#include "user_input.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

struct Store {
  const char* kind;
  void (*lay)(const fs::path& store);
};

const Store kStores[] = {
    {"Pipe", [](const fs::path& s) { ASSERT_EQ(mkfifo(s.c_str(), 0644), 0); }},
    {"Folder", [](const fs::path& s) { fs::create_directories(s); }},
    {"EndlessDevice", [](const fs::path& s) { fs::create_symlink("/dev/zero", s); }},
    {"OverTheBound",
     [](const fs::path& s) {
       // One line more than a read takes.
       std::ofstream out(s, std::ios::binary);
       for (int i = 0; i <= 1'000'000; ++i) out << "1\r\n";
     }},
};

struct Host {
  const char* window;  // its class name
  const char* button;  // of the main window that opens it
};

const Host kHosts[] = {{"form4", "cmdfRechner"}, {"frmPlott", "cmdFkt"}, {"frmLGS", "cmdLGL"}};

// The title on the host's menu bar, clicked with the real pointer.
void ClickSmartTitle(RealProgram& p, Form& host) {
  QAction* title = p.presenter().actionOf(static_cast<Menu&>(host.namedControl("mnusmartRechner")));
  QMenuBar* bar = nullptr;
  for (QMenuBar* b : p.presenter().windowOf(host)->findChildren<QMenuBar*>())
    if (b->isVisible() && b->actions().contains(title)) bar = b;
  ASSERT_TRUE(bar);
  ASSERT_TRUE(RealProgram::click(*bar, bar->actionGeometry(title).center()));
}

// Whether the smart calculator shows inside its frame once no message is up.
bool SmartOpens(RealProgram& p) {
  const bool open = WaitUntil(
      [&] {
        p.presenter().flush();
        Form* smart = p.loaded("smallfrm4");
        QWidget* sw = smart ? p.presenter().windowOf(*smart) : nullptr;
        return !QApplication::activeModalWidget() && smart && smart->Visible() && sw && sw->isVisible();
      });
  return open && p.framed(*p.loaded("smallfrm4"));
}

class StoreMessage : public ::testing::TestWithParam<Host> {};

TEST_P(StoreMessage, TheSmartCalculatorOpensAfterTheMessage) {
  const Host& host = GetParam();
  MessageAnswerer answerer;
  // The Documents folder of a session that used the host and the smart
  // calculator: a first start opens windows of its own.
  TempDir earlier;
  {
    RealProgram first;
    first.press(first.main(), host.button);
    Form& w = first.windows().form(host.window);
    ASSERT_TRUE(first.framed(w));
    ClickSmartTitle(first, w);
    ASSERT_TRUE(WaitUntil([&] { return first.loaded("smallfrm4") && first.loaded("smallfrm4")->Visible(); }));
    fs::copy(fs::path(std::getenv("HOME")) / "Documents", earlier.path() / "Documents", fs::copy_options::recursive);
  }
  for (const bool firstStart : {false, true}) {
    for (const Store& store : kStores) {
      SCOPED_TRACE(std::string(store.kind) + (firstStart ? " at the first start" : " in a used home"));
      answerer.said.clear();
      RealProgram p([&](const fs::path& documents) {
        if (!firstStart) {
          fs::remove_all(documents);
          fs::copy(earlier.path() / "Documents", documents, fs::copy_options::recursive);
          fs::remove(documents / "KVLuser" / "SmartEquations.txt");
        }
        fs::create_directories(documents / "KVLuser");
        store.lay(documents / "KVLuser" / "SmartEquations.txt");
      });
      p.press(p.main(), host.button);
      Form& w = p.windows().form(host.window);
      ASSERT_TRUE(p.framed(w));
      // The universal calculator loads the smart calculator hidden as it
      // opens and says the message then; the others say it at the click.
      ClickSmartTitle(p, w);
      EXPECT_TRUE(SmartOpens(p)) << "no smart calculator after the message";
      EXPECT_NE(answerer.said.find("KVLuser/SmartEquations.txt"), std::string::npos) << answerer.said;
    }
  }
}

// The store turns unreadable while the program runs; the smart calculator,
// closed, loads it again from the host's menu and says so there.
TEST_P(StoreMessage, TheSmartCalculatorOpensAfterTheMessageAtItsMenu) {
  const Host& host = GetParam();
  MessageAnswerer answerer;
  for (const Store& store : kStores) {
    SCOPED_TRACE(store.kind);
    RealProgram p;
    p.press(p.main(), host.button);
    Form& w = p.windows().form(host.window);
    ASSERT_TRUE(p.framed(w));
    ClickSmartTitle(p, w);
    ASSERT_TRUE(SmartOpens(p));
    QWidget* smart = p.presenter().windowOf(*p.loaded("smallfrm4"));
    ASSERT_TRUE(Tool("wmctrl", {"-i", "-c", WindowId(*smart)}));
    // Closed, it is unloaded: the next click loads it and reads the store.
    ASSERT_TRUE(WaitUntil([&] {
      p.presenter().flush();
      return !p.loaded("smallfrm4");
    }));
    const fs::path file = fs::path(std::getenv("HOME")) / "Documents" / "KVLuser" / "SmartEquations.txt";
    fs::remove(file);
    store.lay(file);
    answerer.said.clear();
    ASSERT_TRUE(p.framed(w));
    ClickSmartTitle(p, w);
    EXPECT_TRUE(SmartOpens(p)) << "no smart calculator after the message";
    EXPECT_NE(answerer.said.find("KVLuser/SmartEquations.txt"), std::string::npos) << answerer.said;
  }
}

INSTANTIATE_TEST_SUITE_P(Hosts, StoreMessage, ::testing::ValuesIn(kHosts),
                         [](const ::testing::TestParamInfo<Host>& info) { return std::string(info.param.window); });

}  // namespace
}  // namespace kv::test
