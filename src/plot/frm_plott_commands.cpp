// The plot window's commands, mode switches, parameter fields, colours and
// the ways out of the window.
#include <cmath>
#include <exception>

#include "calc/smart/smart_service_relays.h"
#include "common/bitmap_names.h"
#include "common/documents.h"
#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/evaluation_state.h"
#include "common/help_pages.h"
#include "common/line_checks.h"
#include "common/line_text.h"
#include "common/number_field_checks.h"
#include "common/program.h"
#include "common/program_end.h"
#include "common/rounding.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/smart_hand_over_state.h"
#include "common/store_edit_window.h"
#include "common/window_names.h"
#include "common/window_positions.h"
#include "engine/preparation/prep_text.h"
#include "platform/model/window_system.h"
#include "plot/frm_plott.h"
#include "plot/graph_window.h"
#include "plot/plot_state.h"

namespace kv {

namespace {

// KeyPress handlers receive character codes, so Return arrives as 13, and the handlers below
// compare against it before accepting a field or starting a run.
constexpr Integer kReturn = 13;
constexpr Integer kBackspace = 8;
constexpr long kFlagOverwritePrompt = 2;
constexpr int kPictureFilterIndex = 2;

// Val of a number field's trimmed text; `keep` when the text is not one
// number the program can hold ("1..5", "2+", 1E309), so that typing never
// fails and the value stays the last one the field held whole.
double FieldValue(const TextBox& field, double keep) {
  // The trimmed text is taken once, so the test and the conversion see the same characters. With
  // 12 held and "12+" typed, the text does not read whole, so 12 comes back and the caller stores
  // it again.
  const std::string text = Trim(field.Text());
  return ReadsWholeAsNumber(text) ? Val(text) : keep;
}

// Handed to CheckOneNumber by the start, end and step fields as well as by the four axis range
// fields.
constexpr std::string_view kRangeTag = "(ErrPlotten037)";

}  // namespace

// Connects the controls and menu items to this form's methods. The handlers capture `this` and
// references to parts of the program, so they may run only while the form, the program and those
// parts exist. Controls and menus must be in place before the call, because the loops and findMenu
// look them up here.
void frmPlott::WireHandlers() {
  cmdRun.Click = [this] { cmdRun_Click(); };
  rText1.KeyPress = [this](Integer& key) { rText1_KeyPress(key); };
  cmdAutoOn.Click = [this] { cmdAutoOn_Click(); };
  cmdAutoOff.Click = [this] { cmdAutoOff_Click(); };
  cmdMPon.Click = [this] { cmdMPon_Click(); };
  cmdMPoff.Click = [this] { cmdMPoff_Click(); };
  cmdDEG.Click = [this] { cmdDEG_Click(); };
  cmdRad.Click = [this] { cmdRad_Click(); };
  // The frame is made visible and then raised, since other controls may overlap its place on the
  // window.
  cmdSkalierung.Click = [this] {
    Frame1b.setVisible(true);
    Frame1b.ZOrder(0);
  };
  cmdX.Click = [this] { Frame1b.setVisible(false); };
  Command8.Click = [this] {
    FrameColorLine.setVisible(false);
    // SetFocus can fail when the target is hidden or disabled. The frame is closed by then, so
    // losing the focus change is harmless and the error is dropped.
    SkipOnError([&] { rText1.SetFocus(); });
  };
  // The user has seen the constant store's refused lines with its path:
  // they leave the file now.
  cmdList1.Click = [this] {
    FrameList1.setVisible(false);
    // The ticket tells the store which reported lines are meant. It is set to 0 right after, so a
    // second click does not hand in the same ticket again.
    constStore_->ReleaseReported(reportTicket_);
    reportTicket_ = 0;
  };
  cmdList2.Click = [this] { FrameList2.setVisible(false); };
  cmdCls.MouseDown = [this](Integer, Integer, Single, Single) {
    rText1.setText("");
    SkipOnError([&] { rText1.SetFocus(); });
  };
  cmdCls2.MouseDown = [this](Integer, Integer, Single, Single) {
    rText2.setText("");
    SkipOnError([&] { rText2.SetFocus(); });
  };
  // n is captured by value because the handler runs long after the loop. The same number later
  // indexes the colour table, so buttons and table entries must keep the same numbering from 1 to
  // 26.
  for (int n = 1; n <= 26; ++n) cmdCol[n]->Click = [this, n] { ColourButton_Click(n); };
  // Over the colour frame itself, or a control on it, the dragged frame
  // still follows the pointer, in the window's coordinates.
  for (const auto& owned : controls()) {
    // The raw pointer is captured by the handler below. The form's control list keeps ownership,
    // so the pointer stays good while the control remains in that list.
    Control* control = owned.get();
    bool onFrame = false;
    // The walk starts at the control itself, so the frame qualifies as well as anything nested in
    // it at any depth. Controls outside the frame keep the DragOver handler they have.
    for (Control* k = control; k && !onFrame; k = k->Container()) onFrame = k == &FrameColorLine;
    if (!onFrame) continue;
    control->DragOver = [this, control](Control& source, Single x, Single y, Integer state) {
      if (&source != &FrameColorLine || state == vbLeave) return;  // a leave reports the next target's place
      // x and y arrive relative to the control under the pointer. Adding each container's offset
      // turns them into window coordinates: (10, 5) on a button at (20, 30) in a frame at (100,
      // 200) becomes (130, 235).
      for (Control* k = control; k; k = k->Container()) {
        x += k->Left();
        y += k->Top();
      }
      Form_DragOver(source, x, y, state);
    };
  }
  // The sample button takes the path of button 4: the colour dialog for the curve, the fixed
  // colour for the axis cross.
  cmdCurveCol.Click = [this] { ColourButton_Click(4); };

  // Both items of a pair call the same method, and the mode methods set the check marks of both,
  // so the two menus show the same state.
  findMenu("mnuOffLinePlot").Click = [this] { mnuOffLinePlot_Click(); };
  findMenu("mnuTovikOffLinePlot").Click = [this] { mnuOffLinePlot_Click(); };
  findMenu("mnuOnLinePlot").Click = [this] { mnuOnLinePlot_Click(); };
  findMenu("mnuTovikOnLinePlot").Click = [this] { mnuOnLinePlot_Click(); };
  findMenu("mnuCartesianCoorSyst").Click = [this] { mnuCartesianCoorSyst_Click(); };
  findMenu("mnuTovikCartesianCoorSyst").Click = [this] { mnuCartesianCoorSyst_Click(); };
  findMenu("mnuPolarCoorSyst").Click = [this] { mnuPolarCoorSyst_Click(); };
  findMenu("mnuTovikPolarCoorSyst").Click = [this] { mnuPolarCoorSyst_Click(); };
  findMenu("mnuHochformat").Click = [this] { mnuHochformat_Click(); };
  findMenu("mnuQuerformat").Click = [this] { mnuQuerformat_Click(); };
  findMenu("mnusaveFunktionsverlaufBMPFormat").Click = [this] { mnusaveFunktionsverlaufBMPFormat_Click(); };
  for (const char* name : {"mnuFarbeUndStiftstaerke", "mnuTovikFarbeUndStiftstaerke"})
    findMenu(name).Click = [this] {
      // The colour frame serves both curve and axis cross. 1 sends the next colour click to the
      // curve, 2 to the axis cross, and the visible width field must match that target.
      pColorTarget = 1;
      cmdCurveCol.setBackColor(program_.part<PlotState>().gCurveColor);
      LLinewidthforAxles.setVisible(false);
      TextDkd.setVisible(false);
      LlinewidthforGraph.setVisible(true);
      TextDW.setVisible(true);
      FrameColorLine.setVisible(true);
      FrameColorLine.ZOrder(0);
      // Focus comes last because a field in a hidden frame cannot take it.
      SkipOnError([&] { TextDW.SetFocus(); });
    };
  for (const char* name : {"mnuAchsenkreuzFarbeUndStiftstaerke", "mnuTovikAchsenkreuzFarbeUndStiftstaerke"})
    findMenu(name).Click = [this] {
      // The counterpart of the curve command: the target becomes the axis cross, its colour fills
      // the sample button, and the width fields swap visibility.
      pColorTarget = 2;
      cmdCurveCol.setBackColor(pAxisColor);
      SkipOnError([&] {
        LlinewidthforGraph.setVisible(false);
        TextDW.setVisible(false);
        LLinewidthforAxles.setVisible(true);
        TextDkd.setVisible(true);
        FrameColorLine.setVisible(true);
        FrameColorLine.ZOrder(0);
        TextDkd.SetFocus();
      });
    };
  for (const char* n : {"mnuResetWindow", "mnuTovikResetWindow"}) findMenu(n).Click = [this] { mnuResetWindow_Click(); };
  // Runs through 10, 12, 14, 16, 18 and 20. A menu item must exist under both names for each size.
  for (Integer size = 10; size <= 20; size += 2)
    for (const std::string& n : {"mnuFontSize" + std::to_string(size), "mnuTovikFontSize" + std::to_string(size)})
      findMenu(n).Click = [this, size] { mnuFontSize_Click(size); };
  const char* groupItems[4][2] = {{"mnuAufsteigendUndX", "mnuTovikAufsteigendUndX"},
                                  {"mnuAbsteigendUndX", "mnuTovikAbsteigendUndX"},
                                  {"mnuXUndAufsteigend", "mnuTovikXUndAufsteigend"},
                                  {"mnuXUndAbsteigend", "mnuTovikXUndAbsteigend"}};
  // Orders count from 1 and the table rows from 0, so order 3 wires row 2, the two
  // "XUndAufsteigend" items.
  for (Integer order = 1; order <= 4; ++order)
    for (const char* n : groupItems[order - 1]) findMenu(n).Click = [this, order] { mnuGroupOrder_Click(order); };
  for (const char* n : {"mnuGradmass", "mnuTovikGradmass"})
    findMenu(n).Click = [this] {
      // The angle mode changes first and the window's settings are stored afterwards, so the
      // stored state already holds the new mode.
      RaiseGradmassClick();
      DeckHoldOnfrmPlott();
    };
  for (const char* n : {"mnuBogenmass", "mnuTovikBogenmass"})
    findMenu(n).Click = [this] {
      RaiseBogenmassClick();
      DeckHoldOnfrmPlott();
    };
  findMenu("mnuKommastelle").Click = [this] { mnuKommastelle_Click(); };
  findMenu("mnuInfo").Click = [this] { ShowInfoPagePlot(program_); };
  findMenu("mnuBack").Click = [this] { mnuBack_Click(); };
  findMenu("mnuEnd").Click = [this] { mnuEnd_Click(); };
  findMenu("mnusmartRechner").Click = [this] { mnusmartRechner_Click(); };
  findMenu("mnuKvlFunktionen").Click = [this] { mnuKvlFunktionen_Click(); };
  findMenu("mnuAboutKVL").Click = [this] { mnuAboutKVL_Click(); };

  // Parameter fields: each keeps its variable current and passes Return on.
  EvaluationState& evaluation = program_.evaluation();
  // The lambdas below hold this reference, so typing in an axis field changes the shared plot
  // state at once, without waiting for Return.
  PlotState& plot = program_.part<PlotState>();
  TextLVari.Change = [this, &evaluation] { evaluation.gVariName = TextLVari.Text(); };
  // Change fires at every edit. The current value goes in as the fallback, so a half-typed number
  // leaves the variable as it was.
  TextAW.Change = [this] { pStartValue = FieldValue(TextAW, pStartValue); };
  TextEW.Change = [this] { pEndValue = FieldValue(TextEW, pEndValue); };
  TextStep.Change = [this] { pStepWidth = FieldValue(TextStep, pStepWidth); };
  TextAx.Change = [this, &plot] { plot.gAx = FieldValue(TextAx, plot.gAx); };
  TextBx.Change = [this, &plot] { plot.gBx = FieldValue(TextBx, plot.gBx); };
  TextAy.Change = [this, &plot] { plot.gAy = FieldValue(TextAy, plot.gAy); };
  TextBy.Change = [this, &plot] { plot.gBy = FieldValue(TextBy, plot.gBy); };
  TextLVari.LostFocus = [this] { TextAW.setBackColor(RGB(255, 255, 255)); };
  TextDkd.Click = [this] { TextDkd.setBackColor(RGB(255, 255, 255)); };
  TextDW.Click = [this] { TextDW.setBackColor(RGB(255, 255, 255)); };

  TextLVari.KeyPress = [this](Integer& key) {
    if (key == kReturn) SkipOnError([&] { TextAW.SetFocus(); });
  };
  // One step of the Return key's path: start value, end value, step width, then the formula line.
  // The struct is copied into its handler since the list it comes from ends with the loop, while
  // its pointers refer to form members that live on.
  struct Chain {
    TextBox* field;
    double* value;
    Control* next;
  };
  for (const Chain& c : {Chain{&TextAW, &pStartValue, &TextEW}, Chain{&TextEW, &pEndValue, &TextStep},
                         Chain{&TextStep, &pStepWidth, &rText1}}) {
    c.field->KeyPress = [this, c](Integer& key) {
      if (key != kReturn) return;
      // The check takes its text by reference, so it gets a copy and cannot alter what the field
      // shows.
      std::string copy = c.field->Text();
      Integer result = 0;
      CheckNumberDots(program_, copy, result);
      if (result != 0) return;
      // This check reports through gInputErrflag rather than a return value, so the flag has to be
      // read straight after it. On an error the focus stays in the field.
      CheckOneNumber(program_, c.field->Text(), kRangeTag);
      if (program_.evaluation().gInputErrflag == 1) return;
      *c.value = FieldValue(*c.field, *c.value);
      SkipOnError([&] { c.next->SetFocus(); });
    };
  }
  // The "1", "5" and "1.0" defaults go with one Backspace.
  for (const auto& fieldDefault : {std::pair<TextBox*, const char*>{&TextAW, "1"}, {&TextEW, "5"}, {&TextStep, "1.0"}})
    fieldDefault.first->KeyDown = [field = fieldDefault.first, text = fieldDefault.second](Integer& key, Integer) {
      // The text must match exactly: "1.0" vanishes with one key press instead of three, while
      // "10" is shortened in the usual way. Setting key to 0 swallows the Backspace, which has
      // nothing left to delete.
      if (key == kBackspace && field->Text() == text) {
        field->setText("");
        key = 0;
      }
    };
  // Return moves through the axis fields in the order Ax, Bx, Ay, By. The last one has no
  // successor, so the focus stays there.
  struct Range {
    TextBox* field;
    double* value;
    TextBox* next;
  };
  for (const Range& r : {Range{&TextAx, &plot.gAx, &TextBx}, Range{&TextBx, &plot.gBx, &TextAy},
                         Range{&TextAy, &plot.gAy, &TextBy}, Range{&TextBy, &plot.gBy, nullptr}}) {
    r.field->KeyPress = [this, r, &plot](Integer& key) {
      // Any key in a range field, Return included, turns automatic scaling off, because the user
      // is now setting the limits by hand.
      cmdAutoOff_Click();
      plot.gAutoScaleflag = 0;
      if (key != kReturn) return;
      CheckOneNumber(program_, r.field->Text(), kRangeTag);
      if (program_.evaluation().gInputErrflag == 1) return;
      *r.value = FieldValue(*r.field, *r.value);
      if (r.next) SkipOnError([&] { r.next->SetFocus(); });
    };
  }
  // The width variable is passed by reference, so one routine serves both pen fields and writes
  // only a width it accepts.
  TextDkd.KeyPress = [this, &plot](Integer& key) {
    if (key == kReturn) TakePenWidth(TextDkd, plot.gAxisWidth);
  };
  TextDW.KeyPress = [this, &plot](Integer& key) {
    if (key == kReturn) TakePenWidth(TextDW, plot.gCurveWidth);
  };
}

void frmPlott::Form_MouseDown(Integer button, Integer shift, Single x, Single y) {
  (void)shift;
  if (button == vbRightButton) PopupMenu(findMenu("mnuTovikPlott"), x, y);
}

void frmPlott::Form_KeyUp(Integer& keyCode, Integer shift) {
  // The test is for equality, so Ctrl must be held alone; Ctrl+Shift+Y does nothing.
  if (shift != vbCtrlMask) return;
  // KeyUp delivers key codes, not characters, and a letter's code equals its capital. Ctrl+Y
  // therefore clears the first line and Ctrl+B the second, with or without Caps Lock.
  RichTextBox* line = keyCode == 'Y' ? &rText1 : keyCode == 'B' ? &rText2 : nullptr;
  if (!line) return;
  line->setText("");
  SkipOnError([&] { line->SetFocus(); });
}

// Stores the window's state, then saves and hides the visible helper windows, this window and the
// graph window. Nothing is unloaded, so the forms keep their contents for the next visit.
void frmPlott::LeaveWindow() {
  WindowSystem& ws = windows();
  DeckHoldOnfrmPlott();
  program_.smartHandOver().gSmartHostKey = "SmartatPlott";
  const struct {
    WindowId<Form> window;
    void (*save)(Program&);
  } satellites[] = {{win::frmSmartEdit1, RelayDeckHoldOnSmartEdit1}, {win::frmSmartEdit2, RelayDeckHoldOnSmartEdit2},
                    {win::smallfrm4, RelayDeckHoldOnSmart},           {win::frmPlottEdit1, RelayDeckHoldOnfrmPlottEdit1},
                    {win::frmPlottEdit2, RelayDeckHoldOnfrmPlottEdit2}};
  for (const auto& s : satellites) {
    // loadedForm only looks a window up, so a helper that was never opened is not created just to
    // be hidden.
    Form* form = ws.loadedForm(s.window.name);
    if (!form || !form->Visible()) continue;
    // Saving and hiding are guarded separately, so a failed save still lets the window disappear.
    SkipOnError([&] { s.save(program_); });
    SkipOnError([&] { form->Hide(); });
  }
  SkipOnError([&] { Hide(); });
  if (Form* graph = ws.loadedForm(kGraphWindow)) SkipOnError([&] { graph->Hide(); });
}

void frmPlott::mnuBack_Click() {
  // The question comes before anything is stored or hidden, so a refusal leaves all windows as
  // they were.
  if (!UnwrittenTextsMayGo(program_, {win::frmPlottEdit1.name, win::frmPlottEdit2.name, win::frmSmartEdit1.name,
                                      win::frmSmartEdit2.name}))
    return;
  // The graph window's place is saved only when the program ends.
  LeaveWindow();
  if (windows().isRegistered(win::FormH)) SkipOnError([&] { windows().form(win::FormH).Show(); });
}

void frmPlott::mnuEnd_Click() {
  // The place is saved only for a visible graph window, and before Unload begins to take this form
  // down.
  if (Form* graph = windows().loadedForm(kGraphWindow); graph && graph->Visible()) SaveFormP1Position(program_);
  Unload(vbFormCode);
}

void frmPlott::mnusmartRechner_Click() {
  // The state is stored before the calculator comes up, and a failure to store it does not keep
  // the calculator from opening.
  SkipOnError([&] { DeckHoldOnfrmPlott(); });
  ShowSmartCalculatorFor(program_, "SmartatPlott", *this);
}

void frmPlott::mnuKvlFunktionen_Click() {
  if (!ShellOpenDoc(program_, 0, program_.folders().gDocOperators, "open"))
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 31), vbOKOnly);
}

