/*
 * Runs an edit window for lines of the form name=value; two design records let one class serve two
 * stores. A typed line is checked in the key handler, goes in normalised form into the
 * program-wide gSubEqLine and as typed into orgSubrText1, and is then merged with the stored
 * lines. Another window can hand over a whole batch through CallIn instead. Both ways drop older
 * lines of the same name and write the full list with Replace, once Ready has agreed. The font
 * size lives in the program's settings, is loaded on activation and saved from the size menu.
 */
#include "common/sub_eq_window.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string>

#include "common/favo_line_window.h"
#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/font_size_files.h"
#include "common/layout_state.h"
#include "common/line_checks.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/store_files.h"
#include "common/store_grouping.h"
#include "common/store_state.h"
#include "common/window_names.h"
#include "platform/model/window_system.h"

namespace kv {

// The 0 after the favourites window is the limit for typed lines, which StoreTypedLine takes as no
// limit.
const SubEqWindowDesign kUniSubEqWindow{
    win::frmUniSubEq.name, "subEqList1", "mnuFormatiren", kUniSubEquationStore, 3,
    [](Program& p) -> Integer& { return p.settings().gFontSizeUniSubEq; }, 8,
    win::frmUniSubEqFavoLine.name, 0, true, true, &callin::RaiseForm4DeckHoldOnUni};
// With 910 as the limit a line typed at a count of 910 is still taken, and at 911 it is refused.
// The closing nullptr means no relay runs when the window closes.
const SubEqWindowDesign kPlotSubEqWindow{
    win::frmPlottSubEq.name, "PlottSubEqList", "mnuFormatieren", kPlotSubEquationStore, 6,
    [](Program& p) -> Integer& { return p.settings().gFontSizePlottSubEq; }, 7,
    win::frmPlotSubEqFavoLine.name, 910, false, false, nullptr};

namespace {

std::string NoBlanks(const std::string& s) { return Replace(s, " ", ""); }

// The name of a store line: before its first "=", upper case, no blanks; ""
// without "=".
std::string NameOf(const std::string& line) {
  // InStr counts from 1 and gives 0 when nothing is found. For "a b=2" it gives 4, so the first 3
  // characters are taken and the name is "AB". A line starting with "=" also has the name "".
  const long eq = InStr(line, "=");
  return eq > 0 ? NoBlanks(UCase(kv::Left(line, eq - 1))) : std::string();
}

}  // namespace

// Runs inside the constructor's initialiser list, so sizeMenu must be initialised before
// mnuSchriftgrosse: the items take it as their parent. Index i stands for size 8 + 2 * i, so 0 to
// 5 give 8 to 18.
std::array<Menu*, 6> SubEqWindow::addSizeItems() {
  std::array<Menu*, 6> items{};
  for (int i = 0; i < 6; ++i)
    items[i] = &add<Menu>("mnuSchriftgrosse" + std::to_string(8 + 2 * i), -1, &sizeMenu);
  return items;
}

SubEqWindow::SubEqWindow(Program& program, WindowSystem& windows, const SubEqWindowDesign& design)
    : Form(windows, design.window),
      SubEq_rText1(add<RichTextBox>("SubEq_rText1")),
      storeList(add<ListBox>(design.listName)),
      cmdCls(add<CommandButton>("cmdCls")),
      SubEqcmdG(add<CommandButton>("SubEqcmdG")),
      SubEqcmdLineCls(add<CommandButton>("SubEqcmdLineCls")),
      cmdUnDo(add<CommandButton>("cmdUnDo")),
      SubEqcmdAllCls(add<CommandButton>("SubEqcmdAllCls")),
      SubEqcmdCloseButton(design.closeButton ? &add<CommandButton>("SubEqcmdClose") : nullptr),
      sizeMenu(add<Menu>(design.sizeMenuName)),
      mnuSchriftgrosse(addSizeItems()),
      mnuFavourite(add<Menu>("mnuFavourite")),
      program_(program),
      design_(design),
      store_(std::make_unique<CalcStore>(program, storeList, design.store, [this] { Reload(); })) {
  SubEq_rText1.setMultiLine(false);
  SubEq_rText1.setHeight(735);
  cmdUnDo.setCaption("UnDo");
  SubEq_rText1.KeyPress = [this](Integer& k) { SubEq_rText1_KeyPress(k); };
  storeList.Click = [this] { List_Click(); };
  cmdCls.Click = [this] {
    SubEq_rText1.setText("");
    SkipOnError([&] { SubEq_rText1.SetFocus(); });
  };
  SubEqcmdLineCls.Click = [this] { store_->DeleteSelected(); };
  cmdUnDo.Click = [this] { store_->Undo(); };
  SubEqcmdAllCls.Click = [this] { SubEqcmdAllCls_Click(); };
  SubEqcmdG.Click = [this] { SubEqcmdG_Click(); };
  setFocusHome({"SubEq_rText1"});
  setButtonsHandKeysHome(true);
  mnuFavourite.Click = [this] { mnuFavourite_Click(); };
  for (int i = 0; i < 6; ++i) {
    // Captured by value, so the handler keeps its own size after the loop has moved on.
    const Integer size = static_cast<Integer>(8 + 2 * i);
    mnuSchriftgrosse[i]->Click = [this, size] { mnuSchriftgrosse_Click(size); };
  }
}

SubEqWindow::~SubEqWindow() = default;

// Answers one member name; another name returns false with nothing done. True says that the call
// was recognised, not that the store was written, because StoreBatch reports nothing back.
bool SubEqWindow::CallIn(const std::string& member) {
  if (member != "fRaiseEVsubEqfrmplott") return false;
  const StoreState& st = program_.stores();
  std::vector<std::string> batch;
  // The count is used as the last index: with 2, elements 0 to 2 are taken, as far as the vector
  // reaches.
  for (Integer i = 0; i <= st.gInterPoSubEqCount && i < static_cast<Integer>(st.gInterPoSubEq.size()); ++i)
    batch.push_back(st.gInterPoSubEq[static_cast<std::size_t>(i)]);
  StoreBatch(batch);
  return true;
}

// Returns a reference into the settings, so assigning to it changes the size for the whole
// program.
Integer& SubEqWindow::fontSize() { return design_.fontSize(program_); }

// The design's font entry must be one that FindFontSizeEntry knows, since its result is used
// directly.
std::string SubEqWindow::fontFile() const {
  return program_.folders().gDeckFolder + "\\" + FindFontSizeEntry(design_.fontEntry)->fileName;
}

void SubEqWindow::Form_Load() {
  const LayoutState& st = program_.layout();
  setForeColor(RGB(0, 0, 0));
  setBackColor(RGB(170, 170, 130));
  if (design_.placeFromBase) {
    const Integer h = CInt(st.gBaseHeight);
    const Integer w = CInt(st.gBaseWidth);
    // Left, top, width and height are shares of the base size: a base 10000 wide and 8000 high
    // gives 4000, 3200, 6000 and 4000.
    Move(0.4f * w, 0.4f * h, 0.6f * w, 0.5f * h);
  } else {
    Move(3000, 3000, 7000, 5000);
  }
  setCaption(program_.txt(Tbl::gTxtUniCap, 5));
  Reload();
  program_.FillTextTables();
  for (CommandButton* b : {&SubEqcmdAllCls, &cmdUnDo, &SubEqcmdLineCls, &SubEqcmdG, &cmdCls}) {
    b->setHeight(400);
    b->setBackColor(BackColor());
    b->setVisible(true);
    b->setFontBold(false);
    b->setFontSize(8);
  }
  const struct {
    CommandButton* button;
    int caption;  // gTxtCap, 0 keeps the design caption
    Tbl tipTable;
    int tip;
  } buttons[] = {{&cmdCls, 39, Tbl::gTxtTip, 21},
                 {&SubEqcmdG, 21, Tbl::gTxtUniTip, 11},
                 {&SubEqcmdLineCls, 13, Tbl::gTxtTip, 14},
                 {&cmdUnDo, 0, Tbl::gTxtTip, 15},
                 {&SubEqcmdAllCls, 26, Tbl::gTxtTip, 16}};
  for (const auto& b : buttons) {
    if (b.caption) b.button->setCaption(program_.txt(Tbl::gTxtCap, b.caption));
    b.button->setToolTipText(program_.txt(b.tipTable, b.tip));
  }
  // The pointer is null for a design without a close button. Where the button exists, it gets its
  // tip but stays hidden.
  if (SubEqcmdCloseButton) {
    SubEqcmdCloseButton->setToolTipText(program_.txt(Tbl::gTxtTip, 1));
    SubEqcmdCloseButton->setVisible(false);
  }
  sizeMenu.setCaption(program_.txt(Tbl::gTxtMenu, 39));
  for (int i = 0; i < 6; ++i) mnuSchriftgrosse[i]->setCaption(program_.txt(Tbl::gTxtMenu, 39) + std::to_string(8 + 2 * i));
  mnuFavourite.setCaption(program_.txt(Tbl::gTxtMenu, 31));
}

// With replaceZero, a size of zero or less becomes 10 in the settings themselves, because size is
// a reference. Without it, such a size leaves the box's font size as it is, and just the name and
// weight are set.
void SubEqWindow::ApplyFont(bool replaceZero) {
  Integer& size = fontSize();
  if (replaceZero && size <= 0) size = 10;
  SkipOnError([&] {
    FontStyle font = SubEq_rText1.Font();
    font.name = "Arial";
    font.bold = true;
    if (size > 0) font.size = size;
    SubEq_rText1.setFont(font);
  });
}

// The sizes are loaded first because ApplyFont reads the setting. A load that fails does not stop
// the font and the layout from being set.
void SubEqWindow::Form_Activate() {
  SkipOnError([&] { LoadFontSizes(program_, fontFile()); });
  ApplyFont(true);
  Form_Resize();
}

// The minimum width comes first, since the layout below is worked out from ScaleWidth. Each block
// skips its own errors, so a window that refuses a new size still gets its controls placed.
void SubEqWindow::Form_Resize() {
  SkipOnError([&] {
    if (Width() <= 7000) setWidth(7000);
  });
  SkipOnError([&] {
    SubEq_rText1.setWidth(ScaleWidth() - 200);
    SubEq_rText1.setTop(300);
    SubEq_rText1.setLeft((ScaleWidth() - SubEq_rText1.Width()) / 2);
    SubEqcmdAllCls.setTop(SubEq_rText1.Top() + SubEq_rText1.Height() + 100);
    for (CommandButton* b : {&cmdUnDo, &SubEqcmdLineCls, &SubEqcmdG, &cmdCls}) b->setTop(SubEqcmdAllCls.Top());
  });
  SkipOnError([&] {
    if (Height() <= 4000) setHeight(4000);
  });
  SkipOnError([&] {
    // What is left below the button row. When nothing is left, the list keeps its old height.
    const Single free = ScaleHeight() - (cmdCls.Top() + cmdCls.Height() + 200);
    if (free > 0) storeList.setHeight(free);
    // The 300 is the sum of the gaps, three of 50 and one of 150. A text box 9800 wide gives
    // buttons of 1900, and 5 * 1900 + 300 fills its width exactly.
    const Integer w = CInt((SubEq_rText1.Width() - 300) / 5);
    for (CommandButton* b : {&cmdCls, &SubEqcmdG, &SubEqcmdLineCls, &cmdUnDo, &SubEqcmdAllCls}) b->setWidth(w);
    cmdCls.setLeft(SubEq_rText1.Left());
    SubEqcmdG.setLeft(cmdCls.Left() + w + 50);
    SubEqcmdLineCls.setLeft(SubEqcmdG.Left() + w + 50);
    cmdUnDo.setLeft(SubEqcmdLineCls.Left() + w + 50);
    SubEqcmdAllCls.setLeft(cmdUnDo.Left() + w + 150);
    storeList.setTop(cmdCls.Top() + cmdCls.Height() + 50);
    storeList.setLeft(SubEq_rText1.Left());
    storeList.setWidth(SubEq_rText1.Width());
  });
}

void SubEqWindow::Form_QueryUnload(Integer& cancel, Integer unloadMode) {
  (void)cancel, (void)unloadMode;
  // Cancel is left untouched, so closing goes ahead even when the relay fails.
  if (design_.holdOnWhenClosed) SkipOnError([&] { RunRelay(program_, *design_.holdOnWhenClosed, false); });
}

// The lines are substituted as they stand: each passes the check of the
// line it stands in, as a Load's lines do. The window has no panel for the
// lines it refuses: a message names them, and they leave the file once the
// user has seen it.
void SubEqWindow::Reload() {
  std::optional<StoreLoadReport> report;
  try {
    report = store_->LoadOwnChecked();
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + "\n\r" + design_.store.loadErrTag, vbOKOnly);
    return;
  }
  // Without a report, or with nothing rejected or dropped, there is nothing to tell the user.
  if (!report || (report->rejected.empty() && report->dropped.empty())) return;
  // Read before the report is moved into LoadReportLines; ReleaseReported needs it after the
  // message.
  const std::uint64_t ticket = report->keptTicket;
  std::string said;
  for (const std::string& line :
       LoadReportLines(program_, store_->path(), std::move(*report), ReportWording::English, "OK"))
    said += (said.empty() ? "" : "\n\r") + line;
  program_.MsgBox(said, vbOKOnly);
  store_->ReleaseReported(ticket);
}

