#include "matrix/lgs_window.h"

#include <algorithm>

#include "calc/smart/smallfrm4.h"
#include "calc/smart/smart_service_bracket_factorials.h"
#include "calc/smart/smart_service_relays.h"
#include "common/heading_lines.h"
#include "common/help_pages.h"
#include "common/line_checks.h"
#include "common/number_field_checks.h"
#include "common/program.h"
#include "common/program_end.h"
#include "common/rounding.h"
#include "common/skip_on_error.h"
#include "common/window_positions.h"
#include "engine/preparation/line_splitter.h"
#include "matrix/lgs_result_window.h"
#include "matrix/matrix_file.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

namespace {

constexpr Color kGrey = RGB(200, 200, 200);
constexpr Color kWhite = RGB(255, 255, 255);
constexpr Color kBlack = RGB(0, 0, 0);
constexpr Color kBlue = RGB(0, 0, 255);
constexpr Color kBandColor = RGB(220, 200, 200);
constexpr Color kRed = RGB(255, 0, 0);
constexpr Integer kReturn = 13;
constexpr Integer kBackspace = 8;
constexpr const char* kLfCr = "\n\r";
constexpr const char* kFactorDefault = "                 1.0 ";

Single S(double v) { return static_cast<Single>(v); }

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The text as checked: "+" in front unless it has "=" or a sign, then
// trimmed and without blanks.
std::string CheckedForm(std::string t) {
  if (!Contains(t, "=") && !(Left(t, 1) == "+" || Left(t, 1) == "-")) t = "+" + t;
  return Replace(Trim(t), " ", "");
}

// The first "!" pair that no operator or ")" follows, looking at positions
// 1 to `last`; "" when every pair is allowed.
std::string RefusedFactorialPair(const std::string& t, long last) {
  static constexpr const char* kAllowed[] = {"!+", "!-", "!/", "!*", "!^", "!\\", "!)"};
  for (long p = 1; p <= last; ++p) {
    if (Mid(t, p, 1) != "!") continue;
    const std::string pair = Mid(t, p, 2);
    if (std::none_of(std::begin(kAllowed), std::end(kAllowed), [&](const char* a) { return pair == a; }))
      return pair;
  }
  return {};
}

}  // namespace

frmLGS::frmLGS(Program& program, WindowSystem& windows)
    : Form(windows, "frmLGS"),
      Frame2(add<Frame>("Frame2")),
      Label1(add<Label>("Label1")),
      Text1(add<TextBox>("Text1")),
      Labelf(add<Label>("Labelf")),
      rTextf(add<RichTextBox>("rTextf")),
      cmdGrad(add<CommandButton>("cmdGrad")),
      cmdRad(add<CommandButton>("cmdRad")),
      cmdRun(add<CommandButton>("cmdRun")),
      Grid1(add<FlexGrid>("Grid1")),
      Text2(add<TextBox>("Text2")),
      LabelTabaufbau(add<Label>("LabelTabaufbau")),
      LabelZustandanzeige2(add<Label>("LabelZustandanzeige2")),
      Label3(add<Label>("Label3")),
      Label4(add<Label>("Label4")),
      List2(add<ListBox>("List2")),
      mnuSpeichen(add<Menu>("mnuSpeichen")),
      mnuKoeffizientenMatrixspeichern(add<Menu>("mnuKoeffizientenMatrixspeichern", -1, &mnuSpeichen)),
      mnuAbsolultgliederspeichern(add<Menu>("mnuAbsolultgliederspeichern", -1, &mnuSpeichen)),
      mnuErgebnisspeichern(add<Menu>("mnuErgebnisspeichern", -1, &mnuSpeichen)),
      mnuLaden(add<Menu>("mnuLaden")),
      mnuKoeffizientenMatrixladen(add<Menu>("mnuKoeffizientenMatrixladen", -1, &mnuLaden)),
      mnuSpaltenvektorladen(add<Menu>("mnuSpaltenvektorladen", -1, &mnuLaden)),
      mnusmartRechner(add<Menu>("mnusmartRechner")),
      mnuKommastelle(add<Menu>("mnuKommastelle")),
      mnuHelp(add<Menu>("mnuHelp")),
      mnuInfo(add<Menu>("mnuInfo", -1, &mnuHelp)),
      mnuAboutKVL(add<Menu>("mnuAboutKVL", -1, &mnuHelp)),
      mnuZurueck(add<Menu>("mnuZurueck")),
      mnuSchliessen(add<Menu>("mnuSchliessen")),
      mnuTovikLGS(add<Menu>("mnuTovikLGS")),
      mnuTovikLeer1(add<Menu>("mnuTovikLeer1", -1, &mnuTovikLGS)),
      mnuTOVIKDezi(add<Menu>("mnuTOVIKDezi", -1, &mnuTovikLGS)),
      mnuTovikLeer2(add<Menu>("mnuTovikLeer2", -1, &mnuTovikLGS)),
      mnuTovikKoeffSpeichern(add<Menu>("mnuTovikKoeffSpeichern", -1, &mnuTovikLGS)),
      mnuTovikAbsGliederSpeichern(add<Menu>("mnuTovikAbsGliederSpeichern", -1, &mnuTovikLGS)),
      mnuTovikErgSpeichern(add<Menu>("mnuTovikErgSpeichern", -1, &mnuTovikLGS)),
      mnuTovikLeer3(add<Menu>("mnuTovikLeer3", -1, &mnuTovikLGS)),
      mnuTovikKoeffLaden(add<Menu>("mnuTovikKoeffLaden", -1, &mnuTovikLGS)),
      mnuTovikSpaltenvektorLaden(add<Menu>("mnuTovikSpaltenvektorLaden", -1, &mnuTovikLGS)),
      mnuTovikLeer4(add<Menu>("mnuTovikLeer4", -1, &mnuTovikLGS)),
      program_(program) {
  setWidth(12165);
  setHeight(7000);
  for (Control* c : std::initializer_list<Control*>{&Label1, &Text1, &Labelf, &rTextf, &cmdGrad, &cmdRad, &cmdRun,
                                                    &Label3, &LabelTabaufbau, &LabelZustandanzeige2})
    c->setContainer(&Frame2);
  mnuTovikLGS.setVisible(false);
  mnuTovikLGS.setCaption("LGS Einstellun  ");
  mnuKoeffizientenMatrixspeichern.setShortcut('K');
  mnuAbsolultgliederspeichern.setShortcut('S');
  mnuErgebnisspeichern.setShortcut('E');
  mnuKoeffizientenMatrixladen.setShortcut('L');
  mnuSpaltenvektorladen.setShortcut('A');

  cmdRun.Click = [this] { cmdRun_Click(); };
  cmdGrad.Click = [this] { cmdGrad_Click(); };
  cmdRad.Click = [this] { cmdRad_Click(); };
  Grid1.Click = [this] { Grid1_Click(); };
  Text1.GotFocus = [this] { Text1_GotFocus(); };
  Text1.Change = [this] { Text1_Change(); };
  Text1.KeyPress = [this](Integer& k) { Text1_KeyPress(k); };
  Text2.Change = [this] { Text2_Change(); };
  Text2.KeyDown = [this](Integer& k, Integer s) { Text2_KeyDown(k, s); };
  Text2.KeyPress = [this](Integer& k) { Text2_KeyPress(k); };
  Text2.LostFocus = [this] { Text2_LostFocus(); };
  rTextf.KeyDown = [this](Integer& k, Integer s) { rTextf_KeyDown(k, s); };
  rTextf.Change = [this] { rTextf_Change(); };
  rTextf.Click = [this] { rTextf_Click(); };
  rTextf.DblClick = [this] { rTextf_DblClick(); };
  rTextf.KeyPress = [this](Integer& k) { rTextf_KeyPress(k); };
  Frame2.MouseDown = [this](Integer b, Integer s, Single x, Single y) { Form_MouseDown(b, s, x, y); };

  mnuKoeffizientenMatrixspeichern.Click = [this] { mnuKoeffizientenMatrixspeichern_Click(); };
  mnuAbsolultgliederspeichern.Click = [this] { mnuAbsolultgliederspeichern_Click(); };
  mnuErgebnisspeichern.Click = [this] { mnuErgebnisspeichern_Click(); };
  mnuKoeffizientenMatrixladen.Click = [this] { mnuKoeffizientenMatrixladen_Click(); };
  mnuSpaltenvektorladen.Click = [this] { mnuSpaltenvektorladen_Click(); };
  mnusmartRechner.Click = [this] { mnusmartRechner_Click(); };
  mnuKommastelle.Click = [this] { mnuKommastelle_Click(); };
  mnuInfo.Click = [this] { mnuInfo_Click(); };
  mnuAboutKVL.Click = [this] { mnuAboutKVL_Click(); };
  mnuZurueck.Click = [this] { mnuZurueck_Click(); };
  mnuSchliessen.Click = [this] { mnuSchliessen_Click(); };
  // The popup's items run their menu-bar twins.
  mnuTOVIKDezi.Click = [this] { mnuKommastelle_Click(); };
  mnuTovikKoeffSpeichern.Click = [this] { mnuKoeffizientenMatrixspeichern_Click(); };
  mnuTovikAbsGliederSpeichern.Click = [this] { mnuAbsolultgliederspeichern_Click(); };
  mnuTovikErgSpeichern.Click = [this] { mnuErgebnisspeichern_Click(); };
  mnuTovikKoeffLaden.Click = [this] { mnuKoeffizientenMatrixladen_Click(); };
  mnuTovikSpaltenvektorLaden.Click = [this] { mnuSpaltenvektorladen_Click(); };
}

