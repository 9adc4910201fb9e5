// An edit window whose Save could not write its store keeps the user's text.
// A later Save keeps every line the store gained meanwhile, and every way
// that closes or hides such a window (its calculator's Back and close, the
// Back and close of every window beside which the smart calculator stands,
// Exit KVL, the close of every window that ends the program) asks first, as
// its own Close does; No keeps every window as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/line_text.h"
#include "platform/services/files.h"
#include "shell_fixture.h"
#include "smart_hosts.h"
#include "user_stores.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

using Session = StoreSession;

std::vector<UserStore> EditedStores() {
  std::vector<UserStore> out;
  for (UserStore& s : UserStores())
    if (s.openEdit) out.push_back(std::move(s));
  return out;
}

TEST(UnwrittenTexts, ASaveAfterARefusedOneKeepsTheLinesStoredMeanwhile) {
  std::string failures;
  for (const UserStore& s : EditedStores()) {
    RefusedSave save(s);
    std::string failure;
    if (!save.keeps()) failure += " the refused Save did not keep the text;";
    ::chmod(save.path.c_str(), 0644);
    // Stored in the calculator while the window holds its text.
    s.store(save.r.p, s.typed.front());
    const std::size_t before = save.r.said();
    save.edit->cmdSaveButton.userClick();
    for (const std::string& m : save.r.saidSince(before)) failure += " the Save said " + m + ";";
    const Lines file = Stripped(SplitLines(FileBytes(save.path)));
    Lines wanted{s.edited, s.typed.front()};
    wanted.insert(wanted.end(), s.old.begin(), s.old.end());
    for (const std::string& line : Stripped(wanted))
      if (std::find(file.begin(), file.end(), line) == file.end()) failure += " " + line + " is not in the store;";
    if (!failure.empty()) failures += std::string(s.file) + ":" + failure + " (\"" + FileBytes(save.path) + "\")\n";
  }
  EXPECT_EQ(failures, "");
}

// A constant the calculator gave a new value while the window held its
// text keeps the new value; the text's old value does not come back.
TEST(UnwrittenTexts, AConstantGivenANewValueMeanwhileKeepsIt) {
  for (const UserStore& s : EditedStores()) {
    if (std::string(s.file).find("Constants") == std::string::npos) continue;
    RefusedSave save(s);
    ::chmod(save.path.c_str(), 0644);
    const std::string name = s.old.front().substr(0, s.old.front().find('='));
    s.store(save.r.p, name + "=9");
    save.edit->cmdSaveButton.userClick();
    const Lines file = Stripped(SplitLines(FileBytes(save.path)));
    EXPECT_NE(std::find(file.begin(), file.end(), name + "=9"), file.end()) << s.file << ": " << FileBytes(save.path);
    EXPECT_EQ(std::find(file.begin(), file.end(), StripBlanks(s.old.front())), file.end())
        << s.file << ": " << FileBytes(save.path);
  }
}

// A click on a window's menu brings the window to the front and activates it.
template <class W>
W& Clicked(W& window) {
  if (window.Visible()) window.SetFocus();
  return window;
}

// The ways out of an edit window's calculator and of the program.
struct Way {
  const char* name;
  std::function<void(Program&)> take;
  // Whether the way went (the program ended, or the edit window was hidden).
  std::function<bool(Program&, StoreEditWindow&)> went;
};

