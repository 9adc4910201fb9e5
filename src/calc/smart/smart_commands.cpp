// The smart calculator's input lines, buttons, list clicks, menus, export,
// import and clearing of its lists.
#include <filesystem>
#include <vector>

#include "calc/pocket/form1.h"
#include "calc/pocket/pocket_state.h"
#include "calc/smart/smallfrm4.h"
#include "calc/smart/smart_edit_windows.h"
#include "calc/smart/smart_favo_line.h"
#include "calc/smart/smart_hand_over.h"
#include "calc/smart/smart_service_shared.h"
#include "common/angle_mode.h"
#include "common/documents.h"
#include "common/evaluation_state.h"
#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/heading_state.h"
#include "common/help_pages.h"
#include "common/line_checks.h"
#include "common/number_field_checks.h"
#include "common/owner_clearance.h"
#include "common/program.h"
#include "common/relays.h"
#include "common/rounding.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/smart_hand_over_state.h"
#include "common/export_over_store.h"
#include "common/store_edit_window.h"
#include "common/store_files.h"
#include "common/store_grouping.h"
#include "common/store_guard.h"
#include "common/store_reload.h"
#include "common/store_unseen_lines.h"
#include "common/text_file_names.h"
#include "common/window_names.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

namespace {

constexpr Integer kReturn = 13;
constexpr Color kBlue = RGB(0, 0, 255);
constexpr Color kRed = RGB(255, 0, 0);
constexpr Color kCycleEnd = RGB(170, 170, 170);

// The colour cycle of the window, steps 1 to 21; step 22 is kCycleEnd.
constexpr Color kColourCycle[21] = {
    RGB(137, 138, 165), RGB(191, 146, 252), RGB(159, 205, 238), RGB(36, 132, 202),  RGB(162, 240, 83),
    RGB(87, 160, 14),   RGB(197, 242, 91),  RGB(121, 167, 14),  RGB(241, 168, 124), RGB(191, 85, 21),
    RGB(209, 141, 204), RGB(200, 179, 153), RGB(172, 220, 92),  RGB(218, 204, 166), RGB(217, 70, 184),
    RGB(238, 174, 224), RGB(227, 227, 0),   RGB(189, 189, 0),   RGB(176, 176, 176), RGB(213, 180, 104),
    RGB(200, 157, 60),
};

// The file name of a chosen path in upper case with ".TXT" when it has no
// text-file extension; the folder keeps its letter case.
std::string ExportPath(const std::string& chosen) {
  // The folder is cut from the chosen text itself, by dropping as many bytes as the file name has,
  // so its spelling stays as the user picked it.
  const std::filesystem::path p = NativePath(chosen);
  std::string name = UCase(p.filename().string());
  // The ending is tested on the upper-case name: "list.txt" becomes "LIST.TXT", "notes" becomes
  // "NOTES.TXT", and "sums.csv" becomes "SUMS.CSV.TXT", because a foreign extension is kept and
  // the text one goes behind it.
  if (InStr(name, ".") == 0 || kv::Right(name, 3) != "TXT") name += ".TXT";
  const std::string folder = chosen.substr(0, chosen.size() - p.filename().string().size());
  return folder + name;
}

template <class W>
W* ShownWindow(WindowSystem& windows, WindowId<Form> name) {
  // A window that is not loaded, one that is hidden and one of another type than W all give null,
  // so callers need a single test before they use the pointer.
  Form* f = windows.loadedForm(name);
  return f && f->Visible() ? dynamic_cast<W*>(f) : nullptr;
}

}  // namespace

// ---- the checks of a line before it runs ----

bool smallfrm4::LineReadsAsTyped(const std::string& line, NumberRoad road) {
  // The general check runs first and ends the method on a refusal; the value check below adds its
  // own message, so a line with both faults gets past neither and reaches the second test only
  // after passing the first.
  if (!TypedLinePasses(program_, line, road)) return false;
  // The evaluator would read an assignment without a value as 0.
  if (!StoreLineHasValue(line)) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 29));
    return false;
  }
  return true;
}

// ---- input lines ----

