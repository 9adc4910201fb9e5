// The calculators' lists take their lines over from the lines they showed
// as a store is read again, changed and saved, instead of copying them. Each
// store with an edit window goes through the user's steps; after each one
// its list shows exactly what its file holds, nothing lost and nothing
// repeated, also while an open edit window's text was built from the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/line_text.h"
#include "platform/services/files.h"
#include "shell_fixture.h"
#include "user_stores.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

bool Holds(const Lines& lines, const std::string& line) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return StripBlanks(l) == StripBlanks(line); });
}

TEST(StoreListsTakenOver, EveryStepLeavesTheListAsItsFileReads) {
  std::string failures;
  for (const UserStore& s : UserStores()) {
    if (!s.openEdit) continue;
    Shell r;
    fs::create_directories(r.user());
    const std::string path = r.user() + "/" + s.file;
    // A line longer than a string holds in itself, so that lines kept in
    // room of their own are taken over too.
    Lines old = s.old;
    old.back() += " 'a comment long enough to need room of its own";
    WriteFileBytes(path, CrlfLines(old));
    r.start();
    s.open(r.p);
    std::string failure;
    auto check = [&](const char* step, const Lines& present, const Lines& gone) {
      const Lines shown = ListLines(*s.list(r.p));
      const Lines file = SplitLines(FileBytes(path));
      if (shown != file) failure += std::string(" after ") + step + " the list differs from the file;";
      for (const std::string& line : present)
        if (!Holds(file, line)) failure += std::string(" after ") + step + " " + line + " is missing;";
      for (const std::string& line : gone)
        if (Holds(file, line)) failure += std::string(" after ") + step + " " + line + " is still there;";
      const Lines stripped = [&] {
        Lines out;
        for (const std::string& l : file) out.push_back(StripBlanks(l));
        std::sort(out.begin(), out.end());
        return out;
      }();
      if (std::adjacent_find(stripped.begin(), stripped.end()) != stripped.end())
        failure += std::string(" after ") + step + " a line is there twice;";
    };
    s.store(r.p, s.typed[0]);
    check("a line stored", {s.typed[0], old[0], old[1]}, {});
    StoreEditWindow* edit = s.openEdit(r.p);
    check("the edit window opened", {s.typed[0], old[0], old[1]}, {});
    // Stored while the window's text was built from the list.
    s.store(r.p, s.typed[1]);
    check("a line stored beside the edit window", {s.typed[1], s.typed[0], old[0], old[1]}, {});
    // The window's first line deleted and a line typed on top: the Save
    // keeps what the store gained since the text was built.
    std::string text = edit->Text1.Text();
    const std::size_t first = text.find("\r\n");
    const std::string removed = text.substr(0, first);
    text = std::string(s.edited) + "\r\n" + text.substr(first + 2);
    edit->Text1.setText(text);
    edit->cmdSaveButton.userClick();
    Lines kept{s.edited};
    for (const Lines* lines : {static_cast<const Lines*>(&old), &s.typed})
      for (const std::string& line : *lines)
        if (StripBlanks(line) != StripBlanks(removed)) kept.push_back(line);
    check("the Save", kept, {removed});
    s.group(r.p);
    check("the grouping", kept, {removed});
    if (!failure.empty()) failures += std::string(s.file) + ":" + failure + " (\"" + FileBytes(path) + "\")\n";
  }
  EXPECT_EQ(failures, "");
}

}  // namespace
}  // namespace kv::test
