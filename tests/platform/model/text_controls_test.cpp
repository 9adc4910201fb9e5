// Text boxes, rich text boxes, labels and buttons: what code writes, what
// keys do, and in which order the events come.
#include "model_fixture.h"

#include "platform/model/check_box.h"
#include "platform/model/command_button.h"
#include "platform/model/frame.h"
#include "platform/model/label.h"
#include "platform/model/option_button.h"
#include "platform/model/rich_text_box.h"
#include "platform/model/text_box.h"
#include "platform/model/window_observer.h"

namespace kv::test {
namespace {

// A window with one control of each text kind, its events logged.
class TextForm : public LoggingForm {
 public:
  TextForm(WindowSystem& ws, Log& log)
      : LoggingForm(ws, "frmText", log),
        txt(add<TextBox>("txt")),
        rtf(add<RichTextBox>("rtf")),
        lbl(add<Label>("lbl")),
        cmdOK(add<CommandButton>("cmdOK")) {
    txt.KeyDown = [this](Integer& k, Integer) { note("txt.KeyDown(" + std::to_string(k) + ")"); };
    txt.KeyPress = [this](Integer& a) {
      note("txt.KeyPress(" + std::to_string(a) + ")");
      if (a >= 'a' && a <= 'z') a = static_cast<Integer>(a - 32);  // typed letters become capitals
      if (a == '#') a = 0;                                         // and "#" is refused
    };
    txt.KeyUp = [this](Integer& k, Integer) { note("txt.KeyUp(" + std::to_string(k) + ")"); };
    txt.Change = [this] { note("txt.Change:" + txt.Text()); };
    cmdOK.Click = [this] { note("cmdOK.Click"); };
  }
  TextBox& txt;
  RichTextBox& rtf;
  Label& lbl;
  CommandButton& cmdOK;
};

// A key as the presenter hands it over: its code and the shift state.
struct Key {
  Integer code, shift;
};

class TextControls : public ModelTest {
 protected:
  TextControls() {
    ws_.registerClass("frmText", [this](WindowSystem& ws) { return std::make_unique<TextForm>(ws, log_); });
    f = &ws_.form<TextForm>("frmText");
    f->Show();
    takeLog();
  }
  // Code gives the box its text and selects `length` characters from
  // `start`; then the keys.
  void KeysFrom(bool multi, const std::string& text, long start, long length, const std::vector<Key>& keys) {
    f->txt.setMultiLine(multi);
    f->txt.setText(text);
    f->txt.setSelStart(start);
    f->txt.setSelLength(length);
    for (const Key& k : keys) f->txt.userKey(k.code, k.shift, 0);
  }
  TextForm* f;
};

TEST_F(TextControls, ChangeFiresSynchronouslyOnlyForADifferentText) {
  f->txt.setText("12");
  f->txt.setText("12");
  f->txt.setText("");
  EXPECT_EQ(takeLog(), (Log{"frmText.txt.Change:12", "frmText.txt.Change:"}));
}

// Code setting the text a box holds already leaves the text, the caret and
// the selection where the user left them (a key typed next lands there);
// another text puts the caret at the start.
TEST_F(TextControls, SettingTheTextItHoldsLeavesCaretAndSelection) {
  struct Row {
    long start, length;
  };
  for (TextBox* box : std::initializer_list<TextBox*>{&f->txt, &f->rtf}) {
    for (const Row r : {Row{0, 0}, Row{3, 0}, Row{5, 0}, Row{1, 3}}) {
      SCOPED_TRACE(box->Name() + " " + std::to_string(r.start) + "+" + std::to_string(r.length));
      box->setText("12345");
      box->setSelStart(r.start);
      box->setSelLength(r.length);
      box->setText("12345");
      EXPECT_EQ(box->SelStart(), r.start);
      EXPECT_EQ(box->SelLength(), r.length);
    }
    box->setText("6");
    EXPECT_EQ(box->SelStart(), 0);
    EXPECT_EQ(box->SelLength(), 0);
  }
  f->txt.setText("5");
  f->txt.setSelStart(1);
  f->txt.setText("5");
  f->txt.userType("12");
  EXPECT_EQ(f->txt.Text(), "512");
}

TEST_F(TextControls, KeyStrokeRunsKeyDownKeyPressChangeKeyUp) {
  f->txt.userKey('A', 0, 'a');
  EXPECT_EQ(takeLog(), (Log{"frmText.txt.KeyDown(65)", "frmText.txt.KeyPress(97)", "frmText.txt.Change:A",
                            "frmText.txt.KeyUp(65)"}));
  // A refused key still runs KeyDown and KeyUp, but edits nothing.
  f->txt.userKey('3', vbShiftMask, '#');
  EXPECT_EQ(takeLog(), (Log{"frmText.txt.KeyDown(51)", "frmText.txt.KeyPress(35)", "frmText.txt.KeyUp(51)"}));
  EXPECT_EQ(f->txt.Text(), "A");
}

TEST_F(TextControls, KeyPreviewGivesTheWindowTheKeyFirst) {
  f->setKeyPreview(true);
  f->txt.userKey('B', 0, 'b');
  EXPECT_EQ(takeLog(), (Log{"frmText.KeyDown(66)", "frmText.txt.KeyDown(66)", "frmText.KeyPress(98)",
                            "frmText.txt.KeyPress(98)", "frmText.txt.Change:B", "frmText.txt.KeyUp(66)"}));
  // The window clears the character: the control never sees it.
  f->swallowKeyPress = true;
  f->txt.userKey('C', 0, 'c');
  EXPECT_EQ(takeLog(), (Log{"frmText.KeyDown(67)", "frmText.txt.KeyDown(67)", "frmText.KeyPress(99)",
                            "frmText.txt.KeyUp(67)"}));
}

TEST_F(TextControls, ReturnAndBackspaceInASingleLineBox) {
  f->txt.setText("12+3");
  f->txt.setSelStart(4);
  takeLog();
  f->txt.userKey(vbKeyReturn, 0, 13);  // reaches KeyPress as 13, adds no line
  f->txt.userKey(vbKeyBack, 0, 8);
  EXPECT_EQ(takeLog(), (Log{"frmText.txt.KeyDown(13)", "frmText.txt.KeyPress(13)", "frmText.txt.KeyUp(13)",
                            "frmText.txt.KeyDown(8)", "frmText.txt.KeyPress(8)", "frmText.txt.Change:12+",
                            "frmText.txt.KeyUp(8)"}));
  f->txt.setMultiLine(true);
  f->txt.userKey(vbKeyReturn, 0, 13);
  EXPECT_EQ(f->txt.Text(), "12+\r\n");
  f->txt.userKey(vbKeyBack, 0, 8);  // the line break goes as one
  EXPECT_EQ(f->txt.Text(), "12+");
}

TEST_F(TextControls, TabOrderAndSimulatedKeys) {
  f->txt.setTabIndex(2);
  f->rtf.setTabIndex(0);
  f->cmdOK.setTabIndex(1);
  std::vector<std::string> focus;
  for (Control* c : std::initializer_list<Control*>{&f->txt, &f->rtf, &f->cmdOK})
    c->GotFocus = [&focus, c] { focus.push_back(c->Name()); };
  ASSERT_EQ(f->ActiveControl(), &f->txt);  // the first one when shown
  f->txt.userKey(vbKeyTab);  // from the last one round to the first
  f->rtf.userKey(vbKeyTab);
  f->cmdOK.userKey(vbKeyTab, vbShiftMask);
  EXPECT_EQ(focus, (std::vector<std::string>{"rtf", "cmdOK", "rtf"}));
  EXPECT_EQ(f->ActiveControl(), &f->rtf);
  // Keys sent to the active window land in its focused control.
  f->rtf.setText("x = 1");
  ws_.SendKeys("{end}+2");
  EXPECT_EQ(f->rtf.Text(), "x = 1+2");
  ws_.SendKeys("{HOME}{DEL}y");
  EXPECT_EQ(f->rtf.Text(), "y = 1+2");
  // Label cannot take the focus.
  int err = 0;
  try {
    f->lbl.SetFocus();
  } catch (const VbError& e) {
    err = e.number();
  }
  EXPECT_EQ(err, kErrInvalidCall);
}

// A box that has Tab go to its KeyDown keeps the Tab its handler takes (no
// KeyPress, no KeyUp, the focus stays) and lets any other move the focus.
TEST_F(TextControls, TabToKeyDownKeepsOnlyTheTabItsHandlerTakes) {
  f->txt.setTabIndex(0);
  f->rtf.setTabIndex(1);
  f->cmdOK.setTabIndex(2);
  f->txt.setTabToKeyDown(true);
  Integer shiftTaken = -1;
  f->txt.KeyDown = [&](Integer& k, Integer shift) {
    f->note("txt.KeyDown(" + std::to_string(k) + ")");
    if (k == vbKeyTab && (shift & vbShiftMask)) {
      shiftTaken = shift;
      k = 0;
    }
  };
  f->txt.userKey(vbKeyTab, vbShiftMask, vbKeyTab);
  EXPECT_EQ(takeLog(), (Log{"frmText.txt.KeyDown(9)"}));
  EXPECT_EQ(shiftTaken, vbShiftMask);
  EXPECT_EQ(f->ActiveControl(), &f->txt);
  f->txt.userKey(vbKeyTab, 0, vbKeyTab);
  EXPECT_EQ(takeLog(), (Log{"frmText.txt.KeyDown(9)"}));
  EXPECT_EQ(f->ActiveControl(), &f->rtf);
  EXPECT_EQ(f->txt.Text(), "");
}

TEST_F(TextControls, SelectionPropertiesEditTheText) {
  struct Case {
    long start, length;
    std::string replacement, expected;
    long caret;
  };
  const Case cases[] = {
      {0, 0, ">", ">sin(x)", 1},
      {3, 3, "y", "siny", 4},
      {99, 5, "!", "sin(x)!", 7},  // clamped to the end
      {0, 99, "", "", 0},
  };
  for (const Case& c : cases) {
    f->txt.setText("sin(x)");
    f->txt.setSelStart(c.start);
    f->txt.setSelLength(c.length);
    f->txt.setSelText(c.replacement);
    EXPECT_EQ(f->txt.Text(), c.expected) << c.start << "," << c.length;
    EXPECT_EQ(f->txt.SelStart(), c.caret);
    EXPECT_EQ(f->txt.SelLength(), 0);
  }
  f->txt.setText("abc");
  f->txt.setSelStart(1);
  f->txt.setSelLength(2);
  EXPECT_EQ(f->txt.SelText(), "bc");
  int err = 0;
  try {
    f->txt.setSelStart(-1);
  } catch (const VbError& e) {
    err = e.number();
  }
  EXPECT_EQ(err, kErrInvalidPropertyValue);
}

// A multi-line box keeps a line break as CR LF and takes it as one: the
// caret steps over it as over one character and never stands between the
// two, whether keys, code or an edit put it there; Home and End go to the
// ends of the caret's line, with Ctrl to those of the text. A single-line
// box shows each of the two as a character of its own.
TEST_F(TextControls, CaretKeysTakeALineBreakAsOne) {
  // 0 "2+2", 3 CR LF, 5 "3+3", 8 CR LF, 10 CR LF (an empty line), 12 "A",
  // 13 a CR alone (a character of its line), 14 "B", 15 the end.
  const std::string text = "2+2\r\n3+3\r\n\r\nA\rB";
  const Key R{vbKeyRight, 0}, L{vbKeyLeft, 0}, H{vbKeyHome, 0}, E{vbKeyEnd, 0};
  const Key sR{vbKeyRight, vbShiftMask}, sL{vbKeyLeft, vbShiftMask}, sH{vbKeyHome, vbShiftMask},
      sE{vbKeyEnd, vbShiftMask};
  const Key cH{vbKeyHome, vbCtrlMask}, cE{vbKeyEnd, vbCtrlMask}, csH{vbKeyHome, vbCtrlMask | vbShiftMask},
      csE{vbKeyEnd, vbCtrlMask | vbShiftMask};
  struct Case {
    bool multi;
    long start, length;  // set by code before the keys
    std::vector<Key> keys;
    long selStart, selLength;
  };
  const Case cases[] = {
      {true, 3, 0, {R}, 5, 0},         // Right at a line's end: the next line's start
      {true, 5, 0, {L}, 3, 0},         // Left at a line's start: the end of the line above
      {true, 8, 0, {R, R}, 12, 0},     // over an empty line
      {true, 12, 0, {L, L}, 8, 0},
      {true, 12, 0, {R, R}, 14, 0},    // a CR alone is one character
      {true, 3, 0, {sR}, 3, 2},        // Shift takes the whole break
      {true, 5, 0, {sL}, 3, 2},
      {true, 7, 0, {sL, sL, sL, sR}, 5, 2},  // the moving end stays the caret's
      {true, 3, 2, {L}, 3, 0},
      {true, 3, 2, {R}, 5, 0},
      {true, 7, 0, {H}, 5, 0},         // Home and End: the caret's line
      {true, 5, 0, {E}, 8, 0},
      {true, 0, 0, {E}, 3, 0},
      {true, 6, 0, {sH}, 5, 1},
      {true, 6, 0, {sE}, 6, 2},
      {true, 10, 0, {H}, 10, 0},
      {true, 10, 0, {E}, 10, 0},
      {true, 14, 0, {H}, 12, 0},       // a CR alone does not end a line
      {true, 12, 0, {E}, 15, 0},
      {true, 7, 0, {cH}, 0, 0},        // with Ctrl: the text's
      {true, 1, 0, {cE}, 15, 0},
      {true, 7, 0, {csH}, 0, 7},
      {true, 7, 0, {csE}, 7, 8},
      {true, 4, 0, {}, 3, 0},          // code puts the caret inside a break: before it
      {true, 3, 1, {}, 3, 2},          // a selection ending inside one takes it whole
      {true, 4, 1, {}, 3, 2},
      {false, 3, 0, {R}, 4, 0},        // a single line: CR and LF are characters
      {false, 5, 0, {L}, 4, 0},
      {false, 4, 0, {}, 4, 0},
      {false, 7, 0, {H}, 0, 0},
      {false, 1, 0, {E}, 15, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.multi ? "multi-line" : "single-line") << ", from " << c.start << "+"
                                    << c.length << ", " << c.keys.size() << " keys");
    KeysFrom(c.multi, text, c.start, c.length, c.keys);
    EXPECT_EQ(f->txt.SelStart(), c.selStart);
    EXPECT_EQ(f->txt.SelLength(), c.selLength);
    EXPECT_EQ(f->txt.Text(), text);
  }

