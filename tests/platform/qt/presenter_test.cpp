// The presenter on the offscreen platform: a window with every kind of
// control, driven through Qt as a user would, and changed by code.
#include "platform/qt/presenter.h"
#include "platform/testing/headless.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QCursor>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QFontInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/model/check_box.h"
#include "platform/model/combo_box.h"
#include "platform/model/command_button.h"
#include "platform/model/flex_grid.h"
#include "platform/model/form.h"
#include "platform/model/frame.h"
#include "platform/model/label.h"
#include "platform/model/list_box.h"
#include "platform/model/menu.h"
#include "platform/model/option_button.h"
#include "platform/model/picture_box.h"
#include "platform/model/rich_text_box.h"
#include "platform/model/text_box.h"
#include "platform/model/timer.h"
#include "platform/model/window_system.h"
#include "platform/qt/presenter_widgets.h"
#include "support/waits.h"

namespace kv {
namespace {

using Log = std::vector<std::string>;

std::string Args(Integer button, Integer shift, Single x, Single y) {
  return "(" + std::to_string(button) + "," + std::to_string(shift) + "," + std::to_string(std::lround(x)) + "," +
         std::to_string(std::lround(y)) + ")";
}

// A window holding one control of every kind; its handlers write a log.
class AllKinds : public Form {
 public:
  explicit AllKinds(WindowSystem& ws, const std::string& name = "frmAll")
      : Form(ws, name), lbl(add<Label>("lbl")), cmd(add<CommandButton>("cmd")), txt(add<TextBox>("txt")),
        memo(add<TextBox>("memo")), rich(add<RichTextBox>("rich")), lst(add<ListBox>("lst")),
        cbo(add<ComboBox>("cbo")), chk(add<CheckBox>("chk")), fra(add<Frame>("fra")),
        opt0(add<OptionButton>("opt", 0)), opt1(add<OptionButton>("opt", 1)), pic(add<PictureBox>("pic")),
        grid(add<FlexGrid>("grid")), mnuFile(add<Menu>("mnuFile")), mnuOpen(add<Menu>("mnuOpen", -1, &mnuFile)),
        mnuSep(add<Menu>("mnuSep", -1, &mnuFile)), mnuQuit(add<Menu>("mnuQuit", -1, &mnuFile)),
        mnuHelp(add<Menu>("mnuHelp")), tmr(add<Timer>("tmr")) {
    Move(600, 450, 9600, 7200);
    lbl.Move(120, 120, 1500, 300);
    cmd.Move(1800, 120, 1500, 450);
    txt.Move(120, 600, 3000, 330);
    memo.setMultiLine(true);
    memo.Move(120, 1050, 3000, 900);
    rich.Move(3300, 600, 3000, 330);
    lst.Move(120, 2100, 3000, 1200);
    cbo.Move(3300, 1050, 3000, 300);
    chk.Move(3300, 1500, 2000, 300);
    fra.Move(3300, 2100, 3000, 1200);
    opt0.setContainer(&fra);
    opt0.Move(150, 300, 2000, 300);
    opt1.setContainer(&fra);
    opt1.Move(150, 700, 2000, 300);
    pic.Move(120, 3450, 3000, 1500);
    grid.Move(3300, 3450, 4500, 1500);
    // Tab order: txt, cmd, memo, rich, lst, cbo, chk.
    int order = 0;
    for (Control* c : std::initializer_list<Control*>{&txt, &cmd, &memo, &rich, &lst, &cbo, &chk, &opt0, &opt1, &pic,
                                                      &grid})
      c->setTabIndex(order++);
    mnuFile.setCaption("&File");
    mnuOpen.setCaption("&Open");
    mnuOpen.setShortcut('O');
    mnuSep.setCaption("-");
    mnuQuit.setCaption("&Quit");
    mnuHelp.setCaption("&Help");

    cmd.Click = [this] { note("cmd.Click"); };
    cmd.MouseDown = [this](Integer b, Integer s, Single x, Single y) { note("cmd.MouseDown" + Args(b, s, x, y)); };
    cmd.MouseUp = [this](Integer b, Integer s, Single x, Single y) { note("cmd.MouseUp" + Args(b, s, x, y)); };
    txt.KeyDown = [this](Integer& k, Integer s) { note("txt.KeyDown(" + std::to_string(k) + "," + std::to_string(s) + ")"); };
    txt.KeyPress = [this](Integer& k) { note("txt.KeyPress(" + std::to_string(k) + ")"); };
    txt.KeyUp = [this](Integer& k, Integer) { note("txt.KeyUp(" + std::to_string(k) + ")"); };
    txt.Change = [this] { note("txt.Change"); };
    lst.Click = [this] { note("lst.Click(" + std::to_string(lst.ListIndex()) + ")"); };
    lst.DblClick = [this] { note("lst.DblClick"); };
    cbo.Click = [this] { note("cbo.Click(" + cbo.Text() + ")"); };
    cbo.DropDown = [this] { note("cbo.DropDown"); };
    chk.Click = [this] { note("chk.Click(" + std::to_string(chk.Value()) + ")"); };
    opt1.Click = [this] { note("opt1.Click"); };
    pic.MouseDown = [this](Integer b, Integer s, Single x, Single y) { note("pic.MouseDown" + Args(b, s, x, y)); };
    lbl.Click = [this] { note("lbl.Click"); };
    grid.RowColChange = [this] { note("grid.RowColChange(" + std::to_string(grid.Row()) + "," + std::to_string(grid.Col()) + ")"); };
    mnuFile.Click = [this] { note("mnuFile.Click"); };
    mnuOpen.Click = [this] { note("mnuOpen.Click"); };
    mnuQuit.Click = [this] { note("mnuQuit.Click"); };
    mnuHelp.Click = [this] { note("mnuHelp.Click"); };
    tmr.TimerEvent = [this] { ++ticks; };
  }

  void Form_Load() override {
    setCaption("Gr\xF6\xDF" "e");
    lbl.setCaption("Label");
    cmd.setCaption("&Run");
    chk.setCaption("Check");
    fra.setCaption("Choice");
    opt0.setCaption("One");
    opt1.setCaption("Two");
    lst.AddItem("alpha\t1");
    lst.AddItem("beta\t2");
    lst.AddItem("gamma\t3");
    cbo.AddItem("red");
    cbo.AddItem("green");
    grid.setRows(5);
    grid.setCols(3);
    grid.setTextMatrix(0, 1, "x");
    grid.setTextMatrix(2, 1, "12.5");
  }
  void Form_Activate() override { note(ClassName() + ".Activate"); }
  void Form_Deactivate() override { note(ClassName() + ".Deactivate"); }
  void Form_Resize() override { note(ClassName() + ".Resize"); }
  void Form_QueryUnload(Integer& cancel, Integer mode) override {
    note(ClassName() + ".QueryUnload(" + std::to_string(mode) + ")");
    cancel = keepOpen;
  }
  void Form_Unload(Integer&) override { note(ClassName() + ".Unload"); }

  void note(const std::string& s) { log.push_back(s); }
  Log take() {
    Log out;
    out.swap(log);
    return out;
  }
  // The entries that start with a prefix, in order.
  Log only(const std::string& prefix) const {
    Log out;
    for (const std::string& s : log)
      if (s.rfind(prefix, 0) == 0) out.push_back(s);
    return out;
  }

