// Reading the pairs, the method buttons, Run, the hand-over and the saves.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_set>

#include "common/evaluation_state.h"
#include "common/file_content.h"
#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/heading_lines.h"
#include "common/heading_state.h"
#include "common/line_text.h"
#include "common/number_field_checks.h"
#include "common/program.h"
#include "common/relays.h"
#include "common/skip_on_error.h"
#include "common/store_files.h"
#include "common/store_state.h"
#include "common/text_file_names.h"
#include "common/value_pair_files.h"
#include "interpolation/interpolation_window.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

using namespace interpolation;

namespace {

std::string Break() { return std::string(kLfCrBreak); }

// The part after the last folder separator.
std::size_t FileNameStart(const std::string& path) {
  // Without a separator the name starts at 0. For "C:\a\b.txt" the last one is at 4, so the name
  // starts at 5; a path that ends in a separator gives an empty name.
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? 0 : cut + 1;
}

// "ab c = x+1" gives "ABC", so lines match whatever their case and blanks. A line without "=" has
// no name and gives an empty string.
std::string LineName(const std::string& line) {
  const std::size_t eq = line.find('=');
  if (eq == std::string::npos) return "";
  return UCase(NoBlanks(line.substr(0, eq)));
}

// New lines on top of the store file, older lines of the same names dropped.
// The file's text is built once: a hand-over may hold tens of megabytes.
// A file that is there but cannot be read is not written over; fault says
// why the file was not written.
void PutOnTop(Program& program, const std::string& path, const std::vector<std::string>& lines, StoreFault& fault) {
  std::unordered_set<std::string> names;
  std::string old;
  try {
    old = ReadFileBytes(path, kMaxReadBytes, kMaxReadLines);
  } catch (const VbError& e) {
    // A missing file or folder is no failure at this point: `old` stays empty and the new lines
    // make up the whole text.
    if (e.number() != kErrFileNotFound && e.number() != kErrPathNotFound) {
      fault = ReadFault(e.number());
      throw;
    }
  }
  // The 2 is for the CR and LF after each new line. The dropped lines are still counted, so the
  // reserve is rather too large than too small.
  std::size_t size = old.size();
  for (const std::string& l : lines) size += l.size() + 2;
  std::string bytes;
  bytes.reserve(size);
  std::size_t count = 0;
  for (const std::string& l : lines) {
    // The store must read back: a line no calculator line can hold is not stored.
    if (l.size() > kMaxStoreLineLength) {
      // Throwing here leaves the file as it was, because it is replaced in one step at the end.
      fault = StoreFault::LineTooLongToStore;
      throw VbError(kErrLineTooLong);
    }
    names.insert(LineName(l));
    (bytes += l) += "\r\n";
    ++count;
  }
  if (!old.empty()) {
    for (std::string_view line : SplitLineViews(old)) {
      const std::string n = LineName(std::string(line));
      // The test for an empty name keeps old lines without "=", even when a new line has none
      // either and has put an empty name into the set. New lines that share a name are all kept.
      if (!n.empty() && names.count(n) > 0) continue;
      (bytes += line) += "\r\n";
      ++count;
    }
  }
  // Checked on the final text, so the lines that were dropped do not count against the bounds.
  if (!WithinStoreBounds(count, bytes.size())) {
    fault = StoreFault::Full;
    throw VbError(kErrFileTooLarge);
  }
  try {
    ReplaceFile(program, path, bytes);
  } catch (const VbError& e) {
    fault = WriteFault(path, e.number());
    throw;
  }
}

}  // namespace

// "C:\d\plan" becomes "C:\d\PLAN.TXT" and "a.dat" becomes "A.DAT.TXT"; the folder keeps its
// spelling. The test for a dot is there for names such as "mytxt", which end in TXT without having
// an extension.
std::string SaveNameRule(const std::string& path) {
  const std::size_t at = FileNameStart(path);
  std::string name = UCase(path.substr(at));
  if (name.find('.') == std::string::npos || Right(name, 3) != "TXT") name += ".TXT";
  return path.substr(0, at) + name;
}

