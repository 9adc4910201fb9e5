/*
 * Runs the window in which named sub-equations such as "a = 2*x+1" are typed, listed, sorted and
 * deleted. Enter in the text box starts the checks in SubEq_rText1_KeyPress, which leaves the
 * typed text in orgSubrText1 and a normalised form in the shared gSubEqLine; StoreSubEqLineUni
 * needs both and rewrites the store from them. The store object is tied to the list box, and the
 * sort button works on the store's file, so a reload has to follow it. The font size lives in the
 * shared settings and is read from a file at activation, before it is applied.
 */
#include "calc/universal/satellites/frm_uni_sub_eq.h"

#include <initializer_list>

#include "common/folder_state.h"
#include "common/font_size_files.h"
#include "common/layout_state.h"
#include "common/line_checks.h"
#include "common/program.h"
#include "common/relays.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/store_grouping.h"
#include "common/store_state.h"
#include "common/window_names.h"

namespace kv {

namespace {

std::string NoBlanks(const std::string& s) { return Replace(s, " ", ""); }

}  // namespace

// Runs inside the constructor's initializer list and hangs the items under mnuFormatiren, so that
// reference must already be bound. The names carry the point size: i = 0 gives mnuSchriftgrosse8,
// i = 5 gives mnuSchriftgrosse18.
std::array<Menu*, 6> frmUniSubEq::addSizeItems() {
  std::array<Menu*, 6> items{};
  for (int i = 0; i < 6; ++i)
    items[i] = &add<Menu>("mnuSchriftgrosse" + std::to_string(8 + 2 * i), -1, &mnuFormatiren);
  return items;
}

frmUniSubEq::frmUniSubEq(Program& program, WindowSystem& windows)
    : Form(windows, kWindow.name),
      SubEq_rText1(add<RichTextBox>(host::frmUniSubEq::SubEq_rText1)),
      subEqList1(add(host::frmUniSubEq::subEqList1)),
      cmdCls(add<CommandButton>("cmdCls")),
      SubEqcmdG(add<CommandButton>("SubEqcmdG")),
      SubEqcmdLineCls(add<CommandButton>("SubEqcmdLineCls")),
      cmdUnDo(add<CommandButton>("cmdUnDo")),
      SubEqcmdAllCls(add<CommandButton>("SubEqcmdAllCls")),
      SubEqcmdClose(add<CommandButton>("SubEqcmdClose")),
      mnuFormatiren(add<Menu>("mnuFormatiren")),
      mnuSchriftgrosse(addSizeItems()),
      mnuFavourite(add<Menu>("mnuFavourite")),
      program_(program),
      store_(std::make_unique<CalcStore>(program, subEqList1, kUniSubEquationStore)) {
  SubEq_rText1.setMultiLine(false);
  SubEq_rText1.setHeight(735);
  cmdUnDo.setCaption("UnDo");
  SubEq_rText1.KeyPress = [this](Integer& k) { SubEq_rText1_KeyPress(k); };
  subEqList1.Click = [this] { subEqList1_Click(); };
  cmdCls.Click = [this] {
    SubEq_rText1.setText("");
    SkipOnError([&] { SubEq_rText1.SetFocus(); });
  };
  SubEqcmdLineCls.Click = [this] { store_->DeleteSelected(); };
  cmdUnDo.Click = [this] { store_->Undo(); };
  SubEqcmdAllCls.Click = [this] { SubEqcmdAllCls_Click(); };
  SubEqcmdG.Click = [this] { SubEqcmdG_Click(); };
  for (int i = 0; i < 6; ++i) {
    // The size is captured by value, so every menu item keeps its own number after the loop
    // variable is gone.
    const Integer size = static_cast<Integer>(8 + 2 * i);
    mnuSchriftgrosse[i]->Click = [this, size] { mnuSchriftgrosse_Click(size); };
  }
}

frmUniSubEq::~frmUniSubEq() = default;

std::string frmUniSubEq::fontFile() const { return program_.folders().gDeckFolder + "\\FORM4FS3.BIN"; }

void frmUniSubEq::Form_Load() {
  const LayoutState& st = program_.layout();
  setForeColor(RGB(0, 0, 0));
  setBackColor(RGB(170, 170, 130));
  const Integer h = CInt(st.gBaseHeight);
  const Integer w = CInt(st.gBaseWidth);
  // The window reaches the right edge of the base area: with w = 10000 it starts at 4000 and is
  // 6000 wide. Form_Resize then widens anything up to 7000.
  Move(0.4f * w, 0.4f * h, 0.6f * w, 0.5f * h);
  setCaption(program_.txt(Tbl::gTxtUniCap, 5));
  ReloadSubEqListUni();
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
                 {&SubEqcmdAllCls, 26, Tbl::gTxtTip, 16},
                 {&SubEqcmdClose, 0, Tbl::gTxtTip, 1}};
  for (const auto& b : buttons) {
    if (b.caption) b.button->setCaption(program_.txt(Tbl::gTxtCap, b.caption));
    b.button->setToolTipText(program_.txt(b.tipTable, b.tip));
  }
  mnuFormatiren.setCaption(program_.txt(Tbl::gTxtMenu, 39));
  for (int i = 0; i < 6; ++i) mnuSchriftgrosse[i]->setCaption(program_.txt(Tbl::gTxtMenu, 39) + std::to_string(8 + 2 * i));
  mnuFavourite.setCaption(program_.txt(Tbl::gTxtMenu, 31));
  SubEqcmdClose.setVisible(false);
}

