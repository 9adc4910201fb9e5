#include "module_examples.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/shell.h"
#include "calc/pocket/form1.h"
#include "matrix/lgs_window.h"
#include "matrix/matrix_window.h"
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

// The field a printed label stands for, in the window that shows it. A row
// goes into the cell editor, one cell after the other.
struct FieldRoute {
  const char* window;
  const char* label;
  const char* control;  // "" for the cell editor of a matrix or equation system
};
constexpr FieldRoute kFields[] = {
    {"Form2", "Start capital", "Text1"},
    {"Form2", "Duration (years)", "Text2"},
    {"Form2", "Interest rate p.a. [%]", "Text3"},
    {"Form2a", "Monthly payment", "Text1"},
    {"Form2a", "Duration (months)", "Text2"},
    {"Form2a", "Interest rate p.a. [%]", "Text3"},
    {"Form27", "Debt", "Text3"},
    {"Form27", "Interest [%]", "Text4"},
    {"Form27", "Initial Rep. [%]", "Text5"},
    {"form1", "a", "Text1"},
    {"form1", "b", "Text2"},
    {"frmLGS", "Enter number of equations", "Text1"},
    {"frmLGS", "Row", ""},
    {"FormMatrixInv", "Definition field n", "@size0"},
    {"FormMatrixInv", "Row", ""},
    {"FormMatrixKM2", "i", "@size0"},
    {"FormMatrixKM2", "j", "@size1"},
    {"FormMatrixKM2", "k", "@size2"},
    {"FormMatrixKM2", "Row", ""},
    {"Form3", "Factor", "TextFaktor"},
};

void Type(TextBox& box, const std::string& text) {
  box.SetFocus();
  box.setText("");
  box.userType(text);
  box.userKey(13, 0, 13);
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
      if (info.size() == 3 && info[0] == "kvl" && info[1] == "window") {
        block = kExample;
        out.examples.push_back({info[2], number, {}});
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
        for (Long r = 0; r < grid->Rows(); ++r) {
          std::string row;
          for (Long col = 0; col < grid->Cols(); ++col) row += grid->TextMatrix(r, col) + " ";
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
  Program& p = *program_;
  ScriptedMessageBox& boxes = *fakes_.messageBox;
  const std::size_t boxesBefore = boxes.calls.size();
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
              if (Plain(shown) == caption && (!target || f == p.windows().activeForm())) target = &c;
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
          target->userClick();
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
        const FieldRoute* route = nullptr;
        Form* window = nullptr;
        for (const FieldRoute& r : kFields) {
          if (label != r.label && !(std::string(r.control).empty() && label.rfind(std::string(r.label) + " ", 0) == 0))
            continue;
          Form* f = p.windows().loadedForm(r.window);
          if (f && f->Visible()) route = &r, window = f;
        }
        if (!route) {
          problem(step, "no shown window has a field \"" + label + "\"");
          continue;
        }
        const std::string control = route->control;
        if (control.empty()) {
          for (const std::string& cell : Words(value)) {
            TextBox* editor = nullptr;
            if (auto* m = dynamic_cast<MatrixWindow*>(window)) editor = m->editors[static_cast<std::size_t>(m->pEditing)];
            else if (auto* lgs = dynamic_cast<frmLGS*>(window)) editor = &lgs->Text2;
            if (!editor || !editor->Visible()) {
              problem(step, "no cell editor in view");
              break;
            }
            Type(*editor, cell);
          }
        } else if (control.rfind("@size", 0) == 0) {
          auto& m = dynamic_cast<MatrixWindow&>(*window);
          Type(*m.sizeFields.at(std::stoul(control.substr(5))), value);
        } else {
          Type(dynamic_cast<TextBox&>(*window->findControl(control)), value);
        }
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
  if (result.window && !result.window->Visible()) result.window = nullptr;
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