void frmPlott::mnuAboutKVL_Click() { ShowAboutInFront(program_); }

void frmPlott::Form_DragOver(Control& source, Single x, Single y, Integer state) {
  if (state == vbLeave) return;  // the pointer is over the next target already
  // The dragged control's top left corner lands on the pointer, so x and y must be in the
  // coordinates of its container.
  source.setLeft(x);
  source.setTop(y);
}

void frmPlott::mnuKommastelle_Click() {
  InputKommastelle(program_);
  // The next activation reads the settings file back.
  DeckHoldOnfrmPlott();
}

// Accepts a pen width typed with Return. Text that is no number becomes 0 and so ends in the same
// message as a width out of range; in both cases `width` is not touched.
void frmPlott::TakePenWidth(TextBox& field, Integer& width) {
  // A width beyond the Double range is refused as any other out of range.
  const double v = FieldValue(field, 0);
  // A refused width keeps the previous one, so the next drawing still works.
  if (v >= 0.5 && v <= kMaxPenWidth + 0.5) {
    // The range was tested on the Double first because CInt fails on values beyond Integer. The
    // second test is needed because CInt rounds halves to the even neighbour: 0.5 passes the first
    // test, becomes 0 and is refused, while 1.5 becomes 2.
    const Integer w = CInt(v);
    if (w >= 1 && w <= kMaxPenWidth) {
      width = w;
      SkipOnError([&] { Command8.SetFocus(); });
      return;
    }
  }
  program_.MsgBox(program_.txt(Tbl::gTxtPlotMsg, 10) + " (1 - " + std::to_string(kMaxPenWidth) + ")", vbOKOnly);
}

