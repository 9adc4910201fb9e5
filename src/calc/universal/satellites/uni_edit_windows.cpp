/*
 * Lets the user edit a whole store as plain text, with one class serving two windows that differ
 * by a row of kKinds. RebuildText fills the box from the shared hand-over lines and remembers the
 * result, which is how a later activation tells whether the user has changed anything. Saving goes
 * the other way: TextBoxToStore checks the lines, replaces the store owned by form4 and reloads
 * the tape, after which form4's own edit handler is called. DeckHoldOn and DeckOption write and
 * restore the window's place around this.
 */
#include "calc/universal/satellites/uni_edit_windows.h"

#include "calc/universal/form4.h"
#include "common/folder_state.h"
#include "common/program.h"
#include "common/skip_on_error.h"
#include "common/store_line_checks.h"
#include "common/store_reload.h"
#include "common/store_state.h"
#include "common/window_positions.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

struct UniEditKind {
  int number;  // 1 equations, 2 constants
  const char* className;
  const char* saveName;
  const char* closeName;
  const char* tapeName;
  int captionElement;    // gTxtCap
  const char* placeFile;  // in gDeckFolder
  DeckRecord defaultPlace;
  const char* saveError;
};

namespace {

// Rows are found by number - 1, so their order must match the number field. The windows keep a
// reference to their row.
const UniEditKind kKinds[2] = {
    {1, "frmUniEdit1", "cmdSave", "cmdClose", "UniEqTape", 43, "DeckfrmUniEdit_I.BIN", {700, 700, 4500, 4400},
     "UniEdit1: 18082011-02"},
    {2, "frmUniEdit2", "cmdSaveII", "cmdCloseII", "UniConstTape", 44, "DeckfrmUniEdit_II.BIN",
     {5700, 700, 4500, 4400}, "(ErrUni TB-ConstL-092)"},
};

}  // namespace

// The number must be 1 or 2, since it indexes the table unchecked.
UniEditWindow::UniEditWindow(Program& program, WindowSystem& windows, int number)
    : Form(windows, kKinds[number - 1].className),
      Text1(add<TextBox>("Text1")),
      cmdSaveButton(add<CommandButton>(kKinds[number - 1].saveName)),
      cmdCloseButton(add<CommandButton>(kKinds[number - 1].closeName)),
      program_(program),
      kind_(kKinds[number - 1]) {
  Text1.setMultiLine(true);
  Text1.setScrollBars(2);
  Move(700, 700, 4400, 4500);
  cmdSaveButton.Click = [this] { cmdSave_Click(); };
  cmdCloseButton.Click = [this] { cmdClose_Click(); };
}

bool UniEditWindow::CallIn(const std::string& member) {
  const std::string n = std::to_string(kind_.number);
  if (member == "DeckHoldOnfrmUniEdit" + n || member == "R_0EVin_frmUniEdit" + n) {
    DeckHoldOn();
  } else if (member == "R_EVin_frmUniEdit" + n) {
    // A hidden window does not write its place here, yet the call still counts as handled and
    // returns true.
    if (Visible()) DeckHoldOn();
  } else if (member == "DeckOptionfrmUniEdit" + n) {
    DeckOption();
  } else if (member == "R_EVinUniEdit1_EqListToTextBox" || member == "R_EVinUniEdit2_ConstListtoTextBox") {
    RebuildText();
  } else {
    return false;
  }
  return true;
}

std::string UniEditWindow::placePath() const { return program_.folders().gDeckFolder + "\\" + kind_.placeFile; }

void UniEditWindow::Form_Load() {
  program_.FillTextTables();
  setCaption(program_.txt(Tbl::gTxtCap, 45) + program_.txt(Tbl::gTxtCap, kind_.captionElement));
  cmdSaveButton.setCaption(program_.txt(Tbl::gTxtCap, 48));
  cmdSaveButton.setToolTipText(program_.txt(Tbl::gTxtTip, 25));
  cmdCloseButton.setCaption(program_.txt(Tbl::gTxtCap, 49));
  cmdCloseButton.setToolTipText(program_.txt(Tbl::gTxtTip, 26));
  setBackColor(RGB(200, 180, 180));
  for (CommandButton* b : {&cmdSaveButton, &cmdCloseButton}) {
    b->setBackColor(BackColor());
    b->setFontBold(true);
  }
  Text1.setFontSize(10);
  Text1.setFontBold(true);
}

// Activation restores the place; the text is built again only when the
// user has not changed it.
void UniEditWindow::Form_Activate() {
  DeckOption();
  // Restoring the place may change the size, so the controls are laid out afterwards.
  Form_Resize();
  if (!Edited()) RebuildText();
}