// The window has a single store, so whichever one is named, its own is reloaded.
void SubEqWindow::LoadStore(const StoreInfo& store) {
  (void)store;
  Reload();
}

void SubEqWindow::SubEq_rText1_KeyPress(Integer& keyAscii) {
  ApplyFont(false);
  if (keyAscii != 13) return;
  const std::string text = SubEq_rText1.Text();
  Integer chars = 0;
  // The check gets a copy, so the text stored later is exactly what was typed.
  std::string copy = text;
  CheckInputChars(program_, copy, chars);
  if (chars == 1) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 16), vbOKOnly);
    return;
  }
  if (chars >= 2) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 13), vbOKOnly);
    return;
  }
  // The typed form is what goes into the store; the form made below serves for comparing names.
  orgSubrText1 = text;
  if (InStr(text, "=") == 0) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 18), vbOKOnly);
    return;
  }
  // " a b = 2 x" becomes "AB=2X". The test below therefore catches "pi = 3" as well, while a name
  // such as PI2 passes.
  program_.stores().gSubEqLine = NoBlanks(Trim(UCase(text)));
  if (kv::Left(program_.stores().gSubEqLine, 3) == "PI=") {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 16), vbOKOnly);
    return;
  }
  // The value stands in an input line where "@" names it: it is checked as
  // that line checks its text, so that it never computes as a part of it.
  if (const std::optional<std::string> fault =
          LineValueFault(program_, text, LineValue::Computed, NumberRoad::SubEquationLine)) {
    program_.MsgBox(*fault, vbOKOnly);
    return;
  }
  // The Return ends the line; it never becomes part of a stored line.
  keyAscii = 0;
  StoreTypedLine();
}