// Returns nothing on success, otherwise the store file at which it stopped and the reason. The
// first failure ends the hand-over, so the second store is then not touched, while a first one
// already written stays written.
std::optional<HandOverRefusal> HandToPlotStores(Program& program, const std::string& line,
                                                const std::vector<std::string>& subEquations, bool subEquationsFirst) {
  const StoreInfo* equations = StoreByListNumber(21);
  const StoreInfo* subs = nullptr;
  for (const StoreInfo& s : Stores())
    if (s.fileName == "PlotSubEquations.txt") subs = &s;
  // A loaded plot window or sub-equation window takes the lines into its
  // list and file itself, so that its list does not overwrite them later.
  WindowSystem& ws = program.windows();
  std::string writing;  // the store file being written
  // PutOnTop sets a closer reason for the failures it recognises. A relay that throws sets none,
  // so this value is what the caller gets.
  StoreFault fault = StoreFault::NotWritable;
  try {
    auto putLine = [&] {
      writing = StoreFilePath(program, *equations);
      // The relay is not handed the line. RunPolynomial therefore puts the equation and its
      // sub-equations into the shared store state with HandOver before it calls this function.
      if (ws.loadedForm(callin::fRaiseEfrmPlott.window.name)) RunRelay(program, callin::fRaiseEfrmPlott, false);
      else PutOnTop(program, writing, {line}, fault);
    };
    auto putSubs = [&] {
      // Without sub-equations their store keeps what it holds from earlier hand-overs.
      if (subEquations.empty()) return;
      writing = StoreFilePath(program, *subs);
      if (ws.loadedForm(callin::fRaiseEVsubEqfrmplott.window.name))
        RunRelay(program, callin::fRaiseEVsubEqfrmplott, false);
      else PutOnTop(program, writing, subEquations, fault);
    };
    if (subEquationsFirst) {
      putSubs();
      putLine();
    } else {
      putLine();
      putSubs();
    }
  } catch (const std::exception&) {
    return HandOverRefusal{writing, fault};
  }
  return std::nullopt;
}

// ---------------------------------------------------------------- reading

int frmInterPo::ReadValuePairs() {
  // Gives the number of pairs read, 0 for a file without pairs, and -1 when the user cancels or
  // the file is refused. For 0 and -1 `pairs` still holds the earlier data, so the callers set
  // pNPoint to 0 and nothing runs on it.
  EvaluationState& evaluation = program_.evaluation();
  StoreState& stores = program_.stores();
  // With this set a cancelled dialog may arrive as an error, so both the false result and the
  // VbError below end the reading.
  Dialog1.CancelError = true;
  Dialog1.Filter = program_.txt(Tbl::gTxtDialog, 2);
  Dialog1.FilterIndex = 3;
  Dialog1.Flags = 0;
  try {
    if (!program_.services().commonDialog->ShowOpen(Dialog1)) return -1;
  } catch (const VbError&) {
    return -1;
  }
  const std::string path = Dialog1.FileName;
  evaluation.gFunctionText = path;
  const std::string name = UCase(path.substr(FileNameStart(path)));
  // A name without a dot is let through; one such as "A.CSV" is refused before the file is opened.
  if (name.find('.') != std::string::npos && Right(name, 3) != "TXT") {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 6) + Break() + "(ErrInterpo008)");
    return -1;
  }
  stores.gTabListflag = 0;
  // A file far beyond the pairs a method takes is refused before it is read.
  clsRead2Spalten reader(program_, kMaxPairs);
  reader.setFileInput(path);
  if (reader.errRead() == 1) return -1;
  const Long n = reader.DatLs();
  if (n > kMaxPairs) {
    program_.MsgBox(FileMessage(program_.txt(Tbl::gTxtMsg, 1) + Break() + program_.txt(Tbl::gTxtGuardMsg, 31) +
                                           Str(kMaxPairs) + program_.txt(Tbl::gTxtInterPoMsg, 4),
                                       path, "(ErrInterpo009)"));
    return -1;
  }
  if (n <= 0) return 0;
  pairs = {};
  // The table's pairs start at element 1 and those in `pairs` at 0. The second condition keeps the
  // index inside the table should the reader report more pairs than it holds.
  for (Long i = 1; i <= n && i < static_cast<Long>(stores.gValueTable.size()); ++i) {
    pairs.x.push_back(stores.gValueTable[i].x);
    pairs.y.push_back(stores.gValueTable[i].y);
  }
  // RunSpline names this file when it holds a single pair.
  pDataTitle = path;
  return static_cast<int>(pairs.x.size());
}

