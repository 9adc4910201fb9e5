// The smart calculator's two edit windows, one design with their differences as data.
#include "calc/smart/smart_edit_windows.h"

#include <stdexcept>
#include <vector>

#include "calc/smart/smallfrm4.h"
#include "calc/smart/smart_hand_over.h"
#include "common/folder_state.h"
#include "common/program.h"
#include "common/skip_on_error.h"
#include "common/smart_hand_over_state.h"
#include "common/store_line_checks.h"
#include "common/store_reload.h"
#include "common/store_state.h"
#include "common/window_names.h"
#include "common/window_positions.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

struct SmartEditKind {
  int number;                    // 1 formulas, 2 constants
  const char* className;
  const char* saveName;
  const char* closeName;
  const char* fileName;          // in gDataFolder
  const char* tapeName;
  int captionElement;            // gTxtCap
  std::vector<const char*> placeFilesAtLoad;  // host keys whose empty place files the load creates
  const char* buildError;        // whole message after "Error! " LF CR, or alone
  bool buildErrorFramed;
  const char* saveError;
};

namespace {

constexpr Color kEditBack = RGB(200, 180, 180);

// The host keys that have edit-window place files, with the part of the name they give.
constexpr struct {
  const char* key;
  const char* part;
} kPlaceKeys[] = {
    {"SmartatUni", "Uni"}, {"SmartatPlott", "Plott"}, {"SmartatLGS", "LGS"},
    {"SmartatAB", "AB"},   {"SmartatKM2", "KM2"},     {"SmartatKM3", "KM3"},
    {"SmartatKM4", "KM4"}, {"SmartatInv", "Inv"},     {"SmartatTrans", "Trans"},
};

const SmartEditKind kEdit1{1,
                           frmSmartEdit1::kWindow.name,
                           "cmdSave",
                           "cmdClose",
                           "\\SmartEquations.txt",
                           "SmartEqTape",
                           43,
                           {"SmartatUni", "SmartatPlott", "SmartatLGS", "SmartatAB", "SmartatKM2", "SmartatInv"},
                           "SmartEdit1: 18082011-01",
                           true,
                           "SmartEdit1: 18082011-03"};

const SmartEditKind kEdit2{2,
                           frmSmartEdit2::kWindow.name,
                           "cmdSaveII",
                           "cmdCloseII",
                           "\\SmartConstants.txt",
                           "SmartConstTape",
                           44,
                           {"SmartatUni", "SmartatPlott", "SmartatLGS", "SmartatAB"},
                           "err ConstL..TBox-smartED2.009b",
                           false,
                           "(Err.smart TB-ConstL-092)"};

Form& SmartWindow(WindowSystem& windows) { return windows.form(win::smallfrm4); }

}  // namespace

std::string SmartEditPlaceFileName(int editWindow, const std::string& hostKey) {
  for (const auto& k : kPlaceKeys)
    if (hostKey == k.key) return "SmartED" + std::to_string(editWindow) + "at" + k.part + ".BIN";
  return "";
}

SmartEditWindow::SmartEditWindow(Program& program, WindowSystem& windows, const SmartEditKind& kind)
    : Form(windows, kind.className),
      Text1(add<TextBox>("Text1")),
      cmdSaveButton(add<CommandButton>(kind.saveName)),
      cmdCloseButton(add<CommandButton>(kind.closeName)),
      program_(program),
      kind_(kind) {
  Text1.setMultiLine(true);
  Text1.setScrollBars(2);
  Move(0, 0, 4400, 3500);
  Text1.LostFocus = [this] { Text1_LostFocus(); };
  cmdSaveButton.Click = [this] { cmdSave_Click(); };
  cmdCloseButton.Click = [this] { cmdClose_Click(); };
}

std::string SmartEditWindow::placePath() const {
  const std::string name = SmartEditPlaceFileName(kind_.number, program_.smartHandOver().gSmartHostKey);
  return name.empty() ? "" : program_.folders().gDeckFolder + "\\" + name;
}