frmLGS::~frmLGS() = default;

frmLGSResultMatrix& frmLGS::Result() { return windows().form<frmLGSResultMatrix>("frmLGSResultMatrix"); }

std::string frmLGS::DeckPath() const { return program_.state().gDeckFolder + "\\DeckfrmLGS.BIN"; }

bool frmLGS::CallIn(const std::string& member) {
  if (member == "R_EVinLGS_CallActivate") R_EVinLGS_CallActivate();
  else if (member == "R_EVinfrmLGS_CallDHO") R_EVinfrmLGS_CallDHO();
  else if (member == "R_EVinfrmLGS_CallDOP") R_EVinfrmLGS_CallDOP();
  else if (member == "GradmassClickimLGS") GradmassClickimLGS();
  else if (member == "DeckHoldOnfrmLGS") DeckHoldOnfrmLGS();
  else if (member == "DeckOptionfrmLGS") DeckOptionfrmLGS();
  else return false;
  return true;
}

// ---------------------------------------------------------------- the run

void frmLGS::cmdRun_Click() {
  ProgramState& s = program_.state();
  try {
    const Integer n = gEqCount;
    DeckOptionfrmLGS();
    CallRmatrixDHO();
    Grid1Nullen(n);
    std::string size = Text1.Text();
    CheckDigitsOnly(program_, size);
    if (s.gInputErrflag == 1) {
      s.gInputErrflag = 0;
      program_.MsgBox(program_.txt(Tbl::gTxtMsg, 2) + "<      " + Text1.Text() + "      >" + Space(30) + "GzErr901");
      return;
    }
    Label4.setVisible(false);
    s.gEvalStatus = 0;
    s.gConstErrHost = 0;
    Text2.setVisible(false);
    for (Long i = 1; i <= n; ++i) {
      for (Long j = 1; j <= n + 2; ++j) {
        if (j == n + 1) continue;
        Grid1.setRow(i);
        Grid1.setCol(j);
        Grid1.setCellBackColor(kWhite);
      }
    }
    const std::string c = program_.txt(Tbl::gTxtLGSCap, 5) + Str(n) + program_.txt(Tbl::gTxtLGSCap, 6) + Str(n) +
                          program_.txt(Tbl::gTxtLGSCap, 7);
    Label3.setHeight(TextHeight(c) + S(0.006 * gLayoutH));
    Label3.setWidth(TextWidth(c) + S(0.0735 * gLayoutW));
    Label3.setCaption(Space(3) + c + Space(9));
    s.gEvalErrflag = 0;
    gAgYladen();
    if (s.gEvalErrflag == -1) return;
    if (s.gEvalStatus == -999) {
      s.gEvalStatus = 0;
      return;
    }
    Refresh();
    Frame2.setWidth(S(0.98 * Width()));
    s.gLGSResultRows = n;
    s.gLGSResultCols = 1;
    Result().GridR.Clear();
    CallRTABaufbau();
    SolveLGS(n);
    if (s.gErrShownflag == 1) {
      s.gErrShownflag = 0;
      LabelZustandanzeige2.setVisible(false);
    } else {
      if (s.gEvalStatus == -999) {
        LabelZustandanzeige2.setVisible(false);
        s.gEvalStatus = 0;
      }
      StandardSaveAundB();
    }
  } catch (const std::exception&) {
    LabelZustandanzeige2.setVisible(false);
  }
}

bool frmLGS::PrepareCell(const std::string& t, std::string& toEvaluate) {
  ProgramState& s = program_.state();
  gCellText = CheckedForm(t);
  const std::string pair = RefusedFactorialPair(gCellText, Len(gCellText) - 2);
  if (!pair.empty()) {
    s.gEvalErrflag = -1;
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 2) + " *** " + pair + " *** 3");
    return false;
  }
  if (Contains(gCellText, ")!")) {
    gFactorialHelper->setXString(gCellText);
    toEvaluate = gFactorialHelper->yString();
  } else {
    toEvaluate = t;
  }
  return true;
}

void frmLGS::EvaluateCell(const std::string& t) {
  std::string text = t;
  text = gEvaluator->eliFKandEF(text);
  gEvaluator->settxt1forsmallfrm4(text);
}


