#include "calc/universal/satellites/uni_run_windows.h"

#include <algorithm>

#include "common/calc_store.h"
#include "common/heading_lines.h"
#include "common/layout_state.h"
#include "common/number_field_checks.h"
#include "common/program.h"
#include "common/relays.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/store_state.h"
#include "common/value_pair_files.h"
#include "common/window_names.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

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
  // It is filled in for the universal calculator: a click into the
  // calculator must not bury it.
  setOwnerName(std::string(win::form4.name));
  setStaysInFrontOfOwner(true);
  // Shown again, it takes the keys where the declaration starts.
  setFocusHome({"TextVari"});
  for (TextBox* field : {&TextVari, &TextAnfW, &TextEndW, &TextStep}) {
    field->KeyPress = [this, field](Integer& k) { Field_KeyPress(*field, k); };
    field->Change = [field] { field->setAlignment(vbCenter); };
  }
  cmdVariRun.Click = [this] { cmdVariRun_Click(); };
}

void frmUniVari::Form_Load() {
  const LayoutState& st = program_.layout();
  program_.FillTextTables();
  const Single h = CInt(st.gBaseHeight);
  const Single w = CInt(st.gBaseWidth);
  Move(0.2f * w, 0.4f * h, 0.25f * w, 0.25f * w);
  setFontSize(8);
  setFontBold(true);
  setForeColor(RGB(0, 0, 0));
  setBackColor(RGB(220, 180, 250));
  setCaption(program_.txt(Tbl::gTxtUniCap, 6));
  // Labels and fields in two columns with the same 200-twip margin on the
  // left and on the right.
  const Single labelWidth = (ScaleWidth() - 450) / 2;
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
  const Integer places = program_.settings().gDecimalPlaces;
  SkipOnError([&] {
    RunRelay(program_, callin::Raiseform4cmdmitVClick, false);
    windows().form(win::form4).ZOrder(vbSendToBack);
    ZOrder(vbBringToFront);
  });
  program_.settings().gDecimalPlaces = places;
  Hide();
}

// ---- report lists ----

namespace {

// "to Plot": the run's value table goes to the plot module through its file,
// and the plot window draws it as a data set. A file that could not be
// written has been reported; the plot would find an older run's values, so
// nothing moves, nor without a run, which is said.
void UniDataToPlot(Program& p) {
  if (p.stores().gUniDataRows < 1) {
    p.MsgBox(p.txt(Tbl::gTxtGuardMsg, 23), vbOKOnly);
    return;
  }
  if (!WriteUniDataForPlot(p)) return;
  WindowSystem& ws = p.windows();
  for (WindowId<Form> window : {win::form4, win::frmUniList})
    if (ws.isRegistered(window)) SkipOnError([&] { ws.form(window).Hide(); });
  if (!ws.isRegistered(win::frmPlott)) return;
  ws.form(win::frmPlott).setVisible(true);
  RunRelay(p, callin::DatenausUniPlotten, false);
}

const ValueListDesign kUniValueList{Tbl::gTxtUniCap, 1, "(ErrUni008)", &StoreState::gTabListUni, false, nullptr,
                                    [](Program& p) { RunRelay(p, callin::EVform4forPunktClick, false); },
                                    [](Program& p) { RunRelay(p, callin::EVform4forKurveClick, false); }, nullptr,
                                    UniDataToPlot};

}  // namespace

frmUniList::frmUniList(Program& program, WindowSystem& windows)
    : ValueListWindow(program, windows, kWindow.name, kUniValueList) {}

frmUniExtrList::frmUniExtrList(Program& program, WindowSystem& windows)
    : ExtremaListWindow(program, windows, kWindow.name, "(ErrUni007)") {}

}  // namespace kv