  // What is typed or pasted at the caret lands beside the break, never in it.
  struct Typed {
    std::string text;
    long start;
    std::vector<Key> keys;
    std::string typed;  // a key, or a paste of several characters
    std::string expected;
    long caret;
  };
  const Typed typed[] = {
      {text, 3, {R}, "Y", "2+2\r\nY3+3\r\n\r\nA\rB", 6},
      {text, 3, {R}, "\r", "2+2\r\n\r\n3+3\r\n\r\nA\rB", 7},
      {text, 6, {E, R}, "Y", "2+2\r\n3+3\r\nY\r\nA\rB", 11},
      {text, 7, {H, L}, "Y", "2+2Y\r\n3+3\r\n\r\nA\rB", 4},
      {text, 4, {}, "Y", "2+2Y\r\n3+3\r\n\r\nA\rB", 4},
      {text, 3, {R}, "x\r\ny", "2+2\r\nx\r\ny3+3\r\n\r\nA\rB", 9},
      {text, 3, {sR}, "Y", "2+2Y3+3\r\n\r\nA\rB", 4},
      {text, 3, {R}, "\b", "2+23+3\r\n\r\nA\rB", 3},
      {text, 3, {}, "\x7f", "2+23+3\r\n\r\nA\rB", 3},
      // Taking out what stood between a CR and an LF makes them a break:
      // the caret stands before it.
      {"a\rX\nb", 3, {}, "\b", "a\r\nb", 1},
      {"a\rX\nb", 3, {}, "\bY", "aY\r\nb", 2},
  };
  f->txt.setMultiLine(true);
  for (const Typed& t : typed) {
    SCOPED_TRACE(testing::Message() << "from " << t.start << " typing " << testing::PrintToString(t.typed));
    f->txt.setText(t.text);
    f->txt.setSelStart(t.start);
    for (const Key& k : t.keys) f->txt.userKey(k.code, k.shift, 0);
    if (t.typed.size() > 1 && t.typed[0] != '\b') {
      f->txt.userReplaceSelection(t.typed);
    } else {
      for (const char ch : t.typed) {
        if (ch == '\x7f')
          f->txt.userKey(vbKeyDelete, 0, 0);
        else
          f->txt.userKey(ch == '\b'   ? Integer{vbKeyBack}
                        : ch == '\r' ? Integer{vbKeyReturn}
                                      : static_cast<Integer>(ch),
                        0, static_cast<Integer>(ch));
      }
    }
    EXPECT_EQ(f->txt.Text(), t.expected);
    EXPECT_EQ(f->txt.SelStart(), t.caret);
  }