  Label& lbl;
  CommandButton& cmd;
  TextBox& txt;
  TextBox& memo;
  RichTextBox& rich;
  ListBox& lst;
  ComboBox& cbo;
  CheckBox& chk;
  Frame& fra;
  OptionButton& opt0;
  OptionButton& opt1;
  PictureBox& pic;
  FlexGrid& grid;
  Menu& mnuFile;
  Menu& mnuOpen;
  Menu& mnuSep;
  Menu& mnuQuit;
  Menu& mnuHelp;
  Timer& tmr;
  Log log;
  int ticks = 0;
  Integer keepOpen = 0;
};

// A double click as the window system delivers it: press, release, press,
// Qt's double-click event, release.
void DoubleClick(QWidget* w, QPoint pos) {
  static quint64 time = 1000000000;
  time += 100000;
  auto send = [&](QEvent::Type type, Qt::MouseButtons held, quint64 t) {
    QMouseEvent e(type, pos, w->mapToGlobal(pos), Qt::LeftButton, held, Qt::NoModifier);
    e.setTimestamp(t);
    QApplication::sendEvent(w, &e);
  };
  send(QEvent::MouseButtonPress, Qt::LeftButton, time);
  send(QEvent::MouseButtonRelease, Qt::NoButton, time + 50);
  send(QEvent::MouseButtonPress, Qt::LeftButton, time + 100);
  send(QEvent::MouseButtonDblClick, Qt::LeftButton, time + 100);
  send(QEvent::MouseButtonRelease, Qt::NoButton, time + 150);
}

// Waits until the condition holds, processing events; false after kWaitMs
// of machine time.
bool WaitFor(const std::function<bool()>& condition) {
  test::MachineClock clock;
  while (!condition()) {
    if (clock.elapsedMs() > test::kWaitMs) return false;
    QTest::qWait(5);
  }
  return true;
}

class PresenterTest : public ::testing::Test {
 protected:
  PresenterTest() : headless_(MakeHeadless("/tmp")), ws_(headless_.services) {
    ws_.registerClass("frmAll", [](WindowSystem& w) { return std::make_unique<AllKinds>(w); });
    ws_.registerClass("frmOther", [](WindowSystem& w) { return std::make_unique<AllKinds>(w, "frmOther"); });
    presenter_ = std::make_unique<Presenter>(ws_);
  }
  ~PresenterTest() override { presenter_.reset(); }

  // The window, loaded, shown and on the screen.
  AllKinds& shown(const std::string& name = "frmAll") {
    auto& f = ws_.form<AllKinds>(name);
    f.Show();
    presenter_->flush();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(presenter_->windowOf(f)));
    f.take();
    return f;
  }
  template <class W>
  W* widget(const Control& c) {
    return qobject_cast<W*>(presenter_->widgetOf(c));
  }
  QPoint px(Single xTwips, Single yTwips) { return QPoint(std::lround(xTwips / 15), std::lround(yTwips / 15)); }

  HeadlessServices headless_;
  WindowSystem ws_;
  std::unique_ptr<Presenter> presenter_;
};

TEST_F(PresenterTest, ShowsEveryControlKindAsItsWidgetAtItsPlace) {
  AllKinds& f = shown();
  QWidget* window = presenter_->windowOf(f);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Gr\xC3\xB6\xC3\x9F" "e"));
  // The inner area is the model's, in pixels of 15 twips.
  EXPECT_EQ(presenter_->clientOf(f)->size(), QSize(f.pixelWidth(), f.pixelHeight()));

  ASSERT_NE(widget<QLabel>(f.lbl), nullptr);
  EXPECT_EQ(widget<QLabel>(f.lbl)->text(), "Label");
  EXPECT_EQ(widget<QLabel>(f.lbl)->geometry(), QRect(8, 8, 100, 20));
  // The design's default font shows in its metric-compatible stand-in.
  EXPECT_EQ(QFontInfo(widget<QLabel>(f.lbl)->font()).family(), "Liberation Sans");
  ASSERT_NE(widget<QPushButton>(f.cmd), nullptr);
  EXPECT_EQ(widget<QPushButton>(f.cmd)->text(), "&Run");
  EXPECT_EQ(widget<QPushButton>(f.cmd)->geometry(), QRect(120, 8, 100, 30));
  EXPECT_NE(widget<QLineEdit>(f.txt), nullptr);
  EXPECT_NE(widget<QPlainTextEdit>(f.memo), nullptr);
  EXPECT_NE(widget<QTextEdit>(f.rich), nullptr);
  ASSERT_NE(widget<QListView>(f.lst), nullptr);
  EXPECT_EQ(widget<QListView>(f.lst)->model()->rowCount(), 3);
  EXPECT_EQ(widget<QListView>(f.lst)->model()->index(1, 0).data().toString(), "beta\t2");
  ASSERT_NE(widget<QComboBox>(f.cbo), nullptr);
  EXPECT_EQ(widget<QComboBox>(f.cbo)->count(), 2);
  EXPECT_EQ(widget<QComboBox>(f.cbo)->height(), std::lround(f.cbo.Height() / 15));
  EXPECT_EQ(widget<QCheckBox>(f.chk)->text(), "Check");
  // Controls in a frame are children of the frame's widget, placed in it.
  auto* frame = dynamic_cast<FrameWidget*>(presenter_->widgetOf(f.fra));
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(widget<QRadioButton>(f.opt1), nullptr);
  EXPECT_EQ(widget<QRadioButton>(f.opt1)->parentWidget(), frame);
  EXPECT_EQ(widget<QRadioButton>(f.opt1)->geometry(), QRect(10, 47, 133, 20));
  auto* picture = dynamic_cast<PictureWidget*>(presenter_->widgetOf(f.pic));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->canvas()->size(), QSize(f.pic.pixelWidth(), f.pic.pixelHeight()));
  EXPECT_NE(dynamic_cast<GridWidget*>(presenter_->widgetOf(f.grid)), nullptr);
  EXPECT_EQ(presenter_->widgetOf(f.tmr), nullptr);

  // The menu bar: captions with their access keys, the shortcut shown.
  QMenuBar* bar = window->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->actions().size(), 2);
  EXPECT_EQ(bar->actions()[0]->text(), "&File");
  QMenu* file = presenter_->submenuOf(f.mnuFile);
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(file->actions().size(), 3);
  EXPECT_EQ(file->actions()[0]->text(), "&Open\tCtrl+O");
  EXPECT_TRUE(file->actions()[1]->isSeparator());
  EXPECT_TRUE(file->actions()[1]->text().isEmpty());  // no "-" beside the line
  // The window's frame height counts the menu bar as Qt draws it.
  EXPECT_EQ(ws_.frameMetrics().menuBarHeight, bar->height());

  // The model's first control in tab order has the keyboard focus.
  EXPECT_EQ(QApplication::focusWidget(), presenter_->widgetOf(f.txt));
}

TEST_F(PresenterTest, KeysReachTheModelWhichEditsTheText) {
  AllKinds& f = shown();
  auto* edit = widget<QLineEdit>(f.txt);
  QTest::keyClicks(edit, "ab");
  EXPECT_EQ(f.txt.Text(), "ab");
  EXPECT_EQ(edit->text(), "ab");
  EXPECT_EQ(edit->cursorPosition(), 2);
  f.take();
  // Return reaches KeyPress with 13 and puts no line break into one line.
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(f.take(), (Log{"txt.KeyDown(13,0)", "txt.KeyPress(13)", "txt.KeyUp(13)"}));
  EXPECT_EQ(f.txt.Text(), "ab");
  // Caret keys and deletion are the model's too; the widget shows the result.
  QTest::keyClick(edit, Qt::Key_Home);
  QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(f.txt.SelStart(), 0);
  EXPECT_EQ(f.txt.SelLength(), 1);
  EXPECT_EQ(edit->selectedText(), "a");
  QTest::keyClick(edit, Qt::Key_Delete);
  EXPECT_EQ(f.txt.Text(), "b");
  EXPECT_EQ(edit->text(), "b");
  // A character the handler swallows never reaches the text.
  f.txt.KeyPress = [](Integer& k) {
    if (k == 'x') k = 0;
  };
  QTest::keyClicks(edit, "xy");
  EXPECT_EQ(f.txt.Text(), "yb");

  // In a multi-line box Return breaks the line, stored as CR LF.
  f.memo.SetFocus();
  presenter_->flush();
  auto* memo = widget<QPlainTextEdit>(f.memo);
  QTest::keyClicks(memo, "1");
  QTest::keyClick(memo, Qt::Key_Return);
  QTest::keyClicks(memo, "2");
  EXPECT_EQ(f.memo.Text(), "1\r\n2");
  EXPECT_EQ(memo->toPlainText(), "1\n2");
  EXPECT_EQ(memo->textCursor().position(), 3);
  // Up moves the caret through the widget's lines; the model follows.
  QTest::keyClick(memo, Qt::Key_Up);
  EXPECT_EQ(f.memo.SelStart(), 1);

  // Tab moves the focus in the model's tab order, and Qt's focus follows.
  f.txt.SetFocus();
  presenter_->flush();
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_EQ(f.ActiveControl(), &f.cmd);
  EXPECT_EQ(QApplication::focusWidget(), presenter_->widgetOf(f.cmd));
  QTest::keyClick(presenter_->widgetOf(f.cmd), Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(f.ActiveControl(), &f.txt);

  // Space clicks a focused check box.
  f.chk.SetFocus();
  presenter_->flush();
  QTest::keyClick(presenter_->widgetOf(f.chk), Qt::Key_Space);
  EXPECT_EQ(f.chk.Value(), vbChecked);
  EXPECT_TRUE(widget<QCheckBox>(f.chk)->isChecked());
}

// A one-line field hidden when its window is made gets its widget only when
// it shows (made with the window it would load the application's font, which
// nothing shows, before the window is drawn); shown later it is the field it
// would have been: its text, font and place, under the controls after it in
// the window's order, taking keys and the focus.
TEST_F(PresenterTest, AOneLineFieldHiddenAtFirstShowsLaterAsIfMadeWithTheWindow) {
  auto& f = ws_.form<AllKinds>("frmAll");
  f.txt.setVisible(false);
  f.memo.Move(120, 700, 3000, 900);  // overlaps the field's lower part
  AllKinds& g = shown();
  ASSERT_EQ(&g, &f);
  EXPECT_EQ(presenter_->widgetOf(f.txt), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), presenter_->widgetOf(f.cmd));

  f.txt.setText("12");
  f.txt.setFontBold(true);
  f.txt.setVisible(true);
  f.txt.SetFocus();
  presenter_->flush();
  auto* edit = widget<QLineEdit>(f.txt);
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->isVisible());
  EXPECT_EQ(edit->text(), "12");
  EXPECT_TRUE(edit->font().bold());
  EXPECT_EQ(edit->geometry(), QRect(8, 40, 200, 22));
  QWidget* memo = presenter_->widgetOf(f.memo);
  ASSERT_EQ(edit->parentWidget(), memo->parentWidget());
  QWidget* onTop = edit->parentWidget()->childAt(QPoint(100, 50));
  EXPECT_TRUE(onTop == memo || memo->isAncestorOf(onTop));
  ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == edit; }));
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClicks(edit, "3");
  EXPECT_EQ(f.txt.Text(), "123");
  EXPECT_EQ(edit->text(), "123");
}