// One cell through the evaluator instance; false when the run must stop
// (poleMessage is shown when the evaluator reported a pole).
bool frmLGS::CellValue(const std::string& cell, const std::string& poleMessage, double& value) {
  ProgramState& s = program_.state();
  std::string t;
  if (!PrepareCell(cell, t)) return false;
  EvaluateCell(t);
  if (s.gEvalErrflag == -1) {
    LabelZustandanzeige2.setVisible(false);
    return false;
  }
  value = gEvaluator->Resultfromsmallfrm4();
  if (s.gErrShownflag == 1) {
    LabelZustandanzeige2.setVisible(false);
    program_.MsgBox(poleMessage);
    return false;
  }
  if (s.gEvalStatus == -999) {
    LabelZustandanzeige2.setVisible(false);
    return false;
  }
  return true;
}

void frmLGS::gAgYladen() {
  ProgramState& s = program_.state();
  const Integer n = gEqCount;
  try {
    if (n < 0) throw VbError(kErrSubscript);
    gCoefText.assign(n + 1, std::vector<std::string>(n + 1));
    gRhsText.assign(n + 1, std::string());
    gEvaluator = std::make_unique<smallfrm4>(program_, windows());
    gFactorialHelper = std::make_unique<clssmfrm4Faku>(program_);
    s.gSmartServiceflag = -1;
    s.gSmartCellflag = -1;
    s.gSmartNoStoreflag = -1;
    for (Integer i = 1; i <= n; ++i) {
      for (Integer j = 1; j <= n; ++j) {
        if (s.gConstErrHost == -999) return;
        double value = 0;
        if (!CellValue(Grid1.TextMatrix(i, j), program_.txt(Tbl::gTxtLGSMsg, 17) + Str(i) + ";" + Str(j) + ")",
                       value))
          return;
        gCoefText[i][j] = Str(value);
      }
    }
    for (Integer i = 1; i <= n; ++i) {
      double value = 0;
      if (!CellValue(Grid1.TextMatrix(i, n + 2), program_.txt(Tbl::gTxtLGSMsg, 18) + Str(i) + ")", value)) return;
      gRhsText[i] = Str(value);
      if (s.gConstErrHost == -999) return;
    }
    StandardSaveA2undB2();
    if (Val(gFactorValue) == 0) gFactorValue = "1";
    if (Val(gFactorValue) != 1) {
      const double f = Val(gFactorValue);
      for (Integer i = 1; i <= n; ++i)
        for (Integer j = 1; j <= n; ++j) gCoefText[i][j] = Str(CheckedDouble(Val(gCoefText[i][j]) * f));
    }
    ShowFactorLabel();
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + kLfCr + "(ErrLGL007)");
  }
}

void frmLGS::ShowFactorLabel() {
  Label4.setVisible(true);
  Label4.setAutoSize(true);
  Label4.setBackColor(gFactorLabelColor);
  Label4.setLeft(Frame2.Left());
  Label4.setTop(Frame2.Top() + Frame2.Height() + 50);
  Label4.setCaption(program_.txt(Tbl::gTxtMatrixMsg, 7) + gFactorValue + Space(3));
}

void frmLGS::Grid1Nullen(Integer n) {
  for (Long i = 1; i <= n; ++i)
    for (Long j = 1; j <= n + 2; ++j)
      if (Contains(Grid1.TextMatrix(i, j), ",")) Grid1.setTextMatrix(i, j, "0");
}

void frmLGS::ChangeIprTextf(const std::string& sIpx) {
  try {
    gEvaluator = std::make_unique<smallfrm4>(program_, windows());
    std::string t = sIpx;
    t = gEvaluator->eliFKandEF(t);
    gEvaluator->settxtfforsmallfrm4(t);
    gFactorText = Str(gEvaluator->Resultfromsmallfrm4());
  } catch (const std::exception&) {
  }
}

void frmLGS::ChangeIpData(const std::string& sIp) {
  ProgramState& s = program_.state();
  try {
    s.gSmartServiceflag = -1;
    s.gSmartCellflag = -1;
    s.gSmartNoStoreflag = -1;
    if (s.gConstErrHost == -999) return;
    gEvaluator = std::make_unique<smallfrm4>(program_, windows());
    gEvaluator->settxt1forsmallfrm4(sIp);
    gFactorText = Str(gEvaluator->Resultfromsmallfrm4());
  } catch (const std::exception&) {
  }
}

void frmLGS::CallRmatrixDHO() {
  SkipOnError([&] {
    auto link = windows().createInstance("frmLGSResultMatrix");
    if (auto* r = dynamic_cast<frmLGSResultMatrix*>(link.get())) r->R_EVin_frmLGSResultMatrix_callDHO();
  });
}

void frmLGS::CallRTABaufbau() {
  try {
    auto link = windows().createInstance("frmLGSResultMatrix");
    if (auto* r = dynamic_cast<frmLGSResultMatrix*>(link.get())) r->LGSEventfXX1();
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + Space(30) + "errN1552009B LGS.", vbOKOnly);
  }
}

void frmLGS::SolveLGS(Integer n) {
  ProgramState& s = program_.state();
  gSolution.assign(4, 0.0);
  DeckOptionfrmLGS();
  const Integer d = s.gDecimalPlaces;
  s.gDecimalPlaces = 22;
  struct Restore {
    ProgramState& s;
    Integer d;
    ~Restore() { s.gDecimalPlaces = d; }
  } restore{s, d};
  if (s.gErrShownflag == 1) { s.gErrShownflag = 0; return; }
  if (s.gEvalStatus == -999) { s.gEvalStatus = 0; return; }
  if (s.gConstErrHost == -999) { s.gConstErrHost = 0; return; }
  if (s.gEvalErrflag == -1) return;
  try {
    gSolutionRaw.assign(n + 1, 0.0);
    frmLGSResultMatrix& result = Result();
    FlexGrid& g = result.GridR;
    g.setRow(0);
    g.setCol(0);
    g.setCellBackColor(kGrey);
    g.setText("");
    g.setCellAlignment(flexAlignCenterCenter);
    for (Long i = 1; i <= n; ++i) {
      g.setTextMatrix(i, 1, "");
      g.setRow(i);
      g.setCol(0);
      g.setCellFontBold(true);
      g.setCellFontSize(8);
      g.setCellAlignment(flexAlignCenterCenter);
      g.setCellBackColor(kWhite);
      g.setText("x" + Str(i));
    }
    LabelZustandanzeige2.setVisible(true);
    result.Hide();
    g.setVisible(false);

    const LgsResult r = SolveEquationSystem(n, gCoefText, gRhsText, d);
    if (r.outcome != LgsOutcome::Solved) {
      LabelZustandanzeige2.setVisible(false);
      program_.MsgBox(LgsOutcomeMessage(program_, r));
      return;
    }
    gSolution = r.solution;
    if (n != 2 && n != 3) gSolutionRaw = r.solutionRaw;
    for (Long i = 1; i <= n; ++i) {
      g.setRow(i);
      g.setCol(1);
      g.setCellFontBold(true);
      g.setCellFontSize(8);
      g.setCellAlignment(flexAlignCenterCenter);
      if (r.whiteCells) g.setCellBackColor(kWhite);
      g.setText(Str(r.shown[i]));
    }
    LabelZustandanzeige2.setVisible(false);
    result.ZOrder(vbSendToBack);
    g.ZOrder(0);
    result.Move(6000, 6000);
    result.Show();
    g.setVisible(true);
  } catch (const std::exception&) {
    gSolution.assign(4, 0.0);
    LabelZustandanzeige2.setVisible(false);
    program_.MsgBox(" errLGS-LGL462009V4");
  }
}