// The x values must rise strictly. Equal neighbours are refused too, since interpolation divides
// by differences of x. For x = 1, 3, 3 the loop stops at i = 2 and the message names pair 3,
// counted from 1. A single pair passes.
bool frmInterPo::Check_XDat(Integer n) {
  for (int i = 1; i < n && i < pairs.size(); ++i) {
    if (pairs.x[i - 1] >= pairs.x[i]) {
      program_.MsgBox(program_.txt(Tbl::gTxtInterPoMsg, 1) + Str(i + 1) + ": " + Str(pairs.x[i]) + Space(3) +
                      Str(pairs.y[i]) + "\r" + program_.txt(Tbl::gTxtInterPoMsg, 2) + Break() + "(ErrInterpo016)");
      return false;
    }
  }
  return true;
}

// With offerSecond false, Label2 and Text2 are left as they are. Both callers have hidden them
// before, so they stay out of sight.
void frmInterPo::ShowNameFields(const std::string& funName, const std::string& label2Caption,
                                const std::string& second, bool offerSecond) {
  Frame2.setVisible(true);
  Text1.setText(funName);
  Label1.setCaption(program_.txt(Tbl::gTxtInterPoCap, 13) + funName + ")");
  Label1.setVisible(true);
  Text1.setVisible(true);
  if (offerSecond) {
    Label2.setCaption(label2Caption);
    Text2.setText(second);
    Label2.setVisible(true);
    Text2.setVisible(true);
  }
}

// Hides the name fields and the frame before the file is chosen and shows them again after the
// pairs were accepted. A cancelled dialog or a refused file therefore leaves no fields of the
// previous method on the screen.
void frmInterPo::MethodButton(Integer method) {
  ListIntervallEq.setVisible(false);
  if (method == 4 || method == 41) ListIntervallEq.Clear();
  Frame2.setVisible(false);
  pMethod = method;
  for (Control* c : std::initializer_list<Control*>{&Text1, &Text2, &Label1, &Label2}) c->setVisible(false);
  // Without pairs there is nothing to run: the names and Run stay hidden.
  const int n = ReadValuePairs();
  if (n <= 0) {
    pNPoint = 0;
    return;
  }
  if (!Check_XDat(static_cast<Integer>(n))) return;
  pNPoint = static_cast<Integer>(n);
  struct Defaults { Integer method; const char* fun; const char* stem; };
  // The two splines have no stem because their second field is the step width, preset to 0.01. The
  // other methods offer a stem for sub-equations there, and only when there is more than one pair.
  static constexpr Defaults defaults[] = {{1, "IN", "TN"}, {2, "IL", "TL"}, {3, "ID", "TD"}, {4, "IC", ""}, {41, "IQ", ""}};
  for (const Defaults& d : defaults) {
    if (d.method != method) continue;
    if (method == 4 || method == 41)
      ShowNameFields(d.fun, program_.txt(Tbl::gTxtInterPoCap, 15), "0.01", true);
    else
      ShowNameFields(d.fun, program_.txt(Tbl::gTxtInterPoCap, 14) + d.stem + ")", d.stem, n > 1);
  }
}

