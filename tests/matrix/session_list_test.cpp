// The hidden session list of the evaluator instances through which the
// equation-system and inversion windows have every cell evaluated: one line
// per cell, newest first, emptied when the 301st line has been added.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "matrix/lgs_result_window.h"
#include "matrix/lgs_window.h"
#include "matrix/matrix_file.h"
#include "matrix/matrix_windows.h"
#include "platform/model/combo_box.h"
#include "platform/model/window_observer.h"
#include "platform/services/files.h"
#include "support/matrix_fixture.h"

namespace kv {
namespace {

// Keeps the last state of the session list of every evaluator instance (a
// smart calculator window that is not the visible one), in the order the
// instances were made. The instances die with the run or the next one.
class SessionLists : public IWindowObserver {
 public:
  void formCreated(Form& f) override { serial_[&f] = next_++; }
  void controlChanged(Control& c) override {
    const Form& f = c.owner();
    if (f.isDefaultInstance() || c.Name() != "cmdCBO1") return;
    if (f.ClassName() != "smallfrm4" && f.ClassName() != "smallfrm4b") return;
    const auto& box = static_cast<const ComboBox&>(c);
    Snapshot& s = lists[serial_.at(&f)];
    s.className = f.ClassName();
    s.lines.clear();
    for (int i = 0; i < box.ListCount(); ++i) s.lines.push_back(box.List(i));
    s.text = box.Text();
    s.listIndex = box.ListIndex();
  }
  struct Snapshot {
    std::string className;
    std::vector<std::string> lines;
    std::string text;
    int listIndex = -1;
  };
  std::map<int, Snapshot> lists;

 private:
  std::map<const Form*, int> serial_;
  int next_ = 0;
};

class SessionListTest : public ::testing::Test, protected test::MatrixFixture {
 protected:
  SessionListTest() {
    test::RegisterMatrixWindows(*this);
    p.windows().setObserver(&seen);
  }
  ~SessionListTest() override { p.windows().setObserver(nullptr); }

  // The session lists of the smart calculator's evaluator instances, oldest instance first.
  std::vector<SessionLists::Snapshot> Smart() const {
    std::vector<SessionLists::Snapshot> out;
    for (const auto& [serial, s] : seen.lists)
      if (s.className == "smallfrm4") out.push_back(s);
    return out;
  }
  std::vector<SessionLists::Snapshot> Nested() const {
    std::vector<SessionLists::Snapshot> out;
    for (const auto& [serial, s] : seen.lists)
      if (s.className == "smallfrm4b") out.push_back(s);
    return out;
  }
  std::string MatrixAt(const std::string& name, long rows, long cols, const std::vector<std::string>& entries) {
    const std::string path = tp.documents + "/" + name;
    WriteLines(path, MatrixFileLines("h", "s", "t", rows, cols, entries));
    return path;
  }

  SessionLists seen;
};

TEST_F(SessionListTest, EquationSystemListsEveryCellNewestFirst) {
  auto& w = p.windows().form<frmLGS>("frmLGS");
  w.Show();
  Enter(w.Text1, "2");
  // Row by row, b last in each row; two cells of the same value.
  for (const char* cell : {"4", "(2+1)!", "10", "1/4", "4", "2^3"}) Enter(w.Text2, cell);
  w.cmdRun.userClick();
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  const auto smart = Smart();
  ASSERT_EQ(smart.size(), 1u);
  // a(1,1), a(1,2), a(2,1), a(2,2), then b(1), b(2).
  EXPECT_EQ(smart[0].lines, (std::vector<std::string>{" = 8     ", " = 10     ", " = 4     ", " = .25     ",
                                                       " = 6     ", " = 4     "}));
  EXPECT_EQ(smart[0].text, " =  8");
  EXPECT_EQ(smart[0].listIndex, -1);
  // The bracket before "!" went through a nested evaluator of its own.
  const auto nested = Nested();
  ASSERT_EQ(nested.size(), 1u);
  EXPECT_EQ(nested[0].lines, std::vector<std::string>{"Erg=  3  "});

  // A second run lists the cells again on an instance of its own.
  w.cmdRun.userClick();
  ASSERT_EQ(Smart().size(), 2u);
  EXPECT_EQ(Smart()[1].lines, smart[0].lines);
}

TEST_F(SessionListTest, InversionListsEveryCellNewestFirst) {
  FormMatrixInv& w = p.windows().form(FormMatrixInv::kWindow);
  Fill(w, {"2"}, {"2", "-1", "SQR(9)", "2"});
  w.Command1.userClick();
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  const auto smart = Smart();
  ASSERT_EQ(smart.size(), 1u);
  EXPECT_EQ(smart[0].lines, (std::vector<std::string>{" = 2     ", " = 3     ", " =-1     ", " = 2     "}));
  EXPECT_EQ(smart[0].text, " =  2");
}

// Nothing shows or reads an evaluator instance's list: it is emptied at its
// limit (300 once the instance's window is set up) although its lines have no
// name, so that a pass over a large grid does not keep a line per cell.
TEST_F(SessionListTest, ListsOfMoreCellsThanTheLimitAreEmptiedAtTheLimit) {
  const long n = 18;  // 324 cells
  std::vector<std::string> entries;
  for (long i = 1; i <= n; ++i)
    for (long j = 1; j <= n; ++j) entries.push_back(i == j ? std::to_string(100 + i) : std::to_string((i + j) % 5));
  FormMatrixInv& w = p.windows().form(FormMatrixInv::kWindow);
  w.Show();
  tp.commonDialog().ChooseFile(MatrixAt("a.txt", n, n, entries));
  w.LoadMatrix(0);
  w.Command1.userClick();
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  auto smart = Smart();
  ASSERT_EQ(smart.size(), 1u);
  // Emptied after the 301st cell: the 23 cells after it are listed.
  ASSERT_EQ(smart[0].lines.size(), 23u);
  for (std::size_t k = 0; k < 23; ++k) ASSERT_EQ(smart[0].lines[k], " = " + entries[entries.size() - 1 - k] + "     ") << k;
  EXPECT_EQ(smart[0].text, " =  " + entries.back());

  auto& lgs = p.windows().form<frmLGS>("frmLGS");
  lgs.Show();
  tp.commonDialog().ChooseFile(MatrixAt("a.txt", n, n, entries));
  lgs.MatrixLaden();
  tp.commonDialog().ChooseFile(MatrixAt("b.txt", n, 1, std::vector<std::string>(n, "7")));
  lgs.SpaltenLaden();
  lgs.cmdRun.userClick();
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  smart = Smart();
  ASSERT_EQ(smart.size(), 2u);
  // 342 cells, the column b last: cells 302 to 342.
  ASSERT_EQ(smart[1].lines.size(), 41u);
  EXPECT_EQ(std::vector<std::string>(smart[1].lines.begin(), smart[1].lines.begin() + 18),
            std::vector<std::string>(18, " = 7     "));
  EXPECT_EQ(smart[1].lines[18], " = " + entries.back() + "     ");
  EXPECT_EQ(smart[1].lines.back(), " = " + entries[301] + "     ");
}

}  // namespace
}  // namespace kv
