// How Qt's keys, text positions and tab stops translate into the model's.
#include "platform/qt/presenter_input.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/model/control.h"

namespace kv {
namespace {

// Each row gives VbKeyOf a Qt key, its modifiers and the text Qt sends with it, and compares the
// whole result: key code, shift mask, character. A 0 as code means no key code is reported, a 0 as
// character that nothing is typed.
TEST(PresenterKeys, KeyCodesAndCharactersAreThoseOfTheOriginalKeyEvents) {
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    QString text;
    VbKey want;
  };
  // The code follows the key and the character mostly the text, so rows differ in one input at a
  // time. Keypad 5 and the 5 above the letters both type '5' but have codes 101 and '5', and the
  // keypad modifier adds no bit to the mask. Ctrl+V comes with empty text and still must yield 22,
  // which is 'V' (86) minus 64.
  const Case cases[] = {
      {Qt::Key_Return, Qt::NoModifier, "\r", {vbKeyReturn, 0, 13}},
      {Qt::Key_Enter, Qt::KeypadModifier, "\r", {vbKeyReturn, 0, 13}},
      {Qt::Key_A, Qt::NoModifier, "a", {'A', 0, 'a'}},
      {Qt::Key_A, Qt::ShiftModifier, "A", {'A', vbShiftMask, 'A'}},
      {Qt::Key_A, Qt::ControlModifier, "\x01", {'A', vbCtrlMask, 1}},
      {Qt::Key_V, Qt::ControlModifier, "", {'V', vbCtrlMask, 22}},
      {Qt::Key_F, Qt::AltModifier, "f", {'F', vbAltMask, 0}},
      {Qt::Key_5, Qt::NoModifier, "5", {'5', 0, '5'}},
      {Qt::Key_5, Qt::KeypadModifier, "5", {101, 0, '5'}},
      {Qt::Key_Percent, Qt::ShiftModifier, "%", {'5', vbShiftMask, '%'}},
      {Qt::Key_Plus, Qt::KeypadModifier, "+", {107, 0, '+'}},
      {Qt::Key_Plus, Qt::ShiftModifier, "+", {187, vbShiftMask, '+'}},
      {Qt::Key_Period, Qt::NoModifier, ".", {190, 0, '.'}},
      {Qt::Key_Comma, Qt::KeypadModifier, ",", {110, 0, ','}},
      {Qt::Key_Space, Qt::NoModifier, " ", {vbKeySpace, 0, ' '}},
      {Qt::Key_Backspace, Qt::NoModifier, "\b", {vbKeyBack, 0, 8}},
      {Qt::Key_Tab, Qt::NoModifier, "\t", {vbKeyTab, 0, 9}},
      {Qt::Key_Backtab, Qt::ShiftModifier, "", {vbKeyTab, vbShiftMask, 9}},
      {Qt::Key_Escape, Qt::NoModifier, "\x1b", {vbKeyEscape, 0, 27}},
      // Keys that move or delete type no character, whatever text Qt gives.
      {Qt::Key_Delete, Qt::NoModifier, "\x7f", {vbKeyDelete, 0, 0}},
      {Qt::Key_Left, Qt::ShiftModifier, "", {vbKeyLeft, vbShiftMask, 0}},
      {Qt::Key_F1, Qt::NoModifier, "", {vbKeyF1, 0, 0}},
      {Qt::Key_Shift, Qt::ShiftModifier, "", {vbKeyShift, vbShiftMask, 0}},
      // Letters of the code page arrive as their Windows-1252 byte.
      {Qt::Key_Adiaeresis, Qt::NoModifier, QString::fromUtf8("\xC3\xA4"), {0, 0, 0xE4}},
      {Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\xE2\x82\xAC"), {0, 0, 0x80}},
      // A character the code page lacks types nothing rather than a "?".
      {Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\xE2\x88\x9A"), {0, 0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VbKeyOf(c.key, c.mods, c.text), c.want) << "key " << std::hex << c.key << " text " << c.text.toStdString();
}

TEST(PresenterKeys, MouseButtonsAndShiftStates) {
  EXPECT_EQ(VbButtonOf(Qt::LeftButton), vbLeftButton);
  EXPECT_EQ(VbButtonOf(Qt::RightButton), vbRightButton);
  EXPECT_EQ(VbButtonOf(Qt::MiddleButton), vbMiddleButton);
  // A button without a counterpart in the model gives 0, not some other button's value.
  EXPECT_EQ(VbButtonOf(Qt::BackButton), 0);
  EXPECT_EQ(VbButtonsOf(Qt::LeftButton | Qt::RightButton), vbLeftButton | vbRightButton);
  // The keypad modifier has no bit of its own in the mask and must drop out.
  EXPECT_EQ(VbShiftOf(Qt::ShiftModifier | Qt::AltModifier | Qt::KeypadModifier), vbShiftMask | vbAltMask);
}

TEST(PresenterText, PositionsMapBetweenTheModelTextAndTheShownText) {
  struct Case {
    std::string text;
    bool multiLine;
    // Both count from 0. In a multi-line text a CR LF pair is two model positions but one shown
    // one, so in "ab\r\ncd" the 'c' at model index 4 is shown at 3.
    std::vector<std::pair<long, int>> positions;  // model index, shown index
  };
  const Case cases[] = {
      {"ab\r\ncd", true, {{0, 0}, {2, 2}, {3, 2}, {4, 3}, {6, 5}}},
      {"\r\n\r\n", true, {{0, 0}, {2, 1}, {4, 2}}},
      // A lone CR or LF is one shown character.
      {"a\rb\nc", true, {{1, 1}, {2, 2}, {4, 4}, {5, 5}}},
      {"ab\r\ncd", false, {{0, 0}, {3, 3}, {6, 6}}},
  };
  for (const Case& c : cases)
    for (const auto& [model, shown] : c.positions) {
      EXPECT_EQ(ShownIndex(c.text, model, c.multiLine), shown) << c.multiLine << " " << model;
      // Going back lands on the same place, the middle of a pair excepted.
      const bool midPair = model > 0 && c.text[model - 1] == '\r' && model < static_cast<long>(c.text.size()) &&
                           c.text[model] == '\n' && c.multiLine;
      // Model index 3 in "ab\r\ncd" lies between CR and LF and is shown at 2; going back from 2
      // gives 2, the start of the pair, so no round trip can hold there.
      if (!midPair) {
        EXPECT_EQ(ModelIndex(c.text, shown, c.multiLine), model) << c.multiLine << " " << shown;
      }
    }
  // An index past the end is held to the text's length.
  EXPECT_EQ(ShownIndex("abc", 99, false), 3);
  // The limit is the model's length, 4 with both bytes of the pair, not the 3 characters shown.
  EXPECT_EQ(ModelIndex("a\r\nb", 99, true), 4);
}

TEST(PresenterText, ShownTextKeepsOneCharacterPerPositionAndConvertsTheCodePage) {
  const QString box = QString(QChar(0x25A1));
  EXPECT_EQ(ShownText("x\r\ny", true), QString("x\ny"));
  // Each lone CR or LF becomes one box, which keeps the shown length in step with ShownIndex.
  EXPECT_EQ(ShownText("x\ry\nz", true), "x" + box + "y" + box + "z");
  // In a single line the pair is not joined: two boxes, four characters for four bytes.
  EXPECT_EQ(ShownText("x\r\ny", false), "x" + box + box + "y");
  // The literals are split because a hex escape would otherwise take the following 'e' as another
  // digit.
  EXPECT_EQ(ShownText("Gr\xF6\xDF" "e \x80", false), QString::fromUtf8("Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC"));
}

TEST(PresenterText, PastedTextTakesTheModelsLineBreaksAndCodePage) {
  struct Case {
    QString pasted;
    bool multiLine;
    std::string want;
  };
  // In a multi-line text LF, CR LF and CR all end up as CR LF; a single line keeps only what
  // precedes the first break. A character the code page lacks is pasted as "?", whereas typing it
  // gives no character.
  const Case cases[] = {
      {"1\n2\r\n3\r4", true, "1\r\n2\r\n3\r\n4"},
      {"12\n34", false, "12"},
      {QString::fromUtf8("\xE2\x82\xAC" "5"), false, "\x80" "5"},
      {QString::fromUtf8("\xE2\x88\x9A" "2"), false, "?2"},
  };
  for (const Case& c : cases) EXPECT_EQ(ModelText(c.pasted, c.multiLine), c.want) << c.pasted.toStdString();
}

TEST(PresenterText, TabStopsFollowTheListsStopsInDialogUnits) {
  // An average character of 8 pixels: one dialog unit is 2 pixels.
  struct Case {
    std::vector<int> stops;
    int x;
    // In pixels like x, and beyond it even when x is itself on a stop.
    int want;
  };
  // With stops 10 and 50 the positions are 20 and 100 pixels; the last interval, 40 units or 80
  // pixels, then leads to 180.
  const Case cases[] = {
      {{}, 0, 64},          // every 32 units
      {{}, 64, 128},
      {{}, 70, 128},
      {{10}, 5, 20},        // one value: every that many units
      {{10}, 20, 40},
      {{10, 50}, 0, 20},    // several: the positions themselves
      {{10, 50}, 20, 100},
      {{10, 50}, 100, 180}, // then on by the last interval
      {{10, 50}, 179, 180},
  };
  for (const Case& c : cases) EXPECT_EQ(NextTabStop(c.x, c.stops, 8.0), c.want) << c.x;
}

}  // namespace
}  // namespace kv