void frmInterPo::cmdGrad4_Click() {
  program_.FillTextTables();
  const std::string answer = program_.services().inputBox->InputBox(
      program_.txt(Tbl::gTxtInterPoOut, 4) + program_.txt(Tbl::gTxtInterPoOut, 5));
  // The degree is one number ("2..5" is not 2); a cancelled box gives 0.
  if (!ReadsWholeAsNumber(answer) || !(std::fabs(Val(answer)) <= 32767.0)) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + Break() + "(ErrInterpo017)");
    return;
  }
  // The bound was checked above, so the conversion cannot overflow. It rounds halves to the even
  // number: 2.5 gives degree 2.
  const Integer degree = CInt(Val(answer));
  Approxi_xDegree(degree, 4);
}

// `kind` chooses the preset names and `degree` goes to the fit, so the two need not agree. Kind 2
// gives "Px2" and "Tx2", kind 4 puts the typed degree into the names, and other kinds give "Pxd"
// and "Txd".
void frmInterPo::Approxi_xDegree(Integer degree, Integer kind) {
  pDegree = degree;
  std::string fun, stem;
  switch (kind) {
    case 1: case 2: case 3:
      fun = "Px" + std::to_string(kind);
      stem = "Tx" + std::to_string(kind);
      break;
    case 4:
      // Str gives a blank before the number, so "Px 5" has to lose it to serve as a name.
      fun = NoBlanks("Px" + Str(degree));
      stem = NoBlanks("Tx" + Str(degree));
      break;
    default:
      fun = "Pxd";
      stem = "Txd";
  }
  ListIntervallEq.setVisible(false);
  Frame2.setVisible(false);
  // One method number serves every degree; cmdRun_Click passes pDegree on to the fit.
  pMethod = 5;
  for (Control* c : std::initializer_list<Control*>{&Text1, &Text2, &Label1, &Label2}) c->setVisible(false);
  const int n = ReadValuePairs();
  if (n <= 0) {
    pNPoint = 0;
    return;
  }
  if (!Check_XDat(static_cast<Integer>(n))) return;
  pNPoint = static_cast<Integer>(n);
  ShowNameFields(fun, program_.txt(Tbl::gTxtInterPoCap, 14) + stem + ")", stem, n > 1);
}

// -------------------------------------------------------------------- run

void frmInterPo::FillList(std::vector<std::string> lines) {
  ListIntervallEq.Clear();
  ListIntervallEq.setVisible(true);
  ListIntervallEq.setFontBold(true);
  ListIntervallEq.AddItems(std::move(lines));
}

void frmInterPo::Fail(const std::string& tag) { program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + Break() + tag); }

void frmInterPo::HandOver(const std::string& line, std::vector<std::string> subEquations) {
  StoreState& s = program_.stores();
  s.gInterPoEquation = line;
  s.gInterPoSubEq = std::move(subEquations);
  // Holds the index of the last sub-equation, not their number: three give 2 and none gives -1.
  s.gInterPoSubEqCount = static_cast<Integer>(s.gInterPoSubEq.size()) - 1;
}