void UniEditWindow::Form_Resize() {
  SkipOnError([&] {
    if (WindowState() == vbMinimized) return;
    if (Width() <= 4400) setWidth(4400);
    if (Height() <= 3500) setHeight(3500);
    // The 750 twips hold the 150 above the text, a gap of 100, the 400 high buttons and 100 below.
    // The lower bound of 100 keeps the sizes positive.
    Text1.Move(50, 150, std::max<Single>(ScaleWidth() - 100, 100), std::max<Single>(ScaleHeight() - 750, 100));
    cmdCloseButton.Move(Text1.Left() + Text1.Width() - 2000, Text1.Top() + Text1.Height() + 100, 2000, 400);
    cmdSaveButton.Move(cmdCloseButton.Left() - 2050, cmdCloseButton.Top(), 2000, 400);
  });
}

void UniEditWindow::Form_QueryUnload(Integer& cancel, Integer unloadMode) {
  (void)cancel, (void)unloadMode;
  DeckHoldOn();
  SkipOnError([&] { RelayDeckHoldOnUni(program_); });
}

void UniEditWindow::RebuildText() {
  const StoreState& st = program_.stores();
  const auto& lines = kind_.number == 1 ? st.gEditEqLines : st.gEditConstLines;
  const Integer count = kind_.number == 1 ? st.gEditEqCount : st.gEditConstCount;
  std::string text;
  // Both the count and the vector's size limit the loop, so a count that runs ahead of the lines
  // cannot read past the end.
  for (Integer i = 0; i < count && i < static_cast<Integer>(lines.size()); ++i)
    text += lines[static_cast<std::size_t>(i)] + "\r\n";
  Text1.setText(text);
  // Read back from the box instead of taken from the local string, so a change the control itself
  // makes to the text does not count as an edit.
  builtText_ = Text1.Text();
}

bool UniEditWindow::TextBoxToStore() {
  const std::string text = Text1.Text();
  clscheckFfeld formulaCheck(program_);
  clsCheckKfeld constantCheck(program_);
  // Lines are collected first and written after the last one has passed, so a refused line leaves
  // the store untouched. Blank lines are dropped, and an empty text therefore empties the store.
  std::vector<std::string> accepted;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (!Trim(line).empty()) {
      bool ok;
      // The two checkers report differently: a formula needs a result of exactly 1, while a
      // constant is refused just for -1.
      if (kind_.number == 1) {
        formulaCheck.setchecFLine(line);
        ok = formulaCheck.PorMResult() == 1;
      } else {
        constantCheck.setcheckLine(line);
        ok = constantCheck.PorMResult() != -1;
      }
      if (!ok) {
        const StoreState& st = program_.stores();
        program_.MsgBox(kind_.number == 1
                            ? program_.txt(Tbl::gTxtMsg, 33) + st.gFfeldErrText + program_.txt(Tbl::gTxtMsg, 34)
                            : st.gKfeldErrText,
                        vbOKOnly);
        SkipOnError([&] { Text1.SetFocus(); });
        // The offset counts the line-end characters too: in "A=1", CR LF, "B=" the second line
        // starts at 5 with length 2.
        Text1.setSelStart(static_cast<long>(start));
        Text1.setSelLength(static_cast<long>(line.size()));
        return false;
      }
      accepted.push_back(line);
    }
    if (end == text.size()) break;
    // CR LF is skipped as one line end: with "A=1" before it, end is 3 and the next start is 5. A
    // lone CR or LF moves on by one.
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  try {
    form4& uni = windows().form<form4>("form4");
    CalcStore& store = kind_.number == 1 ? uni.equationStore() : uni.constantStore();
    store.Replace(accepted);
    ReloadTape(program_, kind_.tapeName);
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + "\n\r" + kind_.saveError, vbOKOnly);
    return false;
  }
  return true;
}

void UniEditWindow::cmdSave_Click() {
  // The place is written before the check, so it is kept even when a line is refused.
  DeckHoldOn();
  if (!TextBoxToStore()) return;
  SkipOnError([&] {
    form4& uni = windows().form<form4>("form4");
    if (kind_.number == 1) uni.cmdEdit1_Click();
    else uni.cmdEdit2_Click();
  });
}

void UniEditWindow::cmdClose_Click() {
  DeckHoldOn();
  // The window is hidden and not unloaded, so unsaved text stays in the box, and the next
  // activation leaves it there because Edited is true.
  Hide();
}

void UniEditWindow::DeckHoldOn() {
  SkipOnError([&] { WriteDeckRecord(placePath(), DeckRecordOf(*this)); });
}

void UniEditWindow::DeckOption() {
  SkipOnError([&] {
    DeckRecord r = ReadDeckRecord(placePath());
    // A record that does not pass the test against the screen gives way to the default place from
    // the table.
    if (!DeckRecordUsable(r, *services().screen)) r = kind_.defaultPlace;
    ApplyDeckRecord(*this, r);
    StoreState& st = program_.stores();
    if (Visible()) st.gUniEditRefreshflag = 0;
  });
}

}  // namespace kv
