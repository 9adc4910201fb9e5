// The Load, Move, Resize and Freeze menus.
#include "paint_fixture.h"

#include <filesystem>

#include "support/bytes_read.h"
#include "support/trap_pipe.h"

namespace kv::test {
namespace {

class PaintPictures : public PaintTest {
 protected:
  void Freeze() { w->mnuActionaus.userClick(); }
};

TEST_F(PaintPictures, TheOpenDialogOffersPicturesAndACancelChangesNothing) {
  w->mnucmdPinsel[5]->userClick();
  w->mnuLoad.userOpen();
  tp.commonDialog().Cancel();
  w->mnuLoadBild[3]->userClick();
  ASSERT_EQ(tp.commonDialog().calls.size(), 1u);
  EXPECT_EQ(tp.commonDialog().calls[0].kind, FakeCommonDialog::Kind::Open);
  const CommonDialogState& d = tp.commonDialog().calls[0].state;
  EXPECT_TRUE(d.CancelError);
  EXPECT_EQ(d.Flags, 1);
  EXPECT_EQ(d.Filter,
            "All files (*.*)|*.*|pictures (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif|text files (*.txt)|*.txt|");
  EXPECT_EQ(d.FilterIndex, 2);
  EXPECT_EQ(d.DialogTitle, "speichern in ...    Hinweise:nur   *.bmp ");
  EXPECT_TRUE(w->BildName(3).empty());
  EXPECT_EQ(w->gRadius, 90);
  EXPECT_TRUE(tp.messageBox().calls.empty());
}

TEST_F(PaintPictures, OpeningTheLoadMenuAloneEndsPaintMode) {
  w->mnuLoad.userOpen();
  Stroke(3000, 3000);
  EXPECT_EQ(Shown(3000, 3000), kBlue);  // the brush paints in every mode
  EXPECT_TRUE(SnapshotFiles().empty());
  EXPECT_TRUE(w->BildName(0).empty());
}

TEST_F(PaintPictures, AfterEmptyTheFirstLoadRequestOpensNoDialog) {
  tp.messageBox().Answer(vbYes);
  w->mnuLeeren.userClick();
  const std::string p = Picture("p.bmp", 40, 20, kRed);
  w->mnuLoad.userOpen();
  w->mnuLoadBild[1]->userClick();
  EXPECT_TRUE(tp.commonDialog().calls.empty());
  EXPECT_FALSE(w->gLeeren);
  LoadPictureInto(1, p);
  EXPECT_EQ(tp.commonDialog().calls.size(), 1u);
  EXPECT_EQ(w->BildName(1), p);
  EXPECT_EQ(Shown(3000, 1500), kRed);
}

TEST_F(PaintPictures, ResizeTakesTheModeOfTheSubmenuOpenedLast) {
  LoadPictureInto(1, Picture("p.bmp", 40, 20, kRed));
  w->mnuBildgrößeÄndern.userOpen();
  EXPECT_EQ(w->BildNr(), kNoPicture);
  w->mnuProportional.userOpen();
  w->mnuBeliebig.userOpen();
  w->mnuBildaendern[1]->userClick();
  Press(vbLeftButton, 5010, 1500);
  EXPECT_EQ(w->BildRect(1), (PictureRect{2000, 1000, 3010, 500}));
}

TEST_F(PaintPictures, MovingAnEmptySlotRedrawsTheOthersOnly) {
  LoadPictureInto(1, Picture("p.bmp", 40, 20, kRed));
  w->mnuBildVerschieben.userOpen();
  w->mnuBildNVerschieben[3]->userClick();
  w->mnucmdPinsel[10]->userClick();
  Drag(vbLeftButton, 9000, 6000);  // a disc in the overlay
  ASSERT_EQ(Shown(9000, 6000), kBlue);
  Press(vbLeftButton, 8000, 5000);
  EXPECT_EQ(Shown(9000, 6000), kWhite);
  EXPECT_EQ(Shown(3000, 1500), kRed);
}

TEST_F(PaintPictures, FreezeFromAMoveModeDrawsThePicturesIntoThePainting) {
  Stroke(8000, 6000);
  LoadPictureInto(1, Picture("p.bmp", 40, 20, kRed));
  w->mnuBildVerschieben.userOpen();
  w->mnuBildNVerschieben[1]->userClick();
  Press(vbLeftButton, 3990, 3990);
  Freeze();
  EXPECT_EQ(Kept(5000, 4500), kRed);
  EXPECT_EQ(Kept(8000, 6000), kBlue);  // the painting came back as the full picture
  EXPECT_EQ(w->gRadius, 250);
  EXPECT_TRUE(w->gMalenflag);
  for (int k = 0; k <= 6; ++k) EXPECT_TRUE(w->BildName(k).empty()) << k;
  EXPECT_TRUE(SnapshotFiles().empty());
  EXPECT_EQ(InFile(w->FreezeFile(), 5000, 4500), kRed);
  // The slot is free again; a new picture appears where the last one stood.
  LoadPictureInto(1, Picture("q.bmp", 40, 20, kGreen));
  EXPECT_EQ(w->BildRect(1), (PictureRect{3990, 3990, 2000, 1000}));
}

// A pipe or a device chosen as a picture, or standing where the freeze
// writes its bitmap, is never opened: the window answers at once, the slot
// draws nothing as for any file that is no picture, the other pictures
// still show, and the pipe stays as it was.
TEST_F(PaintPictures, APipeOrADeviceAsAPictureNeitherHoldsTheWindowNorIsWritten) {
  std::filesystem::create_directories(pics());
  TrapPipe pipe(pics() + "/pipe.bmp");
  TrapPipe frozen(w->FreezeFile());
  EXPECT_LT(BytesReadBy([&] {
              LoadPictureInto(1, pipe.path());
              LoadPictureInto(3, "/dev/zero");
              LoadPictureInto(0, pipe.path());
            }),
            test::kNoFileRead);
  EXPECT_EQ(w->BildName(1), pipe.path());
  LoadPictureInto(2, Picture("p.bmp", 40, 20, kRed));
  const PictureRect r = w->BildRect(2);
  EXPECT_EQ(Shown(r.left + r.width / 2, r.top + r.height / 2), kRed);
  w->mnuBildVerschieben.userOpen();
  Freeze();
  for (int k = 0; k <= 6; ++k) EXPECT_TRUE(w->BildName(k).empty()) << k;  // the freeze ran to its end
  EXPECT_TRUE(tp.messageBox().calls.empty());
  for (const TrapPipe* trap : {&pipe, &frozen}) {
    EXPECT_TRUE(trap->intact()) << trap->path();
    EXPECT_FALSE(trap->rescued()) << trap->path();
  }
}

TEST_F(PaintPictures, FreezeInPaintModeOnlyEmptiesTheSlots) {
  Stroke(3000, 3000);
  LoadPictureInto(1, Picture("p.bmp", 40, 20, kRed));
  tp->windows().form("FormH").Show();
  tp->windows().activate(*w);
  ASSERT_TRUE(w->gMalenflag);  // paint mode again, the picture only in the overlay
  Freeze();
  EXPECT_EQ(Kept(3000, 1500), kWhite);
  EXPECT_TRUE(w->BildName(1).empty());
  EXPECT_TRUE(SnapshotFiles().empty());
  EXPECT_TRUE(FileExists(w->FreezeFile()));
  EXPECT_EQ(w->gRadius, 1.0);  // no redraw, so the radius stays
  // With all slots empty a freeze from another mode draws nothing.
  w->mnuLoad.userOpen();
  Freeze();
  EXPECT_EQ(Kept(3000, 1500), kWhite);
  EXPECT_EQ(Kept(3000, 3000), kBlue);
}

// A freeze reached in paint mode (the window came back to the front after
// a picture was loaded) ends as every freeze does, with the painting kept:
// the next stroke outlasts a repaint and goes into the saved file, also
// after an earlier save, when the freeze keeps the slots.
TEST(PaintFreeze, AfterAFreezeInPaintModeTheNextStrokeIsKept) {
  for (const bool savedBefore : {false, true}) {
    SCOPED_TRACE(savedBefore ? "after a save" : "never saved");
    PaintWindow p;
    if (savedBefore) {
      p.tp.commonDialog().ChooseFile(p.pics() + "/first");
      p.w->mnuSave.userClick();
      ASSERT_EQ(p.w->Savedflag(), 1);
    }
    p.LoadPictureInto(1, p.Picture("p.bmp", 40, 20, kRed));
    p.tp->windows().form("FormH").Show();
    p.tp->windows().activate(*p.w);
    ASSERT_TRUE(p.w->gMalenflag);
    p.w->mnuActionaus.userClick();
    p.w->mnucmdPinsel[10]->userClick();
    p.Stroke(9000, 6000);
    ASSERT_EQ(p.Shown(9000, 6000), kBlue);
    p.w->Malen.userPaint();
    EXPECT_EQ(p.Shown(9000, 6000), kBlue) << "the stroke went with a repaint";
    p.tp.commonDialog().ChooseFile(p.pics() + "/second");
    p.w->mnuSave.userClick();
    ASSERT_EQ(p.w->SaveFile(), p.pics() + "/SECOND.BMP");
    EXPECT_EQ(PaintWindow::InFile(p.w->SaveFile(), 9000, 6000), kBlue) << "the stroke is not in the saved file";
  }
}

}  // namespace
}  // namespace kv::test
