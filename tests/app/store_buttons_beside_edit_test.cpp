// The store buttons of the three calculators (delete, undo, the moves) with
// the store's edit window open, also after another program wrote a line on
// top of the file: each step writes the file and shows it in the list, the
// list's lines are the strings it showed (moved into place, not copied: a
// store of a million lines is not held twice), and the edit window's lines,
// which its text was built from and a Save merges against, read as they were
// and stand on the list's lines instead of a copy of their own, also where an
// earlier step (an Undo) moved the lines the window holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/model/command_button.h"
#include "platform/services/files.h"
#include "user_stores.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// Lines of a store, each longer than a string keeps in itself, so that a
// copy shows as room of its own.
Lines StoreLines(bool constants, int count) {
  Lines out;
  for (int k = 1; k <= count; ++k)
    out.push_back(constants ? "C" + std::to_string(k) + " = " + std::to_string(k) + " 'constant with a long comment"
                            : std::to_string(k) + "+1 'formula line with a long comment");
  return out;
}

Lines Read(const HeldLines& held) {
  Lines out;
  for (std::size_t i = 0; i < held.size(); ++i) out.emplace_back(held[i]);
  return out;
}

enum class Step { DeleteLast, Undo, OutsideThenDeleteLast, LastUp, DownToLast };

TEST(StoreButtonsBesideEdit, EachStepMovesTheListsLinesAndTheEditWindowsLinesStayOnThem) {
  const struct {
    const char* what;
    Step step;
  } steps[] = {{"the last line deleted", Step::DeleteLast},
               {"the deleted line brought back by Undo", Step::Undo},
               {"a line written on top by another program, then the last line deleted", Step::OutsideThenDeleteLast},
               {"the last line moved up", Step::LastUp},
               {"the line above the last moved down", Step::DownToLast}};
  std::string failures;
  int taken = 0;
  for (const UserStore& s : UserStores()) {
    if (!s.openEdit) continue;
    const std::string file = s.file;
    const bool constants = file.find("Constants") != std::string::npos;
    const std::string outside =
        constants ? "OUTSIDE = 1 'written by another program" : "99+1 'written by another program";
    Shell r;
    fs::create_directories(r.user());
    const std::string path = r.user() + "/" + file;
    WriteFileBytes(path, CrlfLines(StoreLines(constants, 8)));
    r.start();
    s.open(r.p);
    // Opened a second time on the store its first opening grouped: the
    // smart calculator hands its list over before it groups it.
    s.openEdit(r.p)->cmdCloseButton.userClick();
    StoreEditWindow* edit = s.openEdit(r.p);
    ListBox& list = *s.list(r.p);
    const HeldLines* const held[] = {&edit->handOver().lines(), &edit->builtLines()};
    const Lines built = Read(*held[0]);
    if (!held[0]->Shares(list.items())) failures += file + ": the edit window opened on a copy of the list;\n";
    const std::string deleted = list.items().back();
    for (const auto& step : steps) {
      const std::string where = file + ", " + step.what + ":";
      const char* const eq[] = {"cmdGLloeschen", "cmdUnDo", "cmdLineUP", "cmdLineDown"};
      const char* const co[] = {"cmdVariLoeschen", "cmdUnDo2", "cmdVzeileUP", "cmdVzeileDown"};
      auto button = [&](int i) -> CommandButton& {
        return list.owner().control<CommandButton>((constants ? co : eq)[i]);
      };
      auto press = [&](int i) { button(i).userClick(); };
      // The smart calculator shows no move buttons beside its constants.
      if (!button(step.step == Step::LastUp ? 2 : step.step == Step::DownToLast ? 3 : 0).effectivelyVisible()) continue;
      ++taken;
      if (step.step == Step::OutsideThenDeleteLast) WriteFileBytes(path, CrlfLines({outside}) + FileBytes(path));
      // The list reads the file again where another program wrote it.
      Lines wanted = step.step == Step::OutsideThenDeleteLast ? SplitLines(FileBytes(path)) : ListLines(list);
      std::map<std::string, const char*> room;
      for (const std::string& line : list.items()) room[line] = line.data();
      const int last = list.ListCount() - 1;
      switch (step.step) {
        case Step::DeleteLast:
        case Step::OutsideThenDeleteLast:
          list.userSelect(last);
          press(0);
          wanted.pop_back();
          break;
        case Step::Undo:
          press(1);
          wanted.insert(wanted.begin(), deleted);
          break;
        case Step::LastUp:
          list.userSelect(last);
          press(2);
          std::swap(wanted[wanted.size() - 1], wanted[wanted.size() - 2]);
          break;
        case Step::DownToLast:
          list.userSelect(last - 1);
          press(3);
          std::swap(wanted[wanted.size() - 1], wanted[wanted.size() - 2]);
          break;
      }
      if (ListLines(list) != wanted) failures += where + " the list is not the lines wanted;\n";
      if (SplitLines(FileBytes(path)) != wanted) failures += where + " the file is not the list;\n";
      int copied = 0;
      for (const std::string& line : list.items())
        if (const auto it = room.find(line); it != room.end() && it->second != line.data()) ++copied;
      if (copied > 1) failures += where + " " + std::to_string(copied) + " of the list's lines were copied;\n";
      std::set<const char*> shown;
      for (const std::string& line : list.items()) shown.insert(line.data());
      const std::set<std::string> texts(list.items().begin(), list.items().end());
      for (const HeldLines* lines : held) {
        if (Read(*lines) != built) failures += where + " the edit window's lines changed;\n";
        if (!lines->StandsOn(list.items()))
          failures += where + " the edit window's lines hold a copy of their own;\n";
        int own = 0;
        for (std::size_t i = 0; i < lines->size(); ++i)
          if (shown.count((*lines)[i].data()) == 0 && texts.count(std::string((*lines)[i])) != 0) ++own;
        if (own > 0)
          failures += where + " " + std::to_string(own) + " of the edit window's lines are copies the list holds;\n";
      }
    }
  }
  EXPECT_EQ(failures, "");
  // Six stores, five steps each, but the smart constants' two moves.
  EXPECT_EQ(taken, 28);
}