// Ctrl+Left and Ctrl+Right go by words in every kind of text field (a line,
// a multi-line box, a rich text box, a combo box's text), Shift with them
// selecting; the widget shows where the model put the caret.
TEST_F(PresenterTest, CtrlLeftAndRightGoByWordsInEveryTextField) {
  AllKinds& f = shown();
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    long anchor, caret;
  };
  // "333" "+" "333 " "ab"
  const Step steps[] = {{Qt::Key_Right, Qt::ControlModifier, 3, 3},
                        {Qt::Key_Right, Qt::ControlModifier, 4, 4},
                        {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, 4, 8},
                        {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, 4, 10},
                        {Qt::Key_Left, Qt::ControlModifier, 8, 8},
                        {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, 8, 4}};
  for (EditableControl* field : std::initializer_list<EditableControl*>{&f.txt, &f.memo, &f.rich, &f.cbo}) {
    SCOPED_TRACE(field->Name());
    if (auto* tb = dynamic_cast<TextBox*>(field))
      tb->setText("333+333 ab");
    else
      f.cbo.setText("333+333 ab");
    field->SetFocus();
    field->setSelStart(0);
    presenter_->flush();
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    if (auto* combo = qobject_cast<QComboBox*>(w)) w = combo->lineEdit();
    for (const Step& step : steps) {
      QTest::keyClick(w, step.key, step.modifiers);
      presenter_->flush();
      EXPECT_EQ(std::make_pair(field->anchor(), field->caret()), std::make_pair(step.anchor, step.caret));
      // What the widget shows: its cursor's fixed and moving ends.
      std::pair<long, long> shown;
      if (auto* line = qobject_cast<QLineEdit*>(w)) {
        const long start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        const long end = start + line->selectedText().size();
        shown = line->cursorPosition() == start ? std::make_pair(end, start) : std::make_pair(start, end);
      } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        shown = {plain->textCursor().anchor(), plain->textCursor().position()};
      } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
        shown = {rich->textCursor().anchor(), rich->textCursor().position()};
      }
      EXPECT_EQ(shown, std::make_pair(step.anchor, step.caret)) << w->metaObject()->className();
    }
  }
}

TEST_F(PresenterTest, ClicksAndMenusReachTheModelsEvents) {
  AllKinds& f = shown();
  // A button: MouseDown, MouseUp with button, shift and twips, then Click.
  QTest::mouseClick(presenter_->widgetOf(f.cmd), Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 5));
  EXPECT_EQ(f.only("cmd."), (Log{"cmd.MouseDown(1,1,150,75)", "cmd.MouseUp(1,1,150,75)", "cmd.Click"}));
  EXPECT_EQ(f.ActiveControl(), &f.cmd);
  f.take();

  // A picture box reports positions in its own scale, any button.
  f.pic.Scale(0, 0, 100, 50);
  auto* canvas = dynamic_cast<PictureWidget*>(presenter_->widgetOf(f.pic))->canvas();
  QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier,
                    QPoint(f.pic.pixelWidth() / 2, f.pic.pixelHeight() / 4));
  EXPECT_EQ(f.only("pic."), (Log{"pic.MouseDown(2,0,50,13)"}));

  // A label clicks on release.
  QTest::mouseClick(presenter_->widgetOf(f.lbl), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
  EXPECT_EQ(f.only("lbl."), (Log{"lbl.Click"}));

  // Option buttons: the model keeps one choice, the widgets show it.
  f.opt0.setValue(true);
  QTest::mouseClick(presenter_->widgetOf(f.opt1), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_TRUE(f.opt1.Value());
  EXPECT_FALSE(f.opt0.Value());
  EXPECT_FALSE(widget<QRadioButton>(f.opt0)->isChecked());
  EXPECT_TRUE(widget<QRadioButton>(f.opt1)->isChecked());
  // Clicking the chosen one again leaves it chosen, whatever Qt did.
  QTest::mouseClick(presenter_->widgetOf(f.opt1), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_TRUE(widget<QRadioButton>(f.opt1)->isChecked());

  // A list: the item under the pointer is chosen; a double click too.
  auto* list = widget<QListView>(f.lst);
  auto row = [&](int i) { return list->model()->index(i, 0); };
  const QPoint second = list->visualRect(row(1)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second);
  EXPECT_EQ(f.lst.ListIndex(), 1);
  EXPECT_EQ(list->currentIndex().row(), 1);
  EXPECT_TRUE(list->selectionModel()->isSelected(row(1)));
  EXPECT_FALSE(list->selectionModel()->isSelected(row(0)));
  DoubleClick(list->viewport(), list->visualRect(row(2)).center());
  EXPECT_EQ(f.lst.ListIndex(), 2);
  EXPECT_EQ(f.only("lst."), (Log{"lst.Click(1)", "lst.Click(2)", "lst.DblClick"}));
  // Elsewhere a double click reports as the model expects: no MouseDown
  // for the second press and no second Click.
  f.take();
  DoubleClick(presenter_->widgetOf(f.cmd), QPoint(4, 4));
  EXPECT_EQ(f.only("cmd."), (Log{"cmd.MouseDown(1,0,60,60)", "cmd.MouseUp(1,0,60,60)", "cmd.Click",
                                 "cmd.MouseUp(1,0,60,60)", "cmd.Click"}));

  // A grid cell becomes current under the pointer.
  auto* grid = presenter_->widgetOf(f.grid);
  const QPoint cell = px(f.grid.columnLeft(1) + 100, f.grid.rowTop(2) + 60);
  QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, cell);
  EXPECT_EQ(f.grid.Row(), 2);
  EXPECT_EQ(f.grid.Col(), 1);
  EXPECT_EQ(f.only("grid."), (Log{"grid.RowColChange(2,1)"}));

  // A combo box: its list opens after DropDown, a chosen item clicks.
  auto* combo = widget<QComboBox>(f.cbo);
  combo->showPopup();
  EXPECT_EQ(f.only("cbo."), (Log{"cbo.DropDown"}));
  combo->hidePopup();
  emit combo->activated(1);
  EXPECT_EQ(f.cbo.Text(), "green");
  EXPECT_EQ(combo->currentText(), "green");
  f.take();
  // The first item, chosen from the opened list, is shown and is what the
  // Click handler reads.
  combo->showPopup();
  combo->hidePopup();
  emit combo->activated(0);
  EXPECT_EQ(f.only("cbo."), (Log{"cbo.DropDown", "cbo.Click(red)"}));
  EXPECT_EQ(f.cbo.Text(), "red");
  EXPECT_EQ(combo->currentText(), "red");
  f.take();

  // The menu bar: opening a menu clicks it, choosing an item clicks the item.
  QMenuBar* bar = presenter_->windowOf(f)->findChild<QMenuBar*>();
  QAction* file = presenter_->actionOf(f.mnuFile);
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(file).center());
  QMenu* menu = presenter_->submenuOf(f.mnuFile);
  // The title's Click runs once the menu bar has finished the click; its
  // items drop down after it.
  ASSERT_TRUE(WaitFor([&] { return menu->isVisible() && !f.log.empty(); }));
  EXPECT_EQ(f.take(), (Log{"mnuFile.Click"}));
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(presenter_->actionOf(f.mnuQuit)).center());
  EXPECT_EQ(f.take(), (Log{"mnuQuit.Click"}));
  // A top-level menu without items is chosen by the click, once the menu bar
  // has finished it.
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(presenter_->actionOf(f.mnuHelp)).center());
  QCoreApplication::processEvents();
  EXPECT_EQ(f.take(), (Log{"mnuHelp.Click"}));
  // A disabled item shows disabled.
  f.mnuOpen.setEnabled(false);
  presenter_->flush();
  EXPECT_FALSE(presenter_->actionOf(f.mnuOpen)->isEnabled());

  // Ctrl+letter runs the menu shortcut, not the text box's paste.
  QGuiApplication::clipboard()->setText("pasted");
  f.mnuOpen.setEnabled(true);
  f.mnuOpen.setShortcut('V');
  f.txt.SetFocus();
  presenter_->flush();
  QTest::keyClick(presenter_->widgetOf(f.txt), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f.only("mnuOpen."), (Log{"mnuOpen.Click"}));
  EXPECT_EQ(f.txt.Text(), "");
  // Without such a shortcut Ctrl+V pastes through the model: Change fires.
  f.mnuOpen.setShortcut('O');
  f.take();
  QTest::keyClick(presenter_->widgetOf(f.txt), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f.txt.Text(), "pasted");
  EXPECT_EQ(f.only("txt.Change"), (Log{"txt.Change"}));
  QTest::keyClick(presenter_->widgetOf(f.txt), Qt::Key_Home, Qt::ShiftModifier);
  QTest::keyClick(presenter_->widgetOf(f.txt), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(f.txt.Text(), "");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "pasted");
}