void smallfrm4::smrText1_KeyPress(Integer& keyAscii) {
  // One key or click: a fault of the window's state and the store is said once in it.
  const UserAction action(program_);
  // These resets stand before the test for Return, so ordinary typing also clears the error marks
  // of the previous run and puts the line back into its input font. Code that relies on one of
  // these flags must read it before the next key.
  EvaluationState& evaluation = program_.evaluation();
  SmartHandOverState& handOver = program_.smartHandOver();
  handOver.gUniRunSmartflag = 0;
  handOver.gPlotRunSmartflag = 0;
  pTextKostanteflag = false;
  evaluation.gEvalStatus = 0;
  evaluation.gEvalErrflag = 0;
  handOver.gSmartNoStoreflag = 0;
  evaluation.gErrShownflag = 0;
  smrText1.setFontSize(10);
  smrText1.setFontBold(true);
  if (keyAscii != kReturn) return;
  // The key goes back to the caller as 0, which marks it as used up. That is why the parameter is
  // a reference and why cmdRun_Click has to pass a variable of its own.
  keyAscii = 0;
  // A line of nothing but blanks ends here, before the result text, the stored copies of the line
  // and the run are touched.
  if (NoBlanks(Trim(smrText1.Text())).empty()) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 29));
    return;
  }
  // The last result must not stand beside a message about the new line.
  SkipOnError([&] { cmdCBO1.setText(""); });
  SaveVsmfrm4 = 1;
  // The checked text goes back into the box before the error flag is read, so after a refusal the
  // box holds what CheckInputLine returned. The later steps read the box again and so work on the
  // checked text.
  smrText1.setText(CheckInputLine(program_, smrText1.Text(), 31));
  if (evaluation.gInputErrflag == 1) return;
  // The run checks the line as it checks every line it computes.
  orgsmrText1 = smrText1.Text();
  const long eq = InStr(orgsmrText1, "=");
  const long apostrophe = InStr(orgsmrText1, "'");
  // An equals sign counts as an assignment only when it stands before the comment. "a=2*3 'note"
  // has "=" at 2 and the apostrophe at 7, giving the name "a" and the comment "'note"; "5+1 'x=5"
  // has them at 7 and 5, so the name stays empty.
  namesmrText1 = (eq > 0 && (apostrophe == 0 || apostrophe > eq)) ? kv::Left(orgsmrText1, eq - 1) : "";
  UsersmrText1Text = apostrophe > 0 ? Mid(orgsmrText1, apostrophe) : "";
  // Both marks must be cleared before the run, since a value left by an earlier service or cell
  // evaluation would otherwise still stand while this typed line is computed.
  handOver.gSmartServiceflag = 0;
  handOver.gSmartCellflag = 0;
  RunClickSmart();
  // The flag says that a message has been shown for this line. It is used up here, and the return
  // keeps a failed line from being stored below.
  if (evaluation.gErrShownflag == 1) {
    evaluation.gErrShownflag = 0;
    return;
  }
  // A name left by the run means that the line was an assignment; its value then goes to the
  // constants as well. A plain expression leaves the name empty and stores nothing.
  if (!evaluation.gAssignName.empty()) StoreConstantLineSmart();
}

