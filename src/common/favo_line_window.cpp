/*
 * Lets the user type one or two favourite lines and keeps each as the first line of its own file
 * in the user folder. The kept texts record what the files were last known to hold, and comparing
 * a field with its kept text tells whether the user typed something. Opening the window fills the
 * fields from the files; Return or the loss of focus sends a field through Keep, which reads or
 * writes by way of the store guard. The designs supply the file names, captions and sizes.
 */
#include "common/favo_line_window.h"

#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/owner_clearance.h"
#include "common/program.h"
#include "common/skip_on_error.h"
#include "common/store_guard.h"
#include "common/window_names.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

const FavoLineDesign kUniFavoLine{win::frmUniFavoLine.name, "Uni1FavoLine.txt", 23, "Uni2FavoLine.txt", 2500, 8};
const FavoLineDesign kPlotFavoLine{win::frmPlotFavoLine.name, "Plot1FavoLine.txt", 23, "Plot2FavoLine.txt", 2500, 10};
const FavoLineDesign kSmartFavoLine{win::frmSmartFavoLine.name, "Smart1FavoLine.txt", 23, "Smart2FavoLine.txt", 2500,
                                    10};
// Without a second file name the constructor makes no second label or field, and text2_ stays
// null.
const FavoLineDesign kUniSubEqFavoLine{win::frmUniSubEqFavoLine.name, "UniSubEqFavoLine.txt", 27, nullptr, 2100, 10};
const FavoLineDesign kPlotSubEqFavoLine{win::frmPlotSubEqFavoLine.name, "PlotSubEqFavoLine.txt", 27, nullptr, 2100, 10};

// Callers walk the array up to the null at its end, so a new design goes before it.
const FavoLineDesign* const* FavoLineDesigns() {
  static const FavoLineDesign* const all[] = {&kUniFavoLine,      &kPlotFavoLine,      &kSmartFavoLine,
                                              &kUniSubEqFavoLine, &kPlotSubEqFavoLine, nullptr};
  return all;
}

namespace {

constexpr Color kFavoBack = RGB(255, 255, 100);
constexpr Color kWhite = RGB(255, 255, 255);
constexpr Color kBlack = RGB(0, 0, 0);
constexpr Integer kReturn = 13;

}  // namespace

FavoLineWindow::FavoLineWindow(Program& program, WindowSystem& windows, const FavoLineDesign& design)
    : Form(windows, design.window),
      Label3(add<Label>("Label3")),
      Label1(add<Label>("Label1")),
      Text1(add<TextBox>("Text1")),
      Command1(add<CommandButton>("Command1")),
      program_(program),
      design_(design) {
  // The second pair is made here and not in Form_Load, because FavoLineWindow2 binds references to
  // it as soon as this constructor returns.
  if (design.file2) {
    label2_ = &add<Label>("Label2");
    text2_ = &add<TextBox>("Text2");
    text2_->KeyPress = [this](Integer& k) { Text2_KeyPress(k); };
    text2_->LostFocus = [this] { Text2_LostFocus(); };
  }
  Text1.KeyPress = [this](Integer& k) { Text1_KeyPress(k); };
  Text1.LostFocus = [this] { Text1_LostFocus(); };
  Command1.Click = [this] { Command1_Click(); };
  // Shown again, it takes the keys in its first field, not on Close, where a
  // Return in the last field left them.
  setFocusHome({"Text1"});
}

void FavoLineWindow::Form_Load() {
  setCaption(program_.txt(Tbl::gTxtCap, 25));
  Move(1500, 1500, 6000, design_.height);
  setBackColor(kFavoBack);
  Label3.setWordWrap(true);
  // Within the window's inner width, whatever the width of its border.
  Label3.Move(200, 150, ScaleWidth() - 250, 500);
  Label3.setBackColor(BackColor());
  Label3.setCaption(program_.txt(Tbl::gTxtCap, 22));
  Label1.Move(Label3.Left(), Label3.Top() + Label3.Height() + 200, 3000, 300);
  Label1.setBackColor(BackColor());
  Label1.setCaption(program_.txt(Tbl::gTxtCap, design_.label1));
  Text1.Move(Label1.Left() + Label1.Width() + 50, Label1.Top(), 1500, Label1.Height());
  // Follows the lowest field, so that the Close button stands below it in both layouts.
  TextBox* last = &Text1;
  if (text2_) {
    label2_->Move(Label1.Left(), Label1.Top() + Label1.Height() + 100, Label1.Width(), Label1.Height());
    label2_->setBackColor(Label1.BackColor());
    label2_->setCaption(program_.txt(Tbl::gTxtCap, 24));
    text2_->Move(Text1.Left(), label2_->Top(), Text1.Width(), Text1.Height());
    last = text2_;
  }
  for (TextBox* box : {&Text1, text2_}) {
    // The list holds a null pointer where the design has a single field.
    if (!box) continue;
    box->setText("");
    box->setBackColor(kWhite);
    box->setAlignment(2);
    box->setFontSize(design_.fieldFontSize);
    box->setForeColor(kBlack);
  }
  Command1.Move(last->Left(), last->Top() + Text1.Height() + 100, Text1.Width(), Text1.Height());
  Command1.setFontSize(8);
  Command1.setFontBold(true);
  Command1.setCaption(program_.txt(Tbl::gTxtCap, 2));
}

