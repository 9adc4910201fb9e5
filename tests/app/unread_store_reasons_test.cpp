// A constant store whose file cannot be read says why before anything that
// follows from it (a name it would define said not to be), and says so
// each time its file becomes unreadable anew: once while it stays so, and
// again after a read that succeeded. For the constants of the three
// calculators, on the roads by which each meets its file again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "matrix/matrix_windows.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"
#include "shell_fixture.h"
#include "user_stores.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

struct Road {
  const char* name;
  const char* file;  // the constants it computes with
  std::function<void(Program&)> open;
  // Meets the file again (its window comes to the front) and computes B*2.
  std::function<void(Program&)> compute;
};

void ToFront(Program& p, Form& window) {
  Main(p).Show();
  p.windows().activate(Main(p));
  window.Show();
  p.windows().activate(window);
}

void Type(TextBox& box, const std::function<void(Integer&)>& press, const std::string& text) {
  box.setText(text);
  Integer key = 13;
  press(key);
}

std::vector<Road> Roads() {
  return {
      {"universal formula line", "UniConstants.txt", [](Program& p) { Main(p).cmdfRechner_Click(); },
       [](Program& p) {
         ToFront(p, Uni(p));
         Type(Uni(p).rText1, [&p](Integer& k) { Uni(p).rText1_KeyPress(k); }, "B*2");
       }},
      {"plot constant line", "PlotConstants.txt",
       [](Program& p) { Main(p).cmdFkt_Click(); },
       [](Program& p) {
         ToFront(p, Plot(p));
         Type(Plot(p).rText2, [&p](Integer& k) { Plot(p).rText2_KeyPress(k); }, "F = B*2");
       }},
      {"smart input line", "SmartConstants.txt",
       [](Program& p) {
         Main(p).cmdfRechner_Click();
         Uni(p).mnusmartRechner_Click();
       },
       [](Program& p) {
         ToFront(p, Smart(p));
         Type(Smart(p).smrText1, [&p](Integer& k) { Smart(p).smrText1_KeyPress(k); }, "B*2");
       }},
      {"matrix cell", "SmartConstants.txt",
       [](Program& p) {
         Main(p).cmdfRechner_Click();
         Uni(p).mnusmartRechner_Click();
         Main(p).cmdMatrizen_Click();
         FormMatrixInv& inv = p.windows().form(FormMatrixInv::kWindow);
         inv.Show();
         for (TextBox* box : {inv.sizeFields[0], inv.editors[0]}) {
           box->setText("");
           box->userType(box == inv.sizeFields[0] ? "1" : "B*2");
           box->userKey(13, 0, 13);
         }
       },
       [](Program& p) { p.windows().form(FormMatrixInv::kWindow).Command1.userClick(); }},
  };
}

std::string Show(const Lines& lines) {
  std::string out;
  for (const std::string& l : lines) out += " [" + l + "]";
  return out.empty() ? " nothing" : out;
}

bool Says(const std::string& message, const char* tag) { return message.find(tag) != std::string::npos; }

// The store's reason: said as a window reads the file, with its path.
constexpr const char* kReason = "(ErrStore001)";

TEST(UnreadStoreReasons, TheReasonComesFirstAndAgainEachTimeTheStoreBecomesUnreadable) {
  std::string failures;
  for (const Road& road : Roads()) {
    StoreSession r;
    const std::string path = r.user() + "/" + road.file;
    fs::create_directories(r.user());
    WriteFileBytes(path, CrlfLines({"B = 5"}));
    r.start();
    road.open(r.p);
    auto compute = [&] {
      const std::size_t from = r.said();
      road.compute(r.p);
      return r.saidSince(from);
    };
    auto unreadable = [&] {
      fs::remove(path);
      fs::create_directory(path);
    };
    // The reason once, before anything else the computation says (the
    // constant B not defined, the line not stored).
    auto reasonFirst = [&](const std::string& when) {
      const Lines said = compute();
      const auto reasons = std::count_if(said.begin(), said.end(), [](const std::string& m) { return Says(m, kReason); });
      if (said.empty() || !Says(said[0], kReason) || reasons != 1)
        failures += std::string(road.name) + ", " + when + ":" + Show(said) + "\n";
    };
    if (const Lines said = compute(); !said.empty())
      failures += std::string(road.name) + ", readable:" + Show(said) + "\n";
    unreadable();
    reasonFirst("unreadable");
    // Said once while it stays unreadable.
    for (const std::string& m : compute())
      if (Says(m, kReason)) failures += std::string(road.name) + ", still unreadable: the reason again\n";
    fs::remove(path);
    WriteFileBytes(path, CrlfLines({"B = 1"}));
    if (const Lines said = compute(); !said.empty())
      failures += std::string(road.name) + ", readable again:" + Show(said) + "\n";
    unreadable();
    reasonFirst("unreadable anew");
  }
  EXPECT_EQ(failures, "");
}

}  // namespace
}  // namespace kv::test