// The constant line's counterpart of smrText1_KeyPress. It checks the line itself before the run,
// cuts the comment off gS, and then stores the result unless the run was aborted, was refused,
// showed an error or belongs to a cell.
void smallfrm4::smrText2_KeyPress(Integer& keyAscii) {
  const UserAction action(program_);
  EvaluationState& evaluation = program_.evaluation();
  SmartHandOverState& handOver = program_.smartHandOver();
  handOver.gUniRunSmartflag = 0;
  handOver.gPlotRunSmartflag = 0;
  evaluation.gConstErrHost = 0;
  evaluation.gConstErrSmart = 0;
  evaluation.gEvalStatus = 0;
  handOver.gSmartCellflag = 0;
  // This mark tells the two input lines apart: it is true here, and smrText1_KeyPress and
  // mnuStart_Click set it to false.
  pTextKostanteflag = true;
  handOver.gSmartNoStoreflag = 0;
  evaluation.gErrShownflag = 0;
  smrText2.setFontSize(8);
  smrText2.setFontBold(false);
  if (keyAscii != kReturn) return;
  keyAscii = 0;
  smrText2.setText(CheckInputLine(program_, smrText2.Text(), 32));
  if (evaluation.gInputErrflag == 1) return;
  SaveVsmfrm4 = 1;
  gS = smrText2.Text();
  // The check needs the whole line with its comment, so it comes before gS is cut. A refused line
  // leaves the remembered text, name and comment of the previous constant line as they were.
  if (!LineReadsAsTyped(gS, NumberRoad::SmartConstantLine)) return;
  orgsmrText2 = smrText2.Text();
  const long eq = InStr(orgsmrText2, "=");
  const long apostrophe = InStr(orgsmrText2, "'");
  // The name is trimmed and put in upper case here, unlike the one taken from smrText1: "g = 9.81"
  // gives "G".
  namesmrText2 = eq > 0 ? UCase(Trim(kv::Left(orgsmrText2, eq - 1))) : "";
  UsersmrText2Text = apostrophe > 0 ? Mid(orgsmrText2, apostrophe) : "";
  const long u = InStr(gS, "'");
  // Only the working copy loses its comment; orgsmrText2 and UsersmrText2Text keep it. For "g=9.81
  // 'earth" the apostrophe is at 8, so gS becomes "g=9.81 " with its trailing blank.
  if (u >= 1) gS = kv::Left(gS, u - 1);
  // Both flags are answers of the run that are read right after it. Without this reset, a refusal
  // of an earlier line would block the storing of this one.
  pAbortflag = 0;
  pStoreRefusedflag = 0;
  RunConstLineSmart();
  // A line the run refused has said why; no value of it is stored.
  if (pAbortflag == 1 || pStoreRefusedflag == 1) return;
  if (evaluation.gErrShownflag == 1) {
    evaluation.gErrShownflag = 0;
  } else if (handOver.gSmartCellflag == 0) {
    // Reached when no message was shown and the line does not belong to a cell, in which case the
    // value is left out of the constant store.
    StoreConstantLineSmart();
  }
}

// The button imitates the Return key, so a click and a key press take the same checks, run and
// storing. The caret then goes behind the text for further typing.
void smallfrm4::cmdRun_Click() {
  Integer key = kReturn;
  smrText1_KeyPress(key);
  SkipOnError([&] { smrText1.SetFocus(); });
  smrText1.caretToEnd();
}

void smallfrm4::mnuStart_Click() {
  EvaluationState& evaluation = program_.evaluation();
  SmartHandOverState& handOver = program_.smartHandOver();
  pTextKostanteflag = false;
  evaluation.gEvalErrflag = 0;
  RunClickSmart();
  // This road starts the run directly and takes gSmartCellflag as it finds it, where the key
  // handler sets it to 0 first. An assignment is therefore stored only when no cell evaluation is
  // marked.
  if (!evaluation.gAssignName.empty() && handOver.gSmartCellflag == 0) StoreConstantLineSmart();
}

void smallfrm4::cmdCls_MouseDown(Integer button, Integer shift, Single x, Single y) {
  (void)button, (void)shift, (void)x, (void)y;
  smrText1.setText("");
  cmdCBO1.setText("");
  // Taking the focus may fail, for instance while the window cannot receive it. The texts are
  // already cleared by then, so the failure is passed over.
  SkipOnError([&] { smrText1.SetFocus(); });
}

void smallfrm4::cmdCls2_MouseDown(Integer button, Integer shift, Single x, Single y) {
  (void)button, (void)shift, (void)x, (void)y;
  smrText2.setText("");
  SkipOnError([&] { smrText2.SetFocus(); });
}

void smallfrm4::cmdErgCls_Click() {
  // The session list goes; the result text stays.
  const std::string shown = cmdCBO1.Text();
  cmdCBO1.Clear();
  cmdCBO1.setText(shown);
}

void smallfrm4::cmdUnDo_Click() { UndoEqLineSmart(); }
void smallfrm4::cmdUnDo2_Click() { UndoConstLineSmart(); }

// ---- list clicks ----

void smallfrm4::FormelsammlungLGS_Click() {
  // The edit windows are held before the click changes anything else, and just those on screen: a
  // hidden or unloaded one gives null and is left alone.
  if (ShownWindow<Form>(windows(), win::frmSmartEdit1)) HoldOnEdit1Smart();
  if (ShownWindow<Form>(windows(), win::frmSmartEdit2)) HoldOnEdit2Smart();
  smrText1.setText(FormelsammlungLGS.List(FormelsammlungLGS.ListIndex()));
  SkipOnError([&] { smrText1.SetFocus(); });
  smrText1.caretToEnd();
  PlaceVariOptionsSmart();
  // The flag uses -1 for true. The registration is tested before the window is asked for, so a
  // program without the pocket calculator's window skips this step.
  if (program_.part<PocketState>().gTRechnerOpenflag == -1 && windows().isRegistered(win::form1)) windows().form(win::form1).Show();
}

