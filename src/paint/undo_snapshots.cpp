// The undo ring of the paint window: before each stroke the canvas goes into
// one of ten bitmap files in the settings folder; Undo shows them back in
// reverse order. Empty clears the canvas after asking and deletes the files.
//
// gN points at the file written last (0 after file 10); gUndoMark(k) is k
// while file k holds a snapshot that was not restored yet. The marks follow
// the ring, not the files: a mark whose file is gone undoes to no change.
#include "paint/form3.h"

#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/program.h"
#include "common/skip_on_error.h"
#include "paint/paint_state.h"
#include "platform/services/files.h"
#include "platform/model/window_system.h"

namespace kv {

namespace {

constexpr Integer kRingSize = 10;

}  // namespace

void Form3::SaveUndoSnapshot() {
  auto& marks = program_.part<PaintState>().gUndoMark;
  const Integer k = static_cast<Integer>(gN + 1);
  gN = k;
  marks[k] = k;
  // A failed write still takes its ring place.
  SkipOnError([&] { SavePicture(program_, Malen.Image(), SnapshotPath(k)); });
  if (k == kRingSize) gN = 0;
}

void Form3::LoadUndoSnapshot() {
  auto& marks = program_.part<PaintState>().gUndoMark;
  if (gN == 0) {
    if (marks[kRingSize] != kRingSize) return;
    gN = kRingSize;
  }
  if (marks[gN] == 0) return;
  // The canvas kept at the last stroke is no longer the full picture.
  pBildName[0].clear();
  SkipOnError([&] { Malen.setPicture(LoadPicture(SnapshotPath(gN))); });
  marks[gN] = 0;
  --gN;
}

void Form3::mnuUnDo_Click() { LoadUndoSnapshot(); }

void Form3::DeleteSnapshots() {
  // The same files the end of the program deletes.
  SkipOnError([&] { DeleteMatchingFiles(program_, program_.folders().gSysFolder + "/Rodovuve*.bmp"); });
}

void Form3::mnuLeeren_Click() {
  if (gLeerenKenn == 1) {
    DeleteSnapshots();
    gLeerenKenn = 0;
    return;
  }
  // The question shows beside the picture it asks about, as far as the screen allows.
  {
    const DialogAbout about(windows(), Malen);
    if (program_.MsgBox(program_.txt(Tbl::gTxtMalenMsg, 2), vbYesNo) != vbYes) return;
  }
  Malen.Cls();
  Cls();
  Malen.setPicture(kv::Image());
  gLeeren = true;
  DeleteSnapshots();
  All3false();
  pActionMode = kActionClear;
  gMalenflag = true;
  RedrawBilder(kAllPictures);
}

}  // namespace kv
