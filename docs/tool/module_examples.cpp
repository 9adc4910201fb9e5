#include "module_examples.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

#include "app/shell.h"
#include "calc/pocket/form1.h"
#include "platform/model/captioned_control.h"
#include "platform/model/combo_box.h"
#include "platform/model/flex_grid.h"
#include "platform/model/label.h"
#include "platform/model/list_box.h"
#include "platform/model/menu.h"
#include "platform/model/text_box.h"
#include "platform/model/window_system.h"

namespace kv::doc {
namespace {

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The manuals are UTF-8; the program's text is Windows-1252.
std::string ToCp1252(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c == 0xC2 && i + 1 < utf8.size()) out += utf8[++i];
    else if (c == 0xC3 && i + 1 < utf8.size()) out += static_cast<char>(static_cast<unsigned char>(utf8[++i]) + 0x40);
    else out += static_cast<char>(c);
  }
  return out;
}

// A caption as the reader sees it: no access-key ampersand, its lines and
// blanks as one blank each.
std::string Plain(std::string caption) {
  caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
  std::string out;
  for (const std::string& w : Words(caption)) out += (out.empty() ? "" : " ") + w;
  return out;
}

bool Shown(const Control& c) {
  for (const Control* at = &c; at; at = at->Container())
    if (!at->Visible()) return false;
  return true;
}

std::vector<Form*> ShownForms(Program& p) {
  std::vector<Form*> out;
  for (Form* f : p.windows().allForms())
    if (f->IsLoaded() && f->Visible()) out.push_back(f);
  return out;
}

// The top left corner of a control in twips of its window.
std::pair<Single, Single> Corner(const Control& c) {
  Single x = 0, y = 0;
  for (const Control* at = &c; at; at = at->Container()) x += at->Left(), y += at->Top();
  return {x, y};
}

// Where a reader looks first for a caption that a window shows more than
// once: in the front window, in the frame of the field typed into last, then
// from the top down, left to right.
struct Preference {
  bool behind, elsewhere, menu;
  Single top, left;
  auto operator<=>(const Preference&) const = default;
};
Preference PreferenceOf(Program& p, const Control& c, const Control* anchor) {
  const auto [x, y] = Corner(c);
  return {&c.owner() != p.windows().activeForm(), !anchor || c.Container() != anchor->Container(),
          dynamic_cast<const Menu*>(&c) != nullptr, y, x};
}

// The field a printed label stands for: the one below the label, or beside
// it on its right, the nearer one.
TextBox* FieldOf(Program& p, const std::string& label, const Control* anchor) {
  TextBox* chosen = nullptr;
  Preference chosenPreference{};
  for (Form* f : ShownForms(p)) {
    for (const auto& owned : f->controls()) {
      auto* caption = dynamic_cast<const Label*>(owned.get());
      if (!caption || !Shown(*caption)) continue;
      std::string shown = Plain(caption->Caption());
      if (!shown.empty() && shown.back() == ':') shown.pop_back();
      if (Trim(shown) != label) continue;
      const auto [lx, ly] = Corner(*caption);
      TextBox* best = nullptr;
      Single bestDistance = 0;
      for (const auto& other : f->controls()) {
        auto* box = dynamic_cast<TextBox*>(other.get());
        if (!box || !Shown(*box) || !box->Enabled()) continue;
        const auto [bx, by] = Corner(*box);
        Single distance = -1;
        if (bx < lx + caption->Width() && bx + box->Width() > lx && by >= ly)
          distance = by - ly;  // below
        else if (by < ly + caption->Height() && by + box->Height() > ly && bx >= lx + caption->Width() / 2)
          distance = bx - lx - caption->Width();  // on the right
        if (distance >= 0 && (!best || distance < bestDistance)) best = box, bestDistance = distance;
      }
      if (!best) continue;
      const Preference preference = PreferenceOf(p, *caption, anchor);
      if (!chosen || preference < chosenPreference) chosen = best, chosenPreference = preference;
    }
  }
  return chosen;
}

// A click of the left mouse button: pressed and released over the control,
// which clicks it, as the screen reports it.
void MouseClick(Control& c) {
  // A click into a window behind the front one brings that window forward first.
  if (c.owner().windows().activeForm() != &c.owner()) c.owner().windows().activate(c.owner());
  c.userMouseDown(vbLeftButton, 0, 2, 2);
  c.userMouseUp(vbLeftButton, 0, 2, 2);
  c.userMouseClick();
}