// ------------------------------------------------------- grid and editing

void frmLGS::Grid1Formatieren() {
  try {
    Refresh();
    LabelTabaufbau.setVisible(true);
    Grid1.setLeft(Frame2.Left());
    Grid1.setWidth(Frame2.Width());
    gEqCount = CInt(Val(Text1.Text()));
    const Integer n = gEqCount;
    gGridRows = n + 1;
    gGridCols = n + 4;
    Grid1.setRows(gGridRows);
    Grid1.setCols(gGridCols);
    Single w = S(CLng(Grid1.Width() / static_cast<double>(std::min<Integer>(n, 12) + 2) * 0.99));
    if (w < 1500) w = 1500;
    if (n > 12) Grid1.setHeight(S(0.6 * Height()));
    else Grid1.setHeight(Grid1.RowHeight(0) * static_cast<Single>(n + 2));
    Grid1.setColWidth(0, S(CLng(w / 2.0)));
    for (Long i = 1; i <= n; ++i) {
      for (Long c : {Long{0}, Long{n + 3}}) {
        Grid1.setRow(i);
        Grid1.setCol(c);
        Grid1.setCellForeColor(kBlack);
        Grid1.setCellAlignment(flexAlignCenterCenter);
        Grid1.setText(Str(i));
      }
    }
    for (Long j = 1; j <= n; ++j) {
      Grid1.setColWidth(n + 1, S(CLng(w * 0.01)));
      Grid1.setColWidth(n + 2, w);
      Grid1.setColWidth(j, w);
      Grid1.setRow(0);
      Grid1.setCol(j);
      Grid1.setCellForeColor(kBlack);
      Grid1.setCellAlignment(flexAlignCenterCenter);
      Grid1.setText("x" + Str(j));
      Grid1.setCol(n + 2);
      Grid1.setCellForeColor(kBlack);
      Grid1.setCellAlignment(flexAlignCenterCenter);
      Grid1.setText("bi");
    }
    Grid1.setColWidth(n + 3, S(CLng(w / 2.0)));
    for (Long i = 1; i <= n; ++i) {
      for (Long j = 1; j <= n; ++j) {
        Grid1.setRow(i);
        Grid1.setCol(j);
        Grid1.setCellForeColor(kBlack);
        Grid1.setCellAlignment(flexAlignCenterCenter);
        Grid1.setText("a" + Str(i) + "," + Str(j));
        Grid1.setCol(n + 2);
        Grid1.setCellForeColor(kBlack);
        Grid1.setCellAlignment(flexAlignCenterCenter);
        Grid1.setText("b" + Str(i) + ",0");
        Grid1.setCol(n + 1);
        Grid1.setCellAlignment(flexAlignCenterCenter);
        Grid1.setText(" ");
      }
    }
    Grid1.setBackColor(kWhite);
    auto paint = [&](Long r, Long c, Color colour) {
      Grid1.setRow(r);
      Grid1.setCol(c);
      Grid1.setCellBackColor(colour);
    };
    for (Long i = 0; i <= n; ++i) paint(i, 0, kGrey);
    for (Long i = 0; i <= n; ++i) paint(i, n + 1, kBlack);
    for (Long i = 0; i <= n; ++i) paint(i, n + 3, kGrey);
    for (Long j = 1; j <= n + 3; ++j) paint(0, j, kGrey);
    paint(0, 0, kGrey);
    Grid1.setCellForeColor(kBlack);
    Grid1.setCellAlignment(flexAlignCenterCenter);
    Grid1.setText("");
  } catch (const std::exception&) {
  }
  LabelTabaufbau.setVisible(false);
}

void frmLGS::Grid1_Click() {
  const Long n = gEqCount;
  if (Grid1.Col() == n + 3 || Grid1.Row() == 0) return;
  gEditRow = static_cast<Integer>(Grid1.Row());
  gEditCol = static_cast<Integer>(Grid1.Col());
  SkipOnError([&] {
    Grid1.setCellAlignment(flexAlignCenterCenter);
    Grid1.setCellFontSize(10);
    Grid1.setCellFontBold(true);
    Grid1.setCellForeColor(kBlue);
  });
  SkipOnError([&] {
    // The caret stays where the user typed unless the cell's text replaces the editor's.
    if (Text2.Text() != Grid1.Text()) {
      Text2.setText(Grid1.Text());
      Text2.setSelStart(Len(Text2.Text()));
    }
    Text2.Move(Grid1.Left() + Grid1.CellLeft(), Grid1.Top() + Grid1.CellTop(), Grid1.CellWidth(),
               Grid1.CellHeight());
  });
  SkipOnError([&] {
    Text2.setBackColor(RGB(255, 220, 220));
    Text2.setAlignment(2);
    Text2.setVisible(true);
    Text2.SetFocus();
  });
}

void frmLGS::Text1_GotFocus() { Text1.setText(""); }

void frmLGS::Text1_Change() {
  SkipOnError([&] { Grid1.setText(Text1.Text()); });
}

void frmLGS::Text1_KeyPress(Integer& keyAscii) {
  ProgramState& s = program_.state();
  Grid1.setVisible(true);
  if (keyAscii != kReturn) return;
  try {
    Text1.setText(CheckInputLine(program_, Text1.Text(), 0));
    std::string copy = Text1.Text();
    CheckDigitsOnly(program_, copy);
    if (s.gInputErrflag == 1) {
      s.gInputErrflag = 0;
      program_.MsgBox(program_.txt(Tbl::gTxtMsg, 2) + "<      " + Text1.Text() + "      >" + Space(30) + "GzErr901");
      return;
    }
    std::string t = Text1.Text();
    Integer result = 0;
    CheckUnsignedNumber(t, result);
    if (result == 1) {
      program_.MsgBox(program_.txt(Tbl::gTxtMatrixMsg, 29));
      return;
    }
    t = Trim(t);
    Label3.setCaption(program_.txt(Tbl::gTxtLGSCap, 5) + t + program_.txt(Tbl::gTxtLGSCap, 6) + t +
                      program_.txt(Tbl::gTxtLGSCap, 7) + Space(9));
    Grid1Formatieren();
    Grid1.setRow(1);
    Grid1.setCol(1);
    Grid1.setText("");
    Grid1_Click();
    Label3.setVisible(true);
  } catch (const std::exception&) {
  }
}

void frmLGS::Text2_Change() {
  SkipOnError([&] { Grid1.setText(Text2.Text()); });
}