// A right click on a field offers none of the toolkit's own edit menus, on
// the edit part of a combo box neither: their Paste would change the text
// behind the model's back, which the next key then drops.
TEST_F(PresenterTest, NoFieldOffersTheToolkitsOwnEditMenu) {
  AllKinds& f = shown();
  for (Control* field : std::initializer_list<Control*>{&f.txt, &f.memo, &f.rich, &f.cbo}) {
    SCOPED_TRACE(field->Name());
    QWidget* w = presenter_->widgetOf(*field);
    const QPoint middle(w->width() / 2, w->height() / 2);
    QWidget* under = w->childAt(middle) ? w->childAt(middle) : w;
    const QPoint at = under->mapFrom(w, middle);
    // The right button, and the menu request the window system sends with its press.
    QTest::mousePress(under, Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, under->mapToGlobal(at));
    QApplication::sendEvent(under, &request);
    QTest::mouseRelease(under, Qt::RightButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    QWidget* menu = QApplication::activePopupWidget();
    EXPECT_EQ(menu, nullptr) << "a " << menu->metaObject()->className() << " opened";
    if (menu) menu->close();
  }
}

// A button whose press sends the focus to a field (a clear button): neither
// the click that follows nor the focus Qt gives the pressed button, before
// the press or after it (a double click's second press), takes it back; the
// keys typed next reach the field.
TEST_F(PresenterTest, TheFocusAButtonsPressHandlerSetsOutlastsTheClick) {
  AllKinds& f = shown();
  f.cmd.MouseDown = [&f](Integer, Integer, Single, Single) { f.txt.SetFocus(); };
  QWidget* button = presenter_->widgetOf(f.cmd);
  QWidget* field = presenter_->widgetOf(f.txt);
  struct Order {
    const char* what;
    bool before, after;
  };
  for (const Order& o : {Order{"click", false, false}, Order{"Qt's focus before the press", true, false},
                         Order{"Qt's focus after the click", false, true}}) {
    SCOPED_TRACE(o.what);
    f.txt.setText("");
    f.memo.SetFocus();
    presenter_->flush();
    if (o.before) button->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    if (o.after) button->setFocus(Qt::MouseFocusReason);
    presenter_->flush();
    EXPECT_EQ(f.ActiveControl(), &f.txt);
    EXPECT_EQ(QApplication::focusWidget(), field);
    QTest::keyClicks(QApplication::focusWidget(), "ab");
    EXPECT_EQ(f.txt.Text(), "ab");
  }
}

TEST_F(PresenterTest, WidgetsFollowTheModelOnceTheLoopRuns) {
  AllKinds& f = shown();
  auto* button = widget<QPushButton>(f.cmd);
  f.cmd.setCaption("Line 1\r\nLine 2");
  // Changes are gathered, not applied one by one...
  EXPECT_EQ(button->text(), "&Run");
  // ...and applied together when the event loop runs.
  QCoreApplication::processEvents();
  EXPECT_EQ(button->text(), "Line 1\nLine 2");

  f.cmd.setEnabled(false);
  f.lbl.setVisible(false);
  f.lbl.setCaption("gone");
  f.txt.setText("hello");
  f.txt.setSelStart(1);
  f.txt.setSelLength(3);
  f.chk.setValue(vbGrayed);
  f.lst.setListIndex(2);
  f.lst.AddItem("delta", 0);
  f.cbo.setListIndex(0);
  f.cbo.setStyle(vbComboDropdownList);
  f.memo.setText("a\r\nb\rc");
  f.rich.setText("red");
  f.rich.setSelStart(0);
  f.rich.setSelLength(3);
  f.rich.setSelColor(RGB(255, 0, 0));
  f.rich.setSelStart(1);
  f.pic.Move(150, 3450, 1500, 750);
  f.pic.setBorderStyle(0);
  f.opt0.setContainer(nullptr);
  f.fra.setCaption("Other");
  f.mnuQuit.setChecked(true);
  f.mnuHelp.setVisible(false);
  f.mnuOpen.setCaption("&Load");
  f.txt.setToolTipText("tip \xE4");
  f.lbl.setBackColor(RGB(1, 2, 3));
  presenter_->flush();

  EXPECT_FALSE(button->isEnabled());
  EXPECT_TRUE(presenter_->widgetOf(f.lbl)->isHidden());
  auto* edit = widget<QLineEdit>(f.txt);
  EXPECT_EQ(edit->text(), "hello");
  EXPECT_EQ(edit->selectedText(), "ell");
  EXPECT_EQ(edit->toolTip(), QString::fromUtf8("tip \xC3\xA4"));
  EXPECT_EQ(widget<QCheckBox>(f.chk)->checkState(), Qt::PartiallyChecked);
  auto* list = widget<QListView>(f.lst);
  EXPECT_EQ(list->model()->index(0, 0).data().toString(), "delta");
  EXPECT_EQ(list->currentIndex().row(), 3);  // the chosen item moved down with it
  EXPECT_TRUE(list->selectionModel()->isSelected(list->model()->index(3, 0)));
  auto* combo = widget<QComboBox>(f.cbo);
  EXPECT_FALSE(combo->isEditable());
  EXPECT_EQ(combo->currentText(), "red");
  EXPECT_EQ(widget<QPlainTextEdit>(f.memo)->toPlainText(), QString("a\nb") + QChar(0x25A1) + "c");
  auto* rich = widget<QTextEdit>(f.rich);
  QTextCursor at(rich->document());
  at.setPosition(2);
  EXPECT_EQ(at.charFormat().foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(rich->textCursor().position(), 1);
  auto* picture = presenter_->widgetOf(f.pic);
  EXPECT_EQ(picture->geometry(), QRect(10, 230, 100, 50));
  EXPECT_EQ(dynamic_cast<PictureWidget*>(picture)->canvas()->size(), QSize(100, 50));
  EXPECT_EQ(presenter_->widgetOf(f.opt0)->parentWidget(), presenter_->clientOf(f));
  EXPECT_TRUE(presenter_->actionOf(f.mnuQuit)->isChecked());
  EXPECT_FALSE(presenter_->actionOf(f.mnuHelp)->isVisible());
  EXPECT_EQ(presenter_->actionOf(f.mnuOpen)->text(), "&Load\tCtrl+O");
  EXPECT_EQ(presenter_->widgetOf(f.lbl)->palette().color(QPalette::Window), QColor(1, 2, 3));

  // A text box that becomes multi-line gets a multi-line widget.
  f.txt.setMultiLine(true);
  presenter_->flush();
  ASSERT_NE(widget<QPlainTextEdit>(f.txt), nullptr);
  EXPECT_EQ(widget<QPlainTextEdit>(f.txt)->toPlainText(), "hello");

  // The window's own properties.
  f.setCaption("Other caption");
  f.Move(900, 600, 6000, 4500);
  presenter_->flush();
  QWidget* window = presenter_->windowOf(f);
  EXPECT_EQ(window->windowTitle(), "Other caption");
  // An empty caption gives an empty title bar: the window system would put
  // the program's name in place of an empty title, not in place of a blank.
  f.setCaption("");
  presenter_->flush();
  EXPECT_FALSE(window->windowTitle().isEmpty());
  EXPECT_TRUE(window->windowTitle().trimmed().isEmpty());
  f.setCaption("Other caption");
  presenter_->flush();
  EXPECT_EQ(window->windowTitle(), "Other caption");
  EXPECT_EQ(window->geometry().size(), QSize(f.pixelWidth(), f.pixelHeight() + ws_.frameMetrics().menuBarHeight));
  EXPECT_EQ(window->geometry().topLeft(),
            QPoint(std::lround((900 + f.frameLeft()) / 15),
                   std::lround((600 + f.frameTop()) / 15) - ws_.frameMetrics().menuBarHeight));
  f.Hide();
  presenter_->flush();
  EXPECT_FALSE(window->isVisible());
}

// A caret the program alone moves (no key, no other change with it) is
// where the user sees it, in every kind of text field.
TEST_F(PresenterTest, ACaretTheProgramMovesShowsInTheWidget) {
  AllKinds& f = shown();
  f.txt.setText("hello");
  f.memo.setText("ab\r\ncd");
  f.rich.setText("world");
  presenter_->flush();
  ASSERT_EQ(widget<QLineEdit>(f.txt)->cursorPosition(), 0);
  f.txt.setSelStart(3);
  f.memo.setSelStart(4);  // after the line break, which the widget shows as one character
  f.rich.setSelStart(2);
  presenter_->flush();
  EXPECT_EQ(widget<QLineEdit>(f.txt)->cursorPosition(), 3);
  EXPECT_EQ(widget<QPlainTextEdit>(f.memo)->textCursor().position(), 3);
  EXPECT_EQ(widget<QTextEdit>(f.rich)->textCursor().position(), 2);
}

// A one-line field's selection as the field shows it: its fixed end and the
// caret.
std::pair<long, long> ShownSelection(const QLineEdit& e) {
  const long caret = e.cursorPosition();
  if (!e.hasSelectedText()) return {caret, caret};
  return {e.selectionStart() == caret ? e.selectionEnd() : e.selectionStart(), caret};
}

// A caret the mouse puts into a one-line field, and a selection it drags
// there (forwards or backwards, grown, shrunk, moved back over its start or
// dragged anew), a double click makes or the program sets, keeps the end the
// caret is on: Shift with the caret keys moves that end, and a typed or
// pasted character replaces the selection.
TEST_F(PresenterTest, TypingGoesWhereTheMouseLeftTheCaretOrSelectionInAOneLineField) {
  AllKinds& f = shown();
  struct Field {
    const char* name;
    EditableControl& box;
    QLineEdit* edit;
    std::function<void(const std::string&)> setText;
  };
  const Field fields[] = {
      {"text box", f.txt, widget<QLineEdit>(f.txt), [&](const std::string& t) { f.txt.setText(t); }},
      {"combo box", f.cbo, widget<QComboBox>(f.cbo)->lineEdit(), [&](const std::string& t) { f.cbo.setText(t); }},
  };
  using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
  const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier;
  // How the selection is made: drags (the caret positions the pointer
  // passes, pressed at the first), a double click, or the program.
  struct Select {
    std::vector<std::vector<int>> drags;
    int doubleClickAt = -1;
    long codeStart = -1, codeLength = 0;
  };
  struct Case {
    Select select;
    Keys keys;            // pressed after it
    long anchor, caret;   // the selection then, in the model and the field
    bool paste;           // X pasted with Ctrl+V, else typed
    const char* after;    // the text after the X
  };
  const Case cases[] = {
      {{{{1, 7}}}, {}, 1, 7, false, "aXhij"},
      {{{{1, 7, 5}}}, {}, 1, 5, false, "aXfghij"},
      {{{{1, 7, 9}}}, {}, 1, 9, false, "aXj"},
      {{{{7, 1}}}, {}, 7, 1, false, "aXhij"},
      {{{{7, 1}}}, {}, 7, 1, true, "aXhij"},
      {{{{7, 1, 4}}}, {}, 7, 4, false, "abcdXhij"},
      {{{{1, 7, 0}}}, {}, 1, 0, false, "Xbcdefghij"},
      {{{{1, 7, 1}}}, {}, 1, 1, false, "aXbcdefghij"},
      {{{{4}}}, {}, 4, 4, false, "abcdXefghij"},
      {{{{1, 7}, {4}}}, {}, 4, 4, false, "abcdXefghij"},
      {{{{1, 7}, {2, 8}}}, {}, 2, 8, false, "abXij"},
      {{{{1, 7}, {1, 5}}}, {}, 1, 5, false, "aXfghij"},
      // A backward selection grows and shrinks at the caret's end.
      {{{{6, 1}}}, {{Qt::Key_Left, shift}}, 6, 0, false, "Xghij"},
      {{{{6, 1}}}, {{Qt::Key_Left, shift}}, 6, 0, true, "Xghij"},
      {{{{6, 1}}}, {{Qt::Key_Right, shift}}, 6, 2, false, "abXghij"},
      {{{{6, 1}}}, {{Qt::Key_Home, shift}}, 6, 0, false, "Xghij"},
      {{{{6, 1}}}, {{Qt::Key_End, shift}}, 6, 10, false, "abcdefX"},
      {{{{6, 1}}}, {{Qt::Key_Left, none}}, 1, 1, false, "aXbcdefghij"},
      {{{{6, 1}}}, {{Qt::Key_Right, none}}, 6, 6, false, "abcdefXghij"},
      {{{{1, 6}}}, {{Qt::Key_Left, shift}}, 1, 5, false, "aXfghij"},
      {{{{1, 6}}}, {{Qt::Key_Home, shift}}, 1, 0, false, "Xbcdefghij"},
      // Shift+Home and Shift+End from a caret, then back.
      {{{{4}}}, {{Qt::Key_Home, shift}, {Qt::Key_Right, shift}}, 4, 1, false, "aXefghij"},
      {{{{4}}}, {{Qt::Key_End, shift}, {Qt::Key_Left, shift}}, 4, 9, false, "abcdXj"},
      {{{{4}}}, {{Qt::Key_Home, shift}}, 4, 0, true, "Xefghij"},
      // The program's selection, shown in the field, then extended.
      {{{}, -1, 2, 5}, {}, 2, 7, false, "abXhij"},
      {{{}, -1, 2, 5}, {{Qt::Key_Left, shift}}, 2, 6, false, "abXghij"},
      {{{}, -1, 2, 5}, {{Qt::Key_Home, shift}, {Qt::Key_Right, shift}}, 2, 1, false, "aXcdefghij"},
      // Last: the next press on the field would be its triple click.
      {{{}, 3}, {{Qt::Key_Left, shift}}, 0, 9, false, "Xj"},
  };
  for (const Field& field : fields) {
    ASSERT_NE(field.edit, nullptr) << field.name;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(field.name) + ", case " + std::to_string(&c - cases) + ", to " + c.after);
      field.setText("abcdefghij");
      field.box.SetFocus();
      presenter_->flush();
      // Where the caret stands at each position, as the field shows it.
      std::vector<QPoint> at;
      for (int i = 0; i <= 10; ++i) {
        field.edit->setCursorPosition(i);
        at.push_back(field.edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
      }
      field.edit->setCursorPosition(0);
      presenter_->flush();
      for (const std::vector<int>& through : c.select.drags) {
        QTest::mousePress(field.edit, Qt::LeftButton, {}, at[static_cast<std::size_t>(through.front())]);
        for (std::size_t k = 1; k < through.size(); ++k)
          QTest::mouseMove(field.edit, at[static_cast<std::size_t>(through[k])]);
        QTest::mouseRelease(field.edit, Qt::LeftButton, {}, at[static_cast<std::size_t>(through.back())]);
        presenter_->flush();
      }
      if (c.select.doubleClickAt >= 0) DoubleClick(field.edit, at[static_cast<std::size_t>(c.select.doubleClickAt)]);
      if (c.select.codeStart >= 0) {
        field.box.setSelStart(c.select.codeStart);
        field.box.setSelLength(c.select.codeLength);
      }
      presenter_->flush();
      for (const auto& [key, modifiers] : c.keys) QTest::keyClick(field.edit, key, modifiers);
      presenter_->flush();
      EXPECT_EQ(std::make_pair(field.box.anchor(), field.box.caret()), std::make_pair(c.anchor, c.caret));
      EXPECT_EQ(ShownSelection(*field.edit), std::make_pair(c.anchor, c.caret));
      if (c.paste) {
        QGuiApplication::clipboard()->setText(QStringLiteral("X"));
        QTest::keyClick(field.edit, Qt::Key_V, Qt::ControlModifier);
      } else {
        QTest::keyClicks(field.edit, "X");
      }
      EXPECT_EQ(field.box.Text(), c.after);
      EXPECT_EQ(field.edit->text().toStdString(), c.after);
    }
  }
}

// The rows of a list are as wide as its widest line, tabs and kerning
// pairs included, though the lines are not each shaped to find it; the
// view reads every line from the list and follows its changes.
TEST_F(PresenterTest, AListShowsItsLinesAndIsAsWideAsItsWidestLine) {
  AllKinds& f = shown();
  f.lst.Clear();
  f.lst.setTabStops({40});
  const std::vector<std::string> lines = {"short", "AVAWAY To WAVE Ty", "iiiiiiiiiiiiiiiiiiiiiiiii",
                                          "a\tAV\tb", "WWWWWWWWWW", "\xC4\xD6\xDC \xDF \x80"};
  for (const std::string& line : lines) f.lst.AddItem(line);
  presenter_->flush();
  auto* list = widget<QListView>(f.lst);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->model()->rowCount(), static_cast<int>(lines.size()));
  auto* delegate = static_cast<TabStopDelegate*>(list->itemDelegate());
  const QFontMetrics fm(list->font());
  int exact = 0;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const QString shown = list->model()->index(i, 0).data().toString();
    EXPECT_EQ(shown.toStdString(), Cp1252ToUtf8(lines[static_cast<std::size_t>(i)]));
    exact = std::max(exact, delegate->lineWidth(shown, fm));
  }
  const int widest = delegate->widestLine(f.lst, list->font());
  EXPECT_GE(widest, exact);
  EXPECT_LE(widest, exact + fm.averageCharWidth());
  EXPECT_GE(list->visualRect(list->model()->index(0, 0)).width(), exact);
  f.lst.RemoveItem(0);
  presenter_->flush();
  EXPECT_EQ(list->model()->rowCount(), static_cast<int>(lines.size()) - 1);
  EXPECT_EQ(list->model()->index(0, 0).data().toString().toStdString(), lines[1]);
}