// A line is stored on its own checks only: an error flag that another
// window's evaluation left behind does not refuse it.
void SubEqWindow::StoreTypedLine() {
  if (design_.maxTypedLines > 0 && storeList.ListCount() > design_.maxTypedLines) {
    program_.MsgBox(
        "Anzahl der Zeilen der Teilgleichungen im Teilgleichensspeichernfeld sind \xFC"
        "berlaufen.L\xF6schen Sie die unn\xF6tige Zelen.",
        vbOKOnly);
    return;
  }
  // Stands before lines() is read; when it fails, the store is left alone.
  if (!store_->Ready()) return;
  const std::string& line = program_.stores().gSubEqLine;
  // The key handler has made sure of the "=", and the line is already upper case without blanks,
  // so this compares directly with NameOf. Typing "a b = 3" thus replaces both "AB=1" and "Ab =
  // 2".
  const std::string name = kv::Left(line, InStr(line, "=") - 1);
  std::vector<std::string> kept;
  for (const std::string& old : store_->lines()) {
    const std::string t = Trim(old);
    if (t.empty()) continue;
    // A stored line without "=" has no name and is kept.
    if (InStr(t, "=") > 0 && NameOf(t) == name) continue;
    kept.push_back(t);
  }
  // The newest line goes to the top of the list.
  kept.insert(kept.begin(), orgSubrText1);
  store_->Replace(kept);
}

