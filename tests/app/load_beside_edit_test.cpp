// A Load menu beside the open edit window of the same store: the window
// shows what the store now holds, as after a line stored, so that the user
// sees the lines a Save writes; a text the user changed stays, and its Save
// keeps the lines loaded below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_files.h"
#include "user_stores.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::Lines;
using test::StoreFileSession;
using test::Stripped;
using test::UserStore;

Lines Sorted(Lines lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

TEST(LoadBesideEditWindow, TheWindowShowsTheLoadedLinesUnlessTheUserChangedItsText) {
  for (const UserStore& s : test::UserStores()) {
    if (!s.openEdit || !s.load || !s.edited) continue;
    for (const bool changed : {false, true}) {
      SCOPED_TRACE(std::string(s.file) + (changed ? ", its text changed" : ", its text as built"));
      StoreFileSession session;
      Program& p = session.p;
      fs::create_directories(session.user());
      test::WriteFileBytes(session.path(s), test::CrlfLines(s.old));
      session.start();
      s.open(p);
      StoreEditWindow* edit = s.openEdit(p);
      ASSERT_NE(edit, nullptr);
      if (changed) {
        edit->Text1.SetFocus();
        edit->Text1.userSelect(0, 0);
        edit->Text1.userType(std::string(s.edited) + "\r");
      }
      const std::string chosen = session.tp.documents + "/chosen.txt";
      test::WriteFileBytes(chosen, test::CrlfLines(s.typed));
      session.tp.commonDialog().ChooseFile(chosen);
      s.load(p);
      ASSERT_EQ(Sorted(session.file(s)), Sorted(Stripped(s.typed)));

      Lines shown = Stripped(s.typed), saved = Stripped(s.typed);
      if (changed) {
        shown = Stripped(s.old);
        shown.insert(shown.begin(), StripBlanks(s.edited));
        saved.push_back(StripBlanks(s.edited));
      }
      EXPECT_EQ(Sorted(Stripped(SplitLines(edit->Text1.Text()))), Sorted(shown));
      edit->cmdSaveButton.userClick();
      EXPECT_EQ(Sorted(session.file(s)), Sorted(saved));
    }
  }
}

}  // namespace
}  // namespace kv