TEST_F(PresenterTest, TheMenuBarWrapsOntoRowsInsteadOfHidingMenus) {
  AllKinds& f = shown();
  f.mnuHelp.setCaption("&Help with a long caption");
  FormWindow* window = dynamic_cast<FormWindow*>(presenter_->windowOf(f));
  ASSERT_NE(window, nullptr);
  const int row = ws_.frameMetrics().menuBarHeight;
  const struct {
    Single width;
    int rows;
  } cases[] = {{9600, 1}, {2400, 2}, {9600, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    f.setWidth(c.width);
    presenter_->flush();
    ASSERT_EQ(f.menuBarRowCount(), c.rows);
    // The model's inner area leaves room for every row, and the window on the
    // screen is as high as the model's: the inner height follows the rows
    // that the new width gives.
    EXPECT_EQ(presenter_->clientOf(f)->geometry().top(), c.rows * row);
    EXPECT_EQ(presenter_->clientOf(f)->height(), f.pixelHeight());
    EXPECT_EQ(f.pixelHeight(), std::lround((f.Height() - f.frameHeight()) / 15));
    int shownRows = 0;
    for (QMenuBar* bar : window->menuBarRows()) {
      if (!bar->isVisible()) continue;
      ++shownRows;
      for (QAction* a : bar->actions()) {
        if (!a->isVisible()) continue;
        // Each caption lies whole within its row: no overflow button.
        const QRect g = bar->actionGeometry(a);
        EXPECT_TRUE(bar->rect().contains(g)) << a->text().toStdString();
      }
      for (QWidget* child : bar->findChildren<QWidget*>()) {
        if (child->inherits("QToolButton")) {
          EXPECT_FALSE(child->isVisible());
        }
      }
    }
    EXPECT_EQ(shownRows, c.rows);
  }
  // The second row's menu still opens from its own bar.
  f.setWidth(2400);
  presenter_->flush();
  QMenuBar* second = window->menuBarRows()[1];
  ASSERT_TRUE(second->actions().contains(presenter_->actionOf(f.mnuHelp)));
  QTest::mouseClick(second, Qt::LeftButton, Qt::NoModifier,
                    second->actionGeometry(presenter_->actionOf(f.mnuHelp)).center());
  EXPECT_TRUE(WaitFor([&] { return f.only("mnuHelp.Click").size() == 1; }));
}

TEST_F(PresenterTest, CanvasPaintsLazilyAndTheWindowRendersToAnImage) {
  AllKinds& f = shown();
  auto* canvas = dynamic_cast<PictureWidget*>(presenter_->widgetOf(f.pic))->canvas();
  int paints = 0;
  struct Counter : QObject {
    int& n;
    explicit Counter(int& count) : n(count) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++n;
      return false;
    }
  } counter(paints);
  canvas->installEventFilter(&counter);
  QCoreApplication::processEvents();
  paints = 0;

  f.pic.setAutoRedraw(true);
  f.pic.setBackColor(RGB(255, 255, 255));
  f.pic.Scale(0, 0, 1000, 1000);
  for (int i = 0; i < 2000; ++i) f.pic.Line(0, static_cast<Single>(i % 1000), 1000, static_cast<Single>(i % 1000), RGB(255, 0, 0));
  f.pic.Line(0, 500, 1000, 500, RGB(0, 0, 255));
  f.setAutoRedraw(true);
  f.Line(0, 0, 3000, 0, RGB(0, 128, 0));
  EXPECT_TRUE(f.pic.dirty());
  ASSERT_TRUE(WaitFor([&] { return !f.pic.dirty(); }));
  QCoreApplication::processEvents();
  // Thousands of segments, one repaint; painting clears the dirty mark.
  EXPECT_EQ(paints, 1);
  canvas->removeEventFilter(&counter);

  const QImage image = presenter_->grab(f);
  QWidget* window = presenter_->windowOf(f);
  ASSERT_EQ(image.size(), window->size() * image.devicePixelRatio());
  auto at = [&](QWidget* w, QPoint p) { return QColor(image.pixel(w->mapTo(window, p))); };
  EXPECT_EQ(at(canvas, QPoint(canvas->width() / 3, canvas->height() / 2)), QColor(0, 0, 255));
  EXPECT_EQ(at(presenter_->clientOf(f), QPoint(50, 0)), QColor(0, 128, 0));
  // The label's caption is drawn dark on its back colour; the check box
  // fills with its back colour.
  QWidget* label = presenter_->widgetOf(f.lbl);
  EXPECT_EQ(at(label, QPoint(label->width() - 1, label->height() - 1)), QColor(212, 208, 200));
  int dark = 0;
  for (int x = 0; x < label->width(); ++x)
    for (int y = 0; y < label->height(); ++y) dark += qGray(at(label, QPoint(x, y)).rgb()) < 100;
  EXPECT_GT(dark, 10);
  f.chk.setBackColor(RGB(10, 200, 30));
  const QImage again = presenter_->grab(f);
  QWidget* check = presenter_->widgetOf(f.chk);
  EXPECT_EQ(QColor(again.pixel(check->mapTo(window, QPoint(check->width() - 2, 2)))), QColor(10, 200, 30));
}

