/*
 * Shows run results in list windows and saves them as text files. ReportListWindow supplies the
 * shared Close button, the file name dialog and the guarded write; the value and extrema windows
 * connect their own Save buttons and lay themselves out. A save gathers lines, asks for a name and
 * passes both to WriteReport, which turns a failed write into a message. The value list saves its
 * rows from the store's pairs and takes only the head from TabList, while the extrema list saves
 * what TabList shows.
 */
#include "common/report_list_windows.h"

#include <algorithm>

#include "common/heading_lines.h"
#include "common/folder_hold.h"
#include "common/heading_state.h"
#include "common/layout_state.h"
#include "common/program.h"
#include "common/skip_on_error.h"
#include "common/store_state.h"
#include "common/text_file_names.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

namespace {

constexpr Color kListBack = RGB(190, 170, 150);
constexpr int kMaxSavedHeadLines = 3000;

}  // namespace

// ---- report lists ----

ReportListWindow::ReportListWindow(Program& program, WindowSystem& windows, const std::string& name)
    : Form(windows, name),
      TabList(add<ListBox>("TabList")),
      cmdTabSave(add<CommandButton>("cmdTabSave")),
      cmdTabClose(add<CommandButton>("cmdTabClose")),
      program_(program) {
  cmdTabClose.Click = [this] { cmdTabClose_Click(); };
}

// Only closing from the title bar is turned into hiding; for other unload reasons cancel stays as
// it was and the window may go.
void ReportListWindow::Form_QueryUnload(Integer& cancel, Integer unloadMode) {
  if (unloadMode != vbFormControlMenu) return;
  cancel = 1;
  Hide();
}

std::string ReportListWindow::AskFileName(const char* errTag) {
  try {
    Dialog2.Flags = 2;
    // Cancelling then arrives as an exception, which the second try block takes as an empty name
    // without a message. A failure while setting up the dialog is reported by the first.
    Dialog2.CancelError = true;
    Dialog2.Filter = program_.txt(Tbl::gTxtDialog, 2);
    Dialog2.FilterIndex = 3;
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + "\n\r" + errTag, vbOKOnly);
    return {};
  }
  try {
    if (!services().commonDialog->ShowSave(Dialog2)) return {};
  } catch (const std::exception&) {
    return {};  // cancelled
  }
  // The export name can differ from the one typed, so both go to FinalNameConfirmed; a refusal
  // ends like a cancel, with an empty path.
  const std::string path = ExportFileName(Dialog2.FileName);
  if (!FinalNameConfirmed(program_, Dialog2.FileName, path)) return {};
  return path;
}

void ReportListWindow::SaveLines(const std::vector<std::string>& lines, const char* errTag) {
  const std::string path = AskFileName(errTag);
  if (!path.empty()) WriteReport(path, lines, errTag);
}

void ReportListWindow::WriteReport(const std::string& path, const std::vector<std::string>& lines,
                                   const char* errTag) {
  try {
    WriteLines(program_, path, lines);
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + "\n\r" + errTag, vbOKOnly);
  }
}

// ---- value list ----

ValueListWindow::ValueListWindow(Program& program, WindowSystem& windows, const std::string& name,
                                 const ValueListDesign& design)
    : ReportListWindow(program, windows, name),
      cmdPunktExtr(add<CommandButton>("cmdPunktExtr")),
      cmdKurveExtr(add<CommandButton>("cmdKurveExtr")),
      design_(design) {
  // design_ is a reference, so the design must outlive the window. These handlers read it at each
  // click.
  cmdTabSave.Click = [this] { TabListDatatoPf(); };
  // A failure in either extrema search is passed over here, while one in toPlot below leaves the
  // click handler.
  cmdPunktExtr.Click = [this] { SkipOnError([&] { design_.pointExtrema(program_); }); };
  cmdKurveExtr.Click = [this] { SkipOnError([&] { design_.curveExtrema(program_); }); };
  if (design_.toPlot) {
    // cmdPlotten stays null without toPlot, which is why loading and resizing test it first.
    cmdPlotten = &add<CommandButton>("cmdPlotten");
    cmdPlotten->Click = [this] { design_.toPlot(program_); };
  }
}