  // A rich text box shows every CR LF as a line break, also when it is
  // not multi-line.
  f->rtf.setText(text);
  f->rtf.setSelStart(3);
  f->rtf.userKey(vbKeyRight, 0, 0);
  EXPECT_EQ(f->rtf.SelStart(), 5);
  f->rtf.userKey(vbKeyEnd, 0, 0);
  EXPECT_EQ(f->rtf.SelStart(), 8);
}

// Ctrl+Left and Ctrl+Right go by words: to the start of the next word,
// over the blanks behind it, a run of signs such as "+" being a word of its
// own; a line break is a stop of its own. Shift with them selects, and
// without it they start from the caret, not from the selection's ends.
TEST_F(TextControls, CtrlLeftAndRightGoByWords) {
  // 0 "333+333", 7 "  ab_c", 13 CR LF, 15 an empty line, 17 "x.y", 20 a
  // CR alone (a character of its word), 21 "z".
  const std::string text = "333+333  ab_c\r\n\r\nx.y\rz";
  const Key R{vbKeyRight, vbCtrlMask}, L{vbKeyLeft, vbCtrlMask}, sR{vbKeyRight, vbCtrlMask | vbShiftMask},
      sL{vbKeyLeft, vbCtrlMask | vbShiftMask};
  struct Case {
    bool multi;
    long start, length;  // set by code before the keys, all with Ctrl
    std::vector<Key> keys;
    long anchor, caret;
  };
  const Case cases[] = {
      {true, 0, 0, {R}, 3, 3},           // "333" ends at the sign
      {true, 3, 0, {R}, 4, 4},           // the sign is a word
      {true, 4, 0, {R}, 9, 9},           // a word and the blanks behind it
      {true, 9, 0, {R}, 13, 13},         // "_" is part of a word; the line's end stops
      {true, 13, 0, {R}, 15, 15},        // a line break is one stop
      {true, 15, 0, {R}, 17, 17},        // so is an empty line
      {true, 17, 0, {R, R, R}, 22, 22},  // "x" "." "y<CR>z", the end
      {true, 22, 0, {R}, 22, 22},
      {true, 22, 0, {L}, 19, 19},
      {true, 19, 0, {L}, 18, 18},
      {true, 17, 0, {L}, 15, 15},        // back over a line break
      {true, 15, 0, {L}, 13, 13},
      {true, 13, 0, {L}, 9, 9},
      {true, 9, 0, {L}, 4, 4},           // over the blanks to the word's start
      {true, 5, 0, {L}, 4, 4},           // from inside a word to its start
      {true, 4, 0, {L}, 3, 3},
      {true, 0, 0, {L}, 0, 0},
      {true, 0, 0, {sR, sR}, 0, 4},      // Shift selects, the anchor stays
      {true, 13, 0, {sR}, 13, 15},       // a selected break is whole
      {true, 9, 0, {sL, sL}, 9, 3},
      {true, 9, 0, {sL, sR}, 9, 9},
      {true, 4, 5, {R}, 13, 13},         // a selection: from its caret
      {true, 4, 5, {L}, 4, 4},
      {false, 9, 0, {R}, 18, 18},        // a single line: CR and LF are characters
      {false, 17, 0, {L}, 9, 9},         // of the word around them
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.multi ? "multi-line" : "single-line") << ", from " << c.start << "+"
                                    << c.length << ", " << c.keys.size() << " keys");
    KeysFrom(c.multi, text, c.start, c.length, c.keys);
    EXPECT_EQ(f->txt.anchor(), c.anchor);
    EXPECT_EQ(f->txt.caret(), c.caret);
  }

  // What is typed after a word move lands at the word's end.
  f->txt.setMultiLine(true);
  f->txt.setText("333+333");
  f->txt.setSelStart(0);
  f->txt.userKey(vbKeyRight, vbCtrlMask, 0);
  f->txt.userKey('X', vbShiftMask, 'X');
  EXPECT_EQ(f->txt.Text(), "333X+333");
}