void frmLGS::Text2_KeyDown(Integer& keyCode, Integer shift) {
  (void)shift;
  if (keyCode == kBackspace && Contains(Text2.Text(), ",")) Text2.setText("");
}

void frmLGS::Text2_LostFocus() { Text2.setVisible(false); }

void frmLGS::Text2_KeyPress(Integer& keyAscii) {
  const Long n = gEqCount;
  const Long row = Grid1.Row(), col = Grid1.Col();
  if (row == 0 || col == 0 || col == n + 1 || col == n + 3) return;
  if (keyAscii != kReturn) {
    Grid1_Click();
    return;
  }
  try {
    Text2.setText(CheckInputLine(program_, Text2.Text(), 0));
    Integer result = 0;
    CheckInputChars(program_, Text2.Text(), result);
    if (result == 1) {
      program_.MsgBox(program_.txt(Tbl::gTxtMsg, 16));
      return;
    }
    if (result == 2) {
      program_.MsgBox(program_.txt(Tbl::gTxtMsg, 13));
      return;
    }
    Text2.setFontBold(true);
    Text2.setFontSize(10);
    Text2.setAlignment(2);
    gCellText = Text2.Text();
    chkKomma komma(program_);
    komma.setKommaChkTxT(gCellText);
    if (komma.checkErg() > 0) {
      program_.MsgBox(program_.txt(Tbl::gTxtMsg, 5) + " ... (" + gCellText + ")");
      return;
    }
    Grid1.setRow(gEditRow);
    Grid1.setCol(gEditCol);
    Grid1.setCellBackColor(kWhite);
    Grid1.setText(Text2.Text());

    const Long m = static_cast<Long>(Val(Text1.Text()));
    const Long r = gEditRow, c = gEditCol;
    Long nextRow = -1, nextCol = -1;
    const char* mark = ",";
    if (m >= r && m > c) {
      nextRow = r;
      nextCol = c + 1;
    } else if (m >= r && m == c) {
      nextRow = r;
      nextCol = c + 2;
      mark = "b";
    } else if (m > r && c == m + 2) {
      nextRow = r + 1;
      nextCol = 1;
    } else if (m == r && c == m + 2) {
      cmdRun.SetFocus();
      Text2.setVisible(false);
      if (Contains(Text2.Text(), ",")) {
        Grid1.setText(Text2.Text());
        Grid1.setVisible(true);
        Text2.setVisible(true);
      }
      return;
    }
    if (nextRow >= 0) {
      if (!Contains(Grid1.TextMatrix(nextRow, nextCol), mark)) {
        Text2.setVisible(false);
        return;
      }
      Grid1.setRow(nextRow);
      Grid1.setCol(nextCol);
      Text2.setText("");
    }
    Grid1_Click();
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + kLfCr + "(ErrLGL008)");
  }
}

void frmLGS::rTextf_KeyDown(Integer& keyCode, Integer shift) {
  (void)shift;
  if (keyCode == kBackspace && Trim(rTextf.Text()) == "1.0") rTextf.setText("");
}

void frmLGS::rTextf_Change() {
  SkipOnError([&] { rTextf.setHeight(Text1.Height()); });
}

void frmLGS::rTextf_Click() { Label3.setVisible(false); }
void frmLGS::rTextf_DblClick() { Label3.setVisible(true); }

void frmLGS::rTextf_KeyPress(Integer& keyAscii) {
  ProgramState& s = program_.state();
  SkipOnError([&] {
    rTextf.setAlignment(2);
    rTextf.setBackColor(Text1.BackColor());
  });
  if (keyAscii != kReturn) return;
  try {
    s.gFactorFieldflag = -1;
    gFactorialHelper = std::make_unique<clssmfrm4Faku>(program_);
    std::string t = rTextf.Text();
    gCellText = t;
    Integer result = 0;
    CheckInputChars(program_, gCellText, result);
    if (result == 1 || result == 2) {
      program_.MsgBox(program_.txt(Tbl::gTxtMsg, result == 1 ? 16 : 13));
      s.gFactorFieldflag = 0;
      return;
    }
    gCellText = CheckedForm(gCellText);
    const std::string pair = RefusedFactorialPair(gCellText, Len(gCellText) - 1);
    if (!pair.empty()) {
      program_.MsgBox(program_.txt(Tbl::gTxtMsg, 2) + " *** " + pair + " ***" + kLfCr + "ErrLGL010");
      s.gFactorFieldflag = 0;
      return;
    }
    if (Contains(gCellText, ")!")) {
      gFactorialHelper->setXString(gCellText);
      t = gFactorialHelper->yString();
      gCellText = t;
    }
    ChangeIprTextf(t);
    gFactorValue = Str(Val(gFactorText));
    if (Val(gFactorValue) == 0) gFactorValue = "1";
    s.gFactorFieldflag = 0;
    ShowFactorLabel();
  } catch (const std::exception&) {
    s.gFactorFieldflag = 0;
  }
}

// ------------------------------------------------------------ matrix files

std::string frmLGS::AutoCopyPath(const std::string& name) const {
  // The folder keeps its letter case; only the file name is upper-cased.
  return program_.state().gDataFolder + "\\" + UCase(name);
}

void frmLGS::WriteMatrixFile(const std::string& path, const std::string& title, long rows, long columns,
                             const std::vector<std::string>& entries) {
  const ProgramState& s = program_.state();
  WriteLines(path, MatrixFileLines(s.gHeadLine1, s.gHeadLine2, title, rows, columns, entries));
}

void frmLGS::StandardSaveAundB() {
  const Integer n = gEqCount;
  try {
    std::vector<std::string> a, b;
    for (Integer i = 1; i <= n; ++i) {
      for (Integer j = 1; j <= n; ++j) a.push_back(Grid1.TextMatrix(i, j));
      b.push_back(Grid1.TextMatrix(i, n + 2));
    }
    WriteMatrixFile(AutoCopyPath("LGSMatrix1.txt"), " Coefficient matrix of the equation system:", n, n, a);
    WriteMatrixFile(AutoCopyPath("LGSVector1.txt"), " Column vector of the equation system:", n, 1, b);
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + kLfCr + "(ErrLGL003)");
  }
}

void frmLGS::StandardSaveA2undB2() {
  const Integer n = gEqCount;
  try {
    std::vector<std::string> a, b;
    for (Integer i = 1; i <= n; ++i) {
      for (Integer j = 1; j <= n; ++j) a.push_back(gCoefText.at(i).at(j));
      b.push_back(gRhsText.at(i));
    }
    WriteMatrixFile(AutoCopyPath("LGSMatrix2.txt"), " Coefficient matrix 2 of the equation system:", n, n, a);
    WriteMatrixFile(AutoCopyPath("LGSVector2.txt"), " Column vector 2 of the equation system:", n, 1, b);
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + kLfCr + "(ErrLGL004)");
  }
}