std::vector<Way> WaysOut(const UserStore& s) {
  const std::string file = s.file;
  const bool smart = file.starts_with("Smart");
  const bool plot = file.starts_with("Plot");
  auto ended = [](Program& p, StoreEditWindow&) { return p.windows().ended(); };
  auto hidden = [](Program& p, StoreEditWindow& e) { return p.windows().ended() || !e.Visible(); };
  // The calculator the edit window belongs to, and the module it stands beside.
  auto calculator = [smart, plot](Program& p) -> Form& {
    if (smart) return Smart(p);
    if (plot) return Plot(p);
    return Uni(p);
  };
  auto module = [plot](Program& p) -> Form& {
    if (plot) return Plot(p);
    return Uni(p);
  };
  std::vector<Way> ways{
      {"Back",
       [smart, plot](Program& p) {
         if (smart) Clicked(Smart(p)).mnuBack_Click();
         else if (plot) Clicked(Plot(p)).mnuBack_Click();
         else Clicked(Uni(p)).mnuBack_Click();
       },
       hidden},
      {"the calculator's close", [calculator](Program& p) { calculator(p).userClose(); }, hidden},
      {"Exit KVL",
       [plot](Program& p) {
         if (plot) Clicked(Plot(p)).mnuEnd_Click();
         else Clicked(Uni(p)).mnuEnd_Click();
       },
       ended},
      {"the main window's close", [](Program& p) { Main(p).userClose(); }, ended},
  };
  // The smart calculator's edit windows go with the module it stands beside too.
  if (smart) {
    ways.push_back({"the module's Back", [](Program& p) { Clicked(Uni(p)).mnuBack_Click(); }, hidden});
    ways.push_back({"the module's close", [module](Program& p) { module(p).userClose(); }, ended});
  }
  return ways;
}

// The windows shown, by class name.
Lines ShownWindows(Program& p) {
  Lines shown;
  for (Form* f : p.windows().allForms())
    if (f->IsLoaded() && f->Visible()) shown.push_back(f->ClassName());
  std::sort(shown.begin(), shown.end());
  return shown;
}

// The edit window in front, and the window it belongs to right behind it:
// the click on another window's way out sends neither behind that one.
bool InFrontWithItsWindow(Program& p, const StoreEditWindow& edit) {
  const std::vector<Form*>& z = p.windows().zOrder();
  const Form* owner = p.windows().loadedForm(edit.design().owner);
  if (z.empty() || z.back() != &edit) return false;
  return !owner || !owner->Visible() || (z.size() >= 2 && z[z.size() - 2] == owner);
}

// Takes the way answered No, then Yes: No asks once and keeps every window
// as it was, the text with them; Yes asks once and the way goes. What went
// wrong, "" for nothing.
std::string TakeAnsweredNoThenYes(RefusedSave& save, const Way& way) {
  std::string failure;
  const std::string question = save.r.txt(Tbl::gTxtGuardMsg, 86);
  save.r.tp.messageBox().Answer(vbNo);
  const Lines shown = ShownWindows(save.r.p);
  // The question is the edit window's, which the screen shows with it in
  // front, the text in view: not a dialog of the window whose way out asks.
  bool asked = false, withTheText = false;
  save.r.tp.messageBox().onShow = [&](const ScriptedMessageBox::Call& box) {
    if (box.prompt != question) return;
    asked = true;
    withTheText = save.r.p.windows().activeForm() == save.edit && InFrontWithItsWindow(save.r.p, *save.edit);
  };
  std::size_t before = save.r.said();
  way.take(save.r.p);
  save.r.tp.messageBox().onShow = nullptr;
  if (save.r.saidSince(before) != Lines{question}) failure += " it did not ask once;";
  if (asked && !withTheText) failure += " it asked with the text behind another window;";
  if (save.r.p.windows().ended() || !save.edit->Visible() || !save.keeps())
    failure += " the text went, though the user kept it;";
  else if (ShownWindows(save.r.p) != shown)
    failure += " a window went, though the user kept the text;";
  else if (!InFrontWithItsWindow(save.r.p, *save.edit))
    failure += " the window the text belongs to lies behind another;";
  save.r.tp.messageBox().Answer(vbYes);
  before = save.r.said();
  way.take(save.r.p);
  if (save.r.saidSince(before) != Lines{question}) failure += " the second time it did not ask once;";
  if (!way.went(save.r.p, *save.edit)) failure += " it did not go once the user gave the text up;";
  return failure;
}