// A screen that wraps a line shows it on rows: Home and End go to the ends
// of the caret's row, End before the blank a row breaks at (so that the
// caret stays on its row), and with Ctrl to the text's ends. Without a
// screen, the line stands for the row.
TEST_F(TextControls, HomeAndEndGoToTheEndsOfTheCaretsRow) {
  // Rows as a screen lays them out: the line "alpha beta gamma" wraps
  // behind "alpha " and "beta ", "0123456789abcdef" in the middle.
  class Rows : public IWindowObserver {
   public:
    std::optional<TextEdit::Row> textRow(const TextBox& box, long pos) override {
      for (const auto& r : rows)
        if (pos >= r.start && (pos < r.end || (pos == r.end && pos == static_cast<long>(box.Text().size()))))
          return r;
      return TextEdit::Row{pos, pos};
    }
    std::vector<TextEdit::Row> rows;
  } screen;
  // 0 "2+2", 3 CR LF, 5 "alpha ", 11 "beta ", 16 "gamma", 21 CR LF,
  // 23 "01234567", 31 "89abcdef", 39 the end.
  const std::string text = "2+2\r\nalpha beta gamma\r\n0123456789abcdef";
  screen.rows = {{0, 3}, {5, 11}, {11, 16}, {16, 21}, {23, 31}, {31, 39}};
  struct Case {
    bool screen;
    long caret;
    Integer key, shift;
    long anchor, caretAfter;
  };
  const Case cases[] = {
      {true, 13, vbKeyHome, 0, 11, 11},
      {true, 13, vbKeyEnd, 0, 15, 15},   // before the blank the row breaks at
      {true, 11, vbKeyEnd, 0, 15, 15},   // the row's start is on that row
      {true, 18, vbKeyEnd, 0, 21, 21},   // the last row ends with the line
      {true, 18, vbKeyHome, 0, 16, 16},
      {true, 7, vbKeyEnd, vbShiftMask, 7, 10},
      {true, 13, vbKeyHome, vbShiftMask, 13, 11},
      {true, 25, vbKeyEnd, 0, 31, 31},   // a row broken inside a word: at the next row's start
      {true, 33, vbKeyHome, 0, 31, 31},
      {true, 13, vbKeyHome, vbCtrlMask, 0, 0},
      {true, 13, vbKeyEnd, vbCtrlMask | vbShiftMask, 13, 39},
      {false, 13, vbKeyHome, 0, 5, 5},
      {false, 13, vbKeyEnd, 0, 21, 21},
  };
  f->txt.setMultiLine(true);
  f->txt.setText(text);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.screen ? "rows" : "no screen") << ", from " << c.caret << ", key "
                                    << c.key << "/" << c.shift);
    ws_.setObserver(c.screen ? &screen : nullptr);
    f->txt.setSelStart(c.caret);
    f->txt.userKey(c.key, c.shift, 0);
    EXPECT_EQ(f->txt.anchor(), c.anchor);
    EXPECT_EQ(f->txt.caret(), c.caretAfter);
  }
  // A row reported across a line break is kept to the caret's line.
  screen.rows = {{0, 39}};
  ws_.setObserver(&screen);
  f->txt.setSelStart(7);
  f->txt.userKey(vbKeyHome, 0, 0);
  EXPECT_EQ(f->txt.caret(), 5);
  f->txt.userKey(vbKeyEnd, 0, 0);
  EXPECT_EQ(f->txt.caret(), 21);
  ws_.setObserver(nullptr);
}

