// Saving the painting as a bitmap and printing it.
#include <fstream>

#include "paint_fixture.h"

namespace kv::test {
namespace {

// The part after the last separator goes to capitals and gets ".BMP" unless it already passes the
// ending rule. "bildbmp" ends in the right letters but has no point, so it becomes BILDBMP.BMP;
// "bild.xbmp" has both and stays BILD.XBMP. The byte E4 must become C4, its Latin-1 capital, so
// capitals reach beyond A to Z.
TEST(PaintSaveName, TheFileNameGoesToCapitalsAndEndsInBmp) {
  const struct {
    const char* chosen;
    const char* saved;
  } cases[] = {
      {"bild", "BILD.BMP"},
      {"Bild.bmp", "BILD.BMP"},
      {"bild.jpg", "BILD.JPG.BMP"},
      {"bildbmp", "BILDBMP.BMP"},
      {"bild.xbmp", "BILD.XBMP"},
      {"C:\\MY.DIR\\bild", "C:\\MY.DIR\\BILD.BMP"},
      // The folder keeps its letter case; its point counts for the ending rule.
      {"/home/Anna/my.dir/bild", "/home/Anna/my.dir/BILD.BMP"},
      {"/home/Anna/pics/bild", "/home/Anna/pics/BILD.BMP"},
      {"/home/Anna/pics/\xE4rger.bmp", "/home/Anna/pics/\xC4RGER.BMP"},
  };
  for (const auto& c : cases) EXPECT_EQ(BitmapSaveName(c.chosen), c.saved) << c.chosen;
}

class PaintSave : public PaintTest {
 protected:
  // The choice must be lined up before the click, because the click runs the dialog and the whole
  // save before it returns. A message box answer has to be set before this call for the same
  // reason.
  void SaveAs(const std::string& path) {
    tp.commonDialog().ChooseFile(path);
    w->mnuSave.userClick();
  }
};

// Slot 1 draws its picture from (2000, 1000), 2000 wide and 1000 high, so (3000, 1500) is its
// centre and (8000, 6000) shows the stroke alone. Both colours in the file prove that the picture
// was drawn into the painting before the write.
TEST_F(PaintSave, SaveFreezesThePicturesAndWritesTheCanvasUnderTheCapitalName) {
  Stroke(8000, 6000);
  LoadPictureInto(1, Picture("p.bmp", 40, 20, kRed));
  const std::string folder = pics() + "/my.folder";
  std::filesystem::create_directories(folder);
  SaveAs(folder + "/bild");
  // Loading the picture opened a dialog too, so the save's own is the last call.
  const CommonDialogState& d = tp.commonDialog().calls.back().state;
  EXPECT_EQ(tp.commonDialog().calls.back().kind, FakeCommonDialog::Kind::Save);
  EXPECT_TRUE(d.CancelError);
  EXPECT_EQ(d.Flags, 2);
  EXPECT_EQ(d.Filter,
            "All files (*.*)|*.*|pictures (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif|text files (*.txt)|*.txt|");
  EXPECT_EQ(d.FilterIndex, 2);
  EXPECT_EQ(d.DialogTitle, "speichern in ...    Hinweise:nur   *.bmp ");
  const std::string saved = folder + "/BILD.BMP";
  EXPECT_EQ(w->SaveFile(), saved);
  EXPECT_EQ(w->Savedflag(), 1);
  ASSERT_TRUE(FileExists(saved));
  EXPECT_EQ(InFile(saved, 3000, 1500), kRed);
  EXPECT_EQ(InFile(saved, 8000, 6000), kBlue);
  EXPECT_TRUE(w->BildName(1).empty());
  EXPECT_TRUE(SnapshotFiles().empty());
  EXPECT_TRUE(FileExists(w->FreezeFile()));
}

TEST_F(PaintSave, ACancelledSaveChangesNothing) {
  Stroke(8000, 6000);
  LoadPictureInto(1, Picture("p.bmp", 40, 20, kRed));
  // Counted before the cancel: a freeze would delete these snapshots, empty the slot and write the
  // freeze file, so the name has to be settled before the freeze starts.
  const std::size_t snapshots = SnapshotFiles().size();
  ASSERT_GT(snapshots, 0u);
  tp.commonDialog().Cancel();
  w->mnuSave.userClick();
  EXPECT_EQ(w->Savedflag(), 0);
  EXPECT_TRUE(w->SaveFile().empty());
  // The picture stays in its slot and the undo snapshots stay.
  EXPECT_FALSE(w->BildName(1).empty());
  EXPECT_EQ(SnapshotFiles().size(), snapshots);
  EXPECT_FALSE(FileExists(w->FreezeFile()));
  // The pattern matches in any letter case, so finding the loaded p.bmp alone shows that no bitmap
  // was saved beside it.
  EXPECT_EQ(MatchingFiles(pics() + "/*.BMP"), std::vector<std::string>{"p.bmp"});
}

TEST_F(PaintSave, AsksAboutTheFileTheNameRuleGivesBeforeReplacingIt) {
  // The dialog asked about "bild"; the file written would be BILD.BMP, which exists.
  const std::string existing = pics() + "/BILD.BMP";
  { std::ofstream(existing, std::ios::binary) << "kept"; }
  Stroke(8000, 6000);
  tp.messageBox().Answer(vbNo);
  SaveAs(pics() + "/bild");
  ASSERT_EQ(tp.messageBox().calls.size(), 1u);
  EXPECT_EQ(tp.messageBox().last().prompt, existing + " already exists. Do you want to replace it?");
  EXPECT_EQ(std::filesystem::file_size(existing), 4u);
  EXPECT_EQ(w->Savedflag(), 0);
  EXPECT_TRUE(w->SaveFile().empty());

  tp.messageBox().calls.clear();
  tp.messageBox().Answer(vbYes);
  SaveAs(pics() + "/bild");
  EXPECT_EQ(tp.messageBox().calls.size(), 1u);
  EXPECT_EQ(w->SaveFile(), existing);
  EXPECT_EQ(InFile(existing, 8000, 6000), kBlue);
  // A name the rule keeps was asked about by the dialog itself.
  tp.messageBox().calls.clear();
  SaveAs(existing);
  EXPECT_TRUE(tp.messageBox().calls.empty());
  EXPECT_EQ(w->Savedflag(), 1);
}

// Opening the print menu is enough to set Druckflag to -1; choosing an orientation prints and sets
// it back to 0. A save in between writes to the chosen name and leaves both the flag and the print
// file alone.
TEST_F(PaintSave, SaveAlwaysAsksForANameAlsoWhileAPrintIsPending) {
  w->mnuDrucken.userOpen();
  EXPECT_EQ(w->Druckflag(), -1);
  EXPECT_TRUE(w->gMalenflag);
  Stroke(4000, 4000);
  SaveAs(pics() + "/bild");
  ASSERT_EQ(tp.commonDialog().calls.size(), 1u);
  EXPECT_EQ(w->SaveFile(), pics() + "/BILD.BMP");
  EXPECT_EQ(InFile(pics() + "/BILD.BMP", 4000, 4000), kBlue);
  EXPECT_FALSE(FileExists(w->PrintFile()));
  EXPECT_EQ(w->Druckflag(), -1);  // still pending for the orientation items
}

TEST_F(PaintSave, AFailedWriteSaysSoAndKeepsTheLastSave) {
  SaveAs(pics() + "/first");
  const std::string first = pics() + "/FIRST.BMP";
  ASSERT_EQ(w->SaveFile(), first);
  Stroke(3000, 3000);
  // This folder is not created, so the write fails after the name rule has run, and the message
  // shows SECOND.BMP. SaveFile and Savedflag must still hold what the first save set.
  SaveAs(pics() + "/no such folder/second");
  ASSERT_EQ(tp.messageBox().calls.size(), 1u);
  EXPECT_EQ(tp.messageBox().last().prompt, "Error! \n\r" + pics() + "/no such folder/SECOND.BMP");
  EXPECT_EQ(w->SaveFile(), first);
  EXPECT_EQ(w->Savedflag(), 1);
}

TEST_F(PaintSave, AfterASaveTheFreezeKeepsTheSlotsUntilTheNextSaveStarts) {
  SaveAs(pics() + "/first");
  Stroke(3000, 3000);
  // Removed so that a file left by the first save can't pass for one written by the freeze below.
  std::filesystem::remove(w->FreezeFile());
  LoadPictureInto(1, Picture("p.bmp", 40, 20, kRed));
  w->mnuActionaus.userClick();
  EXPECT_EQ(Kept(3000, 1500), kRed);  // drawn into the painting
  EXPECT_EQ(w->gRadius, 250);
  EXPECT_FALSE(w->BildName(1).empty());
  EXPECT_EQ(SnapshotFiles().size(), 1u);
  EXPECT_FALSE(FileExists(w->FreezeFile()));
  SaveAs(pics() + "/second");
  EXPECT_TRUE(w->BildName(1).empty());
  EXPECT_TRUE(SnapshotFiles().empty());
  EXPECT_TRUE(FileExists(w->FreezeFile()));
}

struct PrintCase {
  int orientation;
  float screenWidth, screenHeight;
  float x, y, width, height;
};

TEST(PaintPrint, ThePaintingFillsThePageLessAMarginOfAWidthsTwentieth) {
  // The margin is the page's width over 20. Landscape: 16000 / 20 = 800 leaves 14400 x 9400,
  // filled whatever the canvas's proportions. Portrait: 11000 / 20 = 550 leaves 9900 x 14900; a
  // canvas of 19200 x 10800 becomes 9900 * 0.5625 = 5568.75 high. One of 8000 x 16000 would be
  // 19800 high, so the height stops at 14900 and the width is half of that, 7450.
  const PrintCase cases[] = {
      // Landscape on a page of 16000 x 11000: the page less the margin on each side.
      {2, 12000, 8000, 800, 800, 14400, 9400},
      // Portrait keeps the canvas's proportions.
      {1, 19200, 10800, 550, 550, 9900, 5568.75f},
      // A canvas taller than the page's room is scaled to its height: 14900 high.
      {1, 8000, 16000, 550, 550, 7450, 14900},
  };
  for (const PrintCase& c : cases) {
    PaintWindow p(c.screenWidth, c.screenHeight);
    FakePrinter& printer = p.tp.printer();
    printer.pageWidth = 11000;
    printer.pageHeight = 16000;
    p.Stroke(3000, 3000);
    p.w->mnuDrucken.userOpen();
    (c.orientation == 2 ? p.w->mnuQuerformat : p.w->mnuHochformat).userClick();
    EXPECT_EQ(printer.orientationsSet, std::vector<int>{c.orientation});
    ASSERT_EQ(printer.documents.size(), 1u);
    ASSERT_EQ(printer.documents[0].pictures.size(), 1u);
    const FakePrinter::Picture& pic = printer.documents[0].pictures[0];
    EXPECT_FLOAT_EQ(pic.x, c.x);
    EXPECT_FLOAT_EQ(pic.y, c.y);
    EXPECT_FLOAT_EQ(pic.width, c.width);
    EXPECT_FLOAT_EQ(pic.height, c.height);
    EXPECT_EQ(p.w->Druckflag(), 0);
    EXPECT_EQ(p.w->SaveFile(), p.w->PrintFile());
    EXPECT_EQ(p.InFile(p.w->PrintFile(), 3000, 3000), kBlue);
    EXPECT_TRUE(p.tp.messageBox().calls.empty());
  }
}

// A missing printer costs only the page: the bitmap is still written and Druckflag still goes back
// to 0.
TEST(PaintPrint, WithoutAPrinterThePrintFileIsWrittenAndOneMessageShown) {
  PaintWindow p;
  p.tp.printer().available = false;
  p.w->mnuDrucken.userOpen();
  p.w->mnuHochformat.userClick();
  EXPECT_TRUE(FileExists(p.w->PrintFile()));
  ASSERT_EQ(p.tp.messageBox().calls.size(), 1u);
  EXPECT_EQ(p.tp.messageBox().last().prompt, "Error: No printer!");
  EXPECT_EQ(p.tp.messageBox().last().style, vbOKOnly);
  EXPECT_EQ(p.w->Druckflag(), 0);
  EXPECT_TRUE(p.tp.printer().documents.empty());
  // Nothing is pending any more: the next save asks for a name.
  p.tp.commonDialog().ChooseFile(p.pics() + "/x");
  p.w->mnuSave.userClick();
  EXPECT_EQ(p.tp.commonDialog().calls.size(), 1u);
}

// A picture saved under a path of 1,500 characters: the question before an
// existing file is replaced and the message of a failed write name it by
// its beginning, "..." and its end, the last folder and the name whole.
TEST_F(PaintSave, ALongPathIsNamedByItsLastFolderAndName) {
  std::string folder = pics() + "/";
  for (char c = 'a'; c < 'g'; ++c) folder += std::string(200, c) + "/";
  // The folders a to f take 201 characters each with their slash, and 21 is the length of "/Last
  // folder/BILD.BMP". The run of g is thus 272 less the length of pics(); with a longer pics() the
  // unsigned count would wrap.
  folder += std::string(1500 - folder.size() - 21, 'g');
  const std::string existing = folder + "/Last folder/BILD.BMP";
  ASSERT_EQ(existing.size(), 1500u);
  std::filesystem::create_directories(folder + "/Last folder");
  { std::ofstream(existing, std::ios::binary) << "kept"; }
  Stroke(8000, 6000);
  tp.messageBox().Answer(vbNo);
  SaveAs(folder + "/Last folder/bild");
  ASSERT_EQ(tp.messageBox().calls.size(), 1u);
  // The shortened path has 400 characters: 376 from its beginning, 3 points and the 21 of the last
  // folder and name.
  EXPECT_EQ(tp.messageBox().last().prompt,
            existing.substr(0, 376) + ".../Last folder/BILD.BMP already exists. Do you want to replace it?");
  tp.messageBox().calls.clear();
  SaveAs(folder + "/Gone/bild");
  ASSERT_EQ(tp.messageBox().calls.size(), 1u);
  // Again 400: 383 + 3 + the 14 of "/Gone/BILD.BMP". Both paths begin with the same folder, so
  // existing can supply the 383.
  EXPECT_EQ(tp.messageBox().last().prompt, "Error! \n\r" + existing.substr(0, 383) + ".../Gone/BILD.BMP");
}

}  // namespace
}  // namespace kv::test