// With replaceZero a missing size becomes 10 in the shared settings too, not just in this box.
// Without it the setting stays as it is, and a size of zero or less leaves the box's current size
// alone.
void frmUniSubEq::ApplyFont(bool replaceZero) {
  SettingsState& st = program_.settings();
  if (replaceZero && st.gFontSizeUniSubEq <= 0) st.gFontSizeUniSubEq = 10;
  SkipOnError([&] {
    FontStyle font = SubEq_rText1.Font();
    font.name = "Arial";
    font.bold = true;
    if (st.gFontSizeUniSubEq > 0) font.size = st.gFontSizeUniSubEq;
    SubEq_rText1.setFont(font);
  });
}

void frmUniSubEq::Form_Activate() {
  SkipOnError([&] { LoadFontSizes(program_, fontFile()); });
  ApplyFont(true);
  Form_Resize();
}

void frmUniSubEq::Form_Resize() {
  SkipOnError([&] {
    if (Width() <= 7000) setWidth(7000);
  });
  // The text box takes its width from the window, and the button row takes its top from the text
  // box, so the minimum width has to be enforced first.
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
    // Of the 200 twips taken off, 50 are the gap between buttons and list and 150 stay below the
    // list. When nothing is left, the list keeps its old height.
    const Single free = ScaleHeight() - (cmdCls.Top() + cmdCls.Height() + 200);
    if (free > 0) subEqList1.setHeight(free);
    // Five buttons and their gaps (50 + 50 + 50 + 150 = 300) span the text box: a width of 6800
    // gives 1300 per button, and 5 * 1300 + 300 is 6800 again. Change a gap below and the 300 must
    // follow.
    const Integer w = CInt((SubEq_rText1.Width() - 300) / 5);
    for (CommandButton* b : {&cmdCls, &SubEqcmdG, &SubEqcmdLineCls, &cmdUnDo, &SubEqcmdAllCls}) b->setWidth(w);
    cmdCls.setLeft(SubEq_rText1.Left());
    SubEqcmdG.setLeft(cmdCls.Left() + w + 50);
    SubEqcmdLineCls.setLeft(SubEqcmdG.Left() + w + 50);
    cmdUnDo.setLeft(SubEqcmdLineCls.Left() + w + 50);
    SubEqcmdAllCls.setLeft(cmdUnDo.Left() + w + 150);
    subEqList1.setTop(cmdCls.Top() + cmdCls.Height() + 50);
    subEqList1.setLeft(SubEq_rText1.Left());
    subEqList1.setWidth(SubEq_rText1.Width());
  });
}