void frmLGS::Save(Integer what) {
  const Integer n = gEqCount;
  try {
    DialogGLsystem.CancelError = true;
    DialogGLsystem.Flags = cdlOFNOverwritePrompt;
    DialogGLsystem.Filter = program_.txt(Tbl::gTxtDialog, 2);
    DialogGLsystem.FilterIndex = 3;
    if (!services().commonDialog->ShowSave(DialogGLsystem)) return;
    const std::string path = MatrixSaveName(DialogGLsystem.FileName);
    std::vector<std::string> entries;
    std::string title;
    long columns = 1;
    if (what == 1) {
      title = " Coefficient matrix of the equation system:";
      columns = n;
      for (Integer i = 1; i <= n; ++i)
        for (Integer j = 1; j <= n; ++j) entries.push_back(Grid1.TextMatrix(i, j));
    } else if (what == 2) {
      title = " Column vector of the equation system:";
      for (Integer i = 1; i <= n; ++i) entries.push_back(Grid1.TextMatrix(i, n + 2));
    } else {
      title = " Result vector of the equation system:";
      // Elements the last solve did not leave are written as zeros.
      for (Integer i = 1; i <= n; ++i)
        entries.push_back(static_cast<size_t>(i) < gSolution.size() ? Str(gSolution[i]) : std::string());
    }
    WriteMatrixFile(path, title, n, columns, entries);
  } catch (const std::exception&) {
  }
}

bool frmLGS::ChooseAndRead(std::vector<std::string>& lines) {
  DialogGLsystem.CancelError = true;
  DialogGLsystem.Flags = 0;
  DialogGLsystem.Filter = program_.txt(Tbl::gTxtDialog, 2);
  DialogGLsystem.FilterIndex = 3;
  try {
    if (!services().commonDialog->ShowOpen(DialogGLsystem)) return false;
  } catch (const VbError& e) {
    if (e.number() == kErrCancel) return false;
    throw;
  }
  lines = ReadLines(DialogGLsystem.FileName);
  return true;
}

bool frmLGS::HeadingUsable(const MatrixHeading& h, Integer& rows, Integer& columns) {
  if (h.endReached) {
    program_.MsgBox(program_.txt(Tbl::gTxtMatrixMsg, 1));
    return false;
  }
  rows = CInt(h.rows);
  columns = CInt(h.columns);
  if (h.startFound && rows == 0) {
    program_.MsgBox(program_.txt(Tbl::gTxtLGSMsg, 6));
    return false;
  }
  if (h.startFound && columns == 0) {
    program_.MsgBox(program_.txt(Tbl::gTxtLGSMsg, 7));
    return false;
  }
  return true;
}

void frmLGS::MatrixLaden() {
  std::vector<std::string> lines;
  if (!ChooseAndRead(lines)) return;
  try {
    const MatrixHeading h = ReadMatrixHeading(lines);
    Integer rows = 0, columns = 0;
    if (!HeadingUsable(h, rows, columns)) return;
    if (rows != columns) {
      program_.MsgBox(program_.txt(Tbl::gTxtMatrixMsg, 3) + Str(rows) + " : " + program_.txt(Tbl::gTxtMatrixMsg, 4) +
                      Str(columns) + program_.txt(Tbl::gTxtMatrixMsg, 5));
      return;
    }
    Text1.setText(Str(rows));
    gEqCount = rows;
    Grid1Formatieren();
    Grid1.setVisible(true);
    const Integer n = gEqCount;
    for (Integer j = 1; j <= n; ++j) Grid1.setTextMatrix(0, j, Str(j));
    for (Integer i = 1; i <= n; ++i) Grid1.setTextMatrix(i, 0, Str(i));
    const std::vector<std::string> entries = ReadMatrixEntries(lines, h.entriesFrom);
    List2.Clear();
    for (const std::string& e : entries) List2.AddItem(e);
    if (static_cast<long>(rows) * columns != static_cast<long>(entries.size())) {
      program_.MsgBox(program_.txt(Tbl::gTxtLGSMsg, 11));
      return;
    }
    for (size_t k = 0; k < entries.size(); ++k) {
      Grid1.setRow(1 + static_cast<Long>(k) / columns);
      Grid1.setCol(1 + static_cast<Long>(k) % columns);
      Grid1.setText(entries[k]);
      Grid1.setCellBackColor(kWhite);
    }
    Grid1.setRow(1);
    Grid1.setCol(n + 2);
    Grid1_Click();
  } catch (const std::exception&) {
  }
}

void frmLGS::SpaltenLaden() {
  List2.Clear();
  std::vector<std::string> lines;
  if (!ChooseAndRead(lines)) return;
  try {
    const MatrixHeading h = ReadMatrixHeading(lines);
    Integer rows = 0, columns = 0;
    if (!HeadingUsable(h, rows, columns)) return;
    if (columns != 1) {
      program_.MsgBox(program_.txt(Tbl::gTxtLGSMsg, 12));
      return;
    }
    Grid1.setRows(rows + 1);
    const Integer n = gEqCount;
    if (n < 1) {
      program_.MsgBox(program_.txt(Tbl::gTxtLGSMsg, 13));
      return;
    }
    if (n != rows) program_.MsgBox(program_.txt(Tbl::gTxtLGSMsg, 14));
    const std::vector<std::string> entries = ReadMatrixEntries(lines, h.entriesFrom);
    for (const std::string& e : entries) List2.AddItem(e);
    if (rows != static_cast<long>(entries.size())) {
      program_.MsgBox(program_.txt(Tbl::gTxtLGSMsg, 11));
      return;
    }
    for (size_t k = 0; k < entries.size(); ++k) {
      Grid1.setRow(static_cast<Long>(k) + 1);
      Grid1.setCol(n + 2);
      Grid1.setText(entries[k]);
      Grid1.setCellBackColor(kWhite);
    }
    Grid1.setRow(1);
    Grid1.setCol(1);
    SkipOnError([&] { Grid1.SetFocus(); });
  } catch (const std::exception&) {
  }
}

// ------------------------------------------------------------------ window