TEST_F(PresenterTest, AGraphicalButtonShowsItsFocusFrameOnlyWhileFocused) {
  AllKinds& f = shown();
  f.cmd.setStyle(1);
  f.cmd.setBackColor(RGB(180, 180, 180));
  QWidget* button = presenter_->widgetOf(f.cmd);
  // The face's top row, above the caption: the dotted frame runs along it.
  auto dotted = [&] {
    presenter_->flush();
    const QImage image = f.WindowImage().qimage();
    int dots = 0;
    for (int x = 5; x < button->width() - 5; ++x)
      dots += QColor(image.pixel(button->mapTo(presenter_->clientOf(f), QPoint(x, 3)))) != QColor(180, 180, 180);
    return dots;
  };
  f.txt.SetFocus();
  ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == presenter_->widgetOf(f.txt); }));
  EXPECT_EQ(dotted(), 0);
  f.cmd.SetFocus();
  ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == button; }));
  EXPECT_GT(dotted(), 10);
  f.memo.SetFocus();
  ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == presenter_->widgetOf(f.memo); }));
  EXPECT_EQ(dotted(), 0);
}

TEST_F(PresenterTest, ClosingAWindowAsksTheModel) {
  AllKinds& f = shown();
  QPointer<QWidget> window = presenter_->windowOf(f);
  f.keepOpen = 1;
  window->close();
  EXPECT_EQ(f.take(), (Log{"frmAll.QueryUnload(0)"}));
  EXPECT_TRUE(f.IsLoaded());
  EXPECT_TRUE(window->isVisible());

  f.keepOpen = 0;
  window->close();
  EXPECT_EQ(f.take(), (Log{"frmAll.QueryUnload(0)", "frmAll.Unload"}));
  EXPECT_FALSE(f.IsLoaded());
  presenter_->flush();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());

  // Loading again gives a new window.
  auto& again = ws_.form<AllKinds>("frmAll");
  again.Show();
  presenter_->flush();
  EXPECT_NE(presenter_->windowOf(again), nullptr);
  EXPECT_TRUE(presenter_->windowOf(again)->isVisible());
}

