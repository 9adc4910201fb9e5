// A seeded random run of a user over the six matrix windows and the
// equation system, on the window model: sizes confirmed with Return or only
// typed, cells typed, clicked and tabbed through, keys on the grids, factors,
// the run buttons, loads and saves of the matrices and results, the lists,
// Back and the window shown again. After every step:
// - no failure escaped a handler (the screen shows one as "Run-time error");
// - no message holds "Run-time error";
// - no message is a window's report of a failure of its own (the run-time,
//   size, load, save and copy tags of a matrix window, those of the equation
//   system): the cells and files hold small numbers and the files are
//   readable and writable, so none is due.
// KV_RANDOM_SEED replays a run; each run prints its seed and, on a finding,
// the steps that led to it; KV_RANDOM_TRACE prints each step as it goes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "matrix/matrix_file.h"
#include "platform/model/command_button.h"
#include "platform/model/rich_text_box.h"
#include "platform/services/files.h"
#include "support/matrix_fixture.h"
#include "support/test_files.h"

namespace kv {
namespace {

constexpr int kSteps = 400;

const char* const kWindows[] = {"FormMatrixInv", "frmMtransposition", "FormMatrixKM4", "FormMatrixKM3",
                                "FormMatrixKM2", "FormMatrixABPM",    "frmLGS"};

const std::vector<std::string> kSizes = {"1", "2", "2", "3", "3", "", "0", "x"};
const std::vector<std::string> kCells = {"1", "2", "-3", "2.5", "2*3", "(1+2)/4", "", "1,5", "x", "4 'c,d"};
const std::vector<std::string> kFactors = {"2", "0", "-1", "1.5", "x"};

unsigned SeedOf(const std::string& window) {
  if (const char* s = std::getenv("KV_RANDOM_SEED")) return static_cast<unsigned>(std::strtoul(s, nullptr, 10));
  unsigned seed = 20261215u;
  for (char c : window) seed = seed * 31 + static_cast<unsigned char>(c);
  return seed;
}

class RandomEdits : public ::testing::TestWithParam<const char*>, protected test::MatrixFixture {
 protected:
  RandomEdits() { test::RegisterMatrixWindows(*this); }

  std::size_t Pick(std::size_t n) { return static_cast<std::size_t>(rng_() % n); }
  const std::string& PickOf(const std::vector<std::string>& from) { return from[Pick(from.size())]; }
  bool Chance(int percent) { return static_cast<int>(rng_() % 100) < percent; }

  // A size or factor field: the text with Return, or now and then typed only.
  void Field(TextBox& f, const std::string& text) {
    if (Chance(80)) {
      Step("Return on \"" + text + "\" in " + f.Name(), [&] { Enter(f, text); });
    } else {
      Step("\"" + text + "\" typed in " + f.Name(), [&] {
        f.setText("");
        f.userType(text);
      });
    }
  }
  void Factor(RichTextBox& f) {
    const std::string text = PickOf(kFactors);
    Step("Return on \"" + text + "\" in " + f.Name(), [&] {
      f.setText("");
      f.userType(text);
      f.userKey(13, 0, 13);
    });
  }
  // The keys go to whatever control holds them, as the user types on.
  void Keys() {
    const std::string text = PickOf(kCells) + "~";
    Step("keys \"" + text + "\" on " + Focused(), [&] { p.windows().SendKeys(text); });
  }
  void Tab() {
    const bool back = Chance(30);
    Step(std::string(back ? "Shift+Tab" : "Tab") + " on " + Focused(), [&] {
      if (Control* c = window_->ActiveControl()) c->userKey(vbKeyTab, back ? vbShiftMask : 0, vbKeyTab);
    });
  }
  void ClickCell(FlexGrid& g) {
    if (!g.Visible()) return;
    const Long r = static_cast<Long>(Pick(static_cast<std::size_t>(g.Rows())));
    const Long c = static_cast<Long>(Pick(static_cast<std::size_t>(g.Cols())));
    Step("click on " + g.Name() + " (" + std::to_string(r) + ", " + std::to_string(c) + ")",
         [&] { g.userClickCell(r, c); });
  }
  void Click(Control& c) {
    Step("click on " + c.Name(), [&] { c.userClick(); });
  }
  // A file dialog: a file of 1 to 3 rows and columns of small numbers, or Cancel.
  void ChooseMatrixFile() {
    if (Chance(10)) {
      tp.commonDialog().Cancel();
      return;
    }
    const int rows = 1 + static_cast<int>(Pick(3)), cols = 1 + static_cast<int>(Pick(3));
    std::vector<std::string> entries;
    for (int k = 0; k < rows * cols; ++k) entries.push_back(std::to_string(1 + Pick(9)));
    const std::string path = tp.documents + "/load" + std::to_string(files_++) + ".txt";
    WriteLines(path, MatrixFileLines("h", "s", "t", rows, cols, entries));
    tp.commonDialog().ChooseFile(path);
  }
  void ChooseSaveFile() { tp.commonDialog().ChooseFile(tp.documents + "/save" + std::to_string(files_++)); }
  void FileMenu(Menu& m, bool load) {
    if (load) ChooseMatrixFile();
    else ChooseSaveFile();
    Click(m);
    tp.commonDialog().answers.clear();
  }

  // Every size of 1 to 3 confirmed in order, as the user sets a window up.
  void AllSizes(const std::vector<TextBox*>& fields) {
    for (TextBox* f : fields) {
      const std::string text = std::to_string(1 + Pick(3));
      Step("Return on \"" + text + "\" in " + f->Name(), [&] { Enter(*f, text); });
    }
  }

