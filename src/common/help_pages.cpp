/*
 * Turns stored help texts into finished lines and hands them either to a vector or to the Info
 * window's list. Both ways run through ForEachLine, so they give the same lines in the same order:
 * the page's pieces, blanks, version label, notice line, blanks. Brace codes are replaced from the
 * text tables while a line is built, so a page shows the tables as they stand at that moment. The
 * headings must have been set before, or the version and notice lines hold only the indent.
 */
#include "common/help_pages.h"

#include <cctype>
#include <string_view>

#include "common/heading_state.h"
#include "common/program.h"
#include "common/window_names.h"
#include "platform/model/form.h"
#include "platform/model/list_box.h"

namespace kv {

namespace {

// The text of an insertion such as "C21" or "M54"; false when the braces hold
// no insertion, so the text stays as written.
bool InsertedText(Program& program, std::string_view code, std::string& out) {
  // Empty braces or a table letter alone name no element.
  if (code.size() < 2) return false;
  Tbl table;
  switch (code[0]) {
    case 'C': table = Tbl::gTxtCap; break;
    case 'M': table = Tbl::gTxtMenu; break;
    case 'U': table = Tbl::gTxtUniCap; break;
    default: return false;
  }
  int element = 0;
  for (char c : code.substr(1)) {
    // The bound is tested before the next digit is taken in: 1000 still passes and can grow to
    // 10009, where a further digit fails, so the int never overflows.
    if (!std::isdigit(static_cast<unsigned char>(c)) || element > 1000) return false;
    element = element * 10 + (c - '0');
  }
  // Reached only when the whole code has passed, so a false return leaves out untouched and the
  // caller can add the braces as written.
  out += program.txt(table, element);
  return true;
}

std::string Indented(std::string_view text) {
  std::string line(kHelpIndent);
  line += text;
  return line;
}

// One stored line with its insertions filled in, after the indent.
std::string ExpandLine(Program& program, std::string_view text) {
  std::string line(kHelpIndent);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t open = text.find('{', pos);
    if (open == std::string_view::npos) break;
    const std::size_t close = text.find('}', open);
    // An opening brace that is never closed ends the search with pos still before it, so the rest
    // is added unchanged after the loop.
    if (close == std::string_view::npos) break;
    line += text.substr(pos, open - pos);
    // "{C21}" becomes element 21 of gTxtCap, while "{x}" goes back in with its braces.
    if (!InsertedText(program, text.substr(open + 1, close - open - 1), line))
      line += text.substr(open, close - open + 1);
    // The search goes on in the stored text, not in the inserted one, so braces that a table text
    // brings along are not expanded.
    pos = close + 1;
  }
  // When the text ends with a closing brace, pos equals its size and this adds nothing.
  line += text.substr(pos);
  return line;
}

// Calls add for every line of the page, each built when it is added.
template <class Add>
void ForEachLine(Program& program, HelpPage page, Add&& add) {
  const HelpPageText& contents = HelpPageContents(page);
  for (const HelpLines& piece : contents.pieces)
    for (const char* text : piece) add(ExpandLine(program, text));
  const HeadingState& s = program.headings();
  for (int i = 0; i < contents.blanksBeforeVersion; ++i) add(std::string(kHelpIndent));
  // The label and the notice line take only the indent; braces in them would stay as written.
  add(Indented(s.gVersionTag));
  add(Indented(s.gHeadLine1));
  for (int i = 0; i < contents.blanksAfterNotice; ++i) add(std::string(kHelpIndent));
}

}  // namespace

std::vector<std::string> BuildHelpPage(Program& program, HelpPage page) {
  std::vector<std::string> lines;
  // The line comes by value, so its string is moved into the vector instead of copied.
  ForEachLine(program, page, [&](std::string line) { lines.push_back(std::move(line)); });
  return lines;
}

void ShowHelpPage(Program& program, HelpPage page) {
  Form& info = program.windows().form(win::frmInfo);
  ListBox& list = info.control(host::frmInfo::List1.control);
  // One list serves all the pages, so without this a page would be added below the one shown
  // before.
  list.Clear();
  ForEachLine(program, page, [&](const std::string& line) { list.AddItem(line); });
  // Shown last, once the list holds the whole page.
  info.setVisible(true);
}

void HideInfoWindow(Program& program) { program.windows().form(win::frmInfo).setVisible(false); }

// The procedures from here on differ only in the page they pass.
void ShowInfoPagefrmH(Program& program) { ShowHelpPage(program, HelpPage::frmH); }
void ShowInfoPageUni(Program& program) { ShowHelpPage(program, HelpPage::Uni); }
void ShowInfoPagePlot(Program& program) { ShowHelpPage(program, HelpPage::Plot); }
void ShowInfoPageSmart(Program& program) { ShowHelpPage(program, HelpPage::Smart); }
void ShowInfoPageTRechner(Program& program) { ShowHelpPage(program, HelpPage::TRechner); }
void ShowInfoPageMalen(Program& program) { ShowHelpPage(program, HelpPage::Malen); }
void ShowInfoPageLGS(Program& program) { ShowHelpPage(program, HelpPage::LGS); }
void ShowInfoPageMatrix(Program& program) { ShowHelpPage(program, HelpPage::Matrix); }
void ShowInfoPageABPM(Program& program) { ShowHelpPage(program, HelpPage::ABPM); }
void ShowInfoPageInv(Program& program) { ShowHelpPage(program, HelpPage::Inv); }
void ShowInfoPageTrans(Program& program) { ShowHelpPage(program, HelpPage::Trans); }
void ShowInfoPageKM4(Program& program) { ShowHelpPage(program, HelpPage::KM4); }
void ShowInfoPageKM3(Program& program) { ShowHelpPage(program, HelpPage::KM3); }
void ShowInfoPageKM2(Program& program) { ShowHelpPage(program, HelpPage::KM2); }
void ShowInfoPageInterPo(Program& program) { ShowHelpPage(program, HelpPage::InterPo); }
void ShowInfoPageZR(Program& program) { ShowHelpPage(program, HelpPage::ZR); }
void ShowInfoPageZZ1(Program& program) { ShowHelpPage(program, HelpPage::ZZ1); }
void ShowInfoPageZZ2(Program& program) { ShowHelpPage(program, HelpPage::ZZ2); }
void ShowInfoPageZZ3(Program& program) { ShowHelpPage(program, HelpPage::ZZ3); }
void ShowInfoPageZZ4(Program& program) { ShowHelpPage(program, HelpPage::ZZ4); }
void ShowInfoPageMonat(Program& program) { ShowHelpPage(program, HelpPage::Monat); }
void ShowInfoPageJahr(Program& program) { ShowHelpPage(program, HelpPage::Jahr); }
void ShowInfoPageTaeg(Program& program) { ShowHelpPage(program, HelpPage::Taeg); }
void ShowInfoPageAbz(Program& program) { ShowHelpPage(program, HelpPage::Abz); }
void ShowInfoPageAnnu(Program& program) { ShowHelpPage(program, HelpPage::Annu); }
void ShowInfoPageFMTab(Program& program) { ShowHelpPage(program, HelpPage::FMTab); }
// An enumerator cannot begin with a digit, hence the longer name Page2D.
void ShowInfoPage2D(Program& program) { ShowHelpPage(program, HelpPage::Page2D); }

}  // namespace kv