TEST_F(PresenterTest, ActivationMovesBetweenTheProgramsWindows) {
  AllKinds& a = shown("frmAll");
  AllKinds& b = shown("frmOther");
  ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == presenter_->windowOf(b); }));
  a.take();
  b.take();
  presenter_->windowOf(a)->activateWindow();
  ASSERT_TRUE(WaitFor([&] { return ws_.activeForm() == &a; }));
  EXPECT_EQ(b.take(), (Log{"frmOther.Deactivate"}));
  EXPECT_EQ(a.take(), (Log{"frmAll.Activate"}));
  // The model activating a window by code raises and activates it on screen.
  b.SetFocus();
  presenter_->flush();
  ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == presenter_->windowOf(b); }));
  EXPECT_EQ(ws_.activeForm(), &b);
  EXPECT_EQ(a.take(), (Log{"frmAll.Deactivate"}));
  EXPECT_EQ(b.take(), (Log{"frmOther.Activate"}));
}

TEST_F(PresenterTest, MovingAndResizingTheWindowUpdatesTheModel) {
  AllKinds& f = shown();
  QWidget* window = presenter_->windowOf(f);
  const int menu = ws_.frameMetrics().menuBarHeight;
  window->setGeometry(100, 80, 400, 300);
  EXPECT_EQ(f.take(), (Log{"frmAll.Resize"}));
  EXPECT_EQ(f.Left(), 100 * 15 - f.frameLeft());
  EXPECT_EQ(f.Top(), (80 + menu) * 15 - f.frameTop());
  EXPECT_EQ(f.Width(), 400 * 15 + f.frameWidth());
  EXPECT_EQ(f.Height(), (300 - menu) * 15 + f.frameHeight());
  EXPECT_EQ(f.pixelWidth(), 400);
  EXPECT_EQ(f.pixelHeight(), 300 - menu);
  // A move alone fires no Resize.
  window->move(window->pos() + QPoint(10, 0));
  EXPECT_EQ(f.Left(), 110 * 15 - f.frameLeft());
  EXPECT_TRUE(f.take().empty());
}

// Twips a pixel does not hold whole (7,550 twips: 503 1/3 pixels) stay in
// the model while the window is only moved: its size is not rounded to
// pixels, and no Resize fires (a window that places itself anew on a Resize
// would jump back at the end of every drag).
TEST_F(PresenterTest, AMoveKeepsTheModelsSizeInTwips) {
  AllKinds& f = shown();
  QWidget* window = presenter_->windowOf(f);
  f.Move(f.Left(), f.Top(), 7550, 6010);
  presenter_->flush();
  f.take();
  window->move(window->pos() + QPoint(40, 25));
  EXPECT_TRUE(f.take().empty());
  EXPECT_EQ(f.Width(), 7550);
  EXPECT_EQ(f.Height(), 6010);
  // A change of size still comes from the pixels.
  window->resize(window->width() + 10, window->height());
  EXPECT_EQ(f.take(), (Log{"frmAll.Resize"}));
  EXPECT_EQ(f.Width(), (window->width()) * 15 + f.frameWidth());
  EXPECT_EQ(f.Height(), 6010);
}

TEST_F(PresenterTest, AWindowBackAtItsRequestedPlaceAfterAPassingPlaceIsFollowed) {
  // A window manager that frames a window may first report it at the
  // screen's corner and then at the place the program asked for. The model
  // follows both reports: it must not stay at the corner while the window
  // stands at its place (its next save or sizing would move it there).
  AllKinds& f = shown();
  QWidget* window = presenter_->windowOf(f);
  const QRect placed = window->geometry();
  const Single left = f.Left(), top = f.Top();
  window->setGeometry(QRect(QPoint(1, 20), placed.size()));
  EXPECT_EQ(f.Left(), 1 * 15 - f.frameLeft());
  window->setGeometry(placed);
  EXPECT_EQ(f.Left(), left);
  EXPECT_EQ(f.Top(), top);
  // The same after the program moved the window itself.
  f.Move(left + 300, top + 150);
  presenter_->flush();
  const QRect moved = window->geometry();
  window->setGeometry(QRect(QPoint(1, 20), moved.size()));
  window->setGeometry(moved);
  EXPECT_EQ(f.Left(), left + 300);
  EXPECT_EQ(f.Top(), top + 150);
  presenter_->flush();
  EXPECT_EQ(window->geometry(), moved);
}

TEST_F(PresenterTest, AReportWithTheTitleBarAboveTheScreenIsNoPlaceForTheWindow) {
  // The window manager's frame (2 pixels on the offscreen platform) would
  // stand above the screen: the model keeps its place and the window goes
  // back there, where the user can take hold of its title bar.
  AllKinds& f = shown();
  QWidget* window = presenter_->windowOf(f);
  const QRect placed = window->geometry();
  const Single left = f.Left(), top = f.Top();
  window->setGeometry(QRect(QPoint(40, 0), placed.size()));
  EXPECT_EQ(f.Left(), left);
  EXPECT_EQ(f.Top(), top);
  presenter_->flush();
  EXPECT_EQ(window->geometry(), placed);
}