// A store read again whose lines its reading changes (the smart calculator
// leaves out the blank lines another program wrote): the edit window's
// lines, which the list no longer holds as they were, keep reading as the
// text was built from them.
TEST(StoreButtonsBesideEdit, AStoreReadAgainAndChangedLeavesTheEditWindowsLinesAsTheyWere) {
  Shell r;
  fs::create_directories(r.user());
  const std::string path = r.user() + "/SmartEquations.txt";
  WriteFileBytes(path, CrlfLines(StoreLines(false, 6)));
  r.start();
  const std::vector<UserStore> stores = UserStores();
  const UserStore& s = stores[4];
  ASSERT_EQ(std::string(s.file), "SmartEquations.txt");
  s.open(r.p);
  s.openEdit(r.p)->cmdCloseButton.userClick();
  StoreEditWindow* edit = s.openEdit(r.p);
  ListBox& list = *s.list(r.p);
  const Lines built = ListLines(list);
  ASSERT_TRUE(edit->handOver().lines().Shares(list.items()));
  Lines file = built;
  file.insert(file.begin() + 2, "   ");
  file.insert(file.begin(), "99+1 'written by another program");
  WriteFileBytes(path, CrlfLines(file));
  list.userSelect(list.ListCount() - 1);
  Smart(r.p).cmdGLloeschen.userClick();
  Lines wanted = file;
  wanted.erase(wanted.begin() + 3);
  wanted.pop_back();
  EXPECT_EQ(ListLines(list), wanted);
  EXPECT_EQ(SplitLines(FileBytes(path)), wanted);
  EXPECT_EQ(Read(edit->handOver().lines()), built);
  EXPECT_EQ(Read(edit->builtLines()), built);
}

}  // namespace
}  // namespace kv::test
