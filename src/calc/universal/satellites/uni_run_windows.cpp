#include "calc/universal/satellites/uni_run_windows.h"

#include <algorithm>

#include "calc/universal/calc_store.h"
#include "common/heading_lines.h"
#include "common/number_field_checks.h"
#include "common/program.h"
#include "common/relays.h"
#include "common/skip_on_error.h"
#include "common/window_names.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

namespace {

constexpr Color kListBack = RGB(190, 170, 150);

}  // namespace

// ---- variable window ----

frmUniVari::frmUniVari(Program& program, WindowSystem& windows)
    : Form(windows, kWindow.name),
      LVari(add<Label>("LVari")),
      LAnfW(add<Label>("LAnfW")),
      LEndW(add<Label>("LEndW")),
      LStep(add<Label>("LStep")),
      TextVari(add<TextBox>("TextVari")),
      TextAnfW(add<TextBox>("TextAnfW")),
      TextEndW(add<TextBox>("TextEndW")),
      TextStep(add<TextBox>("TextStep")),
      cmdVariRun(add<CommandButton>("cmdVariRun")),
      program_(program) {
  setBorderStyle(vbFixedToolWindow);
  for (TextBox* field : {&TextVari, &TextAnfW, &TextEndW, &TextStep}) {
    field->KeyPress = [this, field](Integer& k) { Field_KeyPress(*field, k); };
    field->Change = [field] { field->setAlignment(vbCenter); };
  }
  cmdVariRun.Click = [this] { cmdVariRun_Click(); };
}

void frmUniVari::Form_Load() {
  const ProgramState& st = program_.state();
  program_.FillTextTables();
  const Single h = CInt(st.gBaseHeight);
  const Single w = CInt(st.gBaseWidth);
  Move(0.2f * w, 0.4f * h, 0.25f * w, 0.25f * w);
  setFontSize(8);
  setFontBold(true);
  setForeColor(RGB(0, 0, 0));
  setBackColor(RGB(220, 180, 250));
  setCaption(program_.txt(Tbl::gTxtUniCap, 6));
  const Single labelWidth = (ScaleWidth() - 250) / 2;
  Label* labels[] = {&LVari, &LAnfW, &LEndW, &LStep};
  TextBox* fields[] = {&TextVari, &TextAnfW, &TextEndW, &TextStep};
  const int captions[] = {14, 15, 16, 17};
  const int tips[] = {15, 16, 17, 18};
  Single top = 0.05f * h;
  for (int i = 0; i < 4; ++i) {
    labels[i]->Move(200, top, labelWidth, 0.03f * h);
    labels[i]->setCaption(program_.txt(Tbl::gTxtCap, captions[i]));
    labels[i]->setBackColor(BackColor());
    labels[i]->setFontBold(false);
    fields[i]->Move(200 + labelWidth + 50, top, labelWidth, 0.03f * h);
    fields[i]->setText("");
    fields[i]->setFontBold(true);
    fields[i]->setToolTipText(program_.txt(Tbl::gTxtUniTip, tips[i]));
    top += 0.03f * h + 100;
  }
  cmdVariRun.Move(200, LStep.Top() + LVari.Height() + 200, 2 * labelWidth + 50, 0.06f * h);
  cmdVariRun.setFontBold(true);
  cmdVariRun.setCaption(program_.txt(Tbl::gTxtCap, 1));
  cmdVariRun.setToolTipText(program_.txt(Tbl::gTxtUniTip, 19));
}

void frmUniVari::Field_KeyPress(TextBox& field, Integer& keyAscii) {
  if (keyAscii != 13) return;
  if (&field != &TextVari) {
    std::string copy = field.Text();
    Integer dots = 0;
    CheckNumberDots(program_, copy, dots);
    if (dots == 1) return;
  }
  field.setBackColor(RGB(255, 255, 255));
  Control* next = &cmdVariRun;
  if (&field == &TextVari) next = &TextAnfW;
  else if (&field == &TextAnfW) next = &TextEndW;
  else if (&field == &TextEndW) next = &TextStep;
  SkipOnError([&] { next->SetFocus(); });
}

void frmUniVari::cmdVariRun_Click() {
  const Integer places = program_.state().gDecimalPlaces;
  SkipOnError([&] {
    RunRelay(program_, callin::Raiseform4cmdmitVClick, false);
    windows().form(win::form4).ZOrder(vbSendToBack);
    ZOrder(vbBringToFront);
  });
  program_.state().gDecimalPlaces = places;
  Hide();
}

// ---- report lists ----

UniReportList::UniReportList(Program& program, WindowSystem& windows, const std::string& name)
    : Form(windows, name),
      TabList(add(host::frmUniList::TabList.control)),
      cmdTabSave(add<CommandButton>("cmdTabSave")),
      cmdTabClose(add(host::frmUniList::cmdTabClose.control)),
      program_(program) {
  cmdTabClose.Click = [this] { cmdTabClose_Click(); };
}

