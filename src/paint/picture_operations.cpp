// Loading, moving, resizing and freezing the pictures of the paint window.
// The menus set the mode, the redraw mode and the chosen slot; a press on
// the canvas then places or sizes the picture (Malen_MouseDown).
#include "paint/form3.h"

#include "common/program.h"
#include "common/folder_hold.h"
#include "common/skip_on_error.h"

namespace kv {

namespace {

constexpr long kFlagReadOnlyTicked = 1;
constexpr int kPicturesFilter = 2;

}  // namespace

void Form3::SetUpFileDialog(long flags) {
  DialogForm3.CancelError = true;
  DialogForm3.Flags = flags;
  DialogForm3.Filter = program_.txt(Tbl::gTxtDialog, 2);
  DialogForm3.FilterIndex = kPicturesFilter;
}

void Form3::LoadBild(Integer slot, Integer mode) {
  (void)mode;
  // The first request after a confirmed clear only re-arms the next one.
  if (gLeeren) {
    gLeeren = false;
    return;
  }
  std::string chosen;
  const bool confirmed = SkipOnError([&] {
    SetUpFileDialog(kFlagReadOnlyTicked);
    if (!services().commonDialog->ShowOpen(DialogForm3)) throw VbError(kErrCancel);
    chosen = DialogForm3.FileName;
  });
  if (!confirmed) return;
  pBildName[slot] = chosen;
  pActionMode = kActionShow;
  RedrawBilder(slot);
}

void Form3::mnuLoad_Click() {
  All3false();
  pActionMode = kActionShow;
}

void Form3::mnuVollBild_Click() {
  pBildNr = 0;
  LoadBild(0, 0);
}

void Form3::mnuLoadBild_Click(int n) { LoadBild(static_cast<Integer>(n), 0); }

void Form3::mnuBildVerschieben_Click() {
  All3false();
  pActionMode = kActionMove;
}

void Form3::mnuBildNVerschieben_Click(int n) {
  pBildNr = static_cast<Integer>(n);
  gDispActionflag = true;
}

void Form3::mnuBildgrößeÄndern_Click() {
  pBildNr = kNoPicture;
  All3false();
  gDispActionflag = false;
}

void Form3::mnuProportional_Click() { pActionMode = kActionProportionalResize; }

void Form3::mnupBildaendern_Click(int n) {
  pBildNr = static_cast<Integer>(n);
  Bildfaktoren(pBildNr);
  gSizeChangeflag = true;
}

void Form3::mnuBeliebig_Click() { pActionMode = kActionFreeResize; }

void Form3::mnuBildaendern_Click(int n) {
  pBildNr = static_cast<Integer>(n);
  gSizeChangeflag = true;
}

void Form3::BFesthalten() {
  pBildName.fill("");
  gLeerenKenn = 1;
  mnuLeeren_Click();
}

void Form3::mnuActionaus_Click() {
  if (!gMalenflag) {
    All3false();
    pActionMode = kActionFreeze;
    gMalenflag = true;
    RedrawBilder(kAllPictures);
    gRadius = 250;
  }
  // Every freeze leaves the painting kept, so that the next stroke is part
  // of it; a freeze in paint mode after a completed save does nothing else.
  Malen.setAutoRedraw(true);
  // After a completed save the pictures stay in their slots until the next
  // save starts.
  if (pSavedflag != 1) {
    gLeerenKenn = 1;
    BFesthalten();
    SkipOnError([&] { SavePicture(program_, Malen.Image(), FreezeFile()); });
  }
}

}  // namespace kv