// One key stroke where the cursor stands: the focused control of the active
// window, or the window itself.
void Stroke(Program& p, Integer code, Integer shift, Integer ascii) {
  Form* front = p.windows().activeForm();
  if (!front) return;
  if (Control* focus = front->ActiveControl())
    focus->userKey(code, shift, ascii);
  else
    front->userKey(code, shift, ascii);
}

// A character as a US keyboard types it: its key, with Shift where needed.
void TypeChar(Program& p, char ch) {
  const unsigned char c = static_cast<unsigned char>(ch);
  static constexpr std::string_view kPlain = ";=,-./`[\\]'", kShifted = ":+<_>?~{|}\"";
  static constexpr Integer kCodes[] = {186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222};
  static constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";
  if (c >= 'a' && c <= 'z') return Stroke(p, c - 'a' + 'A', 0, c);
  if (c >= 'A' && c <= 'Z') return Stroke(p, c, vbShiftMask, c);
  if ((c >= '0' && c <= '9') || c == ' ') return Stroke(p, c, 0, c);
  if (const auto at = kPlain.find(ch); at != std::string_view::npos) return Stroke(p, kCodes[at], 0, c);
  if (const auto at = kShifted.find(ch); at != std::string_view::npos) return Stroke(p, kCodes[at], vbShiftMask, c);
  if (const auto at = kShiftedDigits.find(ch); at != std::string_view::npos)
    return Stroke(p, static_cast<Integer>('0' + at), vbShiftMask, c);
  Stroke(p, 0, 0, c);  // a letter beyond the keyboard's keys
}

void TypeLine(Program& p, const std::string& text) {
  for (char c : text) TypeChar(p, c);
  Stroke(p, vbKeyReturn, 0, vbKeyReturn);
}

// A named key, "Shift+" or "Ctrl+" before it; false for a name it does not know.
bool PressKey(Program& p, std::string name) {
  Integer shift = 0;
  for (const auto& [prefix, mask] : {std::pair{"Shift+", vbShiftMask}, std::pair{"Ctrl+", vbCtrlMask}})
    if (name.rfind(prefix, 0) == 0 && name.size() > std::string(prefix).size()) {
      shift |= mask;
      name = name.substr(std::string(prefix).size());
    }
  static constexpr std::pair<const char*, Integer> kNamed[] = {
      {"Return", vbKeyReturn}, {"Backspace", vbKeyBack}, {"Tab", vbKeyTab},   {"Delete", vbKeyDelete},
      {"Home", vbKeyHome},     {"End", vbKeyEnd},        {"Left", vbKeyLeft}, {"Right", vbKeyRight},
      {"Up", vbKeyUp},         {"Down", vbKeyDown}};
  for (const auto& [n, code] : kNamed)
    if (name == n) {
      const bool typed = code == vbKeyReturn || code == vbKeyBack || code == vbKeyTab;
      Stroke(p, code, shift, typed ? code : 0);
      return true;
    }
  if (name.size() != 1) return false;
  const char c = name[0];
  if ((shift & vbCtrlMask) && c >= 'A' && c <= 'Z') {
    Stroke(p, c, shift, c - 'A' + 1);  // the control character the key gives
    return true;
  }
  if (shift) return false;
  TypeChar(p, c);
  return true;
}

}  // namespace

ManualExamples ReadModuleExamples(const std::string& manualPath) {
  ManualExamples out;
  std::ifstream in(manualPath);
  if (!in) {
    out.problems.push_back("cannot read " + manualPath);
    return out;
  }
  enum { kNone, kExample, kFile, kOther } block = kNone;
  std::string fileName;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (block == kNone && line.rfind("```", 0) == 0) {
      const std::vector<std::string> info = Words(line.substr(3));
      if (info.size() >= 3 && info.size() <= 5 && info[0] == "kvl" && info[1] == "window") {
        block = kExample;
        ModuleExample example{info[2], number, 0, 0, 0, 0, {}};
        if ((info.size() >= 4 && std::sscanf(info[3].c_str(), "%dx%d", &example.width, &example.height) != 2) ||
            (info.size() == 5 &&
             std::sscanf(info[4].c_str(), "%dx%d", &example.resultWidth, &example.resultHeight) != 2))
          out.problems.push_back(manualPath + ":" + std::to_string(number) + ": the pictured part is WIDTHxHEIGHT");
        out.examples.push_back(example);
      } else if (info.size() == 3 && info[0] == "kvl" && info[1] == "file") {
        block = kFile;
        fileName = info[2];
        out.files[fileName];
      } else {
        block = kOther;
      }
    } else if (block != kNone && line.rfind("```", 0) == 0) {
      block = kNone;
    } else if (block == kExample && !Trim(line).empty()) {
      out.examples.back().steps.push_back(ToCp1252(Trim(line)));
    } else if (block == kFile) {
      out.files[fileName].push_back(ToCp1252(line));
    } else if (block == kNone) {
      // A picture: ![caption](NAME.png)
      for (auto at = line.find("]("); at != std::string::npos; at = line.find("](", at + 2)) {
        const auto close = line.find(')', at);
        if (close != std::string::npos && line.compare(close - 4, 4, ".png") == 0)
          out.pictures.push_back(line.substr(at + 2, close - at - 2));
      }
    }
  }
  if (block != kNone) out.problems.push_back(manualPath + ": unclosed block");
  return out;
}

