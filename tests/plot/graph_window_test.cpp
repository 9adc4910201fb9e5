#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "common/folder_state.h"
#include "plot/plot_fixture.h"
#include "plot/plot_state.h"
#include "support/test_files.h"

namespace kv::test {
namespace {

class GraphWindowTest : public PlotTest {
 protected:
  void Plot() {
    Define("Y=X*X", "X", "-2", "5", "1");
    Run();
  }
  // The saved file is an uncompressed 24-bit bitmap of the whole canvas.
  void ExpectCanvasBitmap(const std::string& path) {
    const std::string b = FileBytes(path);
    ASSERT_GE(b.size(), 54u) << path;
    const auto le = [&](std::size_t at, int bytes) {
      std::uint32_t v = 0;
      for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
      return v;
    };
    const auto w = static_cast<std::uint32_t>(G().P1.pixelWidth());
    const auto h = static_cast<std::uint32_t>(G().P1.pixelHeight());
    ASSERT_GT(w, 100u);
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(le(2, 4), b.size());   // the file's size
    EXPECT_EQ(le(10, 4), 54u);       // pixels right behind the headers
    EXPECT_EQ(le(14, 4), 40u);       // info header
    EXPECT_EQ(le(18, 4), w);
    EXPECT_EQ(le(22, 4), h);         // positive: rows bottom up
    EXPECT_EQ(le(26, 2), 1u);        // planes
    EXPECT_EQ(le(28, 2), 24u);       // bits per pixel
    EXPECT_EQ(le(30, 4), 0u);        // no compression
    EXPECT_EQ(b.size(), 54 + (w * 3 + 3) / 4 * 4 * h);
  }
};

TEST_F(GraphWindowTest, LoadMenusAndAxisWidths) {
  FormP1& g = G();
  EXPECT_EQ(g.Caption(), p.txt(Tbl::gTxtP1Legend, 22));
  EXPECT_FALSE(g.mnuBeschriftung.Visible());
  EXPECT_EQ(g.mnuBildloeschen.Caption(), p.txt(Tbl::gTxtP1Menu, 6));
  EXPECT_EQ(tp->part<PlotState>().gMultiPlotflag, 0);
  g.mnuDicke[2]->Click();
  EXPECT_EQ(tp->part<PlotState>().gAxisWidth, 2);
  g.mnuMultiPlotEin.Click();
  EXPECT_EQ(tp->part<PlotState>().gMultiPlotflag, -1);
}

TEST_F(GraphWindowTest, ClearingSwitchesMultiPlotOffAndHidesTheCanvas) {
  Plot();
  W().cmdMPon_Click();
  G().TextLB[1]->setVisible(true);
  G().EVmnuCLSCLICK();
  EXPECT_EQ(tp->part<PlotState>().gMultiPlotflag, 0);
  EXPECT_FALSE(G().P1.Visible());
  EXPECT_TRUE(G().TextLB[1]->Visible());  // the plot window's clear keeps the legend
  EXPECT_TRUE(W().cmdMPoff.FontBold());
  G().mnuBildloeschen.Click();
  EXPECT_FALSE(G().TextLB[1]->Visible());
  // Laid out at 95 % of the client area.
  EXPECT_NEAR(G().P1.Width(), 0.95 * G().ScaleWidth(), 15);
}

// A run lays the canvas out and clears it once, at its final size: what it
// draws is the same on a fresh canvas and over another curve on a canvas
// that went through other sizes; a refused run and a new window size leave
// it blank at its laid-out size.
TEST_F(GraphWindowTest, ARunDrawsTheSameImageWhateverTheCanvasHeldBefore) {
  W().Show();
  G().Show();
  Plot();
  ASSERT_TRUE(Messages().empty());
  const QImage first = G().P1.persistentImage().copy();
  const auto expectLaidOut = [&] {
    EXPECT_NEAR(G().P1.Width(), 0.95 * G().ScaleWidth(), 15);
    EXPECT_NEAR(G().P1.Height(), 0.95 * G().ScaleHeight(), 15);
    EXPECT_EQ(G().P1.persistentImage().size(), QSize(G().P1.pixelWidth(), G().P1.pixelHeight()));
  };
  expectLaidOut();
  const auto blank = [&] { return PixelsOf(RGB(255, 255, 255)) == G().P1.pixelWidth() * G().P1.pixelHeight(); };

  Define("Y=SIN(X)*9", "X", "-20", "3", "0.5");
  Run();
  EXPECT_NE(G().P1.persistentImage(), first);
  const Single w = G().Width(), h = G().Height();
  G().Move(G().Left(), G().Top(), w + 900, h - 600);  // the user makes the window another size
  G().P1.Resize();
  expectLaidOut();
  EXPECT_TRUE(blank());
  G().Move(G().Left(), G().Top(), w, h);
  G().P1.Resize();
  Plot();
  EXPECT_EQ(G().P1.persistentImage(), first);
  expectLaidOut();

  W().rText1.setText("");  // refused: the picture stays
  Run();
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(G().P1.persistentImage(), first);
  expectLaidOut();
}

// A run that is refused before it draws, by the Run button or by Return in
// the line, leaves the graph window showing what was drawn before, pixel for
// pixel, in single and in multi-plot mode; the next run draws as before.
TEST_F(GraphWindowTest, ARefusedRunLeavesThePictureItFound) {
  W().Show();
  G().Show();
  const struct {
    const char* what;
    const char* line;
    const char* start;
    const char* end;
    const char* step;
    const char* tag;
  } refusals[] = {
      {"1,000,001 points", "Y=X", "0", "1000000", "1", "(ErrPlotten036)"},
      {"start above end", "Y=X", "5", "1", "1", "(ErrPlotten031)"},
      {"step width 0", "Y=X", "0", "5", "0", "(ErrPlotten035)"},
      {"no variable in the line", "Y=Z+1", "0", "5", "1", nullptr},
  };
  for (const bool multi : {false, true}) {
    for (const bool byReturn : {false, true}) {
      for (const auto& r : refusals) {
        SCOPED_TRACE(std::string(r.what) + (byReturn ? ", Return" : ", Run") + (multi ? ", multi-plot" : ""));
        tp.fakes.messageBox->calls.clear();
        if (multi) W().cmdMPoff_Click();
        Plot();
        if (multi) {
          W().cmdMPon_Click();
          Define("Y=5-X", "X", "-2", "5", "1");
          Run();
        }
        ASSERT_TRUE(Messages().empty());
        ASSERT_TRUE(G().P1.Visible());
        const QImage drawn = G().WindowImage().qimage().copy();
        ASSERT_GT(PixelsOf(RGB(255, 255, 255)), 0);
        ASSERT_LT(PixelsOf(RGB(255, 255, 255)), G().P1.pixelWidth() * G().P1.pixelHeight());
        Define(r.line, "X", r.start, r.end, r.step);
        if (byReturn) {
          Integer key = 13;
          W().rText1_KeyPress(key);
        } else {
          Run();
        }
        ASSERT_EQ(Messages().size(), 1u);
        if (r.tag) {
          EXPECT_NE(Messages()[0].find(r.tag), std::string::npos) << Messages()[0];
        }
        EXPECT_TRUE(G().P1.Visible());
        EXPECT_EQ(G().WindowImage().qimage(), drawn);
      }
    }
  }
  // The picture put back is drawn over by the next run as a fresh one is.
  W().cmdMPoff_Click();
  Plot();
  const QImage fresh = G().P1.persistentImage().copy();
  Define("Y=X", "X", "0", "1000000", "1");
  Run();
  Plot();
  EXPECT_EQ(G().P1.persistentImage(), fresh);
}

TEST_F(GraphWindowTest, SavesUnderTheChosenNameAndReportsAFailedWrite) {
  Plot();
  tp.fakes.commonDialog->ChooseFile(tp->folders().gDataFolder + "/graph");
  G().mnuGraphSpeichern_Click();
  ExpectCanvasBitmap(tp->folders().gDataFolder + "/GRAPH.BMP");
  tp.fakes.commonDialog->Cancel();
  G().mnuGraphSpeichern_Click();
  EXPECT_TRUE(Messages().empty());
  // A write that fails says "Error!" with the file it meant, from either window.
  const std::string missing = tp->folders().gDataFolder + "/missing/GRAPH.JPG.BMP";
  for (Menu* item : {&W().findMenu("mnusaveFunktionsverlaufBMPFormat"), &G().mnuGraphSpeichern}) {
    SCOPED_TRACE(item->Name());
    tp.fakes.messageBox->calls.clear();
    tp.fakes.commonDialog->ChooseFile(tp->folders().gDataFolder + "/missing/graph.jpg");
    item->userClick();
    EXPECT_EQ(Messages(), std::vector<std::string>{"Error! \n\r" + missing});
  }
  EXPECT_EQ(p.part<PlotState>().gGraphFileName, missing);
}

TEST_F(GraphWindowTest, AsksAboutTheFileTheNameRuleGivesBeforeReplacingIt) {
  // The dialog asked about "graph"; the file written is GRAPH.BMP, which exists.
  Plot();
  const std::string existing = tp->folders().gDataFolder + "/GRAPH.BMP";
  { std::ofstream(existing) << "kept"; }
  const auto size = std::filesystem::file_size(existing);
  auto& box = *tp.fakes.messageBox;
  for (bool fromPlotWindow : {false, true}) {
    SCOPED_TRACE(fromPlotWindow ? "plot window" : "graph window");
    box.calls.clear();
    box.Answer(vbNo);
    tp.fakes.commonDialog->ChooseFile(tp->folders().gDataFolder + "/graph");
    if (fromPlotWindow) W().mnusaveFunktionsverlaufBMPFormat_Click();
    else G().mnuGraphSpeichern_Click();
    ASSERT_EQ(box.calls.size(), 1u);
    EXPECT_EQ(box.calls[0].prompt, existing + " already exists. Do you want to replace it?");
    EXPECT_EQ(std::filesystem::file_size(existing), size);
  }
  box.calls.clear();
  box.Answer(vbYes);
  tp.fakes.commonDialog->ChooseFile(tp->folders().gDataFolder + "/graph");
  G().mnuGraphSpeichern_Click();
  EXPECT_EQ(box.calls.size(), 1u);
  EXPECT_NE(std::filesystem::file_size(existing), size);
  // A name the rule leaves as it is was asked about by the dialog itself.
  box.calls.clear();
  tp.fakes.commonDialog->ChooseFile(existing);
  G().mnuGraphSpeichern_Click();
  EXPECT_TRUE(box.calls.empty());
}

// The print items of both windows print the graph upright or across.
TEST_F(GraphWindowTest, PrintItemsOfBothWindowsPrintInTheirOrientation) {
  Plot();
  const struct {
    const char* where;
    Menu& item;
    int orientation;
  } items[] = {
      {"plot window", W().findMenu("mnuHochformat"), 1},
      {"plot window", W().findMenu("mnuQuerformat"), 2},
      {"graph window", G().mnuHochformat, 1},
      {"graph window", G().mnuQuerformat, 2},
  };
  FakePrinter& printer = *tp.fakes.printer;
  for (const auto& i : items) {
    SCOPED_TRACE(std::string(i.where) + " " + i.item.Name());
    const std::size_t before = printer.documents.size();
    i.item.userClick();
    ASSERT_EQ(printer.documents.size(), before + 1);
    EXPECT_EQ(printer.documents.back().pictures.at(0).orientation, i.orientation);
  }
}

// The save items of both windows write the graph under the chosen name.
TEST_F(GraphWindowTest, SaveItemsOfBothWindowsWriteTheGraph) {
  Plot();
  const struct {
    Menu& item;
    const char* name;
  } items[] = {{W().findMenu("mnusaveFunktionsverlaufBMPFormat"), "one"}, {G().mnuGraphSpeichern, "two"}};
  for (const auto& i : items) {
    SCOPED_TRACE(i.item.Name());
    tp.fakes.commonDialog->ChooseFile(tp->folders().gDataFolder + "/" + i.name);
    i.item.userClick();
    EXPECT_TRUE(Messages().empty());
    ExpectCanvasBitmap(tp->folders().gDataFolder + "/" + UCase(i.name) + ".BMP");
  }
}

// Each item of the "InHintergrund" menu hides its own legend box; the
// cross colour item makes the dialog's colour the canvas pen.
TEST_F(GraphWindowTest, BackgroundItemsHideTheirBoxAndTheColourItemSetsThePen) {
  FormP1& g = G();
  g.Show();
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    for (int k = 1; k <= 5; ++k) g.TextLB[k]->setVisible(true);
    g.mnucancelBeschriftung[n]->userClick();
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(g.TextLB[k]->Visible(), k != n) << k;
  }
  tp.commonDialog().ChooseColor(RGB(10, 20, 30));
  g.mnuFabeKoordinatenKreuz.userClick();
  EXPECT_EQ(g.P1.ForeColor(), RGB(10, 20, 30));
}

TEST_F(GraphWindowTest, PrintsThroughTheBitmapAndTellsWhenThereIsNoPrinter) {
  Plot();
  W().mnuHochformat_Click();
  FakePrinter& printer = *tp.fakes.printer;
  ASSERT_EQ(printer.documents.size(), 1u);
  const auto& pic = printer.documents[0].pictures.at(0);
  EXPECT_EQ(pic.orientation, 1);
  const float m = printer.Width() / 20;
  EXPECT_FLOAT_EQ(pic.x, m);
  EXPECT_FLOAT_EQ(pic.width, printer.Width() - 2 * m);
  EXPECT_NEAR(pic.height, pic.width * G().P1.Height() / G().P1.Width(), 1);
  ExpectCanvasBitmap(tp->folders().gDataFolder + "/KVLPlot1.BMP");
  printer.available = false;
  W().mnuQuerformat_Click();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], p.txt(Tbl::gTxtMsg, 3));
}

}  // namespace
}  // namespace kv::test