void SmartEditWindow::Form_Load() {
  try {
    program_.FillTextTables();
    setCaption(program_.txt(Tbl::gTxtCap, 46) + program_.txt(Tbl::gTxtCap, kind_.captionElement));
    cmdSaveButton.setCaption(program_.txt(Tbl::gTxtCap, 48));
    cmdSaveButton.setToolTipText(program_.txt(Tbl::gTxtTip, 25));
    cmdCloseButton.setCaption(program_.txt(Tbl::gTxtCap, 49));
    cmdCloseButton.setToolTipText(program_.txt(Tbl::gTxtTip, 26));
    setBackColor(kEditBack);
    cmdSaveButton.setBackColor(BackColor());
    cmdCloseButton.setBackColor(BackColor());
    Text1.setFontSize(10);
    Text1.setFontBold(true);
    cmdSaveButton.setFontBold(true);
    cmdCloseButton.setFontBold(true);
    for (const char* key : kind_.placeFilesAtLoad)
      OpenForAppend(program_.folders().gDeckFolder + "\\" + SmartEditPlaceFileName(kind_.number, key));
  } catch (const std::exception&) {
  }
}

void SmartEditWindow::Form_Activate() {
  DeckOption();
  Form_Resize();
  // Text the user has changed and not saved stays as it is.
  if (!Edited()) RebuildText();
}

void SmartEditWindow::Form_Resize() {
  if (kind_.number == 2) {
    if (Top() == 0) setTop(3000);
    if (Left() == 0) setLeft(3000);
    if (Height() == 0) setHeight(6410);
    if (Width() == 0) setWidth(7110);
  }
  Text1.setTop(150);
  Text1.setLeft(50);
  if (Height() - 1250 > 0) Text1.setHeight(Height() - 1250);
  if (Width() - 250 > 0) Text1.setWidth(Width() - 250);
  if (WindowState() != vbMinimized) {
    const Single minHeight = kind_.number == 2 ? 3600 : 3500;
    if (Width() <= 4400) setWidth(4400);
    if (Height() <= minHeight) setHeight(minHeight);
    if (kind_.number == 2) Text1.setHeight(Height() - 1250);
  }
  cmdSaveButton.setTop(Text1.Top() + Text1.Height() + 100);
  cmdCloseButton.setTop(cmdSaveButton.Top());
  cmdSaveButton.setWidth(2000);
  cmdCloseButton.setWidth(cmdSaveButton.Width());
  cmdSaveButton.setHeight(400);
  cmdCloseButton.setHeight(400);
  cmdCloseButton.setLeft(Text1.Left() + Text1.Width() - cmdCloseButton.Width());
  cmdSaveButton.setLeft(cmdCloseButton.Left() - (cmdSaveButton.Width() + 50));
}

void SmartEditWindow::Form_QueryUnload(Integer& cancel, Integer unloadMode) {
  (void)cancel, (void)unloadMode;
  const char* other = kind_.number == 1 ? "frmSmartEdit2" : "frmSmartEdit1";
  SkipOnError([&] {
    Form* f = windows().loadedForm(other);
    if (f && f->Visible()) dynamic_cast<SmartEditWindow&>(*f).DeckHoldOn();
  });
  SkipOnError([&] { AskSmartToHoldOn(); });
  SkipOnError([&] { DeckHoldOn(); });
}

void SmartEditWindow::Text1_LostFocus() {
  const bool edited = Edited();
  Text1.setText(Text1.Text() + "\r");
  if (!edited) builtText_ = Text1.Text();
}

void SmartEditWindow::cmdSave_Click() {
  DeckHoldOn();
  // A refused line keeps the user's text, with that line selected.
  if (!TextBoxToList()) return;
  SkipOnError([&] {
    auto& smart = windows().form(smallfrm4::kWindow);
    if (kind_.number == 1) smart.cmdEdit1_Click();
    else smart.cmdEdit2_Click();
  });
}

void SmartEditWindow::cmdClose_Click() {
  DeckHoldOn();
  Unload();
}

