// A size confirmed in an earlier field after the grids were built, or typed
// without Return, changes no grid until the last field builds them anew.
// Meanwhile every road reads the matrices the grids show: the run lists
// their result, a save writes the grid, a load fills it as it stands. The
// equation system does the same with its one size field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matrix/matrix_file.h"
#include "platform/services/files.h"
#include "support/matrix_fixture.h"
#include "support/test_files.h"
#include "support/vb_error.h"

namespace kv {
namespace {

struct SizedWindow {
  const char* name;
  std::vector<std::string> sizes;  // each confirmed with Return: the last builds 2 x 2 grids
  std::vector<std::string> cells;  // A = (1 2 / 3 4), the others the unit matrix
  std::vector<std::string> result;  // the result's elements as the list writes them
};

// The element lines of a 2 x 2 result, each row followed by the window's separator.
std::vector<std::string> Lines(const std::vector<std::string>& values, const std::string& separator) {
  std::vector<std::string> out;
  const char* cells[] = {"( 1; 1)= ", "( 1; 2)= ", "( 2; 1)= ", "( 2; 2)= "};
  for (std::size_t k = 0; k < values.size(); ++k) {
    out.push_back("     Cell " + std::string(cells[k]) + values[k]);
    if (k % 2 == 1) out.push_back(separator);
  }
  return out;
}

const std::vector<std::string> kA = {"1", "2", "3", "4"};
const std::vector<std::string> kUnit = {"1", "0", "0", "1"};

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

const SizedWindow kWindows[] = {
    {"FormMatrixKM2", {"2", "2", "2"}, Join({kA, kUnit}), {" 1", " 2", " 3", " 4"}},
    {"FormMatrixKM3", {"2", "2", "2", "2"}, Join({kA, kUnit, kUnit}), {" 1", " 2", " 3", " 4"}},
    {"FormMatrixKM4", {"2", "2", "2", "2", "2"}, Join({kA, kUnit, kUnit, kUnit}), {" 1", " 2", " 3", " 4"}},
    {"FormMatrixABPM", {"2", "2"}, Join({kA, kUnit}), {" 2", " 2", " 3", " 5"}},
    {"frmMtransposition", {"2", "2"}, kA, {" 1", " 3", " 2", " 4"}},
    // One size field: its Return builds, so the size stays typed.
    {"FormMatrixInv", {"2"}, {"2", "1", "1", "1"}, {" 1", "-1", "-1", " 2"}},
};

void PrintTo(const SizedWindow& w, std::ostream* os) { *os << w.name; }

class SizesAfterBuild : public ::testing::TestWithParam<SizedWindow>, protected test::ProductWindowsFixture {
 protected:
  MatrixWindow& W() { return p.windows().form<MatrixWindow>(GetParam().name); }
  // 3 in the first size field: confirmed where a later field builds the
  // grids, else typed without Return.
  void ChangeTheFirstSize() {
    TextBox& first = *W().sizeFields[0];
    if (W().sizeFields.size() > 1) {
      Enter(first, "3");
    } else {
      first.setText("");
      first.userType("3");
    }
    tp.fakes.messageBox->calls.clear();
  }
  std::string Path(const std::string& name) const { return tp.documents + "/" + name; }
  // Loads a file of a rows x cols matrix of ones into matrix A; the messages the load showed.
  std::vector<std::string> LoadIntoA(Long rows, Long cols) {
    tp.fakes.messageBox->calls.clear();
    const std::vector<std::string> entries(static_cast<std::size_t>(rows * cols), "1");
    WriteLines(Path("c.txt"), MatrixFileLines("h", "s", "t", rows, cols, entries));
    tp.commonDialog().ChooseFile(Path("c.txt"));
    EXPECT_EQ(test::VbErrorOf([&] { W().LoadMatrix(0); }), 0);
    return Messages();
  }
};

TEST_P(SizesAfterBuild, EveryRoadTakesTheMatricesTheGridsShow) {
  const SizedWindow& c = GetParam();
  MatrixWindow& w = W();
  Fill(w, c.sizes, c.cells);
  ChangeTheFirstSize();
  EXPECT_EQ(w.grids[0]->Rows(), 3) << "no grid is built by an earlier field";

  EXPECT_EQ(test::VbErrorOf([&] { w.Command1.userClick(); }), 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_EQ(Tail(test::ShownList(w)), Lines(c.result, w.design().listRowSeparator));

  // A save writes matrix A as its grid shows it.
  tp.commonDialog().ChooseFile(Path("a.txt"));
  EXPECT_EQ(test::VbErrorOf([&] { w.saveInputMenus[0]->userClick(); }), 0);
  const std::string saved = Bytes(Path("A.TXT"));
  const std::vector<std::string_view> lines = SplitLineViews(saved);
  const MatrixHeading h = ReadMatrixHeading(lines);
  EXPECT_EQ(std::make_pair(h.rows, h.columns), std::make_pair(2.0, 2.0));
  EXPECT_EQ(ReadMatrixEntries(lines, h.entriesFrom), std::vector<std::string>(c.cells.begin(), c.cells.begin() + 4));

  // A load takes a matrix of the grid's shape, and refuses another one by
  // its size, not with a failure of its own.
  WriteLines(Path("b.txt"), MatrixFileLines("h", "s", "t", 2, 2, {"5", "6", "7", "8"}));
  tp.commonDialog().ChooseFile(Path("b.txt"));
  EXPECT_EQ(test::VbErrorOf([&] { w.LoadMatrix(0); }), 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_EQ(w.grids[0]->TextMatrix(2, 2), "8");
  EXPECT_EQ(w.grids[0]->Rows(), 3);
  if (w.design().loader == MatrixLoader::CheckedAgainstTyped) {
    // A file of the size its field holds is refused by the grid's shape,
    // which the message names; a file of neither size by the field's
    // sentence. The grid keeps its matrix either way.
    const std::string later = "\n\rSizes typed take effect when the last size field is confirmed with Return.";
    struct Refused {
      Long rows, cols;
      int field;  // typed 3 first where >= 0 (no field builds here)
      std::string message;
    };
    std::vector<Refused> refused = {
        {3, 2, -1, "Matrix A: the grid has 2 rows and 2 columns; the file has 3 rows." + later},
        {4, 2, -1, "Matrix A: number of rows does not match with value * i *!"},
    };
    // With a size field between the first and the last, A's columns too.
    if (w.sizeFields.size() > 2)
      refused.push_back({2, 3, 1, "Matrix A: the grid has 2 rows and 2 columns; the file has 3 columns." + later});
    for (const Refused& r : refused) {
      SCOPED_TRACE(std::to_string(r.rows) + " x " + std::to_string(r.cols));
      if (r.field >= 0) Enter(*w.sizeFields[static_cast<std::size_t>(r.field)], "3");
      const std::vector<std::string> said = LoadIntoA(r.rows, r.cols);
      ASSERT_EQ(said.size(), 1u);
      EXPECT_EQ(said[0].rfind(r.message + "\n\r", 0), 0u) << said[0];
    }
    EXPECT_EQ(w.grids[0]->TextMatrix(1, 1), "5");
    // The last field's Return builds the grids for the sizes the fields hold.
    Enter(*w.sizeFields.back(), c.sizes.back());
    EXPECT_EQ(w.grids[0]->Rows(), 4);
  } else {
    // A file that sets the sizes shows them in the fields.
    EXPECT_EQ(Trim(w.sizeFields[0]->Text()), "2");
  }
}

// The refusal that names the grid's shape counts one row or one column in
// the singular, of the grid and of the file alike.
TEST_P(SizesAfterBuild, OneRowOrColumnIsSaidInTheSingular) {
  MatrixWindow& w = W();
  if (w.design().loader != MatrixLoader::CheckedAgainstTyped) GTEST_SKIP() << "a load sets the sizes";
  const std::string later = "\n\rSizes typed take effect when the last size field is confirmed with Return.";
  const struct {
    const char* built;  // every size field confirmed with it
    std::size_t field;  // then this one confirmed with `typed`, which builds nothing
    const char* typed;
    Long rows, cols;  // the file's matrix
    std::string message;
  } cases[] = {
      {"1", 0, "2", 2, 1, "Matrix A: the grid has 1 row and 1 column; the file has 2 rows."},
      {"2", 0, "1", 1, 2, "Matrix A: the grid has 2 rows and 2 columns; the file has 1 row."},
      {"1", 1, "2", 1, 2, "Matrix A: the grid has 1 row and 1 column; the file has 2 columns."},
      {"2", 1, "1", 2, 1, "Matrix A: the grid has 2 rows and 2 columns; the file has 1 column."},
  };
  w.Show();
  for (const auto& c : cases) {
    // A's columns have a field of their own before the last one only where there are more than two.
    if (c.field + 1 >= w.sizeFields.size()) continue;
    SCOPED_TRACE(c.message);
    for (TextBox* field : w.sizeFields) Enter(*field, c.built);
    Enter(*w.sizeFields[c.field], c.typed);
    const std::vector<std::string> said = LoadIntoA(c.rows, c.cols);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind(c.message + later + "\n\r", 0), 0u) << said[0];
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, SizesAfterBuild, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<SizedWindow>& info) { return std::string(info.param.name); });

class EquationSystemSize : public ::testing::Test, protected test::MatrixFixture {
 protected:
  EquationSystemSize() { test::RegisterMatrixWindows(*this); }
};

// The equation system solves the system its grid shows while its size field
// holds another number typed without Return.
TEST_F(EquationSystemSize, TheRunSolvesTheSystemTheGridShows) {
  frmLGS& w = p.windows().form<frmLGS>(frmLGS::kWindow);
  w.Show();
  Enter(w.Text1, "2");
  for (const char* cell : {"1", "1", "3", "1", "-1", "1"}) Enter(w.Text2, cell);
  w.Text1.setText("");
  w.Text1.userType("3");
  EXPECT_EQ(test::VbErrorOf([&] { w.cmdRun.userClick(); }), 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  FlexGrid& r = p.windows().form<frmLGSResultMatrix>(frmLGSResultMatrix::kWindow).GridR;
  EXPECT_EQ(r.Rows(), 3);
  EXPECT_EQ(std::string(r.TextMatrix(1, 1)) + std::string(r.TextMatrix(2, 1)), " 2 1");
}

}  // namespace
}  // namespace kv
