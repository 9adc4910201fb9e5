#include "common/value_list_builder.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "common/heading_state.h"
#include "common/owner_clearance.h"
#include "common/program.h"
#include "common/store_state.h"
#include "common/window_names.h"
#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/label.h"
#include "platform/model/list_box.h"
#include "platform/model/window_system.h"
#include "platform/services/services.h"

namespace kv {

TitleParts SplitTitle(const std::string& title) {
  TitleParts p;
  p.first = Left(title, 60);
  if (Len(title) > 60) p.second = Mid(title, 61, 60);
  if (Len(title) > 120) p.third = Mid(title, 121);
  return p;
}

namespace {

// The texts of a row, each number formatted once into fixed buffers and
// every line and pair copied into its string in one go: a run's list has up
// to 32,767 rows. Number texts are copied 32 characters at a time into a
// line's room (constant-length copies, no library call for each piece); what
// lies past a text's length is overwritten or left beyond the line's end.
struct RowText {
  char x[32] = {};
  std::size_t xLength;
  char y[32] = {};
  std::size_t yLength;
  RowText(double xv, double yv) : xLength(StrChars(xv, x)), yLength(StrChars(yv, y)) {}

  // Str of a point number; whole numbers below 10^15 are a blank or a minus
  // sign and the digits, without the double's way through fifteen digits.
  static std::size_t PointChars(long point, char* buf) {
    if (point <= -1000000000000000L || point >= 1000000000000000L) return StrChars(static_cast<double>(point), buf);
    char* w = buf;
    if (point >= 0) *w++ = ' ';
    return static_cast<std::size_t>(std::to_chars(w, buf + 32, point).ptr - buf);
  }

  // At most 1 + 32 + 1 + 32 + 2 + 32 characters written.
  std::size_t Line(long point, char* out) const {
    char* w = out;
    *w++ = '\t';
    w += PointChars(point, w);
    *w++ = '\t';
    std::memcpy(w, x, sizeof x);
    w += xLength;
    *w++ = '\t';
    if (xLength <= 10) *w++ = '\t';
    std::memcpy(w, y, sizeof y);
    return static_cast<std::size_t>(w + yLength - out);
  }