TEST_F(TextControls, RichTextFormatsFollowSelectionAndTyping) {
  RichTextBox& r = f->rtf;
  r.setForeColor(RGB(0, 0, 0));
  r.setText("ab");
  r.caretToEnd();
  EXPECT_EQ(r.SelStart(), 2);
  // Format set with nothing selected applies to what is typed next.
  r.setSelColor(RGB(255, 0, 0));
  r.setSelBold(true);
  r.userType("cd");
  ASSERT_EQ(r.formats().size(), 4u);
  EXPECT_EQ(r.formats()[1].color, RGB(0, 0, 0));
  EXPECT_EQ(r.formats()[2].color, RGB(255, 0, 0));
  EXPECT_TRUE(r.formats()[3].bold);
  // Format set on a selection changes exactly those characters.
  r.setSelStart(0);
  r.setSelLength(1);
  r.setSelFontSize(14);
  EXPECT_EQ(r.SelFontSize(), 14);
  EXPECT_EQ(r.formats()[0].size, 14);
  EXPECT_EQ(r.formats()[1].size, r.Font().size);
  // A whole new text, or a new font for the control, starts plain again.
  r.setText("xyz");
  for (const CharFormat& cf : r.formats()) EXPECT_EQ(cf, r.baseFormat());
  r.setSelStart(0);
  r.setSelLength(3);
  r.setSelBold(true);
  r.setFontSize(12);
  for (const CharFormat& cf : r.formats()) EXPECT_FALSE(cf.bold);
  EXPECT_EQ(r.formats()[0].size, 12);
}