void smallfrm4::ListLGSVab_Click() {
  if (program_.part<PocketState>().gTRechnerOpenflag == -1 && windows().isRegistered(win::form1)) windows().form(win::form1).Show();
  gMoveXY = false;
  smrText2.setText(ListLGSVab.List(ListLGSVab.ListIndex()));
  SkipOnError([&] { smrText2.SetFocus(); });
  smrText2.caretToEnd();
}

// ---- grouping and edit windows ----

void smallfrm4::cmdG_Click() {
  // One click: a write the folder refuses is said once in it.
  const UserAction action(program_);
  // A store in its order already, as the list shows it, is not read again.
  if (!GroupedJustNow::Holds(program_, FormelsammlungLGS) &&
      !GroupedAsShown(program_, 5, program_.folders().gDataFolder + "\\SmartEquations.txt", FormelsammlungLGS))
    ReloadEqListSmart();
  // Grouping the equations groups the constants too. cmdG2_Click writes the constant list itself,
  // so only the equation list is left to be saved here; both saves also happen when the reload was
  // skipped.
  cmdG2_Click();
  SaveListFile(program_, 31);
}

void smallfrm4::cmdG2_Click() {
  const UserAction action(program_);
  std::string path = program_.folders().gDataFolder + "\\SmartConstants.txt";
  // Right after the edit window's save the reload has grouped the store and
  // shows the lines the window checked: they are not grouped and checked again.
  // A store in its order already, as the list shows it, is not read and
  // checked again either.
  if (!GroupedJustNow::Holds(program_, ListLGSVab) && !GroupedAsShown(program_, 6, path, ListLGSVab))
    smart_TapetoListBox2a(path);
  SaveListFile(program_, 32);
  AlignConstListFile(program_, 32);
}

namespace {

// Hands a list to the shared edit lines: element i is line i, one empty element behind.
}  // namespace

void smallfrm4::cmdEdit1_Click() {
  const UserAction action(program_, WritesAsked::No);
  SmartEditHandOver& hand = program_.part<SmartEditHandOver>();
  StoreEditWindow* edit = nullptr;
  // A failure while getting the window, or a window of another type, leaves the pointer null and
  // ends the click. The later steps are wrapped one by one, so a failing one does not stop those
  // behind it.
  SkipOnError([&] { edit = dynamic_cast<StoreEditWindow*>(&windows().form(win::frmSmartEdit1)); });
  if (!edit) return;
  // The window stays hidden while its text and place are renewed and is shown as the last step, so
  // the user does not see the old text. HandOver must precede RebuildText, which otherwise has no
  // fresh lines to show.
  SkipOnError([&] { edit->Hide(); });
  SkipOnError([&] { HandOver(FormelsammlungLGS, hand.gEditEqLines, hand.gEditEqCount); });
  SkipOnError([&] { edit->RebuildText(); });
  SkipOnError([&] { edit->DeckOption(); });
  SkipOnError([&] { cmdG_Click(); });
  // The grouping can reload the list after it was handed over, so the snapshot is taken only now
  // and reflects the list as it finally stands.
  hand.gEditEqLines.ShareIfSame(FormelsammlungLGS.ItemsSnapshot());
  SkipOnError([&] { ShowBesideOwner(*edit, *this, *services().screen); });
}

void smallfrm4::cmdEdit2_Click() {
  const UserAction action(program_, WritesAsked::No);
  SmartEditHandOver& hand = program_.part<SmartEditHandOver>();
  StoreEditWindow* edit = nullptr;
  SkipOnError([&] { edit = dynamic_cast<StoreEditWindow*>(&windows().form(win::frmSmartEdit2)); });
  if (!edit) return;
  SkipOnError([&] { edit->Hide(); });
  // The same order as in cmdEdit1_Click, with the constant list: hide, hand over, rebuild, place,
  // group, compare with the list as it now stands, show.
  SkipOnError([&] { HandOver(ListLGSVab, hand.gEditConstLines, hand.gEditConstCount); });
  SkipOnError([&] { edit->RebuildText(); });
  SkipOnError([&] { edit->DeckOption(); });
  SkipOnError([&] { cmdG2_Click(); });
  hand.gEditConstLines.ShareIfSame(ListLGSVab.ItemsSnapshot());
  SkipOnError([&] { ShowBesideOwner(*edit, *this, *services().screen); });
}