void frmLGS::Form_Load() {
  ProgramState& s = program_.state();
  program_.FillTextTables();
  auto T = [&](Tbl t, int n) { return program_.txt(t, n); };
  setCaption(T(Tbl::gTxtModuleName, 5));
  s.gMatrixRADflag = 0;
  s.gMatrixDEGflag = -1;
  s.gSmartNoStoreflag = -1;
  Label4.setVisible(false);
  Label4.setBackColor(BackColor());
  setBackColor(RGB(200, 200, 215));
  SkipOnError([&] { setIcon(windows().form("FormH").Icon()); });
  gFactorLabelColor = RGB(220, 230, 100);
  const IScreen& screen = *services().screen;
  const bool narrow = screen.Width() < 12200;
  gLayoutH = narrow ? Integer{7200} : CInt(s.gBaseHeight);
  gLayoutW = narrow ? Integer{10115} : CInt(s.gBaseWidth);
  SetHeadingLines(program_);
  Grid1.setVisible(false);
  SkipOnError([&] { Result().Hide(); });
  Label3.setVisible(false);
  gEqCount = -1;

  Label1.setCaption(T(Tbl::gTxtLGSCap, 11));
  Label1.setForeColor(kBlack);
  Label1.setFontSize(8);
  Label1.setFontBold(false);
  Label1.Move(S(0.0177 * gLayoutW), S(0.0301 * gLayoutH), Label1.Width(), S(0.05 * gLayoutH));
  Label3.Move(Label1.Left(), Label1.Top() + Label1.Height(), Label1.Width(), Label1.Height() * 1.5f);
  Label3.setForeColor(kBlack);
  Label3.setFontSize(8);
  Text1.Move(Label1.Left(), Label1.Top() + Label1.Height() + S(0.006 * gLayoutH), Label1.Width() * 1.1f,
             Text1.Height());
  Labelf.setCaption(T(Tbl::gTxtMatrixMsg, 7));
  Labelf.Move(Label1.Left() + Label1.Width() + S(0.0885 * gLayoutW), Label1.Top(), Labelf.Width(), Text1.Height());
  rTextf.Move(Labelf.Left(), Text1.Top(), S(0.2654 * gLayoutW), Text1.Height());
  rTextf.setText(kFactorDefault);
  for (Label* l : {&LabelTabaufbau, &LabelZustandanzeige2}) {
    l->setBackColor(kWhite);
    l->setForeColor(kRed);
    l->setAutoSize(true);
    l->setLeft(rTextf.Left());
    l->setTop(rTextf.Top() + rTextf.Height() + 350);
    l->setVisible(false);
  }
  LabelTabaufbau.setCaption(T(Tbl::gTxtCap, 37));
  LabelZustandanzeige2.setCaption(T(Tbl::gTxtCap, 38));
  LabelZustandanzeige2.setFontSize(8);
  LabelZustandanzeige2.setFontBold(true);
  cmdRun.setVisible(true);
  cmdRun.setTop(Labelf.Top());
  cmdRun.setLeft(S(0.8 * Frame2.Width() + (narrow ? 0.0265 * gLayoutW : 0.0)));
  cmdRun.setWidth(1500);
  cmdRun.setFontSize(8);
  cmdRun.setFontBold(true);
  cmdGrad.setTop(Labelf.Top());
  cmdGrad.setWidth(cmdRun.Width() * 1.2f);
  cmdGrad.setLeft(cmdRun.Left() - 50 - cmdGrad.Width());
  cmdGrad.setHeight(cmdRun.Height() / 2 - 25);
  cmdRad.Move(cmdGrad.Left(), cmdGrad.Top() + cmdGrad.Height() + 50, cmdGrad.Width(), cmdGrad.Height());
  s.gMatrixDEGflag = -1;
  s.gMatrixRADflag = 0;
  cmdGrad.setCaption(T(Tbl::gTxtCap, 5));
  cmdRad.setCaption(T(Tbl::gTxtCap, 6));
  for (CommandButton* b : {&cmdGrad, &cmdRad}) b->setFontSize(8);
  cmdGrad.setFontBold(true);
  cmdRad.setFontBold(false);
  Grid1.setLeft(100);
  Grid1.setWidth(Frame2.Width());
  Grid1.setTop(Frame2.Top() + Frame2.Height() + 400);
  SkipOnError([&] {
    Grid1.setRow(1);
    Grid1.setCol(1);
    Text2.Move(Grid1.CellLeft(), Grid1.Top() + Grid1.CellTop(), Grid1.CellWidth(), Grid1.CellHeight());
  });
  Text2.setVisible(false);
  Text2.setBackColor(kWhite);
  rTextf.setToolTipText(T(Tbl::gTxtLGSTip, 1));
  Text1.setToolTipText(T(Tbl::gTxtLGSTip, 2));
  cmdGrad.setToolTipText(T(Tbl::gTxtMatrixTip, 11));
  cmdRad.setToolTipText(T(Tbl::gTxtMatrixTip, 12));
  cmdRun.setToolTipText(T(Tbl::gTxtTip, 11));
  cmdRun.setCaption(T(Tbl::gTxtCap, 1));
  mnuSpeichen.setCaption(T(Tbl::gTxtMenu, 11));
  mnuKoeffizientenMatrixspeichern.setCaption(T(Tbl::gTxtLGSMenu, 4));
  mnuAbsolultgliederspeichern.setCaption(T(Tbl::gTxtLGSMenu, 5));
  mnuErgebnisspeichern.setCaption(T(Tbl::gTxtLGSMenu, 6));
  mnuLaden.setCaption(T(Tbl::gTxtMenu, 12));
  mnuKoeffizientenMatrixladen.setCaption(T(Tbl::gTxtLGSMenu, 2));
  mnuSpaltenvektorladen.setCaption(T(Tbl::gTxtLGSMenu, 3));
  mnusmartRechner.setCaption(T(Tbl::gTxtMenu, 5));
  mnuKommastelle.setCaption(T(Tbl::gTxtMenu, 4));
  mnuHelp.setCaption(T(Tbl::gTxtMenu, 58));
  mnuInfo.setCaption(T(Tbl::gTxtMenu, 58));
  mnuAboutKVL.setCaption(T(Tbl::gTxtMenu, 63));
  mnuZurueck.setCaption(T(Tbl::gTxtMenu, 2));
  mnuSchliessen.setCaption(T(Tbl::gTxtMenu, 1));
  mnuTOVIKDezi.setCaption(mnuKommastelle.Caption());
  mnuTovikKoeffSpeichern.setCaption(mnuKoeffizientenMatrixspeichern.Caption());
  mnuTovikAbsGliederSpeichern.setCaption(mnuAbsolultgliederspeichern.Caption());
  mnuTovikErgSpeichern.setCaption(mnuErgebnisspeichern.Caption());
  mnuTovikKoeffLaden.setCaption(mnuKoeffizientenMatrixladen.Caption());
  mnuTovikSpaltenvektorLaden.setCaption(mnuSpaltenvektorladen.Caption());
  SkipOnError([&] {
    if (screen.Height() > Height()) setTop((screen.Height() - Height()) / 4);
    if (screen.Width() > Width()) setLeft((screen.Width() - Width()) / 2);
  });
  Text1.setBackColor(kWhite);
  rTextf.setBackColor(Text1.BackColor());
}

