// Saving the painting as a bitmap and printing it. Both freeze the pictures
// into the painting first; a print saves to a fixed file in the settings
// folder and draws that file onto the page.
#include "paint/form3.h"

#include <optional>
#include <string>

#include "common/bitmap_names.h"
#include "common/folder_hold.h"
#include "common/line_text.h"
#include "common/program.h"
#include "common/skip_on_error.h"

namespace kv {

namespace {

constexpr long kFlagOverwritePrompt = 2;
constexpr int kPortrait = 1;
constexpr int kLandscape = 2;

}  // namespace

void Form3::mnuSave_Click() { SavePainting(false); }

bool Form3::SavePainting(bool forPrint) {
  // The name comes first: Cancel leaves the pictures, the undo snapshots and
  // the state of the last save as they were.
  std::string target;
  if (forPrint) {
    target = PrintFile();
  } else {
    const bool confirmed = SkipOnError([&] {
      SetUpFileDialog(kFlagOverwritePrompt);
      if (!services().commonDialog->ShowSave(DialogForm3)) throw VbError(kErrCancel);
      target = DialogForm3.FileName;
    });
    if (!confirmed) return false;
    // The dialog asked about the chosen name; the name rule may give another.
    const std::optional<std::string> named = ConfirmedBitmapSaveName(program_, target);
    if (!named) return false;
    target = *named;
  }
  const Integer savedBefore = pSavedflag;
  pSavedflag = 0;
  mnuActionaus_Click();
  Malen.setAutoRedraw(true);
  if (!SkipOnError([&] { SavePicture(program_, Malen.Image(), target); })) {
    // Nothing was saved: the flag and the path of the last save stay.
    pSavedflag = savedBefore;
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + "\n\r" + MessagePath(target));
    return false;
  }
  pSaveFile = target;
  pSavedflag = 1;
  return true;
}

void Form3::mnuDrucken_Click() {
  const bool prepared = SkipOnError([&] {
    All3false();
    pActionMode = kActionPrint;
    gMalenflag = true;
    RedrawBilder(kAllPictures);
    pDruckflag = -1;
  });
  if (!prepared) pDruckflag = 0;
}

void Form3::PrintPainting(int orientation) {
  // Without a prepared canvas (the Print menu's preparation failed) the
  // painting is saved under a name the user gives, as a plain save does.
  if (!SavePainting(pDruckflag != 0)) {
    pDruckflag = 0;
    return;
  }
  IPrinter* printer = services().printer.get();
  const bool printed = SkipOnError([&] {
    if (!printer) throw VbError(kErrPrinter);
    printer->setOrientation(orientation);
    const Single W = printer->Width();
    const Single H = printer->Height();
    const Single m = W / 20;
    const kv::Image picture = LoadPicture(pSaveFile);
    if (picture.isNull()) throw VbError(kErrInvalidCall);
    if (orientation == kLandscape) {
      printer->PaintPicture(picture, m, m, W - 2 * m, H - 2 * m);
    } else {
      // Portrait keeps the canvas's proportions and stays on the page.
      const double room = static_cast<double>(W - 2 * m);
      const double roomHeight = static_cast<double>(H - 2 * m);
      double width = room;
      double height = room * Malen.Height() / Malen.Width();
      if (height > roomHeight) {
        height = roomHeight;
        width = roomHeight * Malen.Width() / Malen.Height();
      }
      printer->PaintPicture(picture, m, m, static_cast<Single>(width), static_cast<Single>(height));
    }
    printer->EndDoc();
    pDruckflag = 0;
  });
  if (!printed) {
    pDruckflag = 0;
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 3), vbOKOnly);
  }
}

void Form3::mnuQuerformat_Click() { PrintPainting(kLandscape); }

void Form3::mnuHochformat_Click() { PrintPainting(kPortrait); }

}  // namespace kv