// Plots from the button. The clearing, the flag reset and the run all happen inside
// RunKeepingPictureOnRefusal, so the picture is captured before a single plot wipes it and can
// return if nothing is drawn.
void frmPlott::cmdRun_Click() {
  // One key or click: a fault of the window's state and the store is said once in it.
  const UserAction action(program_);
  EvaluationState& evaluation = program_.evaluation();
  PlotState& plot = program_.part<PlotState>();
  LabelZustandanzeigen.setVisible(false);
  FrameColorLine.setVisible(false);
  RunKeepingPictureOnRefusal([&] {
    // Single plot clears the canvas first; multi plot skips this so the new curve joins those
    // already there. The button colours are set again to match the flag.
    if (plot.gMultiPlotflag == 0) {
      GraphWindow().EVmnuCLSCLICK();
      cmdMPoff.setBackColor(kActiveModeColor);
      cmdMPon.setBackColor(BackColor());
    } else {
      cmdMPon.setBackColor(kActiveModeColor);
      cmdMPoff.setBackColor(BackColor());
    }
    ResetRunFlagsPlot();
    RunVariClickPlot();
  });
  // After an input error the graph window is not brought forward, so the user stays at the line to
  // be corrected.
  if (evaluation.gInputErrflag != 1) {
    GraphWindow().Refresh();
    ShowGraphWindow();
  }
}