// Puts the batch, in its own order, above the stored lines that it does not replace.
void SubEqWindow::StoreBatch(const std::vector<std::string>& lines) {
  if (!store_->Ready()) return;
  std::vector<std::string> names;
  for (const std::string& line : lines) {
    // Names are collected up to the first line without "=". From "a=1", "note", "b=2" just A
    // replaces older lines, though all three are stored.
    if (InStr(line, "=") == 0) break;
    names.push_back(NameOf(line));
  }
  std::vector<std::string> out = lines;
  for (const std::string& old : store_->lines()) {
    if (old.empty()) continue;
    if (InStr(old, "=") > 0 && std::find(names.begin(), names.end(), NameOf(old)) != names.end()) continue;
    out.push_back(old);
  }
  store_->Replace(out);
}

void SubEqWindow::List_Click() {
  ApplyFont(true);
  const int i = storeList.ListIndex();
  // ListIndex is -1 when no line is selected; the text box then keeps its text.
  if (i >= 0) SubEq_rText1.setText(storeList.List(i));
}

// Delete all empties the file too, so the lines do not come back at the
// next load.
void SubEqWindow::SubEqcmdAllCls_Click() {
  program_.FillTextTables();
  // The question shows beside the list it asks about, leaving it in view.
  const DialogAbout about(windows(), storeList);
  if (program_.MsgBox(program_.txt(Tbl::gTxtDialog, 6), vbYesNo, "") != vbYes) return;
  // The text box is cleared only after the empty store has been written, so a failed write loses
  // nothing typed.
  if (!store_->Ready() || !store_->Replace({})) return;
  SubEq_rText1.setText("");
}

void SubEqWindow::SubEqcmdG_Click() {
  // One click: the grouping rewrites the store, and a folder that refuses
  // it is said once in it (the grouping itself writes quietly).
  const UserAction action(program_);
  if (!store_->Ready(StoreUse::Tidy)) return;
  SkipOnError([&] {
    clsDatenOrdnen sorter(program_);
    sorter.setInputfile(design_.groupMode, store_->path());
  });
  // The sorter works on the file, not on the list, so the list is filled again from it, even when
  // the grouping failed.
  Reload();
}

void SubEqWindow::mnuSchriftgrosse_Click(Integer size) {
  SkipOnError([&] {
    FontStyle font = SubEq_rText1.Font();
    font.name = "Arial";
    font.bold = true;
    font.size = size;
    SubEq_rText1.setFont(font);
  });
  // Set before saving, because SaveFontSize is handed the entry and not the size.
  fontSize() = size;
  SkipOnError([&] { SaveFontSize(program_, fontFile(), design_.fontEntry); });
}

void SubEqWindow::mnuFavourite_Click() { OpenFavoLineWindow(program_, design_.favoWindow, *this); }

}  // namespace kv