void frmUniSubEq::Form_QueryUnload(Integer& cancel, Integer unloadMode) {
  (void)cancel, (void)unloadMode;
  SkipOnError([&] { RunRelay(program_, callin::RaiseForm4DeckHoldOnUni, false); });
}

void frmUniSubEq::ReloadSubEqListUni() { store_->Reload(); }

void frmUniSubEq::SubEq_rText1_KeyPress(Integer& keyAscii) {
  ApplyFont(false);
  if (keyAscii != 13) return;
  const std::string text = SubEq_rText1.Text();
  Integer chars = 0;
  // The check gets a copy, so whatever it does to its argument, the typed text is what goes on to
  // be stored.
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
  orgSubrText1 = text;
  if (InStr(text, "=") == 0) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 18), vbOKOnly);
    return;
  }
  // The normalised form serves for comparing: "a = 2*x+1" becomes "A=2*X+1". This also lets the
  // next test catch "pi = 3" as an attempt to redefine PI.
  program_.stores().gSubEqLine = NoBlanks(Trim(UCase(text)));
  if (kv::Left(program_.stores().gSubEqLine, 3) == "PI=") {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 16), vbOKOnly);
    return;
  }
  StoreSubEqLineUni();
}

// A line is stored on its own checks only: an error flag that another
// window's evaluation left behind does not refuse it.
void frmUniSubEq::StoreSubEqLineUni() {
  const std::string& line = program_.stores().gSubEqLine;
  // The caller has made sure of an "=", so the length cannot go below zero. For "A=2*X+1" InStr
  // gives 2 and the name is "A".
  const std::string name = kv::Left(line, InStr(line, "=") - 1);
  std::vector<std::string> kept;
  for (const std::string& old : store_->lines()) {
    const std::string t = Trim(old);
    if (t.empty()) continue;
    const long eq = InStr(t, "=");
    // An old line with the same name is dropped, whatever its case or blanks, so a new definition
    // replaces the earlier one. Lines without "=" have no name to compare and are kept.
    if (eq > 0 && Trim(UCase(NoBlanks(kv::Left(t, eq - 1)))) == name) continue;
    kept.push_back(t);
  }
  // The new line goes to the top exactly as typed. From "A=1" and "B=2", entering "a = 5" leaves
  // "a = 5" and "B=2".
  kept.insert(kept.begin(), orgSubrText1);
  try {
    store_->Replace(kept);
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + "\n\r" + "(ErrUniSubEq001)", vbOKOnly);
  }
}

void frmUniSubEq::subEqList1_Click() {
  ApplyFont(true);
  const int i = subEqList1.ListIndex();
  // A negative index means no line is selected. The chosen line is put in the box for editing;
  // Enter then replaces it as long as its name is unchanged.
  if (i >= 0) SubEq_rText1.setText(subEqList1.List(i));
}

// Delete all empties the file too, so the lines do not come back at the
// next load.
void frmUniSubEq::SubEqcmdAllCls_Click() {
  program_.FillTextTables();
  if (program_.MsgBox(program_.txt(Tbl::gTxtDialog, 6), vbYesNo, "") != vbYes) return;
  try {
    store_->Replace({});
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + "\n\r" + "(ErrUniSubEq001)", vbOKOnly);
    // After a failed write the text box keeps its contents.
    return;
  }
  SubEq_rText1.setText("");
}

void frmUniSubEq::SubEqcmdG_Click() {
  SkipOnError([&] {
    clsDatenOrdnen sorter(program_);
    sorter.setaInputfileUniSubEq(store_->path());
  });
  // The sorter is handed just the file path, so the list shows the new order only after reading
  // the store again.
  ReloadSubEqListUni();
}

void frmUniSubEq::mnuSchriftgrosse_Click(Integer size) {
  SkipOnError([&] {
    FontStyle font = SubEq_rText1.Font();
    font.name = "Arial";
    font.bold = true;
    font.size = size;
    SubEq_rText1.setFont(font);
  });
  // SaveFontSize is not passed the size, so the setting must hold it before the call.
  program_.settings().gFontSizeUniSubEq = size;
  SkipOnError([&] { SaveFontSize(program_, fontFile(), 3); });
}

}  // namespace kv