// Runs on every key in the formula line. Any key clears the last error state and closes the colour
// frame; Return also checks the line step by step and plots only if no check stops it.
void frmPlott::rText1_KeyPress(Integer& keyAscii) {
  const UserAction action(program_);
  EvaluationState& evaluation = program_.evaluation();
  PlotState& plot = program_.part<PlotState>();
  LabelZustandanzeigen.setVisible(false);
  FrameColorLine.setVisible(false);
  evaluation.gEvalStatus = 0;
  evaluation.gErrShownflag = 0;
  if (keyAscii != kReturn) return;
  // The key is cancelled so that the text box does not add a line break to the formula.
  keyAscii = 0;
  if (prep::RemoveBlanks(Trim(rText1.Text())).empty()) {
    PlotMessage(Tbl::gTxtMsg, 29);
    return;
  }
  if (plot.gMultiPlotflag == 0) Canvas().setBackColor(RGB(255, 255, 255));
  // The checked text goes back into the box before the error flag is read, and the later checks
  // read the box again, so they judge what the user sees.
  rText1.setText(CheckInputLine(program_, rText1.Text(), 21));
  if (evaluation.gInputErrflag == 1) return;
  std::string line = rText1.Text();
  {
    std::string copy = line;
    Integer result = 0;
    CheckNumberDots(program_, copy, result);
    if (result != 0) return;
  }
  // The result selects the outcome: 1 shows a message here, 2 ends without a further message, and
  // other values let the line go on.
  Integer chars = 0;
  CheckInputChars(program_, line, chars);
  if (chars == 1) {
    PlotMessage(Tbl::gTxtMsg, 16);
    return;
  }
  if (chars == 2) return;
  // InStr counts from 1 and gives 0 when nothing is found. For "e = 5" the sign is at 3, the left
  // part "e " trims and capitalises to "E", and the line is refused because E may not be assigned.
  if (const long eq = InStr(line, "="); eq > 0 && UCase(Trim(kv::Left(line, eq - 1))) == "E") {
    PlotMessage(Tbl::gTxtMsg, 10);
    return;
  }
  // Blanks are removed first, so "p i = 3" is caught as "PI=3". A name that merely begins with PI,
  // as in "PIX=3", passes since its third character is not the equals sign.
  if (kv::Left(UCase(prep::RemoveBlanks(Trim(line))), 3) == "PI=") {
    PlotMessage(Tbl::gTxtMsg, 16);
    return;
  }
  if (RefusedValue(line)) return;
  RunKeepingPictureOnRefusal([&] {
    ResetRunFlagsPlot();
    RunVariClickPlot();
  });
  ShowGraphWindow();
}