void SmartEditWindow::ListToTextBox() {
  const SmartEditHandOver& hand = program_.part<SmartEditHandOver>();
  const auto& lines = kind_.number == 1 ? hand.gEditEqLines : hand.gEditConstLines;
  const Integer count = kind_.number == 1 ? hand.gEditEqCount : hand.gEditConstCount;
  try {
    std::string text = Text1.Text();
    for (Integer i = 0; i < count; ++i) text += lines.at(static_cast<size_t>(i)) + "\r\n";
    Text1.setText(text);
  } catch (const std::exception&) {
    program_.MsgBox(kind_.buildErrorFramed ? program_.txt(Tbl::gTxtMsg, 1) + "\n\r" + kind_.buildError
                                           : std::string(kind_.buildError));
  }
}

void SmartEditWindow::RebuildText() {
  Text1.setText("");
  ListToTextBox();
  builtText_ = Text1.Text();
  if (kind_.number == 1) Refresh();
}

bool SmartEditWindow::TextBoxToList() {
  const std::string path = program_.folders().gDataFolder + kind_.fileName;
  try {
    if (kind_.number == 2) OpenForAppend(path);
    const std::string text = Text1.Text();
    clscheckFfeld formulaCheck(program_);
    clsCheckKfeld constantCheck(program_);
    std::vector<std::string> accepted;
    std::string current;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '\n') continue;
      if (c != '\r') {
        if (current.empty()) lineStart = i;
        current += c;
        continue;
      }
      if (current.empty()) continue;
      bool ok;
      if (kind_.number == 1) {
        formulaCheck.setchecFLine(current);
        ok = formulaCheck.PorMResult() == 1;
      } else {
        constantCheck.setcheckLine(current);
        ok = constantCheck.PorMResult() != -1;
      }
      if (!ok) {
        const StoreState& st = program_.stores();
        program_.MsgBox(kind_.number == 1
                            ? program_.txt(Tbl::gTxtMsg, 33) + st.gFfeldErrText + program_.txt(Tbl::gTxtMsg, 34)
                            : st.gKfeldErrText);
        SkipOnError([&] { Text1.SetFocus(); });
        Text1.setSelStart(static_cast<long>(lineStart));
        Text1.setSelLength(Len(current));
        return false;
      }
      accepted.push_back(current);
      current.clear();
    }
    WriteLines(path, accepted);
    ReloadTape(program_, kind_.tapeName);
    return true;
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + "\n\r" + kind_.saveError);
    return false;
  }
}

void SmartEditWindow::DeckHoldOn() {
  SkipOnError([&] {
    const std::string path = placePath();
    if (path.empty()) return;
    WriteDeckRecord(path, DeckRecordOf(*this));
  });
}

void SmartEditWindow::DeckOption() {
  SkipOnError([&] {
    if (Visible()) DeckHoldOn();
    const std::string path = placePath();
    DeckRecord r = path.empty() ? DeckRecord{} : ReadDeckRecord(path);
    if (kind_.number == 2 && (r.height == 0 || r.width == 0)) r = DeckRecord{5700, 700, 4500, 4400};
    setTop(r.top);
    setLeft(r.left);
    setHeight(r.height);
    setWidth(r.width);
    if (r.top == 0 || r.left == 0) {
      if (kind_.number == 1) {
        DeckDefaultSmartEdit1(program_);
        windows().form(frmSmartEdit2::kWindow).R_inSmartfrmED2_TLHWwerte();
      } else {
        DeckDefaultSmartEdit2(program_);
        windows().form(frmSmartEdit1::kWindow).R_inSmartfrmED1_TLHWwerte();
      }
    }
    DeckHoldOn();
  });
}

void SmartEditWindow::AskSmartToHoldOn() {
  if (!windows().isRegistered(win::smallfrm4)) return;
  std::unique_ptr<Form> agent = windows().createInstance(win::smallfrm4);
  dynamic_cast<smallfrm4&>(*agent).R_0EVinSmart_CallmnuHoldOn();
}