TEST(UnwrittenTexts, EveryWayOutAsksBeforeItLosesTheText) {
  std::string failures;
  for (const UserStore& s : EditedStores())
    for (const Way& way : WaysOut(s)) {
      RefusedSave save(s);
      const std::string failure = TakeAnsweredNoThenYes(save, way);
      if (!failure.empty()) failures += std::string(s.file) + ", " + way.name + ":" + failure + "\n";
    }
  EXPECT_EQ(failures, "");
}

// The smart calculator's edit window holds a refused text beside each of
// its hosts: the host's Back (where it hides the smart calculator) and its
// close ask first.
TEST(UnwrittenTexts, EveryHostOfTheSmartCalculatorAsksOnItsWayOut) {
  auto hidden = [](Program& p, StoreEditWindow& e) { return p.windows().ended() || !e.Visible(); };
  auto ended = [](Program& p, StoreEditWindow&) { return p.windows().ended(); };
  std::string failures;
  for (const UserStore& s : EditedStores()) {
    if (!std::string(s.file).starts_with("Smart")) continue;
    for (const SmartHost& h : SmartHosts()) {
      const auto open = [&h](Program& p) {
        h.open(p);
        Form& host = p.windows().form(h.window);
        host.namedControl(h.smartMenu).userClick();
      };
      std::vector<Way> ways{{"close", [&h](Program& p) { p.windows().form(h.window).userClose(); }, ended}};
      if (h.back)
        ways.push_back({"Back", [&h](Program& p) { Clicked(p.windows().form(h.window)).namedControl(h.back).userClick(); },
                        [hidden](Program& p, StoreEditWindow& e) {
                          return hidden(p, e) && !p.windows().form("smallfrm4").Visible();
                        }});
      for (const Way& way : ways) {
        RefusedSave save(s, open);
        std::string failure;
        if (!save.keeps()) failure = " the refused Save did not keep the text;";
        else failure = TakeAnsweredNoThenYes(save, way);
        if (!failure.empty()) failures += std::string(s.file) + " beside " + h.window + ", " + way.name + ":" + failure + "\n";
      }
    }
  }
  EXPECT_EQ(failures, "");
}

// Every window whose close ends the program asks first, whatever store's
// text is kept: No keeps every window and the text, Yes ends the program.
TEST(UnwrittenTexts, EveryWindowWhoseCloseEndsTheProgramAsksFirst) {
  const char* const windows[] = {
      "FormH",          "form4",         "frmPlott",      "frmLGS",         "formMatrixDeck",    "FormMatrixABPM",
      "FormMatrixKM2",  "FormMatrixKM3", "FormMatrixKM4", "FormMatrixInv",  "frmMtransposition", "FormZR",
      "Form2",          "FormZZ2",       "Formzz3",       "Formzz4",        "Form2C",            "Form2a",
      "Form2b",         "Form26",        "Form27",        "form1",          "Form3"};
  const UserStore store = EditedStores().front();
  std::string failures;
  for (const char* window : windows) {
    RefusedSave save(store);
    Form& w = save.r.window(window);
    w.Show();
    const Way close{"close", [&w](Program&) { w.userClose(); },
                    [](Program& p, StoreEditWindow&) { return p.windows().ended(); }};
    const std::string failure = TakeAnsweredNoThenYes(save, close);
    if (!failure.empty()) failures += std::string(window) + ":" + failure + "\n";
  }
  EXPECT_EQ(failures, "");
}

// A window whose text was written asks nothing on the way out.
TEST(UnwrittenTexts, AWrittenTextAsksNothing) {
  for (const UserStore& s : EditedStores()) {
    RefusedSave save(s);
    ::chmod(save.path.c_str(), 0644);
    save.edit->cmdSaveButton.userClick();
    const std::size_t before = save.r.said();
    Uni(save.r.p).mnuEnd_Click();
    EXPECT_EQ(save.r.said(), before) << s.file;
    EXPECT_TRUE(save.r.p.windows().ended()) << s.file;
  }
}

}  // namespace
}  // namespace kv::test