// Takes a copy of the canvas and its scale, runs the plot and puts both back when the run drew
// nothing. The copy has to come before run(), which may clear the canvas or change its
// coordinates.
void frmPlott::RunKeepingPictureOnRefusal(const std::function<void()>& run) {
  PictureBox& canvas = Canvas();
  // A hidden or plain canvas holds no picture to bring back, so no copy is made and the restore is
  // skipped.
  const bool shown = canvas.Visible() && !canvas.plain();
  const int width = canvas.pixelWidth(), height = canvas.pixelHeight();
  const kv::Image picture = shown ? canvas.Image() : kv::Image();
  const Integer mode = canvas.ScaleMode();
  const Single left = canvas.ScaleLeft(), top = canvas.ScaleTop(), w = canvas.ScaleWidth(), h = canvas.ScaleHeight();
  run();
  // A canvas laid out at another size since shows the new size blank.
  if (pRunDrew || !shown || canvas.pixelWidth() != width || canvas.pixelHeight() != height) return;
  SkipOnError([&] {
    // Pixel mode puts (0, 0) at the upper left corner. In a user scale running from -5 to 5 the
    // same point would lie in the middle and the picture would be shifted.
    canvas.setScaleMode(vbPixels);
    canvas.PaintPicture(picture, 0, 0);
    // A user scale is defined by its four values, so these are written back one by one; for the
    // other modes the mode alone is enough.
    if (mode == vbUser) {
      canvas.setScaleLeft(left);
      canvas.setScaleTop(top);
      canvas.setScaleWidth(w);
      canvas.setScaleHeight(h);
    } else {
      canvas.setScaleMode(mode);
    }
    canvas.setVisible(true);
  });
}