// ---- the twins ----

frmSmartEdit1::frmSmartEdit1(Program& program, WindowSystem& windows)
    : SmartEditWindow(program, windows, kEdit1), cmdSave(cmdSaveButton), cmdClose(cmdCloseButton) {}

void frmSmartEdit1::Act1_DfWvonSmartED2_TLHW() {
  windows().form(frmSmartEdit2::kWindow).R_inSmartfrmED2_TLHWwerte();
}

void frmSmartEdit1::R_inSmartfrmED1_TLHWwerte() {
  Form& smart = SmartWindow(windows());
  Form& edit2 = windows().form(win::frmSmartEdit2);
  Form& edit1 = windows().form(win::frmSmartEdit1);
  const Single top = smart.Top() + smart.Height() + 50;
  edit2.setHeight(3500);
  edit2.setWidth(4400);
  edit2.setTop(top);
  edit2.setLeft(smart.Left() + 4950);
  edit1.setTop(top);
  edit1.setHeight(edit2.Height());
  edit1.setWidth(edit2.Width());
  edit1.setLeft(smart.Left() - 4900);
  windows().form(frmSmartEdit1::kWindow).DeckHoldOnSmartEdit1();
}

void frmSmartEdit1::R_infrmSmartED1_callDHOsmartED1() {
  windows().form(frmSmartEdit1::kWindow).DeckHoldOnSmartEdit1();
}

void frmSmartEdit1::R_EV_EqListtoTextBox_smartEdit1() { RebuildText(); }

void frmSmartEdit1::DeckHoldOnSmartEdit1() { DeckHoldOn(); }
void frmSmartEdit1::DeckOptionSmartEdit1() { DeckOption(); }

frmSmartEdit2::frmSmartEdit2(Program& program, WindowSystem& windows)
    : SmartEditWindow(program, windows, kEdit2), cmdSaveII(cmdSaveButton), cmdCloseII(cmdCloseButton) {}

void frmSmartEdit2::Act1_DfWvonSmartED1_TLHW() {
  windows().form(frmSmartEdit1::kWindow).R_inSmartfrmED1_TLHWwerte();
}

void frmSmartEdit2::R_inSmartfrmED2_TLHWwerte() {
  Form& edit1 = windows().form(win::frmSmartEdit1);
  Form& edit2 = windows().form(win::frmSmartEdit2);
  edit2.setTop(edit1.Top());
  edit2.setHeight(edit1.Height());
  edit2.setWidth(edit1.Width());
  edit2.setLeft(edit1.Left() + edit1.Width() + 50);
  windows().form(frmSmartEdit2::kWindow).DeckHoldOnSmartEdit2();
}

void frmSmartEdit2::R_inSmartfrmED2_callDHOsmartED2() {
  windows().form(frmSmartEdit2::kWindow).DeckHoldOnSmartEdit2();
}

void frmSmartEdit2::R_EV_ConstListtoTextBox_SmartEdit2() { RebuildText(); }

void frmSmartEdit2::DeckHoldOnSmartEdit2() { DeckHoldOn(); }
void frmSmartEdit2::DeckOptionSmartEdit2() { DeckOption(); }

void DeckDefaultSmartEdit1(Program& program) {
  Form& smart = SmartWindow(program.windows());
  Form& edit = program.windows().form(win::frmSmartEdit1);
  edit.setHeight(3500);
  edit.setWidth(4400);
  edit.setTop(smart.Top() + smart.Height() + 50);
  edit.setLeft(smart.Left() - 500);
}

void DeckDefaultSmartEdit2(Program& program) {
  const IScreen& screen = *program.services().screen;
  Form& edit = program.windows().form(win::frmSmartEdit2);
  edit.setHeight(3500);
  edit.setWidth(4400);
  edit.setTop(static_cast<Single>(0.3 * screen.Height()));
  edit.setLeft(static_cast<Single>(0.6 * screen.Width() + 5930));
}

}  // namespace kv
