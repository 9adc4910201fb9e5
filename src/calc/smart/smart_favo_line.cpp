// The favourite-line window of the smart calculator.
#include "calc/smart/smart_favo_line.h"

#include "calc/smart/smart_service_shared.h"
#include "common/folder_state.h"
#include "common/program.h"
#include "common/skip_on_error.h"
#include "platform/services/files.h"

namespace kv {

namespace {

// Used for the window and, through BackColor(), for the three labels, so the captions blend into
// the window while the two text boxes stand out in white.
constexpr Color kFavoBack = RGB(255, 255, 100);
constexpr Color kWhite = RGB(255, 255, 255);
constexpr Color kBlack = RGB(0, 0, 0);
constexpr Integer kReturn = 13;

}  // namespace

frmSmartFavoLine::frmSmartFavoLine(Program& program, WindowSystem& windows)
    : Form(windows, kWindow.name),
      Label3(add<Label>("Label3")),
      Label1(add<Label>("Label1")),
      Label2(add<Label>("Label2")),
      Text1(add<TextBox>("Text1")),
      Text2(add<TextBox>("Text2")),
      Command1(add<CommandButton>("Command1")),
      program_(program) {
  // The handlers capture this and act on the window's own controls, so they may run only while the
  // window exists.
  Text1.KeyPress = [this](Integer& k) { Text1_KeyPress(k); };
  Text1.LostFocus = [this] { Text1_LostFocus(); };
  Text2.KeyPress = [this](Integer& k) { Text2_KeyPress(k); };
  Text2.LostFocus = [this] { Text2_LostFocus(); };
  Command1.Click = [this] { Command1_Click(); };
}

void frmSmartFavoLine::Form_Load() {
  setCaption(program_.txt(Tbl::gTxtCap, 25));
  Text1.setText("");
  Text2.setText("");
  // The window gets its size before anything is placed in it, because Label3 takes its width from
  // Width(): 6000 - 300 = 5700.
  Move(1500, 1500, 6000, 2500);
  setBackColor(kFavoBack);
  Label3.setWordWrap(true);
  Label3.Move(200, 150, Width() - 300, 500);
  Label3.setBackColor(BackColor());
  Label3.setCaption(program_.txt(Tbl::gTxtCap, 22));
  // From here on, positions are derived from controls already placed, so the order of the Move
  // calls matters. Label1 starts at 150 + 500 + 200 = 850, Label2 at 850 + 300 + 100 = 1250 and
  // Command1 at 1250 + 300 + 100 = 1650.
  Label1.Move(Label3.Left(), Label3.Top() + Label3.Height() + 200, 3000, 300);
  Label1.setBackColor(BackColor());
  Label1.setCaption(program_.txt(Tbl::gTxtCap, 23));
  Label2.Move(Label1.Left(), Label1.Top() + Label1.Height() + 100, Label1.Width(), Label1.Height());
  Label2.setBackColor(Label1.BackColor());
  Label2.setCaption(program_.txt(Tbl::gTxtCap, 24));
  for (TextBox* box : {&Text1, &Text2}) {
    box->setBackColor(kWhite);
    box->setAlignment(2);
    box->setFontSize(10);
    box->setForeColor(kBlack);
  }
  Text1.Move(Label1.Left() + Label1.Width() + 50, Label1.Top(), 1500, Label1.Height());
  Text2.Move(Text1.Left(), Label2.Top(), Text1.Width(), Text1.Height());
  Command1.Move(Text2.Left(), Text2.Top() + Text1.Height() + 100, Text1.Width(), Text1.Height());
  Command1.setFontSize(8);
  Command1.setFontBold(true);
  Command1.setCaption(program_.txt(Tbl::gTxtCap, 2));
}

// A line that cannot be written is reported once, not again on leaving the
// box with the same text.
void frmSmartFavoLine::Keep(const TextBox& box, const char* fileName) {
  const std::string path = program_.folders().gUserFolder + "\\" + fileName;
  try {
    WriteLines(path, {box.Text()});
    // A successful write forgets the earlier failure, so a later one is reported again even for
    // the same text.
    pUnwritten.erase(fileName);
  } catch (const std::exception& e) {
    // try_emplace leaves an existing entry alone, so added is true only for the first failure of
    // this file. If "3" fails on Return, it is reported; the same "3" failing again on leaving the
    // box is not, but a changed "4" is.
    auto [it, added] = pUnwritten.try_emplace(fileName, box.Text());
    if (!added && it->second == box.Text()) return;
    it->second = box.Text();
    ShowWriteFailure(program_, path, e);
  }
}

void frmSmartFavoLine::Text1_KeyPress(Integer& keyAscii) {
  if (keyAscii != kReturn) return;
  Keep(Text1, "Smart1FavoLine.txt");
  // The line is already written when the focus moves, so trouble with the move does not cost the
  // entry.
  SkipOnError([&] { Text2.SetFocus(); });
}

void frmSmartFavoLine::Text1_LostFocus() { Keep(Text1, "Smart1FavoLine.txt"); }

void frmSmartFavoLine::Text2_KeyPress(Integer& keyAscii) {
  if (keyAscii != kReturn) return;
  Keep(Text2, "Smart2FavoLine.txt");
  setVisible(true);
  SkipOnError([&] { Command1.SetFocus(); });
}

void frmSmartFavoLine::Text2_LostFocus() { Keep(Text2, "Smart2FavoLine.txt"); }

void frmSmartFavoLine::Command1_Click() { Hide(); }

}  // namespace kv