void frmLGS::Form_Resize() {
  if (WindowState() == vbMinimized) return;
  SkipOnError([&] {
    rTextf.setAlignment(2);
    Text1.setVisible(true);
    rTextf.setVisible(true);
  });
  if (Width() <= 10220) SkipOnError([&] { setWidth(10220); });
  SkipOnError([&] {
    Frame2.Move(100, 100, Width() - 300, S(0.25 * gLayoutH));
    Frame2.setBackColor(kBandColor);
    for (Control* c : std::initializer_list<Control*>{&Label1, &Labelf, &Label3, &LabelZustandanzeige2, &cmdRun,
                                                      &cmdGrad, &cmdRad})
      c->setBackColor(kBandColor);
    const Single u = S(CLng(Frame2.Width() / 5.0));
    for (Control* c : std::initializer_list<Control*>{&Text1, &rTextf, &cmdGrad, &cmdRad, &cmdRun}) c->setWidth(u);
    Text1.setLeft(Label1.Left());
    rTextf.setLeft(Text1.Left() + Text1.Width() + u / 4);
    Labelf.setLeft(rTextf.Left());
    cmdGrad.setLeft(rTextf.Left() + rTextf.Width() + u / 5);
    cmdRad.setLeft(cmdGrad.Left());
    cmdRun.setLeft(cmdGrad.Left() + cmdGrad.Width() + u / 5);
    Grid1.setWidth(Frame2.Width());
  });
}

void frmLGS::Form_Activate() {
  ProgramState& s = program_.state();
  s.gLGSFirstStartflag = 0;
  if (s.gFirstStartflag == 0) {
    s.gFirstStartflag = 1;
    s.gDecimalPlaces = 4;
    const IScreen& screen = *services().screen;
    SkipOnError([&] { Move(S(0.1 * screen.Width()), S(0.1 * screen.Height()), 12165, 7000); });
    DeckHoldOnfrmLGS();
    s.gLGSFirstStartflag = 1;
    SkipOnError([&] { RelayDeckOptionfrmLGSResultMatrix(program_); });
  }
  DeckOptionfrmLGS();
}

void frmLGS::DeckHoldOnfrmLGS() {
  const ProgramState& s = program_.state();
  SkipOnError([&] {
    Form& w = isDefaultInstance() ? static_cast<Form&>(*this) : windows().form("frmLGS");
    const DeckRecord r = DeckRecordOf(w);
    WriteDeckValues(DeckPath(), {r.top, r.left, r.height, r.width, s.gDecimalPlaces, s.gDecimalPlacesSmart});
  });
}

void frmLGS::DeckOptionfrmLGS() {
  ProgramState& s = program_.state();
  std::vector<Integer> v(6, 0);
  SkipOnError([&] { v = ReadDeckValues(DeckPath(), 6); });
  SkipOnError([&] { ApplyDeckRecord(*this, DeckRecord{v[0], v[1], v[2], v[3]}); });
  // A file that could not even be created (no settings folder) holds no
  // settings: the decimals stay as they are instead of dropping to 0.
  if (FileExists(DeckPath())) {
    s.gDecimalPlaces = v[4];
    s.gDecimalPlacesSmart = v[5];
  }
  if (v[0] <= 50 || v[1] <= 50) {
    const IScreen& screen = *services().screen;
    SkipOnError([&] { Move(S(0.1 * screen.Width()), S(0.1 * screen.Height()), 12165, 7000); });
  }
}

void frmLGS::cmdGrad_Click() {
  ProgramState& s = program_.state();
  SetGradModeSmart(program_);
  s.gRADflag = 0;
  s.gDEGflag = -1;
  s.gMatrixDEGflag = -1;
  s.gMatrixRADflag = 0;
  cmdGrad.setFontBold(true);
  cmdRad.setFontBold(false);
  cmdGrad.setFontSize(8);
  cmdRad.setFontSize(8);
}

void frmLGS::cmdRad_Click() {
  ProgramState& s = program_.state();
  SetRadModeSmart(program_);
  s.gDEGflag = 0;
  s.gRADflag = -1;
  s.gMatrixDEGflag = 0;
  s.gMatrixRADflag = -1;
  cmdRad.setFontBold(true);
  cmdGrad.setFontBold(false);
  cmdGrad.setFontSize(8);
  cmdRad.setFontSize(8);
}

void frmLGS::Form_Click() { Text2.setVisible(false); }

void frmLGS::Form_MouseDown(Integer button, Integer shift, Single x, Single y) {
  (void)shift, (void)x, (void)y;
  if (button == vbRightButton) PopupMenu(mnuTovikLGS);
}

void frmLGS::Form_DragOver(Control& source, Single x, Single y, Integer state) {
  (void)state;
  source.Move(x, y);
}

void frmLGS::HideSatellitesAndSave() {
  ProgramState& s = program_.state();
  SkipOnError([&] { s.gSmartHostKey = "SmartatLGS"; });
  SkipOnError([&] {
    if (Form* e = windows().loadedForm("frmSmartEdit1"); e && e->Visible()) {
      RelayDeckHoldOnSmartEdit1(program_);
      e->Hide();
    }
  });
  SkipOnError([&] {
    if (Form* e = windows().loadedForm("frmSmartEdit2"); e && e->Visible()) {
      RelayDeckHoldOnSmartEdit2(program_);
      e->Hide();
    }
  });
  SkipOnError([&] {
    if (Form* smart = windows().loadedForm("smallfrm4"); smart && smart->Visible()) {
      RelayDeckHoldOnSmart(program_);
      smart->Hide();
    }
  });
  DeckHoldOnfrmLGS();
  SkipOnError([&] {
    if (Form* r = windows().loadedForm("frmLGSResultMatrix"); r && r->Visible()) {
      RelayDeckHoldOnfrmLGSResultMatrix(program_);
      r->Hide();
    }
  });
}

void frmLGS::Form_QueryUnload(Integer& cancel, Integer unloadMode) {
  (void)cancel, (void)unloadMode;
  HideSatellitesAndSave();
  EndProgram(program_);
}

// ------------------------------------------------------------------- menus

void frmLGS::mnuKoeffizientenMatrixladen_Click() {
  try {
    MatrixLaden();
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtLGSMsg, 30), vbOKOnly);
  }
}

void frmLGS::mnuSpaltenvektorladen_Click() {
  try {
    SpaltenLaden();
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtLGSMsg, 30), vbOKOnly);
  }
}

void frmLGS::mnusmartRechner_Click() {
  SkipOnError([&] { DeckHoldOnfrmLGS(); });
  program_.state().gSmartHostKey = "SmartatLGS";
  SkipOnError([&] { RelayDeckOptionSmart(program_); });
  SkipOnError([&] {
    smallfrm4& smart = windows().form<smallfrm4>("smallfrm4");
    smart.Show();
    smart.smrText1.SetFocus();
  });
}

void frmLGS::mnuKommastelle_Click() {
  InputKommastelle(program_);
  DeckHoldOnfrmLGS();
}

void frmLGS::mnuInfo_Click() {
  SkipOnError([&] {
    if (Form* info = windows().loadedForm("frmInfo")) info->Hide();
  });
  ShowInfoPageLGS(program_);
}

void frmLGS::mnuAboutKVL_Click() {
  Form& about = windows().form("frmAboutKvl");
  about.ZOrder(vbBringToFront);
  ZOrder(vbSendToBack);
  about.Show();
}

void frmLGS::mnuZurueck_Click() {
  HideSatellitesAndSave();
  Hide();
  SkipOnError([&] { windows().form("FormH").Show(); });
}

void frmLGS::mnuSchliessen_Click() { Unload(); }

}  // namespace kv