// Marks one button of a pair as chosen and gives the other the window's own colour. It changes
// looks only; the caller sets the flag.
void frmPlott::MarkButtons(CommandButton& on, CommandButton& off) {
  on.setFontSize(8);
  off.setFontSize(8);
  on.setBackColor(kActiveModeColor);
  on.setFontBold(true);
  off.setBackColor(BackColor());
  off.setFontBold(false);
}

void frmPlott::cmdAutoOn_Click() {
  // Flags follow the Visual Basic convention, -1 for true and 0 for false, so comparisons with -1
  // elsewhere depend on this exact value.
  program_.part<PlotState>().gAutoScaleflag = -1;
  cmdAutoOn.setFontSize(8);
  cmdAutoOff.setFontSize(8);
  cmdAutoOff.setCaption(program_.txt(Tbl::gTxtPlotCap, 25));
  cmdAutoOn.setCaption(program_.txt(Tbl::gTxtPlotCap, 26));
  cmdAutoOn.setBackColor(kAutoScaleOnColor);
  cmdAutoOn.setFontBold(false);
  cmdAutoOff.setBackColor(BackColor());
  cmdAutoOff.setFontBold(false);
}

// Also called from the axis fields at each key press, so it must stay harmless when scaling is
// already off. The off state shows as bold text, the on state as a coloured button.
void frmPlott::cmdAutoOff_Click() {
  program_.part<PlotState>().gAutoScaleflag = 0;
  cmdAutoOn.setFontSize(8);
  cmdAutoOff.setFontSize(8);
  cmdAutoOff.setCaption(program_.txt(Tbl::gTxtPlotCap, 25));
  cmdAutoOn.setCaption(program_.txt(Tbl::gTxtPlotCap, 26));
  cmdAutoOn.setBackColor(BackColor());
  cmdAutoOn.setFontBold(false);
  cmdAutoOff.setBackColor(BackColor());
  cmdAutoOff.setFontBold(true);
}

