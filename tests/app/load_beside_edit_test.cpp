// A Load menu beside the open edit window of the same store: the window
// shows what the store now holds, as after a line stored, so that the user
// sees the lines a Save writes; a text the user changed stays, and its Save
// keeps the lines loaded below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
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

// The store's edit window open on its old lines, its calculator open beside it.
StoreEditWindow* EditWindowOnOldLines(StoreFileSession& session, const UserStore& s) {
  fs::create_directories(session.user());
  test::WriteFileBytes(session.path(s), test::CrlfLines(s.old));
  session.start();
  s.open(session.p);
  return s.openEdit(session.p);
}

TEST(LoadBesideEditWindow, TheWindowShowsTheLoadedLinesUnlessTheUserChangedItsText) {
  for (const UserStore& s : test::UserStores()) {
    if (!s.openEdit || !s.load || !s.edited) continue;
    for (const bool changed : {false, true}) {
      SCOPED_TRACE(std::string(s.file) + (changed ? ", its text changed" : ", its text as built"));
      StoreFileSession session;
      Program& p = session.p;
      StoreEditWindow* edit = EditWindowOnOldLines(session, s);
      ASSERT_NE(edit, nullptr);
      if (changed) {
        edit->Text1.SetFocus();
        edit->Text1.userSelect(0, 0);
        edit->Text1.userType(std::string(s.edited) + "\r");
      }
      const std::string chosen = session.tp.documents + "/chosen.txt";
      test::WriteFileBytes(chosen, test::CrlfLines(s.typed));
      session.tp.commonDialog().ChooseFile(chosen);
      const std::weak_ptr<const std::vector<std::string>> old = s.list(p)->ItemsSnapshot();
      s.load(p);
      ASSERT_EQ(Sorted(session.file(s)), Sorted(Stripped(s.typed)));
      // The store's old lines go with the Load, also where the text built
      // from them stays for its Save (a list may have taken the loaded
      // lines into its own vector).
      const std::shared_ptr<const std::vector<std::string>> held = old.lock();
      EXPECT_TRUE(!held || held.get() == &s.list(p)->items());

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

// A Load lets the text of an edit window the user has not changed go while
// it reads the chosen file. Where it loads nothing, the window shows the
// store as before, also behind the message that says why; where it loads,
// a window shown again after it shows the loaded lines.
TEST(LoadBesideEditWindow, AnUntouchedTextComesBackWhereTheLoadReplacesNothingAndShowsTheLoadedLinesLater) {
  enum class Chosen { Empty, Folder, Loadable };
  const struct {
    const char* what;
    Chosen chosen;
    bool hidden;  // the edit window closed before the Load and opened after it
  } cases[] = {
      {"a file without a line to load", Chosen::Empty, false},
      {"a folder in the file's place", Chosen::Folder, false},
      {"a file to load, the window closed meanwhile", Chosen::Loadable, true},
  };
  for (const UserStore& s : test::UserStores()) {
    if (!s.openEdit || !s.load) continue;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(s.file) + ", " + c.what);
      StoreFileSession session;
      Program& p = session.p;
      StoreEditWindow* edit = EditWindowOnOldLines(session, s);
      ASSERT_NE(edit, nullptr);
      const std::string before = edit->Text1.Text();
      ASSERT_GT(before.size(), 3u);
      // The caret where the user put it, which a text shown as it was keeps.
      edit->Text1.SetFocus();
      edit->Text1.userSelect(3, 3);
      ASSERT_EQ(edit->Text1.SelStart(), 3);
      if (c.hidden) edit->cmdCloseButton.userClick();
      const std::string chosen = session.tp.documents + "/chosen.txt";
      if (c.chosen == Chosen::Folder) fs::create_directories(chosen);
      else test::WriteFileBytes(chosen, c.chosen == Chosen::Empty ? std::string() : test::CrlfLines(s.typed));
      std::vector<std::string> behindMessages;
      session.tp.fakes.messageBox->onShow = [&](const auto&) {
        if (StoreEditWindow* e = dynamic_cast<StoreEditWindow*>(p.windows().loadedForm(edit->design().window)))
          behindMessages.push_back(e->Text1.Text());
      };
      const std::size_t said = session.said();
      session.tp.commonDialog().ChooseFile(chosen);
      s.load(p);
      session.tp.fakes.messageBox->onShow = nullptr;
      if (c.chosen != Chosen::Loadable) {
        EXPECT_GT(session.said(), said);
        for (const std::string& text : behindMessages) EXPECT_EQ(text, before);
        EXPECT_EQ(session.file(s), Stripped(s.old));
        EXPECT_EQ(edit->Text1.Text(), before);
        EXPECT_EQ(edit->Text1.SelStart(), 3);
        // Still the text as built: its Close asks nothing, and a Save keeps the store.
        EXPECT_FALSE(edit->Edited());
        continue;
      }
      ASSERT_EQ(Sorted(session.file(s)), Sorted(Stripped(s.typed)));
      edit = s.openEdit(p);
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(Sorted(Stripped(SplitLines(edit->Text1.Text()))), Sorted(Stripped(s.typed)));
      edit->cmdSaveButton.userClick();
      EXPECT_EQ(Sorted(session.file(s)), Sorted(Stripped(s.typed)));
    }
  }
}

}  // namespace
}  // namespace kv
