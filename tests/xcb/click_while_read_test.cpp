// Another program puts back an older copy of a calculator's formula store
// while another window of the program is in front; the user clicks a line
// of the calculator's list as it shows it. The click brings the calculator
// to the front, which reads the changed file again: the click still chooses
// the line the user saw under the pointer, and Delete line deletes that
// line from the file as it is now. In the universal calculator, the smart
// calculator and the plot window.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QListView>

#include <gtest/gtest.h>

#include "calc/smart/smallfrm4.h"
#include "calc/universal/form4.h"
#include "common/line_text.h"
#include "platform/services/files.h"
#include "plot/frm_plott.h"
#include "real_program.h"
#include "support/test_files.h"
#include "user_input.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

struct Calculator {
  const char* name;
  const char* file;
  std::vector<const char*> lines;  // stored in this order; the copy is taken after the second
};

class ClickWhileRead : public ::testing::TestWithParam<Calculator> {};

// Types the line into the field and confirms it with Return.
void Store(RealProgram& p, TextBox& field, const std::string& line) {
  field.setText("");
  ASSERT_TRUE(ClickOn(p, field));
  ASSERT_TRUE(WaitUntil([&] {
    p.presenter().flush();
    return field.hasFocus();
  }));
  ASSERT_TRUE(Type(line));
  ASSERT_TRUE(Holds(p, field, line));
  ASSERT_TRUE(Key("Return"));
}

// Clicks the line of the list that shows the text, where it shows it now.
bool ClickLine(RealProgram& p, ListBox& list, const std::string& text) {
  p.presenter().flush();
  auto* view = qobject_cast<QListView*>(p.presenter().widgetOf(list));
  if (!view || !view->isVisible()) return false;
  for (int row = 0; row < list.ListCount(); ++row)
    if (StripBlanks(list.List(row)) == StripBlanks(text))
      return RealProgram::click(*view->viewport(), view->visualRect(view->model()->index(row, 0)).center());
  return false;
}

TEST_P(ClickWhileRead, AClickChoosesTheLineTheUserSaw) {
  const Calculator& c = GetParam();
  MessageAnswerer answerer;
  RealProgram p;
  const std::string user = (fs::path(std::getenv("HOME")) / "Documents" / "KVLuser").string();
  const std::string path = user + "/" + c.file;
  Form* window = nullptr;
  ListBox* list = nullptr;
  TextBox* field = nullptr;
  CommandButton* deleteLine = nullptr;
  CommandButton* edit = nullptr;
  const std::string name = c.name;
  if (name == "universal" || name == "smart") {
    p.press(p.main(), "cmdfRechner");
    form4& uni = p.windows().form<form4>("form4");
    ASSERT_TRUE(p.settled(uni));
    window = &uni, list = &uni.EqList, field = &uni.rText1, deleteLine = &uni.cmdGLloeschen, edit = &uni.cmdEdit1;
    if (name == "smart") {
      p.press(uni, "mnusmartRechner");
      smallfrm4& smart = p.windows().form<smallfrm4>("smallfrm4");
      ASSERT_TRUE(p.settled(smart));
      window = &smart, list = &smart.FormelsammlungLGS, field = &smart.smrText1, deleteLine = &smart.cmdGLloeschen;
      edit = &smart.cmdEdit1;
    }
  } else {
    p.press(p.main(), "cmdFkt");
    frmPlott& plot = p.windows().form<frmPlott>("frmPlott");
    ASSERT_TRUE(p.settled(plot));
    for (auto [box, text] : {std::pair{&plot.TextLVari, "X"}, {&plot.TextAW, "-2"}, {&plot.TextEW, "2"},
                             {&plot.TextStep, "1"}})
      box->setText(text);
    window = &plot, list = &plot.PlottEqList, field = &plot.rText1, deleteLine = &plot.cmdGLloeschen;
    edit = &plot.cmdPlottEdit1;
  }
  std::string copy;
  for (std::size_t i = 0; i < c.lines.size(); ++i) {
    Store(p, *field, c.lines[i]);
    ASSERT_TRUE(WaitUntil([&] {
      p.presenter().flush();
      return FileBytes(path).find(c.lines[i]) != std::string::npos;
    }));
    if (i == 1) copy = FileBytes(path);
    // A plot shows its graph window in front: the plot window comes back.
    if (p.windows().activeForm() != window) {
      ASSERT_TRUE(ClickOn(p, *field));
    }
  }
  // Another window of the program in front: the store's edit window.
  ASSERT_TRUE(ClickOn(p, *edit));
  ASSERT_TRUE(WaitUntil([&] {
    p.presenter().flush();
    return p.windows().activeForm() != window;
  }));
  // Another program puts the older copy back.
  WriteFileBytes(path, copy);
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(3));
  const std::string chosen = c.lines[1];
  ASSERT_TRUE(ClickLine(p, *list, chosen));
  ASSERT_TRUE(WaitUntil([&] {
    p.presenter().flush();
    return list->ListCount() == 2;
  })) << "the list was not read again";
  ASSERT_GE(list->ListIndex(), 0);
  EXPECT_EQ(StripBlanks(list->List(list->ListIndex())), StripBlanks(chosen));
  if (p.windows().activeForm() != window) {
    ASSERT_TRUE(ClickOn(p, *field));
  }
  ASSERT_TRUE(ClickOn(p, *deleteLine));
  ASSERT_TRUE(WaitUntil([&] { return FileBytes(path).find(chosen) == std::string::npos; }))
      << "Delete line left " << chosen << " in the file: " << FileBytes(path);
  EXPECT_NE(FileBytes(path).find(c.lines[0]), std::string::npos) << FileBytes(path);
  EXPECT_EQ(answerer.said, "");
}

INSTANTIATE_TEST_SUITE_P(Calculators, ClickWhileRead,
                         ::testing::Values(Calculator{"universal", "UniEquations.txt", {"1+1", "2+2", "3+3"}},
                                           Calculator{"smart", "SmartEquations.txt", {"1+1", "2+2", "3+3"}},
                                           Calculator{"plot", "PlotEquations.txt", {"Y=X+1", "Y2=X+2", "Y3=X+3"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::test
