// The undo ring of ten snapshot files and the Empty command.
#include "paint/paint_state.h"
#include "paint_fixture.h"

namespace kv::test {
namespace {

// Paints numbered discs at fixed points and reads back which of them the canvas still shows. A
// stroke moves gN on to the next of ten places and leaves there a snapshot of the canvas from
// before it; undo restores the snapshot at gN and steps gN back. The tests compare canvas,
// pointer, marks and files after each stage.
class PaintUndo : public PaintTest {
 protected:
  // Stroke i paints a disc at its own place.
  static Single XOf(int i) { return static_cast<Single>(600 + 900 * (i % 12)); }
  // Strokes 1 to 11 lie in the row at 1500; 12 and 13 fall in the row at 4000, at x 600 and 1500,
  // so no two share a point.
  static Single YOf(int i) { return static_cast<Single>(1500 + 2500 * (i / 12)); }
  void StrokeNo(int i) { Stroke(XOf(i), YOf(i)); }
  bool Painted(int i) { return Shown(XOf(i), YOf(i)) == kBlue; }
  std::vector<int> PaintedStrokes(int upTo) {
    std::vector<int> out;
    for (int i = 1; i <= upTo; ++i)
      if (Painted(i)) out.push_back(i);
    return out;
  }
};

TEST_F(PaintUndo, UndoBeforeAnyStrokeChangesNothing) {
  Stroke(3000, 3000);
  w->mnuUnDo.userClick();
  w->mnuUnDo.userClick();
  EXPECT_EQ(Shown(3000, 3000), kWhite);
  EXPECT_EQ(w->gN, 0);
  PaintWindow fresh;
  fresh.w->mnuUnDo.userClick();
  EXPECT_EQ(fresh.w->gN, 0);
  EXPECT_EQ(fresh.Shown(3000, 3000), kWhite);
}

// Snapshot i holds strokes 1 to i - 1, so three undos leave strokes 1 to 7 and ten leave none.
TEST_F(PaintUndo, TenUndosGiveBackTheCanvasBeforeTheFirstStroke) {
  for (int i = 1; i <= 10; ++i) StrokeNo(i);
  ASSERT_EQ(SnapshotFiles().size(), 10u);
  for (int undos = 1; undos <= 10; ++undos) {
    w->mnuUnDo.userClick();
    std::vector<int> expected;
    for (int i = 1; i <= 10 - undos; ++i) expected.push_back(i);
    EXPECT_EQ(PaintedStrokes(10), expected) << undos;
  }
  EXPECT_TRUE(w->BildName(0).empty());
  w->mnuUnDo.userClick();  // the eleventh finds nothing marked
  EXPECT_TRUE(PaintedStrokes(10).empty());
  EXPECT_EQ(w->gN, 0);
}

// Strokes 11 and 12 overwrite files 1 and 2, so the oldest snapshot left is file 3, taken before
// stroke 3: strokes 1 and 2 can no longer be undone.
TEST_F(PaintUndo, TheRingWrapsAfterTenAndUndoFollowsItBackwards) {
  for (int i = 1; i <= 12; ++i) StrokeNo(i);
  EXPECT_EQ(w->gN, 2);
  const auto& marks = tp->part<PaintState>().gUndoMark;
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(marks[k], k);
  // Undos restore files 2, 1, then 10 down to 3; each takes one more stroke away.
  const int pointerAfter[10] = {1, 0, 9, 8, 7, 6, 5, 4, 3, 2};
  // For u = 2 the pointer stands at 0, so the undo goes round to file 10, leaving gN at 9 and
  // strokes 1 to 9.
  for (int u = 0; u < 10; ++u) {
    w->mnuUnDo.userClick();
    EXPECT_EQ(w->gN, pointerAfter[u]) << u;
    std::vector<int> expected;
    for (int i = 1; i <= 11 - u; ++i) expected.push_back(i);
    EXPECT_EQ(PaintedStrokes(12), expected) << u;
  }
  w->mnuUnDo.userClick();
  EXPECT_EQ(w->gN, 2);
  EXPECT_EQ(PaintedStrokes(12), (std::vector<int>{1, 2}));
  // A stroke continues the ring after the last restored place.
  StrokeNo(13);
  EXPECT_EQ(w->gN, 3);
  EXPECT_EQ(marks[3], 3);
}

TEST_F(PaintUndo, PressesThatPaintNothingStillTakeARingPlace) {
  StrokeNo(1);
  // This press saves a canvas equal to the one shown, so the first undo changes nothing visible
  // and the second takes stroke 1 away.
  Stroke(XOf(2), YOf(2), vbLeftButton | vbRightButton);
  w->mnuUnDo.userClick();
  EXPECT_EQ(PaintedStrokes(2), std::vector<int>{1});
  w->mnuUnDo.userClick();
  EXPECT_TRUE(PaintedStrokes(2).empty());
}

TEST_F(PaintUndo, UndoKeepsThePictureSlotsForTheNextRedraw) {
  StrokeNo(1);
  LoadPictureInto(1, Picture("p.bmp", 40, 20, kRed));
  w->mnuUnDo.userClick();
  EXPECT_TRUE(w->BildName(0).empty());
  EXPECT_FALSE(w->BildName(1).empty());
  w->mnuBildVerschieben.userOpen();
  w->mnuBildNVerschieben[1]->userClick();
  Press(vbLeftButton, 6000, 5000);
  EXPECT_EQ(Shown(7000, 5500), kRed);
  // The undo emptied slot 0, so drawing the picture at its new place does not bring the stroke
  // back.
  EXPECT_FALSE(Painted(1));
}

TEST_F(PaintUndo, AGoneSnapshotUsesUpItsRingPlaceWithoutChange) {
  StrokeNo(1);
  StrokeNo(2);
  // Without file 2 the first undo only moves gN from 2 to 1; the second restores file 1, from
  // before stroke 1, so both discs vanish together.
  std::filesystem::remove(w->SnapshotPath(2));
  w->mnuUnDo.userClick();
  EXPECT_EQ(PaintedStrokes(2), (std::vector<int>{1, 2}));
  EXPECT_EQ(w->gN, 1);
  w->mnuUnDo.userClick();
  EXPECT_TRUE(PaintedStrokes(2).empty());
}

TEST_F(PaintUndo, EmptyAnsweredNoLeavesEverything) {
  StrokeNo(1);
  LoadPictureInto(1, Picture("p.bmp", 40, 20, kRed));
  tp.messageBox().Answer(vbNo);
  w->mnuLeeren.userClick();
  EXPECT_EQ(tp.messageBox().last().prompt, " Do you want do delete everything?");
  EXPECT_EQ(tp.messageBox().last().style, vbYesNo);
  EXPECT_EQ(tp.messageBox().last().title, "");
  EXPECT_TRUE(Painted(1));
  EXPECT_EQ(Shown(3000, 1500), kRed);
  EXPECT_FALSE(w->BildName(1).empty());
  EXPECT_EQ(SnapshotFiles().size(), 1u);
  EXPECT_FALSE(w->gLeeren);
}

TEST_F(PaintUndo, EmptyAnsweredYesClearsEverythingButTheRingMarks) {
  for (int i = 1; i <= 3; ++i) StrokeNo(i);
  LoadPictureInto(1, Picture("p.bmp", 40, 20, kRed));
  Touch(sys() + "/RODOVUVE7.BMP");
  tp.messageBox().Answer(vbYes);
  w->mnuLeeren.userClick();
  EXPECT_TRUE(SnapshotFiles().empty());
  EXPECT_TRUE(PaintedStrokes(3).empty());
  EXPECT_EQ(Shown(3000, 1500), kWhite);
  for (int k = 0; k <= 6; ++k) EXPECT_TRUE(w->BildName(k).empty()) << k;
  EXPECT_TRUE(w->gLeeren);
  EXPECT_TRUE(w->gMalenflag);
  EXPECT_EQ(w->ActionMode(), kActionClear);
  // Three undos find only stale marks; the next stroke goes to file 1.
  for (int u = 0; u < 3; ++u) w->mnuUnDo.userClick();
  EXPECT_TRUE(PaintedStrokes(3).empty());
  StrokeNo(4);
  EXPECT_EQ(SnapshotFiles(), std::vector<std::string>{"RodovuVe1.bmp"});
}

// Empty deletes files 1 to 3 but does not reset the ring, so stroke 4 takes place 4 and its file
// is the only one.
TEST_F(PaintUndo, AStrokeRightAfterEmptyContinuesTheRing) {
  for (int i = 1; i <= 3; ++i) StrokeNo(i);
  tp.messageBox().Answer(vbYes);
  w->mnuLeeren.userClick();
  StrokeNo(4);
  EXPECT_EQ(SnapshotFiles(), std::vector<std::string>{"RodovuVe4.bmp"});
}

}  // namespace
}  // namespace kv::test
