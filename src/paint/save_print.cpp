// Saving the painting as a bitmap and printing it. Both freeze the pictures
// into the painting first; a print saves to a fixed file in the settings
// folder and draws that file onto the page.
#include "paint/form3.h"

#include "common/program.h"
#include "common/skip_on_error.h"

namespace kv {

namespace {

constexpr long kFlagOverwritePrompt = 2;
constexpr int kPortrait = 1;
constexpr int kLandscape = 2;

}  // namespace

std::string BitmapSaveName(const std::string& chosen) {
  std::string name = UCase(chosen);
  if (InStr(name, ".") == 0 || Right(name, 3) != "BMP") name += ".BMP";
  // Only the file name goes to capitals; the appended ending never touches
  // the folder part, whose length stays.
  const std::size_t sep = chosen.find_last_of("\\/");
  if (sep == std::string::npos) return name;
  return chosen.substr(0, sep + 1) + name.substr(sep + 1);
}

void Form3::mnuSave_Click() {
  pSavedflag = 0;
  mnuActionaus_Click();
  std::string target;
  if (pDruckflag != 0) {
    target = PrintFile();
  } else {
    Malen.setAutoRedraw(true);
    const bool confirmed = SkipOnError([&] {
      SetUpFileDialog(kFlagOverwritePrompt);
      if (!services().commonDialog->ShowSave(DialogForm3)) throw VbError(kErrCancel);
      target = DialogForm3.FileName;
    });
    if (!confirmed) return;
    target = BitmapSaveName(target);
  }
  // A failed write is passed over; the save counts as done all the same.
  SkipOnError([&] { SavePicture(Malen.Image(), target); });
  pSaveFile = target;
  pSavedflag = 1;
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
  mnuSave_Click();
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
      // Portrait keeps the canvas's proportions.
      const double height = static_cast<double>(W - 2 * m) * Malen.Height() / Malen.Width();
      printer->PaintPicture(picture, m, m, W - 2 * m, static_cast<Single>(height));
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