void smallfrm4::cmdList2_Click() {
  FrameList2.setVisible(false);
  ReleaseReportedLines();
  Hide();
  Show();
}

// ---- angle, font, grouping order, decimal places ----

void smallfrm4::mnuGradmass_Click() { mnuTovikGradmass_Click(); }
void smallfrm4::mnuBogenmass_Click() { mnuTovikBogenmass_Click(); }

void smallfrm4::ShowAngleMode(Integer mode) {
  // The setting is changed first and DeckHoldOnSmart comes last, so the state being kept already
  // has the new mode. Mode 1 is degrees with a blue label; any other value is treated as radians
  // with a red one.
  program_.settings().gSmartAngleMode = mode;
  if (mode == 1) RaiseGradmClick();
  else RaiseBogenmClick();
  LabelDEGRAD.setForeColor(mode == 1 ? kBlue : kRed);
  DeckHoldOnSmart();
}

// A user's switch: it reaches the windows with angle buttons too.
void smallfrm4::mnuTovikGradmass_Click() {
  SetGradModeMatrix(program_);
  ShowAngleMode(1);
}

void smallfrm4::mnuTovikBogenmass_Click() {
  SetRadModeMatrix(program_);
  ShowAngleMode(2);
}

void smallfrm4::mnuTovikFontSize_Click(Integer size) {
  program_.settings().gFontSizeSmart = size;
  const struct {
    Menu* item;
    Integer size;
  } items[] = {{&mnuTovikFontSize10, 10}, {&mnuTovikFontSize12, 12}, {&mnuTovikFontSize14, 14},
               {&mnuTovikFontSize16, 16}, {&mnuTovikFontSize18, 18}};
  // The loop both ticks the chosen item and unticks the others, so at most one stays checked. A
  // size that is not among the five leaves them all unticked.
  for (const auto& i : items) i.item->setChecked(i.size == size);
  DeckHoldOnSmart();
  Form_Activate();
}

void smallfrm4::mnuTovikKommaStelle_Click() {
  try {
    InputKommastelleSmart(program_);
    // These three hosts keep the smart calculator's places in their own state files.
    const std::string& key = program_.smartHandOver().gSmartHostKey;
    // The host key picks the one host whose state is to be kept; with any other key the new number
    // of places stays with the smart calculator alone.
    if (key == "SmartatUni") RunRelay(program_, callin::RaiseForm4DeckHoldOnUni, false);
    else if (key == "SmartatPlott") CallAgent_DHO_Plott();
    else if (key == "SmartatLGS") CallAgent_DHO_LGS();
  } catch (const std::exception&) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 1) + "\n\r" + "(ErrSmart_111228012)");
  }
}

void smallfrm4::mnuKommastelle_Click() {
  try {
    InputKommastelleSmart(program_);
  } catch (const std::exception&) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 1) + "\n\r" + "(ErrSmart_111228012)");
    // After a failed input the universal calculator is not told to keep or restore anything.
    return;
  }
  // The universal calculator saves and restores its state whatever the host.
  RunRelay(program_, callin::RaiseForm4DeckHoldOnUni, false);
  // Restoring must follow the keeping above, or an older state would come back over the present
  // one.
  RunRelay(program_, callin::RaiseForm4DeckOptionUni, false);
}

// ---- colour ----

void smallfrm4::Label2_Click() {
  // Counting up comes before the lookup, so step 1 reads element 0 and step 21 reads element 20.
  // Step 22 fails the range test, shows the end colour and sets the counter to 0, and the next
  // click starts again at element 0.
  pColourStep = static_cast<Integer>(pColourStep + 1);
  if (pColourStep >= 1 && pColourStep <= 21) {
    BCvonSmallfrm4(kColourCycle[pColourStep - 1]);
  } else {
    BCvonSmallfrm4(kCycleEnd);
    pColourStep = 0;
  }
  Form_Resize();
}

void smallfrm4::mnuChangeColor_Click() { Label2_Click(); }

// ---- help, results, print, leaving ----

void smallfrm4::mnuInfo_Click() {
  HideInfoWindow(program_);
  ShowInfoPageSmart(program_);
}

void smallfrm4::mnuKvlFunktionen_Click() {
  try {
    if (!ShellOpenDoc(program_, 0, program_.folders().gDocOperators, "open")) program_.MsgBox(txt(Tbl::gTxtMsg, 31));
  } catch (const std::exception&) {
  }
}