void frmPlott::cmdMPon_Click() {
  // Later runs now add to the picture instead of clearing it, because cmdRun_Click tests this
  // flag.
  program_.part<PlotState>().gMultiPlotflag = -1;
  MarkButtons(cmdMPon, cmdMPoff);
}

void frmPlott::cmdMPoff_Click() {
  program_.part<PlotState>().gMultiPlotflag = 0;
  MarkButtons(cmdMPoff, cmdMPon);
}

void frmPlott::mnuOffLinePlot_Click() {
  // The flag and the mode number express one choice: 0 goes with 1 here, and -1 with 2 for on-line
  // plotting. They have to change together.
  pOnLinePlotflag = 0;
  program_.part<PlotState>().gOnLinePlotMode = 1;
  for (const char* n : {"mnuOffLinePlot", "mnuTovikOffLinePlot"}) findMenu(n).setChecked(true);
  for (const char* n : {"mnuOnLinePlot", "mnuTovikOnLinePlot"}) findMenu(n).setChecked(false);
  LabelInfoONOFF.setVisible(false);
}

void frmPlott::mnuOnLinePlot_Click() {
  pOnLinePlotflag = -1;
  program_.part<PlotState>().gOnLinePlotMode = 2;
  for (const char* n : {"mnuOnLinePlot", "mnuTovikOnLinePlot"}) findMenu(n).setChecked(true);
  for (const char* n : {"mnuOffLinePlot", "mnuTovikOffLinePlot"}) findMenu(n).setChecked(false);
  LabelInfoONOFF.setVisible(true);
}

void frmPlott::cmdDEG_Click() {
  SettingsState& s = program_.settings();
  // Degrees and radians exclude each other, so both flags are written on each switch; bold type
  // then marks the valid unit.
  s.gDEGflag = -1;
  s.gRADflag = 0;
  cmdDEG.setCaption(program_.txt(Tbl::gTxtCap, 5));
  cmdRad.setCaption(program_.txt(Tbl::gTxtCap, 6));
  for (CommandButton* b : {&cmdDEG, &cmdRad}) {
    b->setFontSize(8);
    b->setBackColor(BackColor());
  }
  cmdDEG.setFontBold(true);
  cmdRad.setFontBold(false);
}

void frmPlott::cmdRad_Click() {
  SettingsState& s = program_.settings();
  s.gDEGflag = 0;
  s.gRADflag = -1;
  cmdDEG.setCaption(program_.txt(Tbl::gTxtCap, 5));
  cmdRad.setCaption(program_.txt(Tbl::gTxtCap, 6));
  for (CommandButton* b : {&cmdDEG, &cmdRad}) {
    b->setFontSize(8);
    b->setBackColor(BackColor());
  }
  cmdDEG.setFontBold(false);
  cmdRad.setFontBold(true);
}

