// The paint window's load, its menu bar, activation, dragging the factor
// frame, and the ways out.
#include "paint_fixture.h"

namespace kv::test {
namespace {

// Adds nothing to PaintTest but a suite name. The PaintEnd test below builds its own windows
// instead, because it needs a new one for each way out.
class PaintSetUp : public PaintTest {};

TEST_F(PaintSetUp, LoadSizesTheWindowAndCanvasToTheScreenAndSetsTheStartingValues) {
  EXPECT_EQ(w->Caption(), "Paint");
  EXPECT_EQ(w->Width(), 12000);
  EXPECT_EQ(w->Height(), 8000);
  const Control& c = w->Malen;
  EXPECT_EQ((std::vector<Single>{c.Left(), c.Top(), c.Width(), c.Height()}), (std::vector<Single>{0, 0, 12000, 8000}));
  EXPECT_EQ(c.BackColor(), kWhite);

  const Frame& f = w->FrameFaktor;
  EXPECT_EQ(f.Caption(), " Ein Faktor in folgenden Feld eingeben:  Sinnvoller Bereich : 0.2 bis 50 ");
  EXPECT_FALSE(f.Visible());
  // 1 is Visual Basic's automatic drag mode: pressing the mouse on the frame starts the drag
  // without any code of the window.
  EXPECT_EQ(f.DragMode(), 1);
  EXPECT_EQ((std::vector<Single>{f.Left(), f.Top(), f.Width(), f.Height()}), (std::vector<Single>{2000, 500, 5500, 1000}));
  EXPECT_EQ(f.BackColor(), RGB(0, 0, 200));
  EXPECT_EQ(f.ForeColor(), kWhite);
  const TextBox& t = w->TextFaktor;
  EXPECT_EQ((std::vector<Single>{t.Left(), t.Top(), t.Width(), t.Height()}), (std::vector<Single>{1750, 500, 2000, 300}));
  EXPECT_EQ(t.BackColor(), RGB(255, 220, 220));
  EXPECT_EQ(t.ForeColor(), kBlue);
  EXPECT_EQ(t.FontSize(), 10);
  EXPECT_FALSE(w->LabelFaktor.Visible());
  EXPECT_FALSE(w->P1.Visible());

  EXPECT_TRUE(w->gMalenflag);
  EXPECT_FALSE(w->gDispActionflag);
  EXPECT_FALSE(w->gSizeChangeflag);
  EXPECT_FALSE(w->gLeeren);
  EXPECT_EQ(w->BildNr(), kNoPicture);
  EXPECT_EQ(w->Druckflag(), 0);

  // The first stroke paints a blue disc of radius 250 twips.
  Stroke(3000, 3000);
  // The points lie 50 twips inside the disc's edge and, for the last one, 70 outside it, so
  // rounding to pixels can't decide the result.
  EXPECT_EQ(Shown(3000 + 200, 3000), kBlue);
  EXPECT_EQ(Shown(3000 - 200, 3000), kBlue);
  EXPECT_EQ(Shown(3000 + 320, 3000), kWhite);
}

TEST_F(PaintSetUp, MenuBarCarriesTheEnglishCaptionsInItsOrder) {
  // Each line: the menu's depth, its control name and its caption.
  std::vector<std::string> shown;
  // A std::function, because the lambda has to call itself. It writes each menu before its items
  // and puts one '>' for each level, so an item of a submenu reads ">>mnupBild1aendern Resize
  // picture 1". The comparison thus covers nesting and order as well as names and captions, letter
  // for letter.
  std::function<void(const Menu&, int)> walk = [&](const Menu& m, int depth) {
    shown.push_back(std::string(depth, '>') + m.Name() + " " + m.Caption());
    for (const Menu* item : m.items()) walk(*item, depth + 1);
  };
  for (const Menu* m : w->topMenus()) walk(*m, 0);
  std::vector<std::string> expected = {"mnuDrucken Print", ">mnuQuerformat Landscape", ">mnuHochformat Portrait",
                                       "mnuSave &Save", "mnuFarbe Colour", ">mnuFarbeInnen Colour",
                                       ">mnuFarbeRand Colour(border)", "mnuCMDPinselX Brush",
                                       ">mnucmdPinselFaktor Factor"};
  for (int n = 1; n <= 20; ++n)
    expected.push_back(std::string(n <= 14 ? ">mnucmdPinsel" : ">nmucmdPinsel") + std::to_string(n) + " Brush " +
                       std::to_string(n));
  expected.push_back("mnucmdRubber Eraser");
  for (int n = 1; n <= 7; ++n)
    expected.push_back(">mnucmdRubber" + std::to_string(n) + " Eraser " + std::to_string(n));
  // The name with the umlauts is written in single bytes. Its literal is split after \xDF because
  // a hex escape takes in every hex digit that follows, and the next letter, e, is one.
  for (const char* line :
       {"mnuLeeren &Empty", "mnuUnDo &Undo", "mnuLoad Load", ">mnuVollBild Windowsize", ">mnuLoadBild1 Load picture 1",
        ">mnuLoadBild2 Load picture 2", ">mnuLoadBild3 Load picture 3", ">mnuLoadBild4 Load picture 4",
        ">mnuLoadBild5 Load picture 5", ">mnuLoadBild6 Load picture 6", "mnuBildVerschieben Move",
        ">mnuBild1Verscieben Move picture 1", ">mnuBild2Verscieben Move picture 2",
        ">mnuBild3Verschieben Move picture 3", ">mnuBild4Verschieben Move picture 4",
        ">mnuBild5Verschieben Move pictured 5", ">mnuBild6Verschieben Move picture 6",
        "mnuBildgr\xF6\xDF" "e\xC4" "ndern Resize", ">mnuProportional Proportional",
        ">>mnupBild1aendern Resize picture 1", ">>mnupBild2aendern Resize pictur 2",
        ">>mnupBild3aendern Resize pictur 3", ">>mnupBild4aendern Resize pictur 4",
        ">>mnupBild5aendern Resize pictur 5", ">>mnupBild6aendern Resize pictur 6", ">mnuBeliebig Freestyle",
        ">>mnuBild1aendern Resize picture 1", ">>mnuBild2aendern Resize pictur 2", ">>mnuBild3aendern Resize pictur 3",
        ">>mnuBild4aendern Resize pictur 4", ">>mnuBild5aendern Resize pictur 5", ">>mnuBild6aendern Resize pictur 6",
        "mnuActionaus Freeze&Picture", "mnuHelp Info", ">mnuInfo Info", ">mnuAboutKVL About KVL", "cmdBack &Back",
        "mnuEnd &Exit KVL"})
    expected.push_back(line);
  EXPECT_EQ(shown, expected);
}

// Opening the move menu ended paint mode. Coming back to the front sets gMalenflag again but
// leaves gDispActionflag alone, so both modes are on together and one press serves both.
TEST_F(PaintSetUp, ActivationTurnsPaintModeOnAndKeepsTheMoveAndResizeModes) {
  w->mnuBildVerschieben.userOpen();
  w->mnuBildNVerschieben[2]->userClick();
  ASSERT_FALSE(w->gMalenflag);
  tp->windows().form("FormH").Show();
  tp->windows().activate(*w);
  EXPECT_TRUE(w->gMalenflag);
  EXPECT_TRUE(w->gDispActionflag);
  // A press now both keeps a snapshot and places picture 2.
  Press(vbLeftButton, 4500, 3000);
  // The one snapshot comes from paint mode. Slot 2 was never loaded, so the move mode's share of
  // the press shows in KlickX and not on the canvas.
  EXPECT_EQ(SnapshotFiles(), std::vector<std::string>{"RodovuVe1.bmp"});
  EXPECT_EQ(w->KlickX(), 4500);
}

TEST_F(PaintSetUp, BackShowsTheMainWindowAndTheSameCanvasComesBackLater) {
  Stroke(3000, 3000);
  w->cmdBack.userClick();
  EXPECT_FALSE(w->Visible());
  EXPECT_TRUE(tp->windows().form("FormH").Visible());
  // The load sets this caption, so a changed one that survives Show proves that the window was
  // hidden and not loaded anew.
  w->FrameFaktor.setCaption("changed");
  w->Show();
  EXPECT_EQ(w->FrameFaktor.Caption(), "changed");  // the load does not run again
  EXPECT_EQ(Shown(3000, 3000), kBlue);
  EXPECT_EQ(SnapshotFiles().size(), 1u);
}

TEST_F(PaintSetUp, InfoHidesTheInfoWindowBeforeTheHelpPageFillsIt) {
  Form& info = tp->windows().form("frmInfo");
  info.Show();
  // Starts as true so that the test also fails when the click never calls ShowInfoPageMalen.
  bool visibleWhenFilled = true;
  w->ShowInfoPageMalen = [&] { visibleWhenFilled = info.Visible(); };
  w->mnuInfo.userClick();
  EXPECT_FALSE(visibleWhenFilled);
}

TEST_F(PaintSetUp, AboutComesToTheFrontAndThePaintWindowStaysOpen) {
  Form& about = tp->windows().form("frmAboutKvl");
  w->mnuAboutKVL.userClick();
  EXPECT_TRUE(about.Visible());
  EXPECT_TRUE(w->Visible());
  const auto& z = tp->windows().zOrder();
  ASSERT_FALSE(z.empty());
  // The order runs from the bottom to the top: the last entry is the window in front.
  EXPECT_EQ(z.back(), &about);
  EXPECT_EQ(z.front(), w);
}

TEST_F(PaintSetUp, DraggedFrameLandsWhereTheSurfaceBeneathAllowsIt) {
  Frame& f = w->FrameFaktor;
  f.setVisible(true);
  WindowSystem& ws = tp->windows();
  struct Case {
    Control* target;  // nullptr: the window itself
    std::string tag;
    bool moves;
  };
  // The window and P1 let the frame land, the frame itself doesn't, and the canvas does only while
  // the dragged frame's tag is "TagInfobox". The second and third cases differ in nothing but that
  // tag.
  const Case cases[] = {{nullptr, "", true}, {&w->Malen, "", false}, {&w->Malen, "TagInfobox", true},
                        {&w->FrameFaktor, "", false}, {&w->P1, "", true}};
  for (const Case& c : cases) {
    // Put back for each case, since an earlier one may have moved it and the check below compares
    // with this place.
    f.Move(2000, 500);
    f.setTag(c.tag);
    ws.beginDrag(f);
    ws.dragMove(*w, c.target, 100, 60);
    ws.cancelDrag();
    const bool moved = f.Left() != 2000 || f.Top() != 500;
    EXPECT_EQ(moved, c.moves) << (c.target ? c.target->Name() : "window") << " tag " << c.tag;
    if (c.moves) {
      // The drag position is in pixels and the frame's place in twips, 15 to the pixel: 100 * 15 =
      // 1500 and 60 * 15 = 900. The move has to happen during the drag, as cancelDrag ends it
      // without a drop.
      EXPECT_NEAR(f.Left(), 1500, 0.01);
      EXPECT_NEAR(f.Top(), 900, 0.01);
    }
  }
}

TEST(PaintEnd, CloseBoxAndEndMenuLeaveNoSnapshotOrStrokeFileAndEndTheProgram) {
  for (bool byMenu : {false, true}) {
    PaintWindow fresh;
    for (int i = 0; i < 3; ++i) fresh.Stroke(2000 + 1000 * i, 3000);
    // Any letter case of the pattern goes; other files stay.
    Touch(fresh.sys() + "/rodovuve99.BMP");
    Touch(fresh.sys() + "/Rodovu.bmp");
    // Three strokes leave three snapshots, and the touched rodovuve99.BMP is the fourth.
    // Rodovu.bmp lacks the "Ve" of the pattern, so it isn't counted here and must outlast the
    // clean-up.
    ASSERT_EQ(fresh.SnapshotFiles().size(), 4u);
    const std::string strokeCopy = fresh.sys() + "/0";
    ASSERT_TRUE(FileExists(strokeCopy));
    if (byMenu)
      fresh.w->mnuEnd.userClick();
    else
      fresh.w->userClose();
    EXPECT_TRUE(fresh.SnapshotFiles().empty()) << byMenu;
    EXPECT_FALSE(FileExists(strokeCopy)) << byMenu;
    EXPECT_TRUE(FileExists(fresh.sys() + "/Rodovu.bmp"));
    EXPECT_TRUE(fresh.tp.programControl().Ended()) << byMenu;
    if (byMenu) {
      EXPECT_EQ(fresh.Kept(2000, 3000), kWhite);  // the End menu clears the canvas first
    }
  }
}

}  // namespace
}  // namespace kv::test
