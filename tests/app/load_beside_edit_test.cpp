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

#include "common/store_guard.h"
#include "platform/services/files.h"
#include "support/test_files.h"
#include "user_stores.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::Lines;
using test::StoreFileSession;
using test::Stripped;
using test::UserStore;

// A line of the store's own shape that none of its test lines is.
std::string TheirLine(const UserStore& s) {
  const std::string file = s.file;
  if (file.find("SubEquations") != std::string::npos) return "S324 = X+324";
  if (file.find("Constants") != std::string::npos) return "Q324=324";
  if (file == "PlotEquations.txt") return "Y324=X+324";
  return "324+1";
}

// Lines the store refuses.
Lines RefusedLines(const UserStore& s) {
  const std::string file = s.file;
  if (file.find("SubEquations") != std::string::npos) return {"= 5", "'x=5"};
  if (file.find("Constants") != std::string::npos) return {"3#4", "X ="};
  return {"'x=5", "Y ="};
}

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

// The user's line typed at the top of the edit window's text, as a change
// not yet saved.
void TypeAtTheTop(StoreEditWindow& edit, const UserStore& s) {
  edit.Text1.SetFocus();
  edit.Text1.userSelect(0, 0);
  edit.Text1.userType(std::string(s.edited) + "\r");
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
        TypeAtTheTop(*edit, s);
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

// Where a Load replaces nothing beside an edit window whose text the user
// changed, the list, its store file and the window stand as before: the
// list's lines (also behind each message), the line chosen and the rows in
// view, the window's text and the copies standing on the list's lines; and
// its Save then writes what it writes without the Load.
TEST(LoadBesideEditWindow, ARoadThatLoadsNothingLeavesTheListItsFileAndAChangedTextAsTheyWere) {
  enum class Road { Folder, TooLongLine, Empty, OnlyRefused, StoreUnreadable };
  const struct {
    const char* what;
    Road road;
  } roads[] = {
      {"a folder in the chosen file's place", Road::Folder},
      {"a chosen file with a line too long", Road::TooLongLine},
      {"a chosen file without a line", Road::Empty},
      {"a chosen file of refused lines only", Road::OnlyRefused},
      {"a line too long written into the store meanwhile", Road::StoreUnreadable},
  };
  for (const UserStore& s : test::UserStores()) {
    if (!s.openEdit || !s.load || !s.edited) continue;
    // What the Save writes without the Load.
    std::string savedWithout;
    {
      StoreFileSession session;
      StoreEditWindow* edit = EditWindowOnOldLines(session, s);
      ASSERT_NE(edit, nullptr);
      TypeAtTheTop(*edit, s);
      edit->cmdSaveButton.userClick();
      savedWithout = test::FileBytes(session.path(s));
    }
    for (const auto& r : roads) {
      SCOPED_TRACE(std::string(s.file) + ", " + r.what);
      StoreFileSession session;
      Program& p = session.p;
      StoreEditWindow* edit = EditWindowOnOldLines(session, s);
      ASSERT_NE(edit, nullptr);
      TypeAtTheTop(*edit, s);
      ListBox& list = *s.list(p);
      list.setListIndex(1);
      const std::vector<std::string> items = list.items();
      const int chosenRow = list.ListIndex(), top = list.TopIndex();
      const std::string text = edit->Text1.Text();
      const long caret = edit->Text1.SelStart();
      const bool handOverShared = edit->handOver().Shares(list), builtShared = edit->builtLines().Shares(list.items());
      const std::string chosen = session.tp.documents + "/chosen.txt";
      switch (r.road) {
        case Road::Folder: fs::create_directories(chosen); break;
        case Road::TooLongLine:
          test::WriteFileBytes(chosen, test::CrlfLines({s.typed.front(), std::string(kMaxStoreLineLength + 1, 'x')}));
          break;
        case Road::Empty: test::WriteFileBytes(chosen, ""); break;
        case Road::OnlyRefused: test::WriteFileBytes(chosen, test::CrlfLines(RefusedLines(s))); break;
        case Road::StoreUnreadable:
          test::WriteFileBytes(chosen, test::CrlfLines(s.typed));
          test::WriteFileBytes(session.path(s), test::FileBytes(session.path(s)) +
                                                    std::string(kMaxStoreLineLength + 1, 'x') + "\r\n");
          break;
      }
      const std::string store = test::FileBytes(session.path(s));
      std::size_t behindMessages = 0;
      session.tp.fakes.messageBox->onShow = [&](const auto&) {
        ++behindMessages;
        EXPECT_EQ(list.items(), items);
        EXPECT_EQ(edit->Text1.Text(), text);
      };
      const std::size_t said = session.said();
      session.tp.commonDialog().ChooseFile(chosen);
      s.load(p);
      session.tp.fakes.messageBox->onShow = nullptr;
      EXPECT_GT(session.said(), said);
      EXPECT_GT(behindMessages, 0u);
      EXPECT_EQ(list.items(), items);
      EXPECT_EQ(list.ListIndex(), chosenRow);
      EXPECT_EQ(list.TopIndex(), top);
      EXPECT_EQ(test::FileBytes(session.path(s)), store);
      EXPECT_EQ(edit->Text1.Text(), text);
      EXPECT_EQ(edit->Text1.SelStart(), caret);
      EXPECT_TRUE(edit->Edited());
      // Copies that shared the list's lines share them again: the next change copies none.
      EXPECT_EQ(edit->handOver().Shares(list), handOverShared);
      EXPECT_EQ(edit->builtLines().Shares(list.items()), builtShared);
      if (r.road == Road::StoreUnreadable) continue;
      edit->cmdSaveButton.userClick();
      EXPECT_EQ(test::FileBytes(session.path(s)), savedWithout);
    }
  }
}

// A Load beside a changed text holds the list's old lines packed while it
// reads and writes the chosen file. What it leaves is what the Load leaves
// where another holder keeps the list's lines as they are (nothing packed):
// the store file, the list and the window's text after the Load and after
// the window's Save, byte for byte; also with a line another program wrote
// into the store meanwhile, which stays.
TEST(LoadBesideEditWindow, AChangedTextsLoadAndSaveLeaveWhatTheyLeaveWithTheListsLinesAsTheyAre) {
  struct Outcome {
    std::string loadedFile, loadedText, savedFile, savedText;
    std::vector<std::string> loadedList, savedList;
    bool digested = false;
  };
  for (const UserStore& s : test::UserStores()) {
    if (!s.openEdit || !s.load || !s.edited) continue;
    for (const bool theirs : {false, true}) {
      auto run = [&](bool packable) {
        Outcome out;
        StoreFileSession session;
        Program& p = session.p;
        StoreEditWindow* edit = EditWindowOnOldLines(session, s);
        if (edit == nullptr) return out;
        TypeAtTheTop(*edit, s);
        if (theirs)
          test::WriteFileBytes(session.path(s), test::FileBytes(session.path(s)) + TheirLine(s) + "\r\n");
        const std::string chosen = session.tp.documents + "/chosen.txt";
        // A repeated line and a refused one among them.
        Lines lines = s.typed;
        lines.push_back(s.typed.front());
        lines.push_back(RefusedLines(s).front());
        test::WriteFileBytes(chosen, test::CrlfLines(lines));
        session.tp.commonDialog().ChooseFile(chosen);
        std::shared_ptr<const std::vector<std::string>> kept;
        if (!packable) kept = s.list(p)->ItemsSnapshot();
        s.load(p);
        kept.reset();
        out.loadedFile = test::FileBytes(session.path(s));
        out.loadedText = edit->Text1.Text();
        out.loadedList = s.list(p)->items();
        out.digested = edit->BuiltLinesDigested();
        edit->cmdSaveButton.userClick();
        out.savedFile = test::FileBytes(session.path(s));
        out.savedText = edit->Text1.Text();
        out.savedList = s.list(p)->items();
        return out;
      };
      SCOPED_TRACE(std::string(s.file) + (theirs ? ", another program's line in the store" : ""));
      const Outcome packed = run(true), asTheyAre = run(false);
      ASSERT_FALSE(packed.loadedList.empty());
      EXPECT_EQ(packed.loadedFile, asTheyAre.loadedFile);
      EXPECT_EQ(packed.loadedList, asTheyAre.loadedList);
      EXPECT_EQ(packed.loadedText, asTheyAre.loadedText);
      EXPECT_EQ(packed.savedFile, asTheyAre.savedFile);
      EXPECT_EQ(packed.savedList, asTheyAre.savedList);
      EXPECT_EQ(packed.savedText, asTheyAre.savedText);
      EXPECT_TRUE(packed.digested);
      EXPECT_TRUE(asTheyAre.digested);
      if (theirs) {
        EXPECT_NE(packed.savedFile.find(TheirLine(s)), std::string::npos);
      }
    }
  }
}

// While a Load beside a changed text writes the chosen file's lines, the
// store's old lines are no longer held as the list's strings (a million of
// them would stand beside the loaded ones): the vector that held them, where
// the list or the edit window's copies still keep it, holds none.
TEST(LoadBesideEditWindow, TheListsOldLinesAreNotHeldAsStringsWhileTheLoadedLinesAreWritten) {
  for (const UserStore& s : test::UserStores()) {
    if (!s.openEdit || !s.load || !s.edited) continue;
    SCOPED_TRACE(s.file);
    StoreFileSession session;
    Program& p = session.p;
    StoreEditWindow* edit = EditWindowOnOldLines(session, s);
    ASSERT_NE(edit, nullptr);
    TypeAtTheTop(*edit, s);
    const std::string chosen = session.tp.documents + "/chosen.txt";
    test::WriteFileBytes(chosen, test::CrlfLines(s.typed));
    session.tp.commonDialog().ChooseFile(chosen);
    const std::weak_ptr<const std::vector<std::string>> old = s.list(p)->ItemsSnapshot();
    bool written = false, heldAtWrite = true;
    StoreFileViewOf(p).atStep = [&](const std::string& path, ReplaceStep step) {
      if (written || step != ReplaceStep::BeforeSwap || fs::path(NativePath(path)).filename() != s.file) return;
      written = true;
      const std::shared_ptr<const std::vector<std::string>> held = old.lock();
      heldAtWrite = held && !held->empty();
    };
    s.load(p);
    StoreFileViewOf(p).atStep = nullptr;
    EXPECT_TRUE(written);
    EXPECT_FALSE(heldAtWrite);
    EXPECT_EQ(Sorted(session.file(s)), Sorted(Stripped(s.typed)));
  }
}

}  // namespace
}  // namespace kv
