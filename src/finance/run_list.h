// What the savings plan and daily interest windows do alike: lay out with
// steps that may fail on their own (SkipOnError), check the input fields' decimal points,
// and show a run's lines in the list below the frame with its summary box.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/skip_on_error.h"
#include "finance/finance_window.h"
#include "finance/savings_plan.h"
#include "platform/model/combo_box.h"
#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/frame.h"
#include "platform/model/label.h"
#include "platform/model/list_box.h"
#include "platform/model/text_box.h"

namespace kv {

class Program;

// The frame of these windows: 2 decimal places on every activation, the
// smart calculator menu without saving the place, `firstField` focused on
// activation and by a click on the background.
FinanceFrameDesign RunListFrame(Integer windowNumber, const char* smartHostKey, void (*helpPage)(Program&),
                              const char* firstField);

// The first label of the input row: 15 % of the frame's height down, 2 % of
// its width in, 15 % of its height high and a fifth of its width wide.
// Gives the frame's width as read (0 when reading it failed).
double PlaceFirstLabel(const Frame& frame, Label& first);

// A label right of `before`, `gap` times the load width apart, at the top,
// height and width of the first label.
struct LabelBeside {
  Label* label;
  Label* before;
  double gap;
};
void PlaceLabelsBeside(const Label& first, double loadWidth, std::initializer_list<LabelBeside> labels);

// The Delete button beside the summary box, as high as the box and as wide
// as the run button, on the window's background.
void PlaceDeleteButton(Form& window, CommandButton& button, ComboBox& box, CommandButton& run);

// The window never narrower than 12000 or lower than 6200 twips; each change lays out again.
void KeepRunWindowSize(Form& window);

// Plain 10-point text in black for the run's lines.
void PrepareRunList(ListBox& list);

// Adds the run's lines to the list; `xg` counts the lines since the last
// empty one. An overflow is shown in the summary box. True when the run
// completed.
bool ListRunLines(Program& program, ListBox& list, Integer& xg, const std::vector<std::string>& lines, RunEnd end,
                  ComboBox& summary);

// Bold 10-point text in `colour` for a result.
void SetResultFont(Control& control, Color colour);

}  // namespace kv
