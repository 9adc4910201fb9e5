/*
 * Computes what a capital grows to under compound interest, year by year, for one main rate and up
 * to five extra rates side by side. The input fields feed stored values as they change, the
 * frequency menu picks how often interest is added per year, and the run button checks the texts
 * before any calculation starts. A run then goes through cmdRun_Click, Run and RunRates, which
 * fills one grid column and one summary line per non-zero rate. Form_Load has to come first,
 * because the layout and the runs use the window size, texts and frequency it sets.
 */
#include "finance/compound_final_capital.h"

#include <cmath>
#include <memory>

#include "common/heading_lines.h"
#include "common/heading_state.h"
#include "common/help_pages.h"
#include "common/layout_state.h"
#include "common/line_checks.h"
#include "common/navigation_state.h"
#include "common/number_field_checks.h"
#include "common/program.h"
#include "common/rounding.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "engine/preparation/line_splitter.h"
#include "finance/compound_interest.h"

namespace kv {

namespace {

FinanceFrameDesign FinalCapitalFrame() {
  FinanceFrameDesign f;
  f.windowNumber = 11;
  f.smartHostKey = "Smartzz1";
  f.helpPage = &ShowInfoPageZZ1;
  // The constructor asks ownMenu for this same name, so the two strings have to change together.
  f.leadingMenus = {"mnuVerzinsung"};
  f.decimalMenu = "mnuKommaStelle";
  f.clickNeedsFrame1 = true;
  f.dblClickShowsFrame1 = true;
  f.backHidesSmartFirst = true;
  return f;
}

// The year counter of a run is 16 bits wide: it cannot step beyond this year.
constexpr double kLastCountableYear = 32767;

}  // namespace

// One compounding frequency of the runs.
struct Form2::Family {
  // Interest periods per year, handed to the capital formulas as m.
  Integer perYear;
  int caption;  // gTxtZZ1Cap element set at the start, 0: unchanged
  const char* errorTag;
};

// Creates the controls, puts them into their frames and connects the events. The \xE4 escapes put
// a single Latin-1 byte for the umlaut into the control names; each escape ends there because the
// following h is no hex digit. The handlers capture this, so the form has to stay at its address
// as long as its controls can raise events. extraFields_ lists the extra-rate fields in column
// order, and the loops over rates rely on that order.
Form2::Form2(Program& program, WindowSystem& windows)
    : FinanceWindow(program, windows, kWindow.name, FinalCapitalFrame()),
      Frame1(add<Frame>("Frame1")),
      LabelFrame1(add<Label>("LabelFrame1")),
      L1(add<Label>("L1")),
      L2(add<Label>("L2")),
      L3(add<Label>("L3")),
      Text1(add<TextBox>("Text1")),
      Text2(add<TextBox>("Text2")),
      Text3(add<TextBox>("Text3")),
      Command2(add<CommandButton>("Command2")),
      cmdRun(add<CommandButton>("cmdRun")),
      cbo4(add<ComboBox>("cbo4")),
      Command3(add<CommandButton>("Command3")),
      Frame3(add<Frame>("Frame3")),
      Label1(add<Label>("Label1")),
      Grid1(add<FlexGrid>("Grid1")),
      Frame2(add<Frame>("Frame2")),
      LabelZ1(add<Label>("LabelZ1")),
      LabelZ2(add<Label>("LabelZ2")),
      LabelZ3(add<Label>("LabelZ3")),
      LabelZ4(add<Label>("LabelZ4")),
      Labelz5(add<Label>("Labelz5")),
      TextZ1(add<TextBox>("TextZ1")),
      TextZ2(add<TextBox>("TextZ2")),
      TextZ3(add<TextBox>("TextZ3")),
      TextZ4(add<TextBox>("TextZ4")),
      Textz5(add<TextBox>("Textz5")),
      Command1(add<CommandButton>("Command1")),
      mnuVerzinsung(ownMenu("mnuVerzinsung")),
      mnujährlich(add<Menu>("mnuj\xE4hrlich", -1, &mnuVerzinsung)),
      mnuhalbjährlich(add<Menu>("mnuhalbj\xE4hrlich", -1, &mnuVerzinsung)),
      mnuvierteljährlich(add<Menu>("mnuviertelj\xE4hrlich", -1, &mnuVerzinsung)),
      mnumonatlich(add<Menu>("mnumonatlich", -1, &mnuVerzinsung)),
      mnuTovik(add<Menu>("mnuTovik")),
      mnuz1(add<Menu>("mnuz1", -1, &mnuTovik)),
      mnuTovikjährlich(add<Menu>("mnuTovikj\xE4hrlich", -1, &mnuTovik)),
      mnuTovikhalbjährlich(add<Menu>("mnuTovikhalbj\xE4hrlich", -1, &mnuTovik)),
      mnuTovikvierteljährlich(add<Menu>("mnuTovikviertelj\xE4hrlich", -1, &mnuTovik)),
      mnuTovikmonatlich(add<Menu>("mnuTovikmonatlich", -1, &mnuTovik)),
      mnuTovikbl(add<Menu>("mnuTovikbl", -1, &mnuTovik)),
      mnuTovikKommaStelle(add<Menu>("mnuTovikKommaStelle", -1, &mnuTovik)),
      mnuend(add<Menu>("mnuend", -1, &mnuTovik)),
      extraFields_{&TextZ1, &TextZ2, &TextZ3, &TextZ4, &Textz5} {
  // Positions of these controls count from the corner of Frame1, which is why Form_Resize works in
  // fractions of that frame's size.
  for (Control* c : std::initializer_list<Control*>{&LabelFrame1, &L1, &L2, &L3, &Text1, &Text2, &Text3, &Command2,
                                                    &cmdRun, &cbo4, &Command3})
    c->setContainer(&Frame1);
  Label1.setContainer(&Frame3);
  Grid1.setContainer(&Frame3);
  for (Control* c : std::initializer_list<Control*>{&LabelZ1, &LabelZ2, &LabelZ3, &LabelZ4, &Labelz5, &TextZ1,
                                                    &TextZ2, &TextZ3, &TextZ4, &Textz5, &Command1})
    c->setContainer(&Frame2);
  // The tab order follows the way through the form: the three inputs take 0 to 2, the button for
  // the extra rates 3 and the run button 4.
  int tab = 0;
  for (Control* c : std::initializer_list<Control*>{&Text1, &Text2, &Text3, &Command2, &cmdRun})
    c->setTabIndex(tab++);
  Text1.setHeight(372);  // design height, which the resize keeps
  Textz5.setWidth(1404);
  // Room for the notice line and its time stamp on one line.
  LabelFrame1.setWidth(9000);
  // Hidden in the menu bar, this menu appears only as the popup of a right click. Its entries call
  // the same handlers as the menu bar, so both ways change the same state.
  mnuTovik.setVisible(false);
  mnuTovikbl.setCaption("  ");
  mnujährlich.setShortcut('J');
  mnuhalbjährlich.setShortcut('H');
  mnuvierteljährlich.setShortcut('I');
  mnumonatlich.setShortcut('M');

  mnujährlich.Click = [this] { mnujährlich_Click(); };
  mnuhalbjährlich.Click = [this] { mnuhalbjährlich_Click(); };
  mnuvierteljährlich.Click = [this] { mnuvierteljährlich_Click(); };
  mnumonatlich.Click = [this] { mnumonatlich_Click(); };
  mnuTovikjährlich.Click = [this] { mnujährlich_Click(); };
  mnuTovikhalbjährlich.Click = [this] { mnuhalbjährlich_Click(); };
  mnuTovikvierteljährlich.Click = [this] { mnuvierteljährlich_Click(); };
  mnuTovikmonatlich.Click = [this] { mnumonatlich_Click(); };
  mnuTovikKommaStelle.Click = [this] { mnuKommastelle_Click(); };
  Text1.Change = [this] { Text1_Change(); };
  Text2.Change = [this] { Text2_Change(); };
  Text3.Change = [this] { Text3_Change(); };
  Text1.KeyPress = [this](Integer& k) { Text1_KeyPress(k); };
  Text2.KeyPress = [this](Integer& k) { Text2_KeyPress(k); };
  Text3.KeyPress = [this](Integer& k) { Text3_KeyPress(k); };
  // The index is captured by value and passed on counting from 1, as TextZ_KeyPress expects.
  for (int i = 0; i < 5; ++i) extraFields_[i]->KeyPress = [this, i](Integer& k) { TextZ_KeyPress(i + 1, k); };
  cmdRun.Click = [this] { cmdRun_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  Frame1.MouseDown = [this](Integer button, Integer, Single, Single) { Frame1_MouseDown(button); };
  Frame3.MouseDown = [this](Integer button, Integer, Single, Single) { Frame3_MouseDown(button); };
  Frame2.DblClick = [this] { Frame2_DblClick(); };
}

// ---- load and layout ----

void Form2::Form_Load() {
  Program& p = program();
  // Matches the caption element 4 set further down: a fresh window calculates with yearly interest
  // until a menu entry changes it.
  pVerzinsung = 1;
  TakeMainWindowIcon();
  Command3.setVisible(false);
  // Both calls come before the layout because the frame label reads the heading lines and nearly
  // every caption below reads the text tables.
  SetHeadingLines(p);
  p.FillTextTables();

  setCaption(txt(Tbl::gTxtFinModuleName, 1));
  setBackColor(kFinanceBackColor);
  const HeadingState& headings = p.headings();
  const LayoutState& layout = p.layout();
  // On a narrow screen the window takes 85 % of the base width and 77 % of the base height; a base
  // width of 12000 then gives 10200.
  if (services().screen->Width() < 12200) {
    setHeight(0.77f * layout.gBaseHeight);
    setWidth(0.85f * layout.gBaseWidth);
  } else {
    setHeight(layout.gBaseHeight);
    setWidth(layout.gBaseWidth);
  }
  // The size is taken only after it has been set. Form_Resize reads h and w but does not renew
  // them, so its gaps keep the scale of the loaded window.
  h = CInt(Height());
  w = CInt(Width());
  const double H = h, W = w;

  Frame1.Move(50, 0.0121 * H, W - 200, 0.25 * H);
  LabelFrame1.Move(250, 0.1 * Frame1.Height(), LabelFrame1.Width(), 0.0362 * H);
  LabelFrame1.setCaption(headings.gHeadLine1 + headings.gHeadLine2);

  Frame2.setVisible(false);
  for (TextBox* field : extraFields_) field->setText("");
  for (Control* c : std::initializer_list<Control*>{&Frame1, &Frame3, &LabelFrame1, &L1, &L2, &L3, &Label1, &cbo4,
                                                    &Command2, &Command3, &cmdRun})
    c->setBackColor(BackColor());
  for (TextBox* field : {&Text1, &Text2, &Text3}) field->setBackColor(kFinanceFieldColor);

  // This is a setting of the whole program, not of the window: loading the form puts it back to
  // two places.
  p.settings().gDecimalPlaces = 2;

  Label1.setAutoSize(true);
  Label1.Move(0.0663 * W, 0.0603 * H);
  Label1.setFontSize(8);
  Label1.setFontBold(true);
  Label1.setForeColor(kBlack);
  Label1.setCaption(txt(Tbl::gTxtZZ1Cap, 4));

  Grid1.setRows(50);
  // Column 0 holds the year, column 1 the main rate and columns 2 to 6 the extra rates, the same
  // order as the rates array in RunRates.
  Grid1.setCols(7);
  Grid1.Move(0.0044 * W, 0.0965 * H);
  Grid1.setBackColor(kWhite);
  Grid1.setForeColor(kBlack);
  Grid1.setBackColorFixed(kGridFixedColor);
  Grid1.setBackColorBkg(BackColor());
  Grid1.setFontSize(8);
  Grid1.setColWidth(0, CLng(0.0619 * W));
  // Together the columns take 0.0619 + 6 * 0.1504 = 0.9643 of the window width.
  for (Long c = 1; c <= 6; ++c) Grid1.setColWidth(c, CLng(0.1504 * W));
  // The grid takes its size before the headings: writing one makes its cell
  // the current one, and a grid still at its design size would scroll its
  // first columns out of view to show it.
  Frame3.Move(Frame1.Left(), Frame1.Top() + Frame1.Height() + 0.0121 * H, Frame1.Width(),
              0.9 * Height() - Frame1.Height());
  Grid1.setWidth(Frame3.Width() - 0.0044 * W);
  Grid1.setHeight(0.8 * Frame3.Height());
  WriteGridHeading(Grid1, 0, 0, txt(Tbl::gTxtZZ1Out, 1));
  for (Long c = 1; c <= 6; ++c) WriteGridHeading(Grid1, 0, c, txt(Tbl::gTxtZZ1Out, 2));

  Frame2.Move(0.3653 * W, 0.2411 * H, 0.3538 * W, 0.4823 * H);
  Command1.Move(0.0177 * W, Frame2.Height() - 0.0723 * H, 1404 + CLng(0.1238 * W) + CLng(0.0362 * H), 0.0603 * H);

  Text1.setToolTipText(txt(Tbl::gTxtFinTip, 1));
  Text2.setToolTipText(txt(Tbl::gTxtFinTip, 2));
  Text3.setToolTipText(txt(Tbl::gTxtFinTip, 3));
  Command2.setToolTipText(txt(Tbl::gTxtFinTip, 6));
  cmdRun.setToolTipText(txt(Tbl::gTxtFinTip, 8));
  cbo4.setToolTipText(txt(Tbl::gTxtFinTip, 4));
  Command3.setToolTipText(txt(Tbl::gTxtFinTip, 7));
  Grid1.setToolTipText(txt(Tbl::gTxtFinTip, 5));

  mnuVerzinsung.setCaption(txt(Tbl::gTxtZZ1Option, 1));
  mnujährlich.setCaption(txt(Tbl::gTxtZZ1Option, 2));
  mnuhalbjährlich.setCaption(txt(Tbl::gTxtZZ1Option, 3));
  mnuvierteljährlich.setCaption(txt(Tbl::gTxtZZ1Option, 4));
  mnumonatlich.setCaption(txt(Tbl::gTxtZZ1Option, 5));
  SetFrameMenuCaptions();
  // The popup entries copy their captions from the menu bar, so this has to follow the lines that
  // set those.
  mnuTovikjährlich.setCaption(mnujährlich.Caption());
  mnuTovikhalbjährlich.setCaption(mnuhalbjährlich.Caption());
  mnuTovikvierteljährlich.setCaption(mnuvierteljährlich.Caption());
  mnuTovikmonatlich.setCaption(mnumonatlich.Caption());
  mnuTovikKommaStelle.setCaption(mnuKommastelle->Caption());

  L1.setCaption(txt(Tbl::gTxtFin, 10));
  L2.setCaption(txt(Tbl::gTxtFin, 13));
  cmdRun.setCaption(txt(Tbl::gTxtCap, 1));
  Command3.setCaption(txt(Tbl::gTxtCap, 3));
  Command1.setCaption(txt(Tbl::gTxtCap, 2));
  const std::array<Label*, 5> rateLabels{&LabelZ1, &LabelZ2, &LabelZ3, &LabelZ4, &Labelz5};
  // Elements 15 to 19 belong to the five extra rates in field order.
  for (int i = 0; i < 5; ++i) rateLabels[i]->setCaption(txt(Tbl::gTxtZZ1Cap, 15 + i));
  Frame1.setCaption("");
}

// Lays out Frame1 from left to right, each control starting where the one before it ends, so the
// order of the moves matters. Each step is guarded by itself: if one fails, the later ones still
// run with the positions found so far. For w = 10200 and a frame width of 10000, g is 90, L1
// starts at 200 and is 2000 wide, and L2 starts at 2290.
void Form2::Form_Resize() {
  const Single fh = Frame1.Height();
  const Single fw = Frame1.Width();
  Single g = 0;
  SkipOnError([&] { g = CInt(0.0088 * w); });
  const Single labelTop = 0.15f * fh + 0.0241f * h;
  SkipOnError([&] { L1.Move(0.02f * fw, labelTop, 0.2f * fw, 0.15f * fh); });
  SkipOnError([&] { L2.Move(L1.Left() + L1.Width() + g, labelTop, 0.2f * fw, 0.15f * fh); });
  SkipOnError([&] { L3.Move(L2.Left() + L2.Width() + g, labelTop, 0.2f * fw, 0.15f * fh); });
  SkipOnError([&] { L3.setCaption(txt(Tbl::gTxtFin, 12)); });
  // The fields start 5 % below the bottom edge of the labels, measured from the top of the frame,
  // so L1 has to be placed first.
  const Single fieldTop = 1.05f * (L1.Top() + L1.Height());
  SkipOnError([&] { Text1.Move(L1.Left(), fieldTop, 0.2f * fw, Text1.Height()); });
  SkipOnError([&] { Text2.Move(Text1.Left() + Text1.Width() + g, fieldTop, 0.2f * fw, Text1.Height()); });
  SkipOnError([&] { Text3.Move(Text2.Left() + Text2.Width() + g, fieldTop, 0.2f * fw, Text1.Height()); });
  SkipOnError([&] {
    // The button reaches from the top of the labels to the bottom of the fields, covering both
    // rows; cmdRun takes over the same top and height.
    Command2.Move(Text3.Left() + Text3.Width() + g, L1.Top(), 0.2f * fw, Text1.Top() + Text1.Height() - L1.Top());
    Command2.setBackColor(Frame1.BackColor());
    Command2.setCaption(txt(Tbl::gTxtZZ1Cap, 10));
  });
  SkipOnError([&] {
    cmdRun.Move(Command2.Left() + Command2.Width() + 0.0044f * w, Command2.Top(), 0.1f * fw, Command2.Height());
    cmdRun.setBackColor(BackColor());
  });
  SkipOnError([&] { cbo4.Move(L1.Left(), 0.7f * fh, cmdRun.Left() + cmdRun.Width(), cbo4.Height()); });
  SkipOnError([&] { Command3.Move(cmdRun.Left(), 0.7f * fh, cmdRun.Width(), cbo4.Height()); });
}

// ---- mouse ----

void Form2::Form_MouseDown(Integer button, Integer shift, Single x, Single y) {
  (void)shift, (void)x, (void)y;
  if (button == vbRightButton) PopupMenu(mnuTovik);
}
void Form2::Frame1_MouseDown(Integer button) {
  if (button == vbRightButton) PopupMenu(mnuTovik);
}
void Form2::Frame3_MouseDown(Integer button) {
  if (button == vbRightButton) PopupMenu(mnuTovik);
}
// Closing the frame this way keeps the extra rates in their fields, and the next run still uses
// them.
void Form2::Frame2_DblClick() { Frame2.setVisible(false); }

// ---- frequency ----

void Form2::ChooseFrequency(Integer perYear, int captionElement, Color colour) {
  // Results of the old frequency must not stand under the new caption, so the grid and the summary
  // box are emptied. Clearing takes the grid headings too; they return with the next run.
  pVerzinsung = perYear;
  Label1.setCaption(txt(Tbl::gTxtZZ1Cap, captionElement));
  Label1.setForeColor(colour);
  L3.setCaption(txt(Tbl::gTxtFin, 12));
  Grid1.Clear();
  Command3_Click();
}

// The first argument has to be one of the cases in cmdRun_Click, since a run does nothing for
// other values. The caption element has to agree with the one in the Family of that frequency, or
// the label would change when the run starts.
void Form2::mnujährlich_Click() { ChooseFrequency(1, 4, kBlack); }
void Form2::mnuhalbjährlich_Click() { ChooseFrequency(2, 2, kRed); }
void Form2::mnuvierteljährlich_Click() { ChooseFrequency(4, 8, kRed); }
void Form2::mnumonatlich_Click() { ChooseFrequency(12, 6, kRed); }

// ---- input fields ----

// A number beyond the Double range keeps the value before it; the run button
// refuses the text.
void Form2::Text1_Change() {
  // RunRates calculates with pK and not with the text, so this handler is what keeps a run in step
  // with the field.
  SkipOnError([&] { pK = FieldValue(Text1.Text()); });
}

void Form2::Text2_Change() {
  // A duration beyond the 16-bit range keeps the last whole number of years;
  // the runs read the field itself.
  SkipOnError([&] { pJahr = CInt(FieldValue(Text2.Text())); });
}

void Form2::Text3_Change() {
  SkipOnError([&] { pZins = FieldValue(Text3.Text()); });
}

void Form2::Text1_KeyPress(Integer& keyAscii) { FieldReturn(1, keyAscii); }
void Form2::Text2_KeyPress(Integer& keyAscii) { FieldReturn(2, keyAscii); }
void Form2::Text3_KeyPress(Integer& keyAscii) { FieldReturn(3, keyAscii); }

// Handles Return in a main field: tidies the text, tests it and moves the focus on. The index has
// to be 1 to 3, as it also selects the error tag. A refused text stays in the field with the focus
// unmoved, so the user can correct it.
void Form2::FieldReturn(int index, Integer& keyAscii) {
  if (keyAscii != vbKeyReturn) return;
  static constexpr const char* kTags[] = {"     ***errfrm2", "     ***errfrm2xx", "     ***errfrm2x2"};
  TextBox& field = index == 1 ? Text1 : index == 2 ? Text2 : Text3;
  Program& p = program();
  try {
    // The result is written back before the tests, so they judge the text the run will read later.
    field.setText(CheckInputLine(p, field.Text(), 0));
    // CheckPlusNumber takes its text by reference, so it gets a copy and the field stays as it is.
    std::string tested = field.Text();
    Integer refused = 0;
    CheckPlusNumber(tested, refused);
    if (refused || !ReadsWholeAsNumber(field.Text())) {
      p.MsgBox(txt(Tbl::gTxtMsg, 2) + " *** (" + field.Text() + ") ***");
      return;
    }
    if (index == 1) {
      pK = FieldValue(Text1.Text());
      Text2.SetFocus();
    } else if (index == 2) {
      // No value is stored for the duration here, because RunRates splits the text of Text2
      // itself.
      Text3.SetFocus();
    } else {
      pZins = FieldValue(Text3.Text());
      cmdRun.SetFocus();
    }
  } catch (const std::exception&) {
    p.MsgBox(txt(Tbl::gTxtMsg, 1) + kTags[index - 1]);
  }
}

// Return moves through the five extra-rate fields and from the fifth on to Command1. The index
// counts from 1, so extraFields_[index] is already the next field. Whether the text is a number is
// not tested here but in cmdRun_Click.
void Form2::TextZ_KeyPress(int index, Integer& keyAscii) {
  if (keyAscii != vbKeyReturn) return;
  TextBox& field = *extraFields_[index - 1];
  Control& next = index < 5 ? static_cast<Control&>(*extraFields_[index]) : static_cast<Control&>(Command1);
  const auto step = [&](auto&& f) {
    // Message elements 8 to 12 belong to fields 1 to 5. The two steps are guarded separately, so
    // the focus still moves on when the text check fails.
    if (!SkipOnError(f)) program().MsgBox(txt(Tbl::gTxtZZ1Msg, 7 + index));
  };
  step([&] { field.setText(CheckInputLine(program(), field.Text(), 0)); });
  step([&] { next.SetFocus(); });
}

// ---- extra-rate frame and summary box ----

void Form2::Command2_Click() {
  // This order has to match extraFields_, because the loop places label i beside field i.
  const std::array<Label*, 5> labels{&LabelZ1, &LabelZ2, &LabelZ3, &LabelZ4, &Labelz5};
  SkipOnError([&] {
    for (int i = 0; i < 5; ++i) {
      // The rows are 500 apart, with tops from 500 to 2500. The fields start at 200 + 1400 + 300 =
      // 1900 and sit 50 higher than their labels.
      labels[i]->Move(200, 500 + 500 * i, 1400, labels[i]->Height());
      extraFields_[i]->Move(LabelZ1.Left() + LabelZ1.Width() + 300, labels[i]->Top() - 50, 1200, 300);
    }
  });
  Frame2.setVisible(true);
  // The frame has to be visible first, since a control in a hidden frame cannot take the focus.
  SkipOnError([&] { TextZ1.SetFocus(); });
}

// The keys go on in the field the activation focuses, not on Run, which
// Return would start before the user has looked at the fields.
void Form2::Command1_Click() {
  // The extra rates stay in their hidden fields, and a run reads them whether the frame is open or
  // not.
  Cls();
  Frame1.setVisible(true);
  Frame2.setVisible(false);
}

// Empties the summary box. Besides the button, a frequency change and each run call it.
void Form2::Command3_Click() { cbo4.Clear(); }

// ---- run ----

void Form2::cmdRun_Click() {
  // Tests all inputs and starts the run for the chosen frequency. The first refusal shows a
  // message or returns at once, so RunRates is reached only when each text has passed.
  Program& p = program();
  // Lives until the handler returns, so a refused input ends it just as a finished run does.
  const GridRunView view(Grid1);
  // A click that the input checks refuse leaves no earlier result beside
  // the inputs; a run fills both anew.
  Grid1.Clear();
  Command3_Click();
  for (TextBox* field : {&Text1, &Text2, &Text3}) {
    std::string copy = field->Text();
    Integer refused = 0;
    CheckDecimalPoint(p, copy, refused);
    if (refused) return;
  }
  const std::array<std::pair<TextBox*, int>, 3> numbers{{{&Text1, 1}, {&Text2, 2}, {&Text3, 3}}};
  for (const auto& [field, message] : numbers) {
    std::string copy = field->Text();
    Integer refused = 0;
    CheckPlusNumber(copy, refused);
    // The field's own text is tested as well as the copy, because the copy may have been changed
    // by the check before it.
    if (refused || !ReadsWholeAsNumber(field->Text())) {
      p.MsgBox(txt(Tbl::gTxtFin, message));
      return;
    }
  }
  chkKomma comma(p);
  for (TextBox* field : extraFields_) {
    const std::string text = field->Text();
    // An empty extra field means that rate is not wanted and is no error; the three main fields
    // get no such exception.
    if (text.empty()) continue;
    comma.setKommaChkTxT(text);
    if (comma.checkErg() == 1) {
      p.MsgBox(txt(Tbl::gTxtMsg, 5) + " ... (" + text + ")");
      return;
    }
    // A second point ("3.5.1") would otherwise be read as the number before it.
    if (!DecimalPointsAccepted(p, {field})) return;
    std::string cleaned = text;
    Integer refused = 0;
    CheckPlusNumber(cleaned, refused);
    if (refused || !ReadsWholeAsNumber(text)) {
      p.MsgBox(txt(Tbl::gTxtFin, 3) + " *** " + cleaned + " ***");
      return;
    }
  }
  // Caption 0 leaves the label alone, as Form_Load and the menu entry have already set element 4
  // for yearly interest.
  static const Family kYearly{1, 0, "errZZ1-2"};
  static const Family kHalfYearly{2, 2, "errZZ1-5"};
  static const Family kQuarterly{4, 8, "errZZ1-4"};
  static const Family kMonthly{12, 6, "errZZ1-3"};
  switch (pVerzinsung) {
    case 1: Run(kYearly); break;
    case 2: Run(kHalfYearly); break;
    case 4: Run(kQuarterly); break;
    case 12: Run(kMonthly); break;
    default: break;
  }
}

// Wraps RunRates with the decimal places of the run and the error message. The holder is declared
// outside the try block so that the handler can still reach it.
void Form2::Run(const Family& family) {
  Program& p = program();
  std::unique_ptr<RunDecimals> decimals;
  try {
    if (family.caption) Label1.setCaption(txt(Tbl::gTxtZZ1Cap, family.caption));
    decimals = std::make_unique<RunDecimals>(p);
    RunRates(family, decimals->places());
  } catch (const std::exception&) {
    // The places are restored before the message opens, not only when the holder is destroyed
    // after it closes. The pointer is null if the failure came before the holder existed.
    if (decimals) decimals->restore();
    p.MsgBox(txt(Tbl::gTxtMsg, 1) + "\n\r" + family.errorTag);
  }
}

// Fills the grid column by column, one rate at a time, and adds a summary line for each. The
// capital and main rate come from pK and pZins, the duration and the extra rates straight from
// their fields.
void Form2::RunRates(const Family& family, Integer places) {
  Program& p = program();
  const Integer m = family.perYear;
  Command3_Click();

  // The remaining five elements start at zero; index k belongs to grid column k + 1.
  std::array<double, 6> rates{pZins};
  for (int k = 0; k < 5; ++k) rates[k + 1] = FieldValue(extraFields_[k]->Text());

  const std::string duration = Trim(Text2.Text());
  const YearsSplit years = SplitDurationText(duration);
  const double G = years.whole, f = years.fraction;
  gGanzjahr = G;
  gRestJahr = f;

  // The grid needs the heading row, one row per whole year and perhaps one for the broken year. A
  // duration of 3.5 uses rows 0 to 4, and the added 5 leaves some spare.
  const Long rows = CLng(FieldValue(duration) + 5);
  // The grid refuses what no run could fill: the year counter stops every
  // run by year 32767.
  if (rows > kMaxResultGridRows) throw VbError(kErrInvalidPropertyValue);
  Grid1.setRows(rows);
  Grid1.Clear();
  WriteGridHeading(Grid1, 0, 0, txt(Tbl::gTxtZZ1Out, 1));
  for (Long k = 0; k < 6; ++k)
    WriteGridHeading(Grid1, 0, k + 1, txt(Tbl::gTxtZZ1Out, 2) + Trim(Str(rates[k])));

  const double K0 = pK;
  // These refusals come after the headings are written, so the grid then shows headings over empty
  // rows.
  if (K0 <= 0) return void(p.MsgBox(txt(Tbl::gTxtFin, 18)));
  if (G <= 0 && f == 0) return void(p.MsgBox(txt(Tbl::gTxtFin, 17)));
  // From here on the main rate is above zero, so the pass for i == 0 takes place. The year column
  // and the stored last result depend on that pass.
  if (rates[0] <= 0) return void(p.MsgBox(txt(Tbl::gTxtFin, 15)));

  bool brokenYearLabelled = false;
  for (Long i = 0; i < 6; ++i) {
    const double rate = rates[i];
    // The column of an unused rate stays empty under its heading, and the rate gets no summary
    // line.
    if (rate == 0) continue;
    int counter = 0;
    double K2 = 0, Kd = 0, Z = 0;
    // The counter is a double but takes exact whole steps, so it converts to the row number
    // without loss. With a duration below one year the loop is skipped and only the broken year is
    // calculated.
    for (double b = 1; b <= G; ++b) {
      ++counter;
      const double K = CapitalAfterYears(K0, rate, m, b);
      // Written as a negated comparison so that a result that is not a number is caught too. The
      // return ends the whole run: later rates are not calculated, while rows already written
      // remain.
      if (!(K <= kCapitalLimit)) return ShowSummaryOverflow(p, cbo4, kBlue);
      // K2 keeps two decimals for the stored result, whatever number of places the grid shows.
      // After the loop K2, Kd and Z hold the last year's values, which the summary uses.
      K2 = RoundDecimals(double(K), 2);
      Kd = RoundDecimals(double(K), places);
      Z = RoundDecimals(K - K0, places);
      const Long row = static_cast<Long>(b);
      // Years 5, 10, 15 and so on are coloured; the count starts again for each rate, so the bands
      // line up across the columns.
      const bool fifth = counter == 5;
      if (i == 0) WriteGridCell(Grid1, row, 0, Str(b), fifth ? kFifthYearColor : kWhite, kBlack);
      WriteGridCell(Grid1, row, i + 1, Str(Kd), fifth ? kFifthYearColor : kWhite, fifth ? kBlue : kBlack);
      if (fifth) counter = 0;
      // Year 32767 is still written before the error is raised. A duration of exactly 32767 fails
      // as well, because the counter would have to step once more to leave the loop.
      if (b >= kLastCountableYear) throw VbError(kErrOverflow);
    }
    if (f > 0) {
      // The broken year goes below the last whole year: with G = 3 it is row 4.
      const Long row = static_cast<Long>(G) + 1;
      if (!brokenYearLabelled) {
        // The label is the duration as typed, not a year number, and is written once because the
        // rates share the row.
        Grid1.setTextMatrix(row, 0, duration);
        brokenYearLabelled = true;
      }
      const double K = Checked(CapitalWithBrokenYear(K0, rate, m, G, f));
      // These values replace those of the last whole year, so the summary describes the full
      // duration.
      K2 = RoundDecimals(double(K), 2);
      Kd = RoundDecimals(double(K), places);
      Z = RoundDecimals(K - K0, places);
      WriteGridCell(Grid1, row, i + 1, Str(Kd));
    }
    cbo4.setFontBold(true);
    cbo4.setFontSize(8);
    cbo4.setForeColor(kBlack);
    cbo4.setBackColor(kWhite);
    const std::string line = Space(5) + txt(Tbl::gTxtZZ1Out, 5) + duration + txt(Tbl::gTxtZZ1Out, 6) +
                             Str(Kd) + Space(5) + txt(Tbl::gTxtFin, 49) + Str(Z) + Space(5) +
                             txt(Tbl::gTxtZZ1Out, 7) + Str(rate);
    cbo4.AddItem(line);
    // The box shows the line added last, while its list keeps the earlier ones. With a main rate
    // of 5 and one extra rate of 6 it holds two lines and shows the one for 6.
    cbo4.setText(line);
    // Only the main rate sets the result shared with the rest of the program; the extra rates
    // leave it alone.
    if (i == 0) p.navigation().gLastResult = K2;
  }
}

}  // namespace kv
