/*
 * Runs a window that answers six annuity questions, each in a frame with three input fields, a
 * result box and a button. Tables tie each question to its quantities and texts, the constructor
 * ties it to its controls, and one routine checks, computes and shows all six from these records.
 * Form_Load must record the window size before the layout can work, as the frame sizes are
 * fractions of it. A run passes the fields in their order to AnnuityResult and leaves the
 * unrounded result in the shared navigation state.
 */
#include "finance/annuity_window.h"

#include <exception>
#include <initializer_list>

#include "common/help_pages.h"
#include "common/layout_state.h"
#include "common/line_checks.h"
#include "common/navigation_state.h"
#include "common/number_field_checks.h"
#include "common/program.h"
#include "common/rounding.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"

namespace kv {

namespace {

// The settings handed to the base class. TextD1 is the first field of the topmost frame, as Frame4
// holds application A; TextA1 belongs to application C further down.
FinanceFrameDesign AnnuityFrame() {
  FinanceFrameDesign s;
  s.windowNumber = 18;
  s.smartHostKey = "Smart2D";
  s.helpPage = &ShowInfoPage2D;
  s.decimalMenu = "mnuKommastelle";
  s.endMenu = "cmdEND2";
  s.firstField = "";  // activation only restores the place
  s.clickField = "TextA1";
  s.homeField = "TextD1";  // where the interest menu puts the keys
  s.smartSavesPosition = false;
  return s;
}

// The quantities an input field or result stands for, with their texts.
enum Quantity : int { kPresent, kFinal, kPayment, kDuration, kRate };

struct QuantityTexts {
  Tbl captionTable;
  int caption;      // label caption
  Tbl errorTable;
  int error;        // refused by the number check
  int missing;      // gTxt2DMsg: not greater than 0
};

// Indexed by the value of Quantity, so the rows must keep the order of that enum: kPayment is 2
// and finds the third row, with caption 3, check message 7 and missing message 2.
constexpr QuantityTexts kQuantity[] = {
    {Tbl::gTxt2DCap, 1, Tbl::gTxt2DMsg, 9, 4},   // P
    {Tbl::gTxt2DCap, 2, Tbl::gTxt2DMsg, 10, 5},  // F
    {Tbl::gTxt2DCap, 3, Tbl::gTxt2DMsg, 7, 2},   // R
    {Tbl::gTxtFin, 13, Tbl::gTxtFin, 2, 1},      // n
    {Tbl::gTxtFin, 12, Tbl::gTxtFin, 3, 3},      // p
};

// What the letters differ in besides their controls, A to F.
struct LetterData {
  int fields[3];
  int result;
  int title, helpRef;  // gTxt2DCap entries of the frame caption
  int tip;             // gTxt2DTip entry of the run button
};

// Indexed by AnnuityApp, so the rows stay in letter order, and the fields stand in the order
// AnnuityResult expects. For C they are P, R and p, and the result is n.
constexpr LetterData kLetters[] = {
    {{kPayment, kDuration, kRate}, kPresent, 13, 4, 4},  // A
    {{kPayment, kDuration, kRate}, kFinal, 12, 5, 3},    // B
    {{kPresent, kPayment, kRate}, kDuration, 10, 6, 1},  // C
    {{kFinal, kPayment, kRate}, kDuration, 11, 7, 2},    // D
    {{kPresent, kDuration, kRate}, kPayment, 14, 8, 5},  // E
    {{kFinal, kDuration, kRate}, kPayment, 15, 9, 6},    // F
};

// The Return key of each input field: where the focus goes and the tag of
// the message when that fails.
struct FieldReturn {
  const char* field;
  const char* next;
  const char* tag;
  bool endsOnFailure;  // ends at the first failure, whichever step failed
};

// Each frame forms a chain of three fields that ends at its run button. Only TextA3 stops after a
// failed check; from the other fields the focus still moves on. An empty tag leaves the plain
// message.
constexpr FieldReturn kFieldReturns[] = {
    {"TextA1", "TextA2", "     ***err2D1252", false}, {"TextA2", "TextA3", "", false},
    {"TextA3", "cmdRun", "", true},                    {"TextB1", "TextB2", "     ***err2D2252", false},
    {"TextB2", "TextB3", "", false},                   {"TextB3", "cmdRun2", "     ***err2D5252", false},
    {"TextC1", "TextC2", "     ***err2D52", false},   {"TextC2", "TextC3", "", false},
    {"TextC3", "cmdRun3", "     ***err2D62", false},  {"TextD1", "TextD2", "", false},
    {"TextD2", "TextD3", "     ***err2D9252", false}, {"TextD3", "cmdRun4", "", false},
    {"TextE1", "TextE2", "     ***err2D2", false},    {"TextE2", "TextE3", "", false},
    {"TextE3", "cmdRun5", "     ***err2Dx2", false},  {"TextF1", "TextF2", "", false},
    {"TextF2", "TextF3", "     ***err2Dd52", false},  {"TextF3", "cmdRun6", "", false},
};

constexpr Color kWindowBack = RGB(190, 170, 170);
constexpr Color kResultBack = RGB(180, 233, 0);
constexpr Color kBlue = RGB(0, 0, 255);


}  // namespace

// Each control is created under a name that kFieldReturns and the frame design also use as text,
// so a renamed control has to be renamed there too.
Form2D::Form2D(Program& program, WindowSystem& windows)
    : FinanceResultWindow(program, windows, kWindow.name, AnnuityFrame(), "Fenster&Drucken", false),
      Frame1(add<Frame>("Frame1")),
      Frame2(add<Frame>("Frame2")),
      Frame3(add<Frame>("Frame3")),
      Frame4(add<Frame>("Frame4")),
      Frame5(add<Frame>("Frame5")),
      Frame6(add<Frame>("Frame6")),
      L1(add<Label>("L1")), L2(add<Label>("L2")), L3(add<Label>("L3")), L4(add<Label>("L4")),
      L21(add<Label>("L21")), L22(add<Label>("L22")), L23(add<Label>("L23")), L24(add<Label>("L24")),
      L31(add<Label>("L31")), L32(add<Label>("L32")), L33(add<Label>("L33")), L34(add<Label>("L34")),
      L41(add<Label>("L41")), L42(add<Label>("L42")), L43(add<Label>("L43")), L44(add<Label>("L44")),
      L51(add<Label>("L51")), L52(add<Label>("L52")), L53(add<Label>("L53")), L54(add<Label>("L54")),
      L61(add<Label>("L61")), L62(add<Label>("L62")), L63(add<Label>("L63")), L64(add<Label>("L64")),
      TextA1(add<TextBox>("TextA1")), TextA2(add<TextBox>("TextA2")), TextA3(add<TextBox>("TextA3")),
      TextB1(add<TextBox>("TextB1")), TextB2(add<TextBox>("TextB2")), TextB3(add<TextBox>("TextB3")),
      TextC1(add<TextBox>("TextC1")), TextC2(add<TextBox>("TextC2")), TextC3(add<TextBox>("TextC3")),
      TextD1(add<TextBox>("TextD1")), TextD2(add<TextBox>("TextD2")), TextD3(add<TextBox>("TextD3")),
      TextE1(add<TextBox>("TextE1")), TextE2(add<TextBox>("TextE2")), TextE3(add<TextBox>("TextE3")),
      TextF1(add<TextBox>("TextF1")), TextF2(add<TextBox>("TextF2")), TextF3(add<TextBox>("TextF3")),
      cbo4(add<ComboBox>("cbo4")),
      cbo42(add<ComboBox>("cbo42")),
      cbo43(add<ComboBox>("cbo43")),
      cbo44(add<ComboBox>("cbo44")),
      cbo45(add<ComboBox>("cbo45")),
      cbo46(add<ComboBox>("cbo46")),
      cmdRun(add<CommandButton>("cmdRun")),
      cmdRun2(add<CommandButton>("cmdRun2")),
      cmdRun3(add<CommandButton>("cmdRun3")),
      cmdRun4(add<CommandButton>("cmdRun4")),
      cmdRun5(add<CommandButton>("cmdRun5")),
      cmdRun6(add<CommandButton>("cmdRun6")) {
  using A = AnnuityApp;
  // The order A to F is required, since application() uses the letter as index. Control names
  // follow the frame numbers instead: A lives in Frame4 with TextD1 to TextD3 and cmdRun4. The
  // last entry gets the focus after a result; it is the first field of the next letter, and F has
  // none.
  apps_ = {{
      {A::A, &Frame4, {&L41, &L42, &L43, &L44}, {&TextD1, &TextD2, &TextD3}, &cbo44, &cmdRun4, &TextC1},
      {A::B, &Frame3, {&L31, &L32, &L33, &L34}, {&TextC1, &TextC2, &TextC3}, &cbo43, &cmdRun3, &TextA1},
      {A::C, &Frame1, {&L1, &L2, &L3, &L4}, {&TextA1, &TextA2, &TextA3}, &cbo4, &cmdRun, &TextB1},
      {A::D, &Frame2, {&L21, &L22, &L23, &L24}, {&TextB1, &TextB2, &TextB3}, &cbo42, &cmdRun2, &TextE1},
      {A::E, &Frame5, {&L51, &L52, &L53, &L54}, {&TextE1, &TextE2, &TextE3}, &cbo45, &cmdRun5, &TextF1},
      {A::F, &Frame6, {&L61, &L62, &L63, &L64}, {&TextF1, &TextF2, &TextF3}, &cbo46, &cmdRun6, nullptr},
  }};

  // The window design.
  int tab = 0;
  // The tab order follows the letters: TextD1 to TextD3 get 0 to 2, cbo44 gets 3, cmdRun4 gets 4,
  // and TextC1 continues with 5.
  for (const Application& a : apps_) {
    for (Label* l : a.labels) l->setContainer(a.frame);
    for (TextBox* f : a.fields) {
      f->setContainer(a.frame);
      f->setHeight(288);
      f->setTabIndex(tab++);
    }
    a.box->setContainer(a.frame);
    a.box->setTabIndex(tab++);
    a.run->setContainer(a.frame);
    a.run->setTabIndex(tab++);
    a.run->setCaption("Rechnen!");
    a.run->setToolTipText("Start");
    FontStyle buttonFont;
    buttonFont.size = 9.75f;
    buttonFont.bold = true;
    a.run->setFont(buttonFont);
    a.run->setWidth(1215);
    a.run->setHeight(495);
  }
  // These heights replace the 288 set in the loop above, so they have to come after it.
  for (TextBox* f : {&TextA1, &TextA2, &TextA3, &TextC1, &TextC2, &TextC3, &TextD2}) f->setHeight(372);
  L24.setWidth(1452);
  L34.setWidth(1692);

  cmdRun.Click = [this] { cmdRun_Click(); };
  cmdRun2.Click = [this] { cmdRun2_Click(); };
  cmdRun3.Click = [this] { cmdRun3_Click(); };
  cmdRun4.Click = [this] { cmdRun4_Click(); };
  cmdRun5.Click = [this] { cmdRun5_Click(); };
  cmdRun6.Click = [this] { cmdRun6_Click(); };
  for (const Application& a : apps_)
    for (TextBox* f : a.fields) f->KeyPress = [this, f](Integer& k) { FieldKeyPress(*f, k); };
}

const Form2D::Application& Form2D::application(AnnuityApp app) const { return apps_[static_cast<int>(app)]; }

// ---- set-up ----

void Form2D::Form_Load() {
  program().settings().gDecimalPlaces = 2;
  const LayoutState& layout = program().layout();
  TakeMainWindowIcon();
  setScaleMode(vbTwips);
  program().FillTextTables();
  setCaption(txt(Tbl::gTxtFinModuleName, 10));

  // Size and place; narrow screens get a smaller window.
  const bool narrow = services().screen && services().screen->Width() < 12200;
  setHeight(layout.gBaseHeight);
  setWidth(layout.gBaseWidth);
  setTop(50);
  setLeft(50);
  // These sizes override the ones just set: a narrow screen gets 77 % of the base height and 85 %
  // of the base width. Without a screen service the window keeps the full size.
  if (narrow) {
    setHeight(S(layout.gBaseHeight * 0.77));
    setWidth(S(layout.gBaseWidth * 0.85));
  }
  pLoadHeight_ = CInt(Height());
  pLoadWidth_ = CInt(Width());
  // From here on Form_Resize does its work; a call before this point returns at once, because
  // there is no recorded size to compute with.
  layoutBaseTaken_ = true;

  // Colours.
  setBackColor(kWindowBack);
  Frame1.setBackColor(BackColor());
  Frame1.setForeColor(RGB(0, 0, 0));
  for (Frame* f : {&Frame2, &Frame3, &Frame4, &Frame5, &Frame6}) {
    f->setBackColor(Frame1.BackColor());
    f->setForeColor(Frame1.ForeColor());
  }
  cbo4.setBackColor(kResultBack);
  for (ComboBox* c : {&cbo42, &cbo43, &cbo44, &cbo45, &cbo46}) c->setBackColor(cbo4.BackColor());

  // Frame captions: title and the reference to the help page's letter.
  for (const Application& a : apps_) {
    const LetterData& d = kLetters[static_cast<int>(a.app)];
    a.frame->setCaption(txt(Tbl::gTxt2DCap, d.title) + txt(Tbl::gTxt2DCap, d.helpRef));
  }

  // Frame by frame (Frame1 to Frame6): colours and fonts, then the places.
  const Application* byFrame[] = {&application(AnnuityApp::C), &application(AnnuityApp::D),
                                  &application(AnnuityApp::B), &application(AnnuityApp::A),
                                  &application(AnnuityApp::E), &application(AnnuityApp::F)};
  for (const Application* a : byFrame) {
    for (Label* l : a->labels) l->setBackColor(Frame1.BackColor());
    for (TextBox* f : a->fields) {
      f->setBackColor(kFinanceFieldColor);
      f->setForeColor(kBlue);
      f->setFontSize(10);
    }
  }
  for (const Application* a : byFrame) placeInFrame(*a);

  // Only the three input labels of Frame1 to Frame4 are widened, to 1.2 times the usual width, and
  // their left edges stay. This has to follow placeInFrame, which would set the widths back.
  if (narrow) {
    const Single w = S(CInt(0.1769 * pLoadWidth_));
    L1.setWidth(S(1.2 * w));
    L21.setWidth(L1.Width());
    L31.setWidth(L1.Width());
    L41.setWidth(L1.Width());
    for (Label* l : {&L2, &L3, &L22, &L23, &L32, &L33, &L42, &L43}) l->setWidth(L1.Width());
  }

  for (const Application& a : apps_)
    a.run->setToolTipText(txt(Tbl::gTxt2DTip, kLetters[static_cast<int>(a.app)].tip));

  cmdPrint2.setCaption(txt(Tbl::gTxtMenu, 7));
  mnuRechner.setCaption(txt(Tbl::gTxtMenu, 6));
  SetFrameMenuCaptions();

  for (const Application& a : apps_) {
    const LetterData& d = kLetters[static_cast<int>(a.app)];
    a.run->setCaption(txt(Tbl::gTxtCap, 1));
    const QuantityTexts& r = kQuantity[d.result];
    a.labels[3]->setCaption(txt(r.captionTable, r.caption));
    for (int k = 0; k < 3; ++k) {
      const QuantityTexts& q = kQuantity[d.fields[k]];
      a.labels[k]->setCaption(txt(q.captionTable, q.caption));
    }
  }

  for (Frame* f : {&Frame1, &Frame2, &Frame3, &Frame4, &Frame5, &Frame6}) f->setFontBold(true);
  for (const Application& a : apps_)
    for (Label* l : a.labels) l->setFontBold(false);

  Form_Resize();
}

// Places the controls from left to right, each from the edge of the one before, so the statements
// depend on their order. With W 12000 and H 9500, w is 2123 and g is 106: the first label starts
// at 530.4 and the second at 530.4 + 2123 + 106 = 2759.4. The fields start below the labels at 310
// + 344 + 57 = 711.
void Form2D::placeInFrame(const Application& a) {
  const double W = pLoadWidth_, H = pLoadHeight_;
  const Single g = CInt(0.0088 * W);
  const Single w = CInt(0.1769 * W);
  const Single h = CInt(0.0362 * H);
  const Single t = CInt(0.0326 * H);
  const Single v = CInt(0.006 * H);
  Label& La = *a.labels[0];
  Label& Lb = *a.labels[1];
  Label& Lc = *a.labels[2];
  Label& Ld = *a.labels[3];
  TextBox& F1 = *a.fields[0];
  TextBox& F2 = *a.fields[1];
  TextBox& F3 = *a.fields[2];
  ComboBox& R = *a.box;

  // The result labels of D and B keep their design widths.
  const bool keepResultWidth = a.frame == &Frame2 || a.frame == &Frame3;
  for (Label* l : {&La, &Lb, &Lc}) l->setWidth(w);
  if (!keepResultWidth) Ld.setWidth(w);
  La.setTop(t);
  for (Label* l : {&Lb, &Lc, &Ld}) l->setTop(La.Top());
  La.setHeight(h);
  for (Label* l : {&Lb, &Lc, &Ld}) l->setHeight(La.Height());
  La.setLeft(S(0.0442 * W));
  Lb.setLeft(La.Left() + La.Width() + g);
  Lc.setLeft(Lb.Left() + Lb.Width() + g);
  Ld.setLeft(Lc.Left() + Lc.Width() + g);
  F1.setTop(La.Top() + h + v);
  F2.setTop(F1.Top());
  F3.setTop(F1.Top());
  F1.setLeft(La.Left());
  F2.setLeft(Lb.Left());
  F3.setLeft(Lc.Left());
  for (TextBox* f : {&F1, &F2, &F3}) f->setWidth(La.Width());
  R.setLeft(F3.Left() + F3.Width() + 100);
  R.setTop(F3.Top() + F3.Height() - R.Height());
  R.setWidth(S(La.Width() * 1.25));
}

// ---- layout ----

void Form2D::Form_Resize() {
  if (!layoutBaseTaken_) return;
  // The layout works from the size recorded at load, so enlarging the window does not scale the
  // frames; only the centring at the end follows the present width.
  const double H = pLoadHeight_, W = pLoadWidth_;
  Integer a = 0, b = 0;
  // If a conversion fails, the margins keep their 0 and the layout goes on. The settings below are
  // wrapped one by one, so that a property that cannot be set does not stop the others.
  SkipOnError([&] {
    a = CInt(0.006 * H);
    b = CInt(0.0121 * H);
  });

  SkipOnError([&] { Frame4.setTop(S(0.022 * H - 50)); });
  SkipOnError([&] { Frame4.setLeft(S(0.025 * W)); });
  SkipOnError([&] { Frame4.setHeight(S(0.15 * H - a)); });
  SkipOnError([&] { Frame4.setWidth(S(0.95 * W)); });
  Integer FW = 0, FH = 0;
  SkipOnError([&] { FW = CInt(Frame4.Width()); });
  SkipOnError([&] { FH = CInt(Frame4.Height()); });

  // With H 9500, b is 115 and Frame4 reaches from 159 to 1527, so Frame3 starts at 1527 + 343.9 -
  // 230 = 1640.9.
  SkipOnError([&] { Frame3.setTop(S(Frame4.Top() + Frame4.Height() + 0.0362 * H - 2.0 * b)); });
  // Each further frame 50 twips below the one above, with its size.
  Frame* stack[] = {&Frame3, &Frame1, &Frame2, &Frame5, &Frame6};
  // Each frame copies from the one directly above, so the loop must run from top to bottom. Frame3
  // already has its top and skips that step only.
  for (int k = 0; k < 5; ++k) {
    Frame& above = k == 0 ? Frame4 : *stack[k - 1];
    Frame& f = *stack[k];
    if (k > 0) SkipOnError([&] { f.setTop(above.Top() + above.Height() + 50); });
    SkipOnError([&] { f.setLeft(above.Left()); });
    SkipOnError([&] { f.setWidth(above.Width()); });
    SkipOnError([&] { f.setHeight(above.Height()); });
  }

  const Application* byButton[] = {&application(AnnuityApp::C), &application(AnnuityApp::D),
                                   &application(AnnuityApp::B), &application(AnnuityApp::A),
                                   &application(AnnuityApp::E), &application(AnnuityApp::F)};
  for (const Application* app : byButton) {
    CommandButton& btn = *app->run;
    SkipOnError([&] { btn.setLeft(app->frame->Width() - (btn.Width() + 100)); });
    SkipOnError([&] { btn.setHeight(S(0.5 * FH)); });
    SkipOnError([&] { btn.setWidth(S(0.1 * FW)); });
    // Comes after the height, which it reads: the button's lower edge is level with that of the
    // result box.
    SkipOnError([&] { btn.setTop(app->box->Top() + app->box->Height() - btn.Height()); });
  }

  if (WindowState() == vbMinimized) return;
  SkipOnError([&] {
    if (Width() <= 12000) setWidth(12000);
  });
  SkipOnError([&] {
    if (Height() <= 9500) setHeight(9500);
  });
  // Centred only after the width has been raised to its minimum, because ScaleWidth depends on it.
  // The other frames then take over the left edge.
  SkipOnError([&] { Frame4.setLeft((ScaleWidth() - Frame4.Width()) / 2); });
  for (Frame* f : {&Frame3, &Frame1, &Frame2, &Frame5, &Frame6})
    SkipOnError([&] { f->setLeft(Frame4.Left()); });
}

// ---- input fields ----

void Form2D::FieldKeyPress(TextBox& field, Integer& keyAscii) {
  if (keyAscii != vbKeyReturn) return;
  const FieldReturn* entry = nullptr;
  for (const FieldReturn& r : kFieldReturns)
    if (field.Name() == r.field) entry = &r;
  if (!entry) return;
  const auto fail = [&] { program().MsgBox(txt(Tbl::gTxtMsg, 1) + entry->tag); };
  // The checked text replaces the field's text. A failure is reported, but the focus still moves
  // unless the row says otherwise, so one key press can bring up two messages.
  if (!SkipOnError([&] { field.setText(CheckInputLine(program(), field.Text(), 0)); })) {
    fail();
    if (entry->endsOnFailure) return;
  }
  if (!SkipOnError([&] { namedControl(entry->next).SetFocus(); })) fail();
}

// Adds both names of each Return key row to the base class's tables, as these controls are reached
// by text at run time and the compiler cannot check the spelling.
std::vector<Form::NameTable> Form2D::DesignNameTables() const {
  std::vector<NameTable> tables = FinanceResultWindow::DesignNameTables();
  NameTable& returns = tables.emplace_back(NameTable{"Return key steps", {}});
  for (const FieldReturn& r : kFieldReturns) {
    returns.names.emplace_back(r.field);
    returns.names.emplace_back(r.next);
  }
  return tables;
}

// ---- the six applications ----

void Form2D::cmdRun_Click() { runApplication(application(AnnuityApp::C)); }
void Form2D::cmdRun2_Click() { runApplication(application(AnnuityApp::D)); }
void Form2D::cmdRun3_Click() { runApplication(application(AnnuityApp::B)); }
void Form2D::cmdRun4_Click() { runApplication(application(AnnuityApp::A)); }
void Form2D::cmdRun5_Click() { runApplication(application(AnnuityApp::E)); }
void Form2D::cmdRun6_Click() { runApplication(application(AnnuityApp::F)); }

void Form2D::paintBoxBlue(ComboBox& box) {
  box.setFontSize(10);
  box.setForeColor(kBlue);
}

void Form2D::runApplication(const Application& a) {
  RunDecimals decimals(program());
  const Integer d = decimals.places();
  const LetterData& letter = kLetters[static_cast<int>(a.app)];
  // C, E and F colour the box before the test for values above 0, so a refusal there leaves it
  // blue; A, B and D colour it only afterwards.
  const bool earlyColour = a.app == AnnuityApp::C || a.app == AnnuityApp::E || a.app == AnnuityApp::F;

  // A click that ends with a message leaves no result of earlier inputs
  // shown; the box's list keeps the earlier results.
  a.box->setText("");
  // Decimal points first; the check shows its own message.
  for (TextBox* f : a.fields) {
    std::string text = f->Text();
    Integer flag = 0;
    CheckDecimalPoint(program(), text, flag);
    if (flag != 0) return;
  }

  try {
    const auto refuse = [&](const std::string& message) {
      decimals.restore();
      program().MsgBox(message);
    };
    // A number the program cannot hold is refused below with its field's message.
    if (a.app == AnnuityApp::C && ReadsWholeAsNumber(a.fields[0]->Text()) && ReadsWholeAsNumber(a.fields[1]->Text()) &&
        Val(a.fields[0]->Text()) < Val(a.fields[1]->Text()))
      return refuse(txt(Tbl::gTxt2DMsg, 11));
    for (int k = 0; k < 3; ++k) {
      std::string text = a.fields[k]->Text();
      Integer flag = 0;
      CheckPlusNumber(text, flag);
      if (flag != 0 || !ReadsWholeAsNumber(text)) {
        const QuantityTexts& q = kQuantity[letter.fields[k]];
        return refuse(txt(q.errorTable, q.error) + "   ***   " + text + "   ***");
      }
      // Compared once both amounts have passed the number check and before the rate is looked at:
      // F 500 with R 600 is refused even if p is unreadable. Equal amounts go on.
      if (a.app == AnnuityApp::D && k == 1 && Val(a.fields[0]->Text()) < Val(a.fields[1]->Text()))
        return refuse(txt(Tbl::gTxt2DMsg, 12));
    }

    double v[3];
    for (int k = 0; k < 3; ++k) v[k] = Val(a.fields[k]->Text());
    if (earlyColour) paintBoxBlue(*a.box);
    // Zero ends here with the text for the first field concerned. For E and F a duration of 0
    // would make q^n - 1 zero and end in a division by zero.
    for (int k = 0; k < 3; ++k)
      if (!(v[k] > 0)) return refuse(txt(Tbl::gTxt2DMsg, kQuantity[letter.fields[k]].missing));
    if (!earlyColour) paintBoxBlue(*a.box);
    // w is computed by the same steps as in AnnuityResult, which would throw for 0 or less and so
    // bring up only the general message. With P 1000 and p 5 the interest is 50: R 50 gives w 0
    // and message 13, R 40 gives -10 and message 14.
    if (a.app == AnnuityApp::C) {
      const double w = CheckedSub(v[1], CheckedMul(CheckedDiv(v[2], 100), v[0]));
      if (w == 0) return refuse(txt(Tbl::gTxt2DMsg, 13));
      if (w < 0) return refuse(txt(Tbl::gTxt2DMsg, 14));
    }

    const double x = AnnuityResult(a.app, v[0], v[1], v[2]);

    ComboBox& box = *a.box;
    // The list keeps the unrounded value, newest first, while the box text shows it rounded to d
    // places: with d 2, 14.2067 becomes 14.21.
    box.AddItem(Str(x), 0);
    box.setText(Str(RoundDecimals(double(x), d)));
    box.setForeColor(RGB(0, 0, 0));
    box.setBackColor(RGB(255, 255, 255));
    TextBox& first = *a.fields[0];
    // The font size set above may have changed the height of the box, so its lower edge is lined
    // up with the first field again.
    box.setTop(first.Top() + first.Height() - box.Height());
    program().navigation().gLastResult = x;
  } catch (const std::exception&) {
    // Reached, for example, with a rate so small that q comes out as exactly 1: it passes the test
    // for values above 0, but AnnuityResult throws.
    decimals.restore();
    program().MsgBox(txt(Tbl::gTxtMsg, 2));
    return;
  }
  decimals.restore();
  // The box may have moved, and Form_Resize aligns the button with its lower edge.
  Form_Resize();
  // The result stands; a focus that cannot move is no reason to report a fault.
  if (a.focusAfter) SkipOnError([&] { a.focusAfter->SetFocus(); });
}

}  // namespace kv