void FavoLineWindow::Keep(TextBox& box, const char* fileName, bool onlyChanged) {
  // Must be taken before StoreReady, whose reader may replace the kept text; compared afterwards,
  // a field the user left alone could pass for a typed one.
  const bool typed = box.Text() != keptText(box);
  if (onlyChanged && !typed) return;
  const std::string path = program_.folders().gUserFolder + "\\" + fileName;
  // A file that could not be read, or that another program wrote, is read
  // again first; a line the user typed then takes the place of the one it
  // holds. A field the user left as it was shows the file's line instead:
  // what the field showed before is no newer than that.
  bool read = false;
  if (!StoreReady(program_, path, &box, [&] {
        if (const auto lines = ReadStore(program_, path, &box)) {
          keptText(box) = lines->empty() ? std::string() : Trim((*lines)[0]);
          read = true;
        }
      }))
    return;
  if (read && !typed) {
    if (!keptText(box).empty()) box.setText(keptText(box));
    return;
  }
  // The kept text changes only after a successful write. With "12" kept and "15" typed, a failed
  // write leaves "12", so the field still counts as typed and the next loss of focus tries again.
  if (WriteStore(program_, path, &box, {box.Text()})) keptText(box) = box.Text();
}

// The pointers lead into this window, so the result must not outlive it. Being pointers, they show
// later changes of the kept texts.
std::vector<FavoLineWindow::Field> FavoLineWindow::fields() {
  std::vector<Field> out{{&Text1, design_.file1, &kept1_}};
  if (text2_) out.push_back({text2_, design_.file2, &kept2_});
  return out;
}

// A failure to set the focus is passed over, as the line has been through Keep by then.
void FavoLineWindow::LastFieldReturn() {
  setVisible(true);
  SkipOnError([&] { Command1.SetFocus(); });
}

void FavoLineWindow::Text1_KeyPress(Integer& keyAscii) {
  if (keyAscii != kReturn) return;
  // The field is kept at the Return and again as the focus leaves it.
  const UserAction action(program_);
  Keep(Text1, design_.file1);
  if (text2_) SkipOnError([&] { text2_->SetFocus(); });
  else LastFieldReturn();
}

// After a successful Keep at the Return, the field equals its kept text and this call returns at
// once.
void FavoLineWindow::Text1_LostFocus() { Keep(Text1, design_.file1, true); }

void FavoLineWindow::Text2_KeyPress(Integer& keyAscii) {
  if (keyAscii != kReturn || !text2_) return;
  // Stays open over the focus change below, which may call Keep a second time; a message given
  // through SayToUser with the same cause then shows once.
  const UserAction action(program_);
  Keep(*text2_, design_.file2);
  LastFieldReturn();
}

void FavoLineWindow::Text2_LostFocus() {
  if (text2_) Keep(*text2_, design_.file2, true);
}

// Hides without unloading, so the fields and kept texts remain for the next opening.
void FavoLineWindow::Command1_Click() { Hide(); }

void FavoLineWindow::Form_Unload(Integer& cancel) {
  (void)cancel;
  // Called for its effect, not its answer: asking takes a folder made anew and runs the function
  // set by OnFolderMadeAnew. The first file stands for both, as they lie in the same folder.
  MayWrite(program_, program_.folders().gUserFolder + "\\" + design_.file1);
}

void FavoLineWindow::FillField(TextBox& box, const char* fileName) {
  const std::optional<std::vector<std::string>> lines =
      ReadStore(program_, program_.folders().gUserFolder + "\\" + fileName, &box);
  if (!lines) return;
  // Set even where the field is left as it is. With an empty file and "5" in the field, the two
  // differ, and the "5" is written at the next loss of focus. A line " 12 " makes both "12".
  keptText(box) = lines->empty() ? std::string() : Trim((*lines)[0]);
  if (!lines->empty() && !(*lines)[0].empty()) box.setText(keptText(box));
}

void FavoLineWindow::FillFromFiles() {
  // Guarded apart from the second field, so that a failure here does not keep that one from being
  // filled.
  SkipOnError([&] { FillField(Text1, design_.file1); });
  if (text2_) SkipOnError([&] { FillField(*text2_, design_.file2); });
}

void OpenFavoLineWindow(Program& program, const char* window, const Form& owner) {
  SkipOnError([&] {
    auto* favo = dynamic_cast<FavoLineWindow*>(&program.windows().form(window));
    if (!favo) return;
    favo->Hide();
    ShowBesideOwner(*favo, owner, *program.services().screen);
    // Comes after the showing, since Form_Load empties the fields and would wipe lines filled in
    // earlier.
    favo->FillFromFiles();
  });
}

}  // namespace kv