// A failure returns from the switch, before the list, the function line or the stores are touched.
// A result is shown first and handed over afterwards, so a store that cannot be written costs the
// user a message but not the result.
void frmInterPo::RunPolynomial(MethodResult r, const std::string& tag) {
  switch (r.failure) {
    case Failure::kNone: break;
    case Failure::kRunError: Fail(tag); return;
    // A failed solve ends the run on its method's button.
    case Failure::kZeroPivot:
      program_.MsgBox(program_.txt(Tbl::gTxtLGSMsg, 22) + Break() + "(ErrInterpo007)");
      FocusMethodButton();
      return;
    case Failure::kSolveSilent: FocusMethodButton(); return;
    case Failure::kMissingPairs:
      program_.MsgBox(program_.txt(Tbl::gTxtInterPoMsg, 3) + Str(r.missingPairs) + program_.txt(Tbl::gTxtInterPoMsg, 4) +
                      Break() + "(ErrInterpo020)");
      return;
    case Failure::kTooManyPairs:
      program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + Break() + program_.txt(Tbl::gTxtGuardMsg, 31) +
                      Str(r.mostPairs) + program_.txt(Tbl::gTxtInterPoMsg, 4) + Break() + tag);
      return;
    case Failure::kDegreeTooHigh:
      program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + Break() + program_.txt(Tbl::gTxtGuardMsg, 33) +
                      Str(r.mostDegree) + ":" + Break() + std::string(kOpenMark) + CStr(r.degree) +
                      std::string(kCloseMark) + Break() + tag);
      return;
  }
  // The texts of a large result are moved on, not copied: they may hold tens
  // of megabytes.
  FillList(std::move(r.list));
  rText1.setText("  " + r.functionLine);
  Form_Resize();
  // With the list emptied, HandOver records -1 and HandToPlotStores leaves the sub-equation store
  // alone.
  if (!r.handOverSubEquations) r.subEquations.clear();
  HandOver(r.functionLine, std::move(r.subEquations));
  // From here on the stored texts must be used, as r.subEquations has been moved away.
  const StoreState& s = program_.stores();
  if (const std::optional<HandOverRefusal> failed =
          HandToPlotStores(program_, s.gInterPoEquation, s.gInterPoSubEq, r.subEquationsFirst))
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + Break() + program_.txt(Tbl::gTxtGuardMsg, 34) + Break() +
                    StoreFaultReason(program_, failed->fault) + Break() + FramedFilePath(failed->path) + Break() +
                    tag);
  FocusMethodButton();
}