void smallfrm4::mnuAboutKVL_Click() {
  Form& about = windows().form(win::frmAboutKvl);
  // The about window is raised and this one sent back before it becomes visible, so it does not
  // open behind the calculator.
  about.ZOrder(vbBringToFront);
  ZOrder(vbSendToBack);
  about.setVisible(true);
}

void smallfrm4::mnuErgebnisANa_Click() {
  // The result is handed over whether or not the pocket calculator is open; the flag only decides
  // if its window is brought up.
  LastResultToPocketA(program_);
  if (program_.part<PocketState>().gTRechnerOpenflag == -1) windows().form(win::form1).Show();
}

void smallfrm4::mnuErgebnisANb_Click() {
  LastResultToPocketB(program_);
  if (program_.part<PocketState>().gTRechnerOpenflag == -1) windows().form(win::form1).Show();
}

void smallfrm4::mnuprint_Click() {
  try {
    // Ends a print job that may still be open, so the form is not added to its pages.
    services().printer->EndDoc();
    PrintForm();
  } catch (const std::exception&) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 3));
  }
}

void smallfrm4::mnuBack_Click() {
  // A user who wants to keep unwritten edit texts stops the whole step here, before a window is
  // hidden or a place is kept.
  if (!UnwrittenTextsMayGo(program_, {win::frmSmartEdit1.name, win::frmSmartEdit2.name})) return;
  SkipOnError([&] { DeckHoldOnSmart(); });
  SkipOnError([&] {
    // Each edit window keeps its place before it is hidden. The steps are wrapped separately, so
    // trouble with one window still lets the other and the calculator itself be hidden.
    if (auto* edit = ShownWindow<StoreEditWindow>(windows(), win::frmSmartEdit1)) {
      edit->DeckHoldOn();
      edit->Hide();
    }
  });
  SkipOnError([&] {
    if (auto* edit = ShownWindow<StoreEditWindow>(windows(), win::frmSmartEdit2)) {
      edit->DeckHoldOn();
      edit->Hide();
    }
  });
  SkipOnError([&] { Hide(); });
}

void smallfrm4::Form_QueryUnload(Integer& cancel, Integer unloadMode) {
  (void)unloadMode;
  // The question is asked here as well because mnuBack_Click returns no answer, and closing can be
  // stopped only through cancel.
  if (!UnwrittenTextsMayGo(program_, {win::frmSmartEdit1.name, win::frmSmartEdit2.name})) {
    cancel = 1;
    return;
  }
  mnuBack_Click();
}

void smallfrm4::mnuEnd_Click() { Unload(); }

void smallfrm4::mnuHoldOn_Click() {
  // Keeping the places is what the user asked for: a refusal is said once.
  const UserAction action(program_, WritesAsked::WithPlaces);
  SkipOnError([&] { DeckHoldOnSmart(); });
}

void smallfrm4::Form_KeyUp(Integer& keyCode, Integer shift) {
  // The value 2 is Ctrl held alone. Ctrl+Y (89) then clears the input line and its result as
  // cmdCls does, and Ctrl+B (66) clears the constant line as cmdCls2 does.
  if (shift != 2) return;
  if (keyCode == 89) {
    smrText1.setText("");
    cmdCBO1.setText("");
    SkipOnError([&] { smrText1.SetFocus(); });
  } else if (keyCode == 66) {
    smrText2.setText("");
    SkipOnError([&] { smrText2.SetFocus(); });
  }
}

void smallfrm4::mnuFavoriteLines_Click() { OpenFavoLineWindow(program_, frmSmartFavoLine::kWindow.name, *this); }

// ---- export, import, clearing ----

