// A text the user changed in an edit window stays on every road that fills
// the window from its store (a line stored in either field of its
// calculator, the Edit button again, the window activated again, the
// window's fill members), until the user saves it or gives it up with
// Quit: Save writes it with the lines stored meanwhile, and after either
// the window shows the store as it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/line_text.h"
#include "platform/services/files.h"
#include "shell_fixture.h"
#include "user_stores.h"

namespace kv::test {
namespace {

std::vector<UserStore> EditedStores() {
  std::vector<UserStore> out;
  for (UserStore& s : UserStores())
    if (s.openEdit) out.push_back(std::move(s));
  return out;
}

// The calculator a store belongs to: "Uni", "Plot" or "Smart".
std::string CalculatorOf(const UserStore& s) {
  const std::string file = s.file;
  return file.substr(0, file.find_first_of("EC"));
}

struct Road {
  const char* name;
  // Takes the road; the line it stored, if any.
  std::function<const char*(Program&, const UserStore& own, const UserStore& twin, StoreEditWindow&)> take;
};

const std::vector<Road>& Roads() {
  static const std::vector<Road> roads{
      {"a line stored in its field",
       [](Program& p, const UserStore& s, const UserStore&, StoreEditWindow&) {
         s.store(p, s.typed.front());
         return s.typed.front().c_str();
       }},
      {"a line stored in the twin's field",
       [](Program& p, const UserStore&, const UserStore& twin, StoreEditWindow&) {
         twin.store(p, twin.typed.front());
         return static_cast<const char*>(nullptr);
       }},
      {"its Edit button again",
       [](Program& p, const UserStore& s, const UserStore&, StoreEditWindow&) {
         s.openEdit(p);
         return static_cast<const char*>(nullptr);
       }},
      {"the window activated again",
       [](Program&, const UserStore&, const UserStore&, StoreEditWindow& e) {
         e.Form_Activate();
         return static_cast<const char*>(nullptr);
       }},
      {"its fill members",
       [](Program&, const UserStore&, const UserStore&, StoreEditWindow& e) {
         for (const char* member : e.design().rebuildMembers)
           if (*member) e.CallIn(member);
         return static_cast<const char*>(nullptr);
       }},
  };
  return roads;
}

// The lines without their blanks, in order: the smart calculator groups its
// list after it fills the window, which may line up and order them anew.
Lines Sorted(Lines lines) {
  lines = Stripped(lines);
  std::sort(lines.begin(), lines.end());
  return lines;
}

Lines ListLines(ListBox& list) {
  Lines out;
  for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
  return out;
}

TEST(EditedTextKept, EveryRoadKeepsTheUsersTextUntilItIsSavedOrGivenUp) {
  const std::vector<UserStore> stores = EditedStores();
  std::string failures;
  for (const UserStore& s : stores) {
    const UserStore& twin = *std::find_if(stores.begin(), stores.end(), [&](const UserStore& t) {
      return CalculatorOf(t) == CalculatorOf(s) && std::string(t.file) != s.file;
    });
    for (const Road& road : Roads())
      for (const bool save : {true, false}) {
        StoreSession r;
        const std::string path = r.user() + "/" + s.file;
        std::filesystem::create_directories(r.user());
        WriteFileBytes(path, CrlfLines(s.old));
        r.start();
        s.open(r.p);
        StoreEditWindow* edit = s.openEdit(r.p);
        const std::string text = std::string(s.edited) + "\r\n" + edit->Text1.Text();
        edit->Text1.setText(text);
        const char* stored = road.take(r.p, s, twin, *edit);
        std::string failure;
        if (edit->Text1.Text() != text) failure += " the text was replaced by \"" + edit->Text1.Text() + "\";";
        if (save) {
          edit->cmdSaveButton.userClick();
          const Lines file = Stripped(SplitLines(FileBytes(path)));
          Lines wanted{s.edited};
          if (stored) wanted.push_back(stored);
          wanted.insert(wanted.end(), s.old.begin(), s.old.end());
          for (const std::string& line : Stripped(wanted))
            if (std::find(file.begin(), file.end(), line) == file.end()) failure += " Save lost " + line + ";";
        } else {
          edit->cmdCloseButton.userClick();
          // A window that Quit unloaded comes anew.
          edit = s.openEdit(r.p);
          if (edit->Text1.Text().find(s.edited) != std::string::npos) failure += " Quit did not give the text up;";
        }
        if (Sorted(SplitLines(edit->Text1.Text())) != Sorted(ListLines(*s.list(r.p))))
          failure += " the window shows \"" + edit->Text1.Text() + "\", not the store;";
        if (!failure.empty())
          failures += std::string(s.file) + ", " + road.name + (save ? ", Save:" : ", Quit:") + failure + "\n";
      }
  }
  EXPECT_EQ(failures, "");
}

// A line stored by Return while the edit window is open, its text as built
// or changed: the list moves its own lines into its new ones (a store of a
// million lines is not copied while the window holds it), and Save then
// writes the text with the line stored meanwhile.
TEST(EditedTextKept, ALineStoredWhileTheWindowIsOpenMovesTheListsLinesAndSaveKeepsIt) {
  std::string failures;
  for (const UserStore& s : EditedStores())
    for (const bool changed : {false, true}) {
      StoreSession r;
      const std::string path = r.user() + "/" + s.file;
      std::filesystem::create_directories(r.user());
      // Lines longer than a string holds in itself: their room is their own.
      Lines old;
      for (const std::string& line : s.old)
        old.push_back(line + (line.find('\'') == std::string::npos ? " 'kept where it stands" : " kept where it stands"));
      WriteFileBytes(path, CrlfLines(old));
      r.start();
      s.open(r.p);
      StoreEditWindow* edit = s.openEdit(r.p);
      if (changed) edit->Text1.setText(std::string(s.edited) + "\r\n" + edit->Text1.Text());
      ListBox& list = *s.list(r.p);
      std::vector<const char*> rooms;
      for (const std::string& line : list.items()) rooms.push_back(line.data());
      s.store(r.p, s.typed.front());
      std::string failure;
      for (const char* room : rooms)
        if (std::none_of(list.items().begin(), list.items().end(),
                         [&](const std::string& line) { return line.data() == room; }))
          failure += " a line was copied;";
      edit->cmdSaveButton.userClick();
      Lines wanted = old;
      wanted.push_back(s.typed.front());
      if (changed) wanted.push_back(s.edited);
      if (Sorted(SplitLines(FileBytes(path))) != Sorted(wanted)) failure += " Save wrote \"" + FileBytes(path) + "\";";
      if (Sorted(ListLines(list)) != Sorted(wanted)) failure += " the list is not the file;";
      if (!failure.empty())
        failures += std::string(s.file) + (changed ? ", changed:" : ", as built:") + failure + "\n";
    }
  EXPECT_EQ(failures, "");
}

}  // namespace
}  // namespace kv::test