// Checks the input, computes the coefficients, samples the curve and writes the table file, in
// this order. The members that mnuSaveWertepaar_Click reads change after the file is written, so a
// run refused on the way leaves the last table available for saving.
void frmInterPo::RunSpline(bool cubic) {
  const std::string tag = cubic ? "(ErrInterpo014)" : "(ErrInterpo013)";
  ListIntervallEq.setVisible(false);
  // A step width that is not one number is no step width ("0.5.5" is not .5).
  const bool oneNumber = ReadsWholeAsNumber(Text2.Text());
  // A text that is not one number becomes 0, which the test for a positive step below then
  // refuses.
  const double typed = oneNumber ? Val(Text2.Text()) : 0;
  // Refused before anything is written: the last table file stays. A file
  // of one pair ends on its method's button, as a run does, so that Return
  // chooses a file for it again.
  if (pNPoint == 1) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + Break() + program_.txt(Tbl::gTxtGuardMsg, 35) + Str(pNPoint) +
                    ":" + Break() + FramedFilePath(pDataTitle) + Break() + program_.txt(Tbl::gTxtGuardMsg, 36) +
                    Break() + tag);
    FocusMethodButton();
    return;
  }
  if (pNPoint < 2 || !(typed > 0)) {
    Fail(tag);
    return;
  }
  const ValuePairs p{std::vector<double>(pairs.x.begin(), pairs.x.begin() + pNPoint),
                     std::vector<double>(pairs.y.begin(), pairs.y.begin() + pNPoint)};
  SplineCoefficients k;
  if (cubic) {
    // Either kind of zero pivot shows its own message; both then leave through the shared test for
    // kOk.
    const SolveStatus st = CubicSplineCoefficients(p, k);
    if (st == SolveStatus::kZeroFirstPivot) program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + Break() + "(ErrInterpo002)");
    if (st == SolveStatus::kZeroPivot) program_.MsgBox(program_.txt(Tbl::gTxtLGSMsg, 22) + Break() + "(ErrInterpo003)");
    if (st != SolveStatus::kOk) {
      FocusMethodButton();
      return;
    }
  } else {
    k = QuadraticSplineCoefficients(p);
  }
  // Very close x values can drive a coefficient beyond the range of a double. An infinity or NaN
  // would spread into the sampled rows, so the run ends before the sampling.
  for (const auto* v : {&k.a, &k.b, &k.c, &k.d})
    if (std::any_of(v->begin(), v->end(), [](double d) { return !std::isfinite(d); })) {
      Fail(tag);
      return;
    }
  // The step used may differ from the typed one. The sampling, the table file and the list take
  // `step`, while pStepWidth keeps what was typed.
  const double step = SamplingStep(p, typed);
  // A step too fine for the x range is refused before the sampling: nothing
  // is written and the last table file stays.
  if (!(SplineRowCount(p, step) <= kMaxSplineRows)) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + Break() + program_.txt(Tbl::gTxtGuardMsg, 31) +
                    Str(kMaxSplineRows) + program_.txt(Tbl::gTxtGuardMsg, 32) + Break() + tag);
    return;
  }
  SplineTable table = SampleSpline(p, k, step);
  // Brings the heading lines up to date before they are read for the file.
  SetHeadingLines(program_);
  const FolderState& folders = program_.folders();
  const HeadingState& headings = program_.headings();
  const std::string path =
      folders.gDataFolder + (cubic ? "\\ResultDat_CubicSpline.txt" : "\\ResultDat_QuadraticSpline.txt");
  try {
    ReplaceFile(program_, path, SplineTableText(headings.gHeadLine1, headings.gHeadLine2, table, step));
  } catch (const std::exception&) {
    Fail(tag);
    return;
  }
  // Uses up the pairs: pressing Run again finds no points and shows the missing-pairs message
  // until a file is read. A polynomial run does not reset the number and can be repeated.
  pNPoint = 0;
  pStepWidth = typed;
  // Must be read before the next line moves the table away.
  pSplineLast = table.last();
  pSplineTab = std::move(table);
  const SplineListTexts texts{program_.txt(Tbl::gTxtInterPoOut, cubic ? 7 : 8), program_.txt(Tbl::gTxtInterPoOut, 3),
                              program_.txt(Tbl::gTxtInterPoOut, 9), program_.txt(Tbl::gTxtInterPoOut, 10),
                              program_.txt(Tbl::gTxtInterPoOut, 12)};
  // A list line counts as fitting while its text is narrower than 80 % of the window: 9600 for a
  // width of 12000. SplineList gets this as a test, so it need not know the window or its font.
  const double limit = VbRound(0.8 * Width());
  FillList(SplineList(p, k, step, DisplayPath(path), pFunName, texts,
                      [&](const std::string& t) { return TextWidth(t) < limit; }));
  Form_Resize();
  FocusMethodButton();
}

