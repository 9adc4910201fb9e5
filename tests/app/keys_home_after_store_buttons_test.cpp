// After a button that takes lines out of a store (Delete line, Delete all)
// or writes it anew (an edit window's Save), whatever came of the click
// (done, its question answered No, its write refused), the keys are in the
// window's input line: a blank typed as text never presses the button again.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/files.h"
#include "shell_fixture.h"
#include "user_stores.h"

namespace kv::test {
namespace {

struct Press {
  const char* file;    // the store (user_stores.h)
  const char* button;  // in the store's window, or in its edit window
  const char* home;    // the field the user types the store's lines into
  bool edit = false;   // the button is the edit window's
};

const std::vector<Press>& Presses() {
  static const std::vector<Press> presses{
      {"UniEquations.txt", "cmdGLloeschen", "rText1"},
      {"UniConstants.txt", "cmdVariLoeschen", "rText1"},
      {"PlotEquations.txt", "cmdGLloeschen", "rText1"},
      {"PlotConstants.txt", "cmdVariLoeschen", "rText1"},
      {"SmartEquations.txt", "cmdGLloeschen", "smrText1"},
      {"SmartConstants.txt", "cmdVariLoeschen", "smrText1"},
      {"UniSubEquations.txt", "SubEqcmdLineCls", "SubEq_rText1"},
      {"UniSubEquations.txt", "SubEqcmdAllCls", "SubEq_rText1"},
      {"PlotSubEquations.txt", "SubEqcmdLineCls", "SubEq_rText1"},
      {"PlotSubEquations.txt", "SubEqcmdAllCls", "SubEq_rText1"},
      {"UniEquations.txt", "cmdSave", "Text1", true},
      {"UniConstants.txt", "cmdSaveII", "Text1", true},
      {"PlotEquations.txt", "cmdSave", "Text1", true},
      {"PlotConstants.txt", "cmdSaveII", "Text1", true},
      {"SmartEquations.txt", "cmdSave", "Text1", true},
      {"SmartConstants.txt", "cmdSaveII", "Text1", true},
  };
  return presses;
}

// What came of the click: the question's answer (0: Delete all's Yes is not
// scripted, it asks none otherwise) and whether the store's file refused
// the write.
struct Outcome {
  const char* name;
  int answer;
  bool refused;
};

TEST(KeysHomeAfterStoreButtons, TheKeysGoBackToTheInputLine) {
  const std::vector<UserStore> stores = UserStores();
  std::string failures;
  for (const Press& press : Presses()) {
    const UserStore& s = *std::find_if(stores.begin(), stores.end(),
                                       [&](const UserStore& u) { return std::string(u.file) == press.file; });
    const bool asks = std::string(press.button) == "SubEqcmdAllCls";
    std::vector<Outcome> outcomes{{"done", asks ? vbYes : 0, false}, {"refused", asks ? vbYes : 0, true}};
    if (asks) outcomes.push_back({"answered No", vbNo, false});
    for (const Outcome& outcome : outcomes) {
      StoreSession r;
      const std::string path = r.user() + "/" + s.file;
      std::filesystem::create_directories(r.user());
      WriteFileBytes(path, CrlfLines(s.old));
      r.start();
      s.open(r.p);
      Form* window = &s.field(r.p).owner();
      if (press.edit) window = s.openEdit(r.p);
      s.list(r.p)->setListIndex(0);
      if (outcome.refused) ::chmod(path.c_str(), 0444);
      if (outcome.answer) r.tp.messageBox().Answer(outcome.answer);
      window->namedControl(press.button).userClick();
      const Control* keys = window->ActiveControl();
      if (!keys || keys->Name() != press.home)
        failures += std::string(s.file) + ", " + press.button + ", " + outcome.name + ": the keys are on " +
                    (keys ? keys->Name() : "no control") + "\n";
      ::chmod(path.c_str(), 0644);
    }
  }
  EXPECT_EQ(failures, "");
}

}  // namespace
}  // namespace kv::test