std::string UniReportList::AskFileName(const char* errTag) {
  try {
    Dialog2.Flags = 2;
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
  const std::string path = ExportFileName(Dialog2.FileName);
  if (path != Dialog2.FileName && FileExists(path) &&
      program_.MsgBox(path + " already exists. Do you want to replace it?", vbYesNo) != vbYes)
    return {};
  return path;
}

void UniReportList::SaveLines(const std::vector<std::string>& lines, const char* errTag) {
  const std::string path = AskFileName(errTag);
  if (path.empty()) return;
  try {
    WriteLines(path, lines);
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + "\n\r" + errTag, vbOKOnly);
  }
}

frmUniList::frmUniList(Program& program, WindowSystem& windows)
    : UniReportList(program, windows, kWindow.name),
      cmdPunktExtr(add<CommandButton>("cmdPunktExtr")),
      cmdKurveExtr(add<CommandButton>("cmdKurveExtr")) {
  cmdTabSave.Click = [this] { UniTabListDatatoPf(); };
  cmdPunktExtr.Click = [this] { SkipOnError([&] { RunRelay(program_, callin::EVform4forPunktClick, false); }); };
  cmdKurveExtr.Click = [this] { SkipOnError([&] { RunRelay(program_, callin::EVform4forKurveClick, false); }); };
}

void frmUniList::Form_Load() {
  const ProgramState& st = program_.state();
  program_.FillTextTables();
  setCaption(program_.txt(Tbl::gTxtUniCap, 1));
  Move(0.2f * st.gListRefWidth, 0.2f * st.gBaseHeight, 0.55f * st.gListRefWidth, 0.75f * st.gBaseHeight);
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
    b.button->setBackColor(BackColor());
    b.button->setFontBold(true);
    b.button->setFontSize(8);
  }
  Form_Resize();
}

void frmUniList::Form_Resize() {
  SkipOnError([&] {
    const Single listWidth = ScaleWidth() - 500;
    const Single w = std::max<Single>((listWidth - 100) / 2, 100);
    cmdTabSave.Move(200, 250, w, 500);
    cmdTabClose.Move(cmdTabSave.Left() + w + 50, 250, w, 500);
    cmdPunktExtr.Move(200, 250 + 500 + 50, w, 500);
    cmdKurveExtr.Move(cmdPunktExtr.Left() + w + 50, cmdPunktExtr.Top(), w, 500);
    const Single top = cmdPunktExtr.Top() + 500 + 100;
    const Single height = ScaleHeight() - top - 200;
    if (listWidth > 0 && height > 0) TabList.Move(200, top, listWidth, height);
  });
}

// The saved value table: the list's head lines, the count, "Data:" and one
// aligned pair per row.
void frmUniList::UniTabListDatatoPf() {
  ProgramState& st = program_.state();
  std::vector<std::string> lines;
  for (int i = 0; i < TabList.ListCount(); ++i) {
    const std::string& line = TabList.List(i);
    if (InStr(line, "Nr.") > 0 && InStr(line, "Variable") > 0) break;
    lines.push_back(line);
  }
  if (st.gValueTableRows > 32001) {
    lines.push_back("");
    lines.push_back(program_.txt(Tbl::gTxtAbout, 7));
    lines.push_back("");
  }
  lines.push_back("   Total lines=" + Str(static_cast<Single>(st.gValueTableRows)));
  lines.push_back("   Data:");
  for (Long r = 1; r <= st.gValueTableRows && r < static_cast<Long>(st.gTabListUni.size()); ++r)
    lines.push_back(st.gTabListUni[static_cast<std::size_t>(r)]);
  SaveLines(lines, "(ErrUni008)");
}

frmUniExtrList::frmUniExtrList(Program& program, WindowSystem& windows)
    : UniReportList(program, windows, kWindow.name) {
  cmdTabSave.Click = [this] { ExtrTabListDatatoPf(); };
}

void frmUniExtrList::Form_Load() {
  const ProgramState& st = program_.state();
  program_.FillTextTables();
  setCaption("");
  Move(200, 0.2f * st.gBaseHeight, 0.95f * st.gBaseWidth, 0.7f * st.gBaseHeight);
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

void frmUniExtrList::Form_Resize() {
  SkipOnError([&] {
    const Single w = (Width() - 750) / 2;
    if (w > 0) {
      cmdTabSave.Move(250, 250, w, 500);
      cmdTabClose.Move(Width() - 250 - w, 250, w, 500);
    }
    const Single listWidth = ScaleWidth() - 500;
    const Single height = ScaleHeight() - 500 - 1000 + 500;
    if (listWidth > 0 && height > 0)
      TabList.Move((ScaleWidth() - listWidth) / 2, 250 + 500 + 100, listWidth, height - 250);
  });
}

// The report file: two empty lines, the report without its first line, one
// empty line.
void frmUniExtrList::ExtrTabListDatatoPf() {
  std::vector<std::string> lines{"", ""};
  for (int i = 1; i < TabList.ListCount(); ++i) lines.push_back(TabList.List(i));
  lines.push_back("");
  SaveLines(lines, "(ErrUni007)");
}

}  // namespace kv