// Shows LabelAnzeige in red beside the hidden Frame2 while the method runs, and hides it when the
// method returns, with or without a result. The pairs are copied into p, so the methods work on
// their own data.
void frmInterPo::cmdRun_Click() {
  Frame2.setVisible(false);
  LabelAnzeige.setForeColor(RGB(255, 0, 0));
  LabelAnzeige.setFontBold(true);
  LabelAnzeige.Move(Frame2.Left() + Frame2.Width() + 50, Frame2.Top());
  LabelAnzeige.setVisible(true);
  ListIntervallEq.Clear();
  const std::string fun = pFunName;
  const std::string stem = pSubEqName;
  auto title = [&](int k) { return ListTexts{program_.txt(Tbl::gTxtInterPoOut, k), program_.txt(Tbl::gTxtInterPoOut, 12)}; };
  // Taking the smaller number keeps the copies below within `pairs`, and max(n, 0) keeps a
  // negative count from reaching the iterators. With pMethod 0 there is no message and the switch
  // does nothing.
  const int n = std::min<int>(pNPoint, pairs.size());
  if (n <= 0 && pMethod != 0) {
    program_.MsgBox(program_.txt(Tbl::gTxtInterPoMsg, 3) + Str(1) + program_.txt(Tbl::gTxtInterPoMsg, 4));
  } else {
    const ValuePairs p{std::vector<double>(pairs.x.begin(), pairs.x.begin() + std::max(n, 0)),
                       std::vector<double>(pairs.y.begin(), pairs.y.begin() + std::max(n, 0))};
    // 4 is the cubic and 41 the quadratic spline. They read the step width and the pairs from the
    // window themselves, while the other methods return a result for RunPolynomial to show.
    switch (pMethod) {
      case 1: RunPolynomial(Newton(p, fun, stem, title(1)), "(ErrInterpo010)"); break;
      case 2: RunPolynomial(Lagrange(p, fun, stem, title(2)), "(ErrInterpo015)"); break;
      case 3: RunPolynomial(Direct(p, fun, stem, title(6)), "(ErrInterpo011)"); break;
      case 5: RunPolynomial(LeastSquares(p, pDegree, fun, stem, title(11)), "(ErrInterpo021)"); break;
      case 4: RunSpline(true); break;
      case 41: RunSpline(false); break;
      default: break;
    }
  }
  LabelAnzeige.setVisible(false);
}

// ------------------------------------------------------------------ saves

std::string frmInterPo::ChooseSaveName(const std::string& errorTag) {
  (void)errorTag;
  // Returns an empty name when the user cancels, the dialog fails or the final name is not
  // confirmed. The callers then stop without a message.
  Dialog1.Flags = 2;
  Dialog1.CancelError = true;
  Dialog1.Filter = "All files (*.*)|*.*|pictures (*.bmp;*)|*.bmp|text files (*.txt)|*.txt|";
  // Counted from 1, so the text files are preselected.
  Dialog1.FilterIndex = 3;
  try {
    if (!program_.services().commonDialog->ShowSave(Dialog1)) return "";
  } catch (const VbError&) {
    return "";
  }
  const std::string chosen = Dialog1.FileName;
  const std::string name = SaveNameRule(chosen);
  // The dialog asked about the name as chosen; the name the rule makes of it
  // gets its own question.
  if (!FinalNameConfirmed(program_, chosen, name)) return "";
  return name;
}

// A spline run leaves two things to save, the list and the sampled pairs, so the click uncovers a
// menu entry for each. With other methods the list is saved at once.
void frmInterPo::mnuSave_Click() {
  if (pMethod == 4 || pMethod == 41) {
    mnuSaveWertepaar.setVisible(true);
    mnuSavePolynom.setVisible(true);
  } else {
    mnuSavePolynom_Click();
  }
}

void frmInterPo::mnuSavePolynom_Click() {
  const std::string name = ChooseSaveName("(ErrInterPo027)");
  if (name.empty()) return;
  // Puts two empty lines at the head of the saved file.
  std::vector<std::string> lines = {"", ""};
  const int k = ListIntervallEq.ListCount();
  for (int i = 1; i <= k; ++i) lines.push_back(ListIntervallEq.List(i));
  try {
    WriteLines(program_, name, lines);
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + Break() + "(ErrInterPo027)");
  }
}

// Saves the table of the last spline run that was completed, with the step width as typed for it.
// The heading lines are renewed first, so they belong to this save and not to the run.
void frmInterPo::mnuSaveWertepaar_Click() {
  const std::string name = ChooseSaveName("(ErrInterPo029)");
  if (name.empty()) return;
  SetHeadingLines(program_);
  const HeadingState& s = program_.headings();
  try {
    ReplaceFile(program_, name, ComputedDataSetText(s.gHeadLine1, s.gHeadLine2, pSplineTab, pSplineLast, pStepWidth));
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + Break() + "(ErrInterPo029)");
  }
}

}  // namespace kv