TEST_F(TextControls, LabelAutoSizeUsesTheTextMetrics) {
  // FixedTextMetrics at 8.25 pt: 82.5 twips a character, 198 a line, which
  // the label rounds up to whole pixels of 15 twips.
  Label& l = f->lbl;
  l.setAutoSize(true);
  struct Case {
    std::string caption;
    Single width, height;
  };
  const Case cases[] = {
      {"Hello", 420, 210},                 // 412.5 -> 28 px; 198 -> 14 px
      {"Enter input:", 990, 210},          // 12 characters = 990 = 66 px
      {"ab\r\nlonger", 495, 405},          // widest line 6 characters; two lines 396 -> 27 px
      {"&File", 330, 210},                 // the access key mark takes no room
      {"", 0, 210},
  };
  for (const Case& c : cases) {
    l.setCaption(c.caption);
    EXPECT_EQ(l.Width(), c.width) << c.caption;
    EXPECT_EQ(l.Height(), c.height) << c.caption;
  }
  // With WordWrap the width stays and the height takes the wrapped lines.
  l.setAutoSize(false);
  l.setWidth(600);  // room for 7 characters
  l.setWordWrap(true);
  l.setAutoSize(true);
  l.setCaption("one two three");
  EXPECT_EQ(l.Width(), 600);
  EXPECT_EQ(l.displayLines(), (std::vector<std::string>{"one two", "three"}));
  EXPECT_EQ(l.Height(), 405);
  // A border takes two pixels on each side, in both directions.
  l.setWordWrap(false);
  l.setBorderStyle(1);
  for (const Case& c : {Case{"Hello", 480, 270}, Case{"ab\r\nlonger", 555, 465}}) {
    l.setCaption(c.caption);
    EXPECT_EQ(l.Width(), c.width) << c.caption;
    EXPECT_EQ(l.Height(), c.height) << c.caption;
  }
}