void frmPlott::mnuCartesianCoorSyst_Click() {
  PlotState& plot = program_.part<PlotState>();
  SettingsState& settings = program_.settings();
  plot.gKoorSysMode = 1;
  for (const char* n : {"mnuPolarCoorSyst", "mnuTovikPolarCoorSyst"}) findMenu(n).setChecked(false);
  for (const char* n : {"mnuCartesianCoorSyst", "mnuTovikCartesianCoorSyst"}) findMenu(n).setChecked(true);
  const bool degrees = settings.gDEGflag == -1;
  // Choosing Cartesian axes in degree mode also turns automatic scaling on. In radians the scaling
  // stays as the user left it.
  if (degrees) cmdAutoOn_Click();
  ShowCoordinateLabel(false, degrees, RGB(0, 0, 0));
  LabelCoorSys.setVisible(true);
  settings.gPolarflag = 0;
}

void frmPlott::mnuPolarCoorSyst_Click() {
  PlotState& plot = program_.part<PlotState>();
  SettingsState& settings = program_.settings();
  // Mode 2 goes with gPolarflag -1, and mode 1 with 0 in the Cartesian command. Unlike that
  // command, this one leaves automatic scaling alone.
  plot.gKoorSysMode = 2;
  for (const char* n : {"mnuCartesianCoorSyst", "mnuTovikCartesianCoorSyst"}) findMenu(n).setChecked(false);
  for (const char* n : {"mnuPolarCoorSyst", "mnuTovikPolarCoorSyst"}) findMenu(n).setChecked(true);
  ShowCoordinateLabel(true, settings.gDEGflag == -1, kPolarLabelColor);
  LabelCoorSys.setVisible(true);
  settings.gPolarflag = -1;
}

void frmPlott::BCvonframe(Color color) {
  Frame1.setBackColor(color);
  Frame1b.setBackColor(color);
}

// Returns to single plot without a click on the button. It sets the flag and the bold type, and
// gives both frames the window's colour.
void frmPlott::fRaiseEVCmdSinglePl() {
  program_.part<PlotState>().gMultiPlotflag = 0;
  cmdMPon.setFontBold(false);
  cmdMPoff.setFontBold(true);
  BCvonframe(BackColor());
}

// Gives the colour of button n to the curve or the axis cross, whichever pColorTarget names, and
// shows it on the sample button. n indexes the table unchecked, so it must stay within the table.
void frmPlott::ColourButton_Click(int n) {
  PlotState& s = program_.part<PlotState>();
  if (pColorTarget == 2) {
    // The axis cross takes a fixed colour from "?" instead of the dialog.
    pAxisColor = n == 4 ? RGB(94, 84, 64) : kColourButtonColours[static_cast<std::size_t>(n)];
    cmdCurveCol.setBackColor(pAxisColor);
    return;
  }
  if (n == 4) {
    // The "?" button asks for any colour; a cancelled dialog keeps the colour.
    Dialog1.Color = s.gCurveColor;
    // Starts as false, so a dialog that fails counts as cancelled and the curve keeps its colour.
    bool chosen = false;
    SkipOnError([&] { chosen = services().commonDialog->ShowColor(Dialog1); });
    if (!chosen) return;
    s.gCurveColor = Dialog1.Color;
  } else {
    s.gCurveColor = kColourButtonColours[static_cast<std::size_t>(n)];
  }
  cmdCurveCol.setBackColor(s.gCurveColor);
}

void frmPlott::mnuHochformat_Click() {
  std::unique_ptr<Form> link = windows().createInstance(kGraphWindow);
  (void)link;
  GraphWindow().VexoActionformP1formatH();
}

void frmPlott::mnuQuerformat_Click() {
  std::unique_ptr<Form> link = windows().createInstance(kGraphWindow);
  (void)link;
  GraphWindow().VexoActionformP1formatQ();
}

void frmPlott::mnusaveFunktionsverlaufBMPFormat_Click() {
  std::string chosen;
  // A cancelled dialog is turned into an error inside the guard, so cancelling and a failing
  // dialog both arrive as false and end the command with nothing saved.
  const bool confirmed = SkipOnError([&] {
    Dialog1.CancelError = true;
    Dialog1.Flags = kFlagOverwritePrompt;
    Dialog1.Filter = program_.txt(Tbl::gTxtDialog, 2);
    Dialog1.FilterIndex = kPictureFilterIndex;
    if (!services().commonDialog->ShowSave(Dialog1)) throw VbError(kErrCancel);
    chosen = Dialog1.FileName;
  });
  if (!confirmed) return;
  const std::optional<std::string> target = ConfirmedBitmapSaveName(program_, chosen);
  if (!target) return;
  // The name is stored before the graph window is told to act, and the failure message takes the
  // path from the same place.
  program_.part<PlotState>().gGraphFileName = *target;
  if (!SkipOnError([&] { GraphWindow().VexoActionformP1(); }))
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + "\n\r" + MessagePath(program_.part<PlotState>().gGraphFileName), vbOKOnly);
}

}  // namespace kv