void ValueListWindow::Form_Load() {
  const LayoutState& st = program_.layout();
  // The text tables are filled before the first txt call, which reads the caption from them.
  program_.FillTextTables();
  setCaption(program_.txt(design_.captionTable, design_.captionElement));
  Move(0.2f * st.gListRefWidth, CInt(0.2f * st.gBaseHeight), 0.55f * st.gListRefWidth, CInt(0.75f * st.gBaseHeight));
  setForeColor(RGB(0, 0, 0));
  setBackColor(kListBack);
  setFontBold(false);
  setFontSize(8);
  const struct {
    CommandButton* button;
    int caption;
    Tbl tipTable;
    int tip;
  } buttons[] = {{&cmdTabSave, 4, Tbl::gTxtTip, 2},
                 {&cmdTabClose, 2, Tbl::gTxtTip, 1},
                 {&cmdPunktExtr, 31, Tbl::gTxtUniTip, 12},
                 {&cmdKurveExtr, 32, Tbl::gTxtUniTip, 13}};
  for (const auto& b : buttons) {
    b.button->setCaption(program_.txt(Tbl::gTxtCap, b.caption));
    b.button->setToolTipText(program_.txt(b.tipTable, b.tip));
    // The buttons copy the form's colour, so the form's setBackColor has to run before this loop.
    b.button->setBackColor(BackColor());
    b.button->setFontBold(true);
    b.button->setFontSize(8);
  }
  if (cmdPlotten) {
    cmdPlotten->setCaption("to Plot");
    cmdPlotten->setBackColor(BackColor());
    cmdPlotten->setFontBold(true);
    cmdPlotten->setFontSize(8);
  }
  Form_Resize();
}

void ValueListWindow::Form_Resize() {
  SkipOnError([&] {
    const Single listWidth = ScaleWidth() - 500;
    // Two buttons and a gap share the list's width: a ScaleWidth of 4500 gives listWidth 4000 and
    // w 1950. In a narrow window w stops at 100, so the buttons keep a positive width.
    const Single w = std::max<Single>((listWidth - 100) / 2, 100);
    cmdTabSave.Move(200, 250, w, 500);
    cmdTabClose.Move(cmdTabSave.Left() + w + 50, 250, w, 500);
    cmdPunktExtr.Move(200, 250 + 500 + 50, w, 500);
    cmdKurveExtr.Move(cmdPunktExtr.Left() + w + 50, cmdPunktExtr.Top(), w, 500);
    Single lastRow = cmdPunktExtr.Top();
    if (cmdPlotten) {
      lastRow += 500 + 50;
      cmdPlotten->Move(200, lastRow, w, 500);
    }
    // The list starts 100 below the last button row: at 1400 with two rows (800 + 600), or at 1950
    // when cmdPlotten adds a third.
    const Single top = lastRow + 500 + 100;
    const Single height = ScaleHeight() - top - 200;
    // In a window too small for the list, it keeps its former place and size rather than getting a
    // negative one.
    if (listWidth > 0 && height > 0) TabList.Move(200, top, listWidth, height);
  });
}