// The window manager's frame may be thicker on a side than the model's (a
// handle below the window): the window moves in so that the frame lies within
// the model's outer rectangle, where the model keeps it on the screen, and a
// move the user makes comes back to the model as the frame stands.
TEST_F(PresenterTest, TheWindowManagersFrameLiesWithinTheModelsOuterRectangle) {
  // The offscreen platform draws 2 pixels on each side; the model here 1
  // beside and below and a title bar above.
  FrameMetrics m = ws_.frameMetrics();
  m.sizableBorder = m.fixedBorder = 1;
  m.captionHeight = 19;
  ws_.setFrameMetrics(m);
  AllKinds& f = shown();
  QWidget* window = presenter_->windowOf(f);
  ASSERT_EQ(window->windowHandle()->frameMargins(), QMargins(2, 2, 2, 2));
  ASSERT_EQ(f.frameHeight() - f.frameTop(), 15);
  auto outer = [&] { return QRect(px(f.Left(), f.Top()), px(f.Left() + f.Width(), f.Top() + f.Height())); };
  QRect frame = window->frameGeometry();
  EXPECT_GE(frame.top(), outer().top());
  EXPECT_LE(frame.top() + frame.height(), outer().bottom());
  EXPECT_GE(frame.left(), outer().left());

  const Single left = f.Left(), top = f.Top();
  window->move(window->pos() + QPoint(30, 40));
  EXPECT_EQ(f.Left(), left + 450);
  EXPECT_EQ(f.Top(), top + 600);
  const QRect moved = window->geometry();
  presenter_->flush();
  EXPECT_EQ(window->geometry(), moved);
  frame = window->frameGeometry();
  EXPECT_LE(frame.top() + frame.height(), outer().bottom());
}

// A timer ticks on the real clock, never faster than its interval: a
// program that was busy for a while gets one late tick, not a burst of the
// ticks it missed. A machine under load only makes the ticks later.
TEST_F(PresenterTest, TimersRunOnTheRealClock) {
  AllKinds& f = shown();
  QElapsedTimer clock;
  clock.start();
  std::vector<qint64> at;
  f.tmr.TimerEvent = [&at, &clock, count = f.tmr.TimerEvent] {
    count();
    at.push_back(clock.elapsed());
  };
  f.tmr.setInterval(20);
  presenter_->flush();
  ASSERT_TRUE(WaitFor([&] { return at.size() >= 5; }));
  QThread::msleep(150);
  const std::size_t busy = at.size();
  ASSERT_TRUE(WaitFor([&] { return at.size() >= busy + 3; }));
  EXPECT_GE(at[busy] - at[busy - 1], 150);
  for (std::size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 19) << "tick " << i;
  EXPECT_EQ(f.ticks, static_cast<int>(at.size()));
  f.tmr.setEnabled(false);
  presenter_->flush();
  const int stopped = f.ticks;
  QTest::qWait(60);
  EXPECT_EQ(f.ticks, stopped);
}

TEST_F(PresenterTest, PopupMenuReturnsAfterTheUsersChoice) {
  AllKinds& f = shown();
  QTimer::singleShot(50, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    f.note("popup shown");
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                      menu->actionGeometry(presenter_->actionOf(f.mnuOpen)).center());
  });
  f.PopupMenu(f.mnuFile, 300, 300);
  f.note("returned");
  // The menu's own Click runs once, before it shows; the choice before the return.
  EXPECT_EQ(f.take(), (Log{"mnuFile.Click", "popup shown", "mnuOpen.Click", "returned"}));
  EXPECT_TRUE(ws_.popups().empty());
}

TEST_F(PresenterTest, APopupAskedForWithoutAPlaceOpensAtThePointer) {
  AllKinds& f = shown();
  QWidget* client = presenter_->windowOf(f);
  const QPoint pointer = client->mapToGlobal(QPoint(140, 90));
  QCursor::setPos(pointer);
  std::vector<QPoint> at;
  auto closeNext = [&] {
    QTimer::singleShot(50, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      at.push_back(menu->pos());
      menu->close();
    });
  };
  closeNext();
  f.PopupMenu(f.mnuFile);  // no place: at the pointer, not at the window's corner
  closeNext();
  f.PopupMenu(f.mnuFile, 20 * 15, 30 * 15);  // a place in twips of the window
  ASSERT_EQ(at.size(), 2u);
  EXPECT_LE((at[0] - pointer).manhattanLength(), 2);
  // The named place lies in the window's client area, below the menu bar.
  EXPECT_NEAR(at[1].x(), client->mapToGlobal(QPoint(20, 0)).x(), 2);
  EXPECT_GT((at[1] - pointer).manhattanLength(), 40);
}

TEST_F(PresenterTest, AnErrorNoHandlerCaughtIsShownAndTheProgramGoesOn) {
  AllKinds& f = shown();
  int clicks = 0;
  f.cmd.Click = [&] {
    ++clicks;
    throw VbError(11, "Division by zero");
  };
  QTest::mouseClick(presenter_->widgetOf(f.cmd), Qt::LeftButton);
  ASSERT_EQ(headless_.fakes.messageBox->calls.size(), 1u);
  EXPECT_EQ(headless_.fakes.messageBox->calls[0].prompt, "Run-time error '11':\r\n\r\nDivision by zero");
  EXPECT_TRUE(headless_.fakes.programControl->exitCodes.empty());
  EXPECT_FALSE(ws_.ended());
  // The window stays and keeps answering: the next click runs and fails alike.
  ASSERT_TRUE(f.IsLoaded());
  QTest::mouseClick(presenter_->widgetOf(f.cmd), Qt::LeftButton);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(headless_.fakes.messageBox->calls.size(), 2u);
}

// Equal palettes come back as one (what lets the style's kept button faces
// serve every button that looks alike); different ones stay apart, and each
// keeps the colour group it was asked with.
TEST(ButtonFaces, EqualPalettesComeBackAsOneKeepingTheirColourGroup) {
  PalettePool pool;
  // Two widgets given the same colours: equal palettes, an identity each.
  QWidget one, two, three;
  QPalette set = one.palette();
  set.setColor(QPalette::Button, QColor(240, 240, 240));
  one.setPalette(set);
  two.setPalette(set);
  set.setColor(QPalette::Button, QColor(200, 30, 30));
  three.setPalette(set);
  two.setEnabled(false);
  const QPalette grey = one.palette(), greyAgain = two.palette(), red = three.palette();
  ASSERT_EQ(grey, greyAgain);
  ASSERT_NE(grey.cacheKey(), greyAgain.cacheKey());
  ASSERT_EQ(greyAgain.currentColorGroup(), QPalette::Disabled);

  const QPalette a = pool.same(grey), b = pool.same(red), c = pool.same(greyAgain);
  EXPECT_EQ(a.cacheKey(), c.cacheKey());
  EXPECT_NE(a.cacheKey(), b.cacheKey());
  EXPECT_EQ(b.button().color(), QColor(200, 30, 30));
  EXPECT_EQ(c.currentColorGroup(), QPalette::Disabled);
  EXPECT_EQ(a.currentColorGroup(), QPalette::Active);
}

// Buttons drawn with the shared palettes look exactly as Qt draws each
// with its own: their colours, their text, enabled or not.
TEST(ButtonFaces, EachButtonShowsAsQtDrawsItWithItsOwnPalette) {
  PalettePool pool;
  QWidget window;
  window.resize(560, 200);
  QPalette grey = window.palette();
  grey.setColor(QPalette::Button, QColor(240, 240, 240));
  grey.setColor(QPalette::Active, QPalette::ButtonText, QColor(0, 0, 255));  // the disabled text stays the style's
  QPalette red = grey;
  red.setColor(QPalette::Button, QColor(200, 30, 30));
  red.setColor(QPalette::ButtonText, QColor(255, 255, 255));
  const struct {
    const QPalette* palette;
    bool enabled;
  } cases[] = {{&grey, true}, {&red, true}, {&grey, false}, {&red, true}};
  std::vector<std::pair<ButtonWidget*, ButtonWidget*>> buttons;  // shared palette, own palette
  int x = 10;
  for (const auto& c : cases) {
    auto* shared = new ButtonWidget(&window, &pool);
    auto* own = new ButtonWidget(&window);
    for (ButtonWidget* b : {shared, own}) {
      // Neither the focus frame nor the look under the pointer that earlier
      // tests left: each pair is drawn in the same state.
      b->setFocusPolicy(Qt::NoFocus);
      b->setAttribute(Qt::WA_TransparentForMouseEvents);
      b->setText("Run");
      b->setPalette(*c.palette);
      b->setEnabled(c.enabled);
    }
    shared->setGeometry(x, 50, 120, 30);
    own->setGeometry(x, 120, 120, 30);
    x += 130;
    buttons.emplace_back(shared, own);
  }
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (std::size_t i = 0; i < buttons.size(); ++i)
    EXPECT_EQ(buttons[i].first->grab().toImage(), buttons[i].second->grab().toImage()) << "button " << i;
}

}  // namespace
}  // namespace kv