std::vector<std::string> ShownLines(Program& p) {
  std::vector<std::string> lines;
  auto addText = [&](const std::string& text) {
    std::string part;
    for (char c : text + "\n") {
      if (c == '\r' || c == '\n') {
        if (!Trim(part).empty()) lines.push_back(part);
        part.clear();
      } else {
        part += c;
      }
    }
  };
  for (Form* f : ShownForms(p)) {
    // The pocket calculator prints its results onto its result box.
    if (auto* pocket = dynamic_cast<form1*>(f))
      for (const std::string& line : pocket->P1Lines()) addText(line);
    for (const auto& owned : f->controls()) {
      const Control& c = *owned;
      if (!Shown(c)) continue;
      if (auto* grid = dynamic_cast<const FlexGrid*>(&c)) {
        // The rows in view: the fixed ones, then from the top row down to the
        // grid's lower edge.
        Single y = 0;
        for (Long r = 0; r < grid->Rows() && y < grid->Height(); ++r) {
          if (r >= grid->FixedRows() && r < grid->TopRow()) continue;
          y += grid->RowHeight(r);
          std::string row;
          for (Long col = 0; col < grid->Cols(); ++col) row += std::string(grid->TextMatrix(r, col)) + " ";
          addText(row);
        }
      } else if (auto* combo = dynamic_cast<const ComboBox*>(&c)) {
        addText(combo->Text());
        for (int i = 0; i < combo->ListCount(); ++i) addText(combo->List(i));
      } else if (auto* list = dynamic_cast<const ListBox*>(&c)) {
        for (int i = 0; i < list->ListCount(); ++i) addText(list->List(i));
      } else if (auto* box = dynamic_cast<const TextBox*>(&c)) {
        addText(box->Text());
      } else if (auto* label = dynamic_cast<const Label*>(&c)) {
        addText(label->Caption());
      }
    }
  }
  return lines;
}

bool Shows(const std::vector<std::string>& lines, const std::string& text) {
  const std::vector<std::string> want = Words(text);
  if (want.empty()) return false;
  for (const std::string& line : lines) {
    const std::vector<std::string> have = Words(line);
    if (std::search(have.begin(), have.end(), want.begin(), want.end()) != have.end()) return true;
  }
  return false;
}

ExampleProgram::ExampleProgram(const std::string& documentsFolder) : documents_(documentsFolder) {
  std::filesystem::create_directories(documentsFolder);
  HeadlessServices headless = MakeHeadless(documentsFolder, documentsFolder);
  fakes_ = headless.fakes;
  // The finance windows stamp their headings with the clock: the pictures
  // show the day the package was made.
  fakes_.clock->now = DateTime{2026, 12, 13, 12, 0, 0};
  program_ = std::make_unique<Program>(std::move(headless.services));
  RegisterProgramWindows(*program_);
  StartProgram(*program_);
}

bool ExampleProgram::ChooseFile(const std::string& name, const ManualExamples& manual) {
  const auto file = manual.files.find(name);
  if (file == manual.files.end()) return false;
  const std::string path = documents_ + "/" + name;
  std::ofstream out(path, std::ios::binary);
  for (const std::string& line : file->second) out << line << "\r\n";
  out.close();
  fakes_.commonDialog->ChooseFile(path);
  return true;
}