void smallfrm4::ExportList(ListBox& list, const char* errTag) {
  try {
    Dialog1.CancelError = true;
    Dialog1.Flags = 2;
    Dialog1.Filter = txt(Tbl::gTxtDialog, 2);
    Dialog1.FilterIndex = 3;
  } catch (const std::exception&) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 1) + "\n\r" + errTag);
    return;
  }
  try {
    // Leaving the dialog can show itself in two ways, as a false result or, with CancelError set,
    // as an exception. Both end the export without a message.
    if (!services().commonDialog->ShowSave(Dialog1)) return;
  } catch (const std::exception&) {
    return;  // cancelled
  }
  const std::string path = ExportPath(Dialog1.FileName);
  // The tests use the finished path, which may differ from the name the user chose. A path refused
  // as a store ends the export before the confirmation is asked for.
  if (ExportOverStoreRefused(program_, path) || !FinalNameConfirmed(program_, Dialog1.FileName, path)) return;
  try {
    const HeadingState& st = program_.headings();
    const int count = list.ListCount();
    // The right to write is required before the writer opens the file; a refusal goes to the catch
    // below and is reported together with the path.
    RequireWrite(program_, path);
    TextFileWriter out(path);
    out.PrintLine("   " + st.gHeadLine1);
    out.PrintLine("   " + st.gHeadLine2);
    out.PrintLine();
    out.PrintLine("   ");
    out.PrintLine("   " + std::string(" Total lines:") + Str(count));
    out.PrintLine();
    out.PrintLine("STARTDAT:");
    for (int i = 0; i <= count; ++i) out.PrintLine("   " + list.List(i));
    // Closing inside the try lets an error raised at the end of writing reach the same failure
    // message.
    out.Close();
  } catch (const std::exception& e) {
    ShowWriteFailure(program_, path, e);
  }
}

void smallfrm4::ImportList(bool formulas, const char* errTag) {
  Dialog1.CancelError = true;
  try {
    Dialog1.Flags = 1;
    Dialog1.Filter = txt(Tbl::gTxtDialog, 2);
    Dialog1.FilterIndex = 3;
    services().commonDialog->ShowOpen(Dialog1);
  } catch (const std::exception&) {
    return;  // cancelled
  }
  std::string path = Dialog1.FileName;
  const std::string upper = UCase(path);
  // A path without a dot is accepted; one with a dot must end in TXT in either letter case.
  // "list.csv" is refused with a message, while "list.txt" and "list" go on to be read.
  if (InStr(upper, ".") > 0 && kv::Right(upper, 3) != "TXT") {
    program_.MsgBox(txt(Tbl::gTxtMsg, 6));
    return;
  }
  if (!Dialog1.CancelError) return;
  try {
    if (formulas) smallfrm4_TapetoListBoxFormel(path);
    else smallfrm4_TapetoListBoxKonst(path);
  } catch (const std::exception&) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 1) + "\n\r" + errTag);
  }
}

void smallfrm4::ClearList(ListBox& list, const char* fileName, int question) {
  // The question shows beside the list it asks about, leaving it in view.
  const DialogAbout about(windows(), list);
  // An answer other than Yes leaves both the list and its file as they are.
  if (program_.MsgBox(txt(Tbl::gTxtDialog, question), vbYesNo) != vbYes) return;
  const std::string path = program_.folders().gDataFolder + fileName;
  // A list whose file could not be read, or cannot be written, stays as it is.
  // Empties what the user saw: another program's lines not shown yet stay.
  std::vector<std::string> unseen;
  // The order carries the guarantee: the first call fills unseen, the second writes the store with
  // those lines, and a failure of either returns before the list on screen is touched.
  if (!StoreReadyKeepingUnseen(program_, path, list, nullptr, unseen) || !WriteStore(program_, path, &list, unseen))
    return;
  // The list now follows what was written. If it showed five lines and two from another program
  // had not appeared yet, the five go and the two remain. The lines are moved, so unseen must not
  // be used afterwards.
  list.Clear();
  list.AddItems(std::move(unseen));
  ShowEmergedLines(program_, path, list);
}

void smallfrm4::mnuFormelnspeichern_Click() { ExportList(FormelsammlungLGS, "(ErrSmart007)"); }
void smallfrm4::mnuKonstantespeichern_Click() { ExportList(ListLGSVab, "(ErrSmart009)"); }
void smallfrm4::mnuFormelnLaden_Click() { ImportList(true, "(ErrSmart006)"); }
void smallfrm4::mnuKonstanteLaden_Click() { ImportList(false, "(ErrSmart008)"); }
// ClearList appends the name directly to the data folder, so it has to begin with the separator.
// The last number picks the question to ask.
void smallfrm4::mnuFormelnfeldloeschen_Click() { ClearList(FormelsammlungLGS, "\\SmartEquations.txt", 7); }
void smallfrm4::mnuKonstantenfeldloeschen_Click() { ClearList(ListLGSVab, "\\SmartConstants.txt", 8); }

}  // namespace kv