std::vector<std::string> ValueListWindow::SavedLines() {
  HeadingState& headings = program_.headings();
  StoreState& stores = program_.stores();
  std::vector<std::string> lines;
  if (design_.savedHeading) {
    // Sets the heading lines that the next statement reads.
    SetHeadingLines(program_);
    lines.push_back("   " + headings.gHeadLine1 + "   " + headings.gHeadLine2);
    lines.push_back("");
  }
  for (int i = 0; i < TabList.ListCount() && i < kMaxSavedHeadLines; ++i) {
    const std::string& line = TabList.List(i);
    // The head ends at the column title row, which holds both words and is not copied itself.
    // Without such a row, copying stops at the end of the list or after kMaxSavedHeadLines.
    if (InStr(line, "Nr.") > 0 && InStr(line, "Variable") > 0) break;
    lines.push_back(line);
  }
  // The rows this window lists, whichever table the program holds now: the
  // other module's run may have taken its place since.
  const std::vector<std::string>& pairs = stores.*design_.pairs;
  // Element 0 is not a row, so 4 elements mean 3 rows, read from 1 to 3 below. The empty test
  // keeps the count from becoming -1.
  const Long rows = pairs.empty() ? 0 : static_cast<Long>(pairs.size()) - 1;
  // A long table only gains a text line between two blank ones; its rows are still all written.
  if (rows > 32001) {
    lines.push_back("");
    lines.push_back(program_.txt(Tbl::gTxtAbout, 7));
    lines.push_back("");
  }
  lines.push_back("   Total lines=" + Str(static_cast<Single>(rows)));
  lines.push_back("   Data:");
  for (Long r = 1; r <= rows; ++r) lines.push_back(pairs[static_cast<std::size_t>(r)]);
  return lines;
}

void ValueListWindow::TabListDatatoPf() {
  // The listing is brought up to date before the dialog opens, even if the user then cancels,
  // because SavedLines reads the stored pairs.
  if (design_.ensureListing) design_.ensureListing(program_);
  const std::string path = AskFileName(design_.saveErrTag);
  if (path.empty()) return;
  if (design_.savingStatus) design_.savingStatus(program_, true);
  WriteReport(path, SavedLines(), design_.saveErrTag);
  // WriteReport handles a failed write itself, so the status is taken back in that case too.
  if (design_.savingStatus) design_.savingStatus(program_, false);
}

// ---- extrema list ----

ExtremaListWindow::ExtremaListWindow(Program& program, WindowSystem& windows, const std::string& name,
                                     const char* saveErrTag)
    : ReportListWindow(program, windows, name), saveErrTag_(saveErrTag) {
  cmdTabSave.Click = [this] { ExtrTabListDatatoPf(); };
}

void ExtremaListWindow::Form_Load() {
  const LayoutState& st = program_.layout();
  program_.FillTextTables();
  setCaption("");
  Move(200, CInt(0.2f * st.gBaseHeight), CInt(0.95f * st.gBaseWidth), CInt(0.7f * st.gBaseHeight));
  setForeColor(RGB(0, 0, 0));
  setBackColor(kListBack);
  setFontBold(false);
  setFontSize(8);
  cmdTabSave.setCaption(program_.txt(Tbl::gTxtCap, 4));
  cmdTabClose.setCaption(program_.txt(Tbl::gTxtCap, 2));
  cmdTabSave.setToolTipText(program_.txt(Tbl::gTxtTip, 2));
  cmdTabClose.setToolTipText(program_.txt(Tbl::gTxtTip, 1));
  for (CommandButton* b : {&cmdTabSave, &cmdTabClose}) {
    b->setBackColor(BackColor());
    b->setFontBold(true);
    b->setFontSize(8);
  }
  Form_Resize();
}

void ExtremaListWindow::Form_Resize() {
  SkipOnError([&] {
    // 750 covers both margins and the gap, 250 each: a Width of 4750 gives w 2000, with Save from
    // 250 to 2250 and Close from 2500 to 4500.
    const Single w = (Width() - 750) / 2;
    if (w > 0) {
      cmdTabSave.Move(250, 250, w, 500);
      cmdTabClose.Move(Width() - 250 - w, 250, w, 500);
    }
    const Single listWidth = ScaleWidth() - 500;
    const Single height = Height() - 500 - 1000;
    if (listWidth > 0 && height > 0) TabList.Move((ScaleWidth() - listWidth) / 2, 250 + 500 + 100, listWidth, height);
  });
}

void ExtremaListWindow::ExtrTabListDatatoPf() {
  std::vector<std::string> lines{"", ""};
  // Starting at 1 drops the report's first line. An empty list skips the loop, and the file then
  // gets just the three blank lines.
  for (int i = 1; i < TabList.ListCount(); ++i) lines.push_back(TabList.List(i));
  lines.push_back("");
  SaveLines(lines, saveErrTag_);
}

}  // namespace kv
