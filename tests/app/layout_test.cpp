#include <gtest/gtest.h>

#include <string>

#include "app/form_h.h"
#include "shell_fixture.h"

namespace kv {
namespace {

using test::Shell;

struct Box {
  const char* name;
  float left, top, width, height;
};

void ExpectBoxes(FormH& m, std::initializer_list<Box> boxes) {
  for (const Box& b : boxes) {
    const Control* c = m.findControl(b.name);
    ASSERT_NE(c, nullptr) << b.name;
    EXPECT_FLOAT_EQ(c->Left(), b.left) << b.name;
    EXPECT_FLOAT_EQ(c->Top(), b.top) << b.name;
    EXPECT_FLOAT_EQ(c->Width(), b.width) << b.name;
    EXPECT_FLOAT_EQ(c->Height(), b.height) << b.name;
  }
}

// A 1024 x 768 screen: the main window (11900 x 9000) is larger than 60 % of
// it in both directions.
TEST(MainLayout, ReferenceLayoutOnASmallScreen) {
  Shell shell(15360, 11520);
  FormH& m = shell.start();
  ASSERT_FLOAT_EQ(m.Width(), 11900);
  ASSERT_FLOAT_EQ(m.Height(), 9000);
  const float label1Height = m.Label1.Height();
  ExpectBoxes(m, {
                     {"cmdfRechner", 614, 900, 9639, 675},
                     {"cmdFkt", 614, 1675, 2384.75f, 630},
                     {"cmdMatrizen", 3048.75f, 1675, 2384.75f, 630},
                     {"cmdLGL", 5483.5f, 1675, 2384.75f, 630},
                     {"cmdInterPo", 7918.25f, 1675, 2384.75f, 630},
                     {"cmdZins", 614, 3475 + label1Height + 100, 2384.75f, 378},
                     {"cmdTRechner", 614, 3475 + label1Height + 100 + 378 + 100, 2384.75f, 378},
                 });
  EXPECT_FLOAT_EQ(m.Label1.Top(), 3475);
  EXPECT_FLOAT_EQ(m.Label1.Left(), 614);
  EXPECT_TRUE(m.Label1.Visible());
  EXPECT_EQ(m.Label1.Caption(), "Supplementary mathematical modules:");
  EXPECT_TRUE(m.cmdfRechner.FontBold());
  EXPECT_FLOAT_EQ(m.cmdfRechner.FontSize(), 14);
  EXPECT_FALSE(m.cmdFkt.FontBold());
  EXPECT_FLOAT_EQ(m.cmdFkt.FontSize(), 8);
}

// A 1920 x 1080 screen: the same window is below 60 % of it.
TEST(MainLayout, CompactLayoutOnALargeScreen) {
  Shell shell(28800, 16200);
  FormH& m = shell.start();
  ASSERT_FLOAT_EQ(m.Width(), 11900);
  const float row = (11562.f - 100) / 3;
  ExpectBoxes(m, {
                     {"cmdfRechner", 119, 50, 11562, 675},
                     {"cmdFkt", 119, 825, row, 630},
                     {"cmdMatrizen", 119 + row + 50, 825, row, 630},
                     {"cmdLGL", 119 + 2 * (row + 50), 825, row, 630},
                     {"cmdZins", 119, 1505, row, 630},
                     {"cmdTRechner", 119 + row + 50, 1505, row, 630},
                     {"cmdInterPo", 119 + 2 * (row + 50), 1505, row, 630},
                 });
  EXPECT_FALSE(m.Label1.Visible());
  EXPECT_FLOAT_EQ(m.cmdfRechner.FontSize(), 10);
  // Each row of three is as wide as the first button.
  EXPECT_FLOAT_EQ(m.cmdInterPo.Left() + m.cmdInterPo.Width(), m.cmdfRechner.Left() + m.cmdfRechner.Width());

  // Back beyond both 60 % limits: the heading and the reference places return.
  shell.tp.screen().width = 15360;
  shell.tp.screen().height = 11520;
  m.setWidth(11901);
  EXPECT_TRUE(m.Label1.Visible());
  ExpectBoxes(m, {{"cmdfRechner", 614, 900, 9639, 675}, {"cmdInterPo", 7918.25f, 1675, 2384.75f, 630}});
}

TEST(MainLayout, SixtyPercentLimitsAreStrict) {
  const struct {
    float width, height;
    bool compact;
  } cases[] = {
      {12000, 9000, false},  // exactly 0.6 of a 20000 x 15000 screen
      {11999, 9000, true},
      {12000, 8999, true},
  };
  for (const auto& c : cases) {
    Shell shell(20000, 15000);
    FormH& m = shell.start();
    m.Move(0, 0, c.width, c.height);
    EXPECT_EQ(!m.Label1.Visible(), c.compact) << c.width << " x " << c.height;
    EXPECT_FLOAT_EQ(m.cmdfRechner.Top(), c.compact ? 50 : 900) << c.width << " x " << c.height;
  }
}

TEST(MainLayout, CaptionsSwitchWithHysteresis) {
  // Headless metrics: 82.5 twips a character in the window's 8.25 point font,
  // so "Universal calculator" measures 1650 and "UniversalC" 825.
  Shell shell;
  FormH& m = shell.start();
  const struct {
    float width;
    const char* first;
  } steps[] = {
      {11900, "Universal calculator"},
      {2722, "UniversalC"},            // 1.65 x 1650 = 2722.5 exceeds the width
      {5000, "UniversalC"},            // between the thresholds: unchanged
      {6601, "Universal calculator"},  // 4 x 1650 = 6600 is less than the width
      {5000, "Universal calculator"},
      // Equal is not greater, so the pass keeps the long captions; but this
      // one, in the button's 10-point bold, is wider than the button and
      // takes the short name.
      {2722.5f, "UniversalC"},
  };
  for (const auto& s : steps) {
    m.setWidth(s.width);
    EXPECT_EQ(m.cmdfRechner.Caption(), s.first) << s.width;
  }
  m.setWidth(2000);
  const struct { const CommandButton* b; const char* shortCaption; } shorts[] = {
      {&m.cmdfRechner, "UniversalC"}, {&m.cmdFkt, "Plot"}, {&m.cmdMatrizen, "Mat"}, {&m.cmdLGL, "LES"},
      {&m.cmdZins, "Int"},            {&m.cmdTRechner, "PC"}, {&m.cmdInterPo, "Interpo"},
  };
  for (const auto& c : shorts) EXPECT_EQ(c.b->Caption(), c.shortCaption) << c.b->Name();
  m.setWidth(11900);
  EXPECT_EQ(m.cmdInterPo.Caption(), "Interpolation and approximation");
  EXPECT_EQ(m.cmdZins.Caption(), "Interest calculations");
}

TEST(MainLayout, ThePaintButtonIsHiddenByEveryPass) {
  Shell shell;
  FormH& m = shell.start();
  m.mnuZusatzpro.userClick();
  EXPECT_TRUE(m.cmdMalen.Visible());
  EXPECT_TRUE(std::filesystem::exists(shell.sys() + "/DeckfrmH.BIN"));
  // Shown, it covers none of the other buttons and lies inside the window.
  auto overlap = [](const Control& a, const Control& b) {
    return a.Left() < b.Left() + b.Width() && b.Left() < a.Left() + a.Width() && a.Top() < b.Top() + b.Height() &&
           b.Top() < a.Top() + a.Height();
  };
  for (const Control* b : {&m.cmdfRechner, &m.cmdFkt, &m.cmdMatrizen, &m.cmdLGL, &m.cmdInterPo, &m.cmdZins,
                           &m.cmdTRechner})
    EXPECT_FALSE(overlap(m.cmdMalen, *b)) << b->Name();
  EXPECT_LE(m.cmdMalen.Top() + m.cmdMalen.Height(), m.ScaleHeight());
  m.setHeight(8000);
  EXPECT_FALSE(m.cmdMalen.Visible());
}

TEST(MainLayout, AWindowTooSmallForTheCompactWidthsKeepsWorking) {
  Shell shell;
  FormH& m = shell.start();
  m.setWidth(100);  // the compact widths would turn negative
  EXPECT_GT(m.cmdfRechner.Width(), 0);
  m.setWidth(11900);
  EXPECT_FLOAT_EQ(m.cmdfRechner.Width(), 11562);
}

}  // namespace
}  // namespace kv