  // At most 5 + 32 + 24 + 32 characters written (the gap is 2 to 17).
  std::size_t Pair(char* out) const {
    const std::size_t gap = std::max<std::size_t>(xLength <= 17 ? 19 - xLength : 2, 2);
    char* w = out;
    std::memset(w, ' ', 5);
    w += 5;
    std::memcpy(w, x, sizeof x);
    w += xLength;
    std::memset(w, ' ', 24);
    w += gap;
    std::memcpy(w, y, sizeof y);
    return static_cast<std::size_t>(w + yLength - out);
  }
};

// A text copied into a string that keeps its room: clear and append takes
// the short way where the room suffices (assign checks for overlap first).
void CopyInto(std::string& s, const char* text, std::size_t length) {
  s.clear();
  s.append(text, length);
}

// Room for a line or a pair: two number texts of at most 32 characters, a
// point number, tabs and blanks.
constexpr std::size_t kRowRoom = 128;

}  // namespace

std::string ValueListLine(long point, double x, double y) {
  char out[kRowRoom];
  return std::string(out, RowText(x, y).Line(point, out));
}

std::string ValueListPair(double x, double y) {
  char out[kRowRoom];
  return std::string(out, RowText(x, y).Pair(out));
}

void clsCreateTabList::setTabListFileNamefun(const std::string& title) {
  title_ = title;
  program_.FillTextTables();
  CreateTabListfun();
}

void clsCreateTabList::setTabListFileNamefrm4b(const std::string& title) {
  title_ = title;
  program_.FillTextTables();
  CreateTabListfrm4b();
}

bool clsCreateTabList::Build(Target target) {
  HeadingState& headings = program_.headings();
  StoreState& stores = program_.stores();
  WindowSystem& windows = program_.windows();
  const HostControl<ListBox>& tabList = target == Target::Plot ? host::frmPlottList::TabList : host::frmUniList::TabList;
  Form& window = windows.form(tabList.window);
  ListBox& list = window.control(tabList.control);
  // The list's old strings are filled again in turn, heading first, so that
  // a run shown again allocates no line anew; they go back in at once, also
  // where a row stops the build.
  std::vector<std::string> lines = list.TakeItems();
  std::size_t used = 0;
  auto put = [&](const char* text, std::size_t length) {
    if (used < lines.size()) CopyInto(lines[used], text, length);
    else lines.emplace_back(text, length);
    ++used;
  };
  list.setFontBold(false);
  list.setFontSize(8);

  if (target == Target::Plot)
    windows.control(host::frmPlott::Anzeige2).setVisible(true);
  else
    window.setCaption(program_.txt(Tbl::gTxtUniCap, 1));
  program_.services().screen->setMousePointer(vbHourglass);

  const TitleParts parts = SplitTitle(title_);
  const std::string tab = "\t";
  for (const std::string& line :
       {std::string(), tab + headings.gHeadLine3, tab + headings.gHeadLine4 + " : " + headings.gHeadLine2, std::string(),
        tab + program_.txt(Tbl::gTxtEvalMsg, 35), tab + parts.first, tab + parts.second, tab + parts.third,
        std::string(),
        tab + program_.txt(Tbl::gTxtEvalMsg, 36) + tab + program_.txt(Tbl::gTxtEvalMsg, 37) + tab + tab +
            program_.txt(Tbl::gTxtEvalMsg, 38),
        std::string()})
    put(line.data(), line.size());

  std::vector<std::string>& pairs = target == Target::Plot ? stores.gTabListPlott : stores.gTabListUni;
  const Long rows = std::max<Long>(stores.gValueTableRows, 0);
  // The previous run's pair strings keep their room: a pair of the same
  // length or shorter is copied in without a new allocation.
  pairs.resize(static_cast<std::size_t>(rows) + 1);
  pairs[0].clear();
  lines.reserve(used + static_cast<std::size_t>(rows));
  enum class End { Complete, Stopped, BeyondTable } end = End::Complete;
  Long i = 1;
  char out[kRowRoom];
  for (; i <= rows; ++i) {
    if (static_cast<std::size_t>(i) >= stores.gValueTable.size()) {
      end = End::BeyondTable;
      break;
    }
    const ValueTableRow& row = stores.gValueTable[static_cast<std::size_t>(i)];
    if (row.point == 0) {
      end = End::Stopped;
      break;
    }
    const RowText text(row.x, row.y);
    put(out, text.Line(i, out));
    CopyInto(pairs[static_cast<std::size_t>(i)], out, text.Pair(out));
  }
  // The pairs are the rows listed, and no more: the window saves them all.
  pairs.resize(static_cast<std::size_t>(i));
  lines.resize(used);
  list.AddItems(std::move(lines));
  if (end == End::BeyondTable) throw VbError(kErrSubscript);
  return end == End::Complete;
}

namespace {

// A list window opens clear of the controls of the module it lists for.
void ShowListOf(Program& program, Form& list, WindowId<Form> module) {
  if (Form* owner = program.windows().loadedForm(module))
    ShowBesideOwner(list, *owner, *program.services().screen);
  else
    list.Show();
}

}  // namespace

void clsCreateTabList::CreateTabListfun() {
  program_.FillTextTables();
  program_.stores().gTabListflag = 0;
  if (!Build(Target::Plot)) return;
  WindowSystem& windows = program_.windows();
  windows.control(host::frmPlott::Anzeige2).setVisible(false);
  program_.stores().gTabListflag = 1;
  ShowListOf(program_, windows.form(win::frmPlottList), win::frmPlott);
}

void clsCreateTabList::CreateTabListfrm4b() {
  program_.FillTextTables();
  if (!Build(Target::Uni)) return;
  Form& window = program_.windows().form(win::frmUniList);
  ShowListOf(program_, window, win::form4);
  window.control(host::frmUniList::cmdTabClose.control).SetFocus();
}

}  // namespace kv