ExampleRun ExampleProgram::run(const ModuleExample& example, const ManualExamples& manual) {
  ExampleRun result;
  result.width = example.width;
  result.height = example.height;
  result.resultWidth = example.resultWidth;
  result.resultHeight = example.resultHeight;
  Program& p = *program_;
  ScriptedMessageBox& boxes = *fakes_.messageBox;
  const std::size_t boxesBefore = boxes.calls.size();
  const Control* anchor = nullptr;  // the field typed into last
  auto problem = [&](const std::string& step, const std::string& why) {
    result.problems.push_back(example.name + ": \"" + step + "\": " + why);
  };
  for (std::size_t i = 0; i < example.steps.size(); ++i) {
    const std::string& step = example.steps[i];
    // The first step opens the module: its window is the one pictured.
    if (i == 1) result.window = p.windows().activeForm();
    try {
      if (step.rfind("=>", 0) == 0) {
        const std::vector<std::string> lines = ShownLines(p);
        if (!Shows(lines, step.substr(2))) {
          std::string seen;
          for (const std::string& l : lines) seen += "\n    " + l;
          result.missing.push_back(example.name + ": not shown: " + Trim(step.substr(2)) + "\n  shown:" + seen);
        }
      } else if (step.front() == '[') {
        // A click that opens the file dialog finds its answer ready.
        if (i + 1 < example.steps.size() && example.steps[i + 1].rfind("Open file: ", 0) == 0 &&
            !ChooseFile(Trim(example.steps[i + 1].substr(11)), manual))
          problem(example.steps[i + 1], "no block \"kvl file " + Trim(example.steps[i + 1].substr(11)) + "\"");
        // One or more clicks, each on the caption between brackets.
        std::string rest = step;
        while (!Trim(rest).empty()) {
          rest = Trim(rest);
          const auto close = rest.find(']');
          if (rest.front() != '[' || close == std::string::npos) {
            problem(step, "a click is written [Caption]");
            break;
          }
          const std::string caption = rest.substr(1, close - 1);
          rest = rest.substr(close + 1);
          Control* target = nullptr;
          Preference targetPreference{};
          for (Form* f : ShownForms(p)) {
            for (const auto& owned : f->controls()) {
              Control& c = *owned;
              std::string shown;
              if (auto* menu = dynamic_cast<Menu*>(&c)) {
                if (!menu->Visible() || !menu->Enabled()) continue;
                shown = menu->Caption();
              } else if (auto* button = dynamic_cast<CaptionedControl*>(&c)) {
                if (!Shown(c) || !c.Enabled()) continue;
                shown = button->Caption();
              } else {
                continue;
              }
              if (Plain(shown) != caption) continue;
              const Preference preference = PreferenceOf(p, c, anchor);
              if (!target || preference < targetPreference) target = &c, targetPreference = preference;
            }
          }
          if (!target) {
            std::string shown;
            for (Form* f : ShownForms(p))
              for (const auto& owned : f->controls())
                if (auto* b = dynamic_cast<CaptionedControl*>(owned.get()); b && Shown(*b))
                  shown += " [" + Plain(b->Caption()) + "]";
                else if (auto* m = dynamic_cast<Menu*>(owned.get()); m && m->Visible())
                  shown += " [" + Plain(m->Caption()) + "]";
            problem(step, "no shown button or menu item [" + caption + "]; shown:" + shown);
            break;
          }
          // Menu items are chosen; buttons clicked with the mouse.
          if (dynamic_cast<Menu*>(target)) {
            if (p.windows().activeForm() != &target->owner()) p.windows().activate(target->owner());
            target->userClick();
          }
          else
            MouseClick(*target);
        }
      } else if (const auto colon = step.find(": "); colon != std::string::npos) {
        const std::string label = step.substr(0, colon), value = Trim(step.substr(colon + 2));
        if (label == "Stroke") {
          // "X1,Y1 to X2,Y2": the left mouse button held down on the canvas
          // from one pixel to the other.
          int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
          Control* canvas = nullptr;
          for (Form* f : ShownForms(p))
            if (Control* c = f->findControl("Malen")) canvas = c;
          if (std::sscanf(value.c_str(), "%d,%d to %d,%d", &x1, &y1, &x2, &y2) != 4 || !canvas) {
            problem(step, "a stroke is X1,Y1 to X2,Y2 on a shown canvas");
            continue;
          }
          canvas->userMouseDown(vbLeftButton, 0, x1, y1);
          // A move every 4 pixels, as a hand on a mouse gives them.
          const int moves = std::max({1, std::abs(x2 - x1) / 4, std::abs(y2 - y1) / 4});
          for (int m = 0; m <= moves; ++m)
            canvas->userMouseMove(vbLeftButton, 0, x1 + (x2 - x1) * m / moves, y1 + (y2 - y1) * m / moves);
          canvas->userMouseUp(vbLeftButton, 0, x2, y2);
          continue;
        }
        if (label == "Open file") continue;  // answered with the click before it
        if (label == "Type") {
          TypeLine(p, value);  // where the cursor stands
          continue;
        }
        if (label == "Keys") {
          for (const std::string& key : Words(value))
            if (!PressKey(p, key)) problem(step, "no key " + key);
          continue;
        }
        if (label == "Click cell") {
          // "ROW, HEADING": the cell of that row under the heading HEADING.
          const auto comma = value.find(',');
          const std::string heading = comma == std::string::npos ? "" : Trim(value.substr(comma + 1));
          FlexGrid* grid = nullptr;
          Long col = -1;
          if (Form* front = p.windows().activeForm())
            for (const auto& owned : front->controls())
              if (auto* g = dynamic_cast<FlexGrid*>(owned.get()); g && Shown(*g) && g->Rows() > 0)
                for (Long c = 0; c < g->Cols() && !grid; ++c)
                  if (Trim(std::string(g->TextMatrix(0, c))) == heading) grid = g, col = c;
          const Long row = comma == std::string::npos ? -1 : std::atol(value.c_str());
          if (!grid || row < 1 || row >= grid->Rows()) {
            problem(step, "no grid of the front window has the heading \"" + heading + "\" and that row");
            continue;
          }
          grid->userClickCell(row, col);
          continue;
        }
        if (label.rfind("Row ", 0) == 0) {
          // The cells of a row, where the window put the cursor: a reader
          // who types on after the return key reaches no other field.
          for (const std::string& cell : Words(value)) {
            Form* front = p.windows().activeForm();
            Control* focus = front ? front->ActiveControl() : nullptr;
            if (!dynamic_cast<TextBox*>(focus) || !Shown(*focus)) {
              problem(step, "the cursor stands in no cell: " + (focus ? focus->Name() : std::string("nothing")) +
                                " has the focus");
              break;
            }
            TypeLine(p, cell);
          }
          continue;
        }
        // "VALUE (no return key)": typed, not confirmed.
        static constexpr std::string_view kNoReturn = " (no return key)";
        std::string typed = value;
        const bool confirm = !(typed.size() > kNoReturn.size() &&
                               typed.compare(typed.size() - kNoReturn.size(), kNoReturn.size(), kNoReturn) == 0);
        if (!confirm) typed.resize(typed.size() - kNoReturn.size());
        TextBox* field = FieldOf(p, label, anchor);
        if (!field) {
          problem(step, "no shown window has a field under or beside the label \"" + label + "\"");
          continue;
        }
        Form& owner = field->owner();
        if (p.windows().activeForm() != &owner || owner.ActiveControl() != field) MouseClick(*field);
        // What the field holds is selected, so that the value replaces it.
        if (owner.ActiveControl() == field && !field->Text().empty())
          field->userSelect(0, static_cast<long>(field->Text().size()));
        for (char c : typed) TypeChar(p, c);
        if (confirm) Stroke(p, vbKeyReturn, 0, vbKeyReturn);
        anchor = field;
      } else {
        problem(step, "a step is [Caption], LABEL: VALUE or => TEXT");
      }
    } catch (const std::exception& e) {
      problem(step, e.what());
    }
  }
  for (std::size_t i = boxesBefore; i < boxes.calls.size(); ++i)
    result.problems.push_back(example.name + ": message: " + boxes.calls[i].prompt);
  Form* front = p.windows().activeForm();
  if (example.steps.size() == 1) result.window = front;
  // A window the example left for another one: the picture is of that one.
  if (result.window && !result.window->Visible()) result.window = front && front->Visible() ? front : nullptr;
  if (front && front->Visible() && front != result.window) result.result = front;
  return result;
}

void ExampleProgram::backToMain() {
  Program& p = *program_;
  for (int step = 0; step < 4; ++step) {
    Form* main = p.windows().loadedForm("FormH");
    if (main && main->Visible()) return;
    Form* front = p.windows().activeForm();
    Menu* back = nullptr;
    for (Form* f : ShownForms(p))
      for (const auto& owned : f->controls())
        if (auto* menu = dynamic_cast<Menu*>(owned.get()))
          if (Plain(menu->Caption()) == "Back" && menu->Visible() && (!back || f == front)) back = menu;
    if (!back) return;
    back->userClick();
  }
}

}  // namespace kv::doc