  void MatrixStep(MatrixWindow& w) {
    const std::size_t inputs = w.grids.size();
    switch (Pick(17)) {
      case 0:
      case 1:
        Field(*w.sizeFields[Pick(w.sizeFields.size())], PickOf(kSizes));
        break;
      case 16:
        AllSizes(w.sizeFields);
        break;
      case 2:
      case 3:
      case 4:
        Keys();
        break;
      case 5:
      case 6:
        ClickCell(*w.grids[Pick(inputs)]);
        break;
      case 7:
        Tab();
        break;
      case 8:
        Factor(*w.factorFields[Pick(inputs)]);
        break;
      case 9:
      case 10:
        Click(w.cmdMinus && Chance(50) ? *w.cmdMinus : w.Command1);
        break;
      case 11:
        FileMenu(*w.saveInputMenus[Pick(inputs)], false);
        break;
      case 12:
        FileMenu(*w.saveListMenus[Pick(w.saveListMenus.size())], false);
        break;
      case 13:
        FileMenu(w.loadMenus.empty() ? w.mnuMatrixLaden : *w.loadMenus[Pick(inputs)], true);
        break;
      case 14: {
        const std::size_t l = Pick(w.showListMenus.size());
        Click(*w.showListMenus[l]);
        if (Chance(50)) Click(*w.listCloseButtons[l]);
        break;
      }
      default:
        Step("Back, then the window again", [&] {
          w.mnuZurueck.userClick();
          w.Show();
        });
        break;
    }
  }

  void EquationStep(frmLGS& w) {
    switch (Pick(14)) {
      case 13:
        AllSizes({&w.Text1});
        break;
      case 0:
      case 1:
        Field(w.Text1, PickOf(kSizes));
        break;
      case 2:
      case 3:
      case 4:
        Keys();
        break;
      case 5:
      case 6:
        ClickCell(w.Grid1);
        break;
      case 7:
        Tab();
        break;
      case 8:
        Factor(w.rTextf);
        break;
      case 9:
      case 10:
        Click(w.cmdRun);
        break;
      case 11: {
        Menu* saves[] = {&w.mnuKoeffizientenMatrixspeichern, &w.mnuAbsolultgliederspeichern,
                             &w.mnuErgebnisspeichern};
        FileMenu(*saves[Pick(3)], false);
        break;
      }
      default:
        FileMenu(Chance(50) ? w.mnuKoeffizientenMatrixladen : w.mnuSpaltenvektorladen, true);
        break;
    }
  }

  // Runs one step and notes what went wrong in it.
  void Step(const std::string& what, const std::function<void()>& act) {
    trail_.push_back(what);
    if (std::getenv("KV_RANDOM_TRACE")) std::cout << trail_.size() << ". " << what << std::endl;
    const std::size_t before = tp.fakes.messageBox->calls.size();
    try {
      act();
    } catch (const std::exception& e) {
      finding_ = std::string("a failure escaped the handler: ") + e.what();
      return;
    }
    const auto& calls = tp.fakes.messageBox->calls;
    for (std::size_t k = before; k < calls.size() && finding_.empty(); ++k) {
      const std::string& said = calls[k].prompt;
      if (said.find("Run-time error") != std::string::npos) finding_ = "the message \"" + said + "\"";
      for (const std::string& tag : internalTags_)
        if (finding_.empty() && said.find(tag) != std::string::npos)
          finding_ = "the failure message \"" + said + "\"";
    }
  }
  std::string Focused() const {
    const Control* c = window_->ActiveControl();
    return c ? c->Name() : "(none)";
  }

  std::mt19937 rng_;
  Form* window_ = nullptr;
  std::vector<std::string> internalTags_;
  std::vector<std::string> trail_;
  std::string finding_;
  int files_ = 0;
};

TEST_P(RandomEdits, NoStepEndsInAFailureOfTheWindowsOwn) {
  const unsigned seed = SeedOf(GetParam());
  rng_.seed(seed);
  std::cout << "seed " << seed << " (KV_RANDOM_SEED replays it)" << std::endl;
  window_ = &p.windows().form(GetParam());
  auto* m = dynamic_cast<MatrixWindow*>(window_);
  auto* lgs = dynamic_cast<frmLGS*>(window_);
  if (m) {
    const MatrixWindowDesign& d = m->design();
    for (const char* tag : {d.evaluationTag, d.sizeHandlerTag, d.saveFailTag, d.copyFailTag1, d.copyFailTag2,
                            d.loadFailTag, d.failureMessage}) {
      std::string t = tag;
      t.erase(0, t.find_first_not_of(" \n\r"));
      internalTags_.push_back(t);
    }
  } else {
    // The equation system's copies, saves, run and editor, and its loads'
    // last resort.
    internalTags_ = {"(ErrLGL003)", "(ErrLGL004)", "(ErrLGL005)", "(ErrLGL007)", "(ErrLGL008)", " File does not exist"};
  }
  window_->Show();
  AllSizes(m ? m->sizeFields : std::vector<TextBox*>{&lgs->Text1});
  for (int s = 0; s < kSteps && finding_.empty(); ++s) {
    if (m) MatrixStep(*m);
    else EquationStep(*lgs);
  }
  std::ostringstream steps;
  for (std::size_t k = trail_.size() > 40 ? trail_.size() - 40 : 0; k < trail_.size(); ++k)
    steps << "  " << k + 1 << ". " << trail_[k] << "\n";
  ASSERT_EQ(finding_, "") << "seed " << seed << ", the last steps:\n" << steps.str();
}

INSTANTIATE_TEST_SUITE_P(Windows, RandomEdits, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace kv
