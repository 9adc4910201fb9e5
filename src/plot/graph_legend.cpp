// The legend boxes of the graph window: five text boxes on the canvas for
// labels of the curves, and the legend panel that shows them and sets their
// field colour, font colour and font size. Boxes and panel are controls
// above the canvas, not part of its picture.
#include "common/program.h"
#include "common/skip_on_error.h"
#include "platform/model/window_system.h"
#include "plot/graph_window.h"

namespace kv {

namespace {

constexpr Color kWhite = RGB(255, 255, 255);
constexpr Color kPanelColor = RGB(220, 220, 220);
constexpr Color kRowLabelColor = RGB(255, 255, 192);
constexpr Single kLabelWidth = 1200, kLabelHeight = 300;
constexpr const char* kPanelTag = "TagFrame1";
const std::string kBoxTag = "TagTextLB";

// The text-table element of the row label of row n; the font colour, field
// colour and font size labels follow it at +3, +2 and +1.
int RowText(int n) { return 17 - 4 * (n - 1); }

}  // namespace

void FormP1::BuildLegendPanel() {
  Frame1.setTag(kPanelTag);
  LabelFrame1.setContainer(&Frame1);
  for (int n = 1; n <= 5; ++n) {
    const std::string row = std::to_string(n);
    TextLB[n] = &add<TextBox>("TextLB" + row);
    TextLB[n]->setContainer(&P1);
    TextLB[n]->setMultiLine(true);
    TextLB[n]->setTag(kBoxTag + row);
    LegendLabel[n] = &add<Label>("Label" + row);
    LegendForec[n] = &add<Label>("L" + row + "Forec");
    LegendBackc[n] = &add<Label>("L" + row + "Backc");
    LegendFont[n] = &add<Label>("L" + row + "Font");
    for (Label* l : {LegendLabel[n], LegendForec[n], LegendBackc[n], LegendFont[n]}) l->setContainer(&Frame1);

    TextBox& box = *TextLB[n];
    LegendLabel[n]->Click = [this, n] {
      gN = n;
      TextLB[n]->setVisible(true);
    };
    LegendLabel[n]->DblClick = [this, n] { TextLB[n]->setVisible(false); };
    LegendForec[n]->Click = [this, n] {
      gN = n;
      ForecCLICK();
    };
    LegendBackc[n]->Click = [this, n] {
      gN = n;
      BackgcCLICK();
    };
    LegendFont[n]->Click = [this, n] {
      gN = n;
      FontCLICK();
    };
    // Only the box clicked last can be dragged, until it loses the focus.
    box.Click = [this, n, &box] {
      AllTextLbDragM0();
      gN = n;
      SkipOnError([&] { box.SetFocus(); });
      box.setDragMode(1);
    };
    box.LostFocus = [this, &box] {
      box.setDragMode(0);
      gN = 0;
    };
  }
  Command1.setContainer(&Frame1);
  LabelFrame1.DblClick = [this] { Frame1.setVisible(false); };
  Command1.Click = [this] { Frame1.setVisible(false); };
  mnuBeschriftung.Click = [this] { mnuBeschriftung_Click(); };
  mnuTextRahmenbP.Click = [this] { ResizeLegendBox(true, true); };
  mnuTextRahmenbm.Click = [this] { ResizeLegendBox(true, false); };
  mnuTextRahmenHP.Click = [this] { ResizeLegendBox(false, true); };
  mnuTextRahmenmHM.Click = [this] { ResizeLegendBox(false, false); };
}

void FormP1::LayOutLegendPanel() {
  Frame1.setVisible(false);
  Frame1.setDragMode(0);
  Frame1.Move(150, 400, 5700, 5000);
  Frame1.setBackColor(kPanelColor);
  Frame1.setForeColor(RGB(0, 0, 0));
  Frame1.setFontSize(8);
  Frame1.setFontBold(false);
  Frame1.setCaption(program_.txt(Tbl::gTxtP1Legend, 21));
  LabelFrame1.setCaption("");
  LabelFrame1.Move(0, 350, Frame1.Width(), Frame1.Height() - 350);
  LabelFrame1.setBackColor(Frame1.BackColor());
  for (int n = 1; n <= 5; ++n) {
    TextBox& box = *TextLB[n];
    box.setVisible(false);
    box.setDragMode(0);
    box.setBackColor(kWhite);
    box.Move(480 + 1200 * static_cast<Single>(n - 1), 120, 1092, 372);
    const Single top = 500 + 500 * static_cast<Single>(n - 1);
    Single left = 200;
    const int base = RowText(n);
    const struct {
      Label* label;
      int text;
      Color back;
    } row[] = {{LegendLabel[n], base, kRowLabelColor},
               {LegendForec[n], base + 3, kWhite},
               {LegendBackc[n], base + 2, kWhite},
               {LegendFont[n], base + 1, kWhite}};
    for (const auto& cell : row) {
      cell.label->Move(left, top, kLabelWidth, kLabelHeight);
      cell.label->setCaption(program_.txt(Tbl::gTxtP1Legend, cell.text));
      cell.label->setBackColor(cell.back);
      left += kLabelWidth + 100;
    }
  }
  // The labels lie in front of the background label.
  for (int n = 1; n <= 5; ++n)
    for (Label* l : {LegendLabel[n], LegendForec[n], LegendBackc[n], LegendFont[n]}) l->ZOrder(0);
  Command1.setCaption(program_.txt(Tbl::gTxtCap, 2));
  Command1.Move(LegendLabel[5]->Left(), LegendLabel[5]->Top() + LegendLabel[5]->Height() + 100,
                LegendFont[5]->Left() + LegendFont[5]->Width() - LegendLabel[5]->Left(), 500);
  Command1.setBackColor(Frame1.BackColor());
  Command1.ZOrder(0);
}

void FormP1::mnuBeschriftung_Click() {
  AllTextLbDragM0();
  Frame1.setDragMode(1);
  Frame1.setVisible(true);
  Frame1.ZOrder(0);
}

void FormP1::AllTextLbMove() {
  for (int n = 1; n <= 5; ++n) TextLB[n]->setDragMode(1);
}

void FormP1::AllTextLbDragM0() {
  for (int n = 1; n <= 5; ++n) TextLB[n]->setDragMode(0);
}

// A cancelled dialog leaves the box as it was.
void FormP1::BackgcCLICK() {
  if (gN < 1 || gN > 5) return;
  SkipOnError([&] {
    if (services().commonDialog->ShowColor(Dialog1)) TextLB[gN]->setBackColor(Dialog1.Color);
  });
}

void FormP1::ForecCLICK() {
  if (gN < 1 || gN > 5) return;
  SkipOnError([&] {
    if (services().commonDialog->ShowColor(Dialog1)) TextLB[gN]->setForeColor(Dialog1.Color);
  });
}

void FormP1::FontCLICK() {
  if (gN < 1 || gN > 5) return;
  SkipOnError([&] {
    Dialog1.Flags = 3;  // screen and printer fonts
    if (services().commonDialog->ShowFont(Dialog1)) TextLB[gN]->setFontSize(Dialog1.Font.size);
  });
}

void FormP1::ResizeLegendBox(bool width, bool grow) {
  if (gN < 1 || gN > 5) return;
  TextBox& box = *TextLB[gN];
  SkipOnError([&] {
    const Single v = width ? box.Width() : box.Height();
    const Single changed = grow ? v * 1.1f : v - v * 0.1f;
    if (width) box.setWidth(changed);
    else box.setHeight(changed);
  });
}

void FormP1::P1_DragOver(Control& source, Single x, Single y) {
  // The pointer comes in the canvas's scale; the controls on it are placed in
  // twips from its top left corner.
  const Single left = P1.ScaleX(x - P1.ScaleLeft(), vbUser, vbTwips);
  const Single top = P1.ScaleY(y - P1.ScaleTop(), vbUser, vbTwips);
  if (source.Tag() == kPanelTag) {
    Frame1.Move(left, top);
    return;
  }
  for (int n = 1; n <= 5; ++n)
    if (source.Tag() == kBoxTag + std::to_string(n)) TextLB[n]->Move(left, top);
}

}  // namespace kv