TEST_F(TextControls, AccessKeysAndDefaultButton) {
  EXPECT_EQ(AccessKey("&Back"), 'B');
  EXPECT_EQ(AccessKey("Exit &kvl"), 'K');
  EXPECT_EQ(AccessKey("Save && &close"), 'C');
  EXPECT_EQ(AccessKey("Plain"), 0);
  EXPECT_EQ(CaptionWithoutAccessKey("Save && &close"), "Save & close");
  // Return in a text box clicks the Default button instead of reaching the box.
  f->cmdOK.setDefault(true);
  f->txt.userKey(vbKeyReturn, 0, 13);
  EXPECT_EQ(takeLog(), (Log{"frmText.cmdOK.Click"}));
  f->cmdOK.setDefault(false);
  f->cmdOK.setValue(true);  // Value = True clicks as well
  EXPECT_EQ(takeLog(), (Log{"frmText.cmdOK.Click"}));
}

TEST_F(TextControls, OptionButtonsAreExclusivePerContainerAndChecksClickOnCodeChanges) {
  struct Opts : Form {
    explicit Opts(WindowSystem& ws) : Form(ws, "frmOpt") {
      auto& fr = add<Frame>("Frame1");
      for (int i = 0; i < 2; ++i) add<OptionButton>("optWin", i);
      for (int i = 0; i < 2; ++i) add<OptionButton>("optFrame", i).setContainer(&fr);
      add<CheckBox>("chk");
    }
  };
  ws_.registerClass("frmOpt", [](WindowSystem& ws) { return std::make_unique<Opts>(ws); });
  Form& o = ws_.form("frmOpt");
  auto opt = [&](const char* n, int i) -> OptionButton& { return o.control<OptionButton>(n, i); };
  int clicks = 0;
  opt("optWin", 1).Click = [&] { ++clicks; };
  opt("optWin", 0).setValue(true);
  opt("optFrame", 0).setValue(true);
  opt("optWin", 1).userClick();
  EXPECT_FALSE(opt("optWin", 0).Value());
  EXPECT_TRUE(opt("optWin", 1).Value());
  EXPECT_TRUE(opt("optFrame", 0).Value());  // another container
  opt("optWin", 1).setValue(true);          // no change, no Click
  EXPECT_EQ(clicks, 1);

  CheckBox& chk = o.control<CheckBox>("chk");
  int checks = 0;
  chk.Click = [&] { ++checks; };
  chk.setValue(vbChecked);
  chk.setValue(vbChecked);
  chk.userClick();
  EXPECT_EQ(chk.Value(), vbUnchecked);
  EXPECT_EQ(checks, 2);
}

}  // namespace
}  // namespace kv::test
