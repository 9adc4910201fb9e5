/*
 * Lays out the input row and the Delete button of a finance window and shows the outcome of a run
 * in its list. Layout steps run one by one inside SkipOnError, so a refused step does not keep the
 * later ones from running. PlaceFirstLabel comes first, because PlaceLabelsBeside copies that
 * label's top and size. PrepareRunList sets the look of the list that ListRunLines then fills.
 */
#include "finance/run_list.h"

#include "common/program.h"
#include "finance/finance_window.h"

namespace kv {


FinanceFrameDesign RunListFrame(Integer windowNumber, const char* smartHostKey, void (*helpPage)(Program&),
                              const char* firstField) {
  FinanceFrameDesign frame;
  frame.windowNumber = windowNumber;
  frame.smartHostKey = smartHostKey;
  frame.helpPage = helpPage;
  frame.firstField = firstField;
  frame.clickField = firstField;
  frame.activationDecimals = 2;
  frame.smartSavesPosition = false;
  return frame;
}

// fh and fw stay 0 when their read fails, and the places and sizes taken from them are then 0 too.
// A frame 10000 wide puts the label at 200 with a width of 2000.
double PlaceFirstLabel(const Frame& frame, Label& first) {
  double fh = 0, fw = 0;
  SkipOnError([&] { fh = CInt(frame.Height()); });
  SkipOnError([&] { fw = CInt(frame.Width()); });
  SkipOnError([&] { first.setTop(S(fh * 0.15)); });
  SkipOnError([&] { first.setLeft(S(fw * 0.02)); });
  SkipOnError([&] { first.setHeight(S(fh * 0.15)); });
  SkipOnError([&] { first.setWidth(S(fw * 0.2)); });
  return fw;
}

// The order of the entries matters: each reads where `before` stands now, so a label must be
// placed before its right neighbour.
void PlaceLabelsBeside(const Label& first, double loadWidth, std::initializer_list<LabelBeside> labels) {
  for (const LabelBeside& r : labels) {
    SkipOnError([&] { r.label->setTop(first.Top()); });
    SkipOnError([&] { r.label->setLeft(S(double(r.before->Left()) + r.before->Width() + loadWidth * r.gap)); });
    SkipOnError([&] { r.label->setHeight(first.Height()); });
    SkipOnError([&] { r.label->setWidth(first.Width()); });
  }
}

void PlaceDeleteButton(Form& window, CommandButton& button, ComboBox& box, CommandButton& run) {
  SkipOnError([&] { button.setTop(box.Top()); });
  SkipOnError([&] { button.setLeft(run.Left()); });
  SkipOnError([&] { button.setHeight(box.Height()); });
  SkipOnError([&] { button.setWidth(run.Width()); });
  SkipOnError([&] { button.setBackColor(window.BackColor()); });
}

void KeepRunWindowSize(Form& window) {
  SkipOnError([&] {
    if (window.Width() <= 12000) window.setWidth(12000);
  });
  SkipOnError([&] {
    if (window.Height() <= 6200) window.setHeight(6200);
  });
}

void PrepareRunList(ListBox& list) {
  FontStyle font = list.Font();
  font.bold = false;
  font.size = 10;
  list.setFont(font);
  list.setForeColor(kBlack);
}

bool ListRunLines(Program& program, ListBox& list, Integer& xg, const std::vector<std::string>& lines, RunEnd end,
                  ComboBox& summary) {
  for (const std::string& line : lines) {
    list.AddItem(line);
    // After 14 periods in groups of 12, xg is 2.
    xg = line.empty() ? 0 : static_cast<Integer>(xg + 1);
  }
  // Tested after the lines are added, so the periods before the overflow stay listed.
  if (end == RunEnd::Overflow) {
    ShowSummaryOverflow(program, summary, kOverflowRed);
    return false;
  }
  return end != RunEnd::Failed;
}

void SetResultFont(Control& control, Color colour) {
  FontStyle font = control.Font();
  font.bold = true;
  font.size = 10;
  control.setFont(font);
  control.setForeColor(colour);
}

}  // namespace kv
