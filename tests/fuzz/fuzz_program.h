// What the fuzz targets share: a program of its own for each input, started
// on a Documents folder laid as a first start leaves it, on headless services
// that answer every question as a user could (the default button, Cancel in
// an input box, the fuzz file in every open dialog), so that nothing an
// earlier input did carries over and a finding reproduces from its input
// alone; and the check that each action ends inside the window's own handlers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell_fixture.h"
#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/menu.h"
#include "platform/model/text_box.h"
#include "platform/runtime/vb.h"
#include "platform/services/files.h"
#include "platform/testing/headless.h"

namespace kv::fuzz {

// Every box answers with its default button, as a user pressing Return does.
class DefaultButtonBox : public IMessageBox {
 public:
  int MsgBox(const std::string&, int style, const std::string&) override {
    const std::vector<int> buttons = MsgBoxButtons(style);
    std::size_t pick = 0;
    if (style & vbDefaultButton3) pick = 2;
    else if (style & vbDefaultButton2) pick = 1;
    return buttons[pick < buttons.size() ? pick : 0];
  }
};

class CancelInputBox : public IInputBox {
 public:
  std::string InputBox(const std::string&, const std::string&, const std::string&) override { return ""; }
};

// Open dialogs choose the file under test; every other dialog is cancelled.
class ChooseFileDialog : public ICommonDialog {
 public:
  std::string file;
  bool ShowOpen(CommonDialogState& state) override {
    if (file.empty()) return Cancel(state);
    state.FileName = file;
    return true;
  }
  bool ShowSave(CommonDialogState& state) override { return Cancel(state); }
  bool ShowColor(CommonDialogState& state) override { return Cancel(state); }
  bool ShowFont(CommonDialogState& state) override { return Cancel(state); }
  bool ShowPrinter(CommonDialogState& state) override { return Cancel(state); }

 private:
  static bool Cancel(const CommonDialogState& state) {
    if (state.CancelError) throw VbError(kErrCancel);
    return false;
  }
};

// A run-time error that leaves a handler would reach the user as the last
// resort's message: for a fuzz target that is a finding.
template <class F>
void Act(std::string_view what, F&& action) {
  try {
    action();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "\n*** %.*s: an error escaped the handler: %s\n", static_cast<int>(what.size()), what.data(),
                 e.what());
    std::abort();
  }
}

struct FuzzProgram {
  test::Shell shell;
  Program& p = shell.p;
  ChooseFileDialog* dialog = nullptr;

  FuzzProgram() {
    Services& s = p.services();
    s.messageBox = std::make_unique<DefaultButtonBox>();
    s.inputBox = std::make_unique<CancelInputBox>();
    auto chooser = std::make_unique<ChooseFileDialog>();
    dialog = chooser.get();
    s.commonDialog = std::move(chooser);
  }

  void Start() {
    Act("start", [&] { shell.start(); });
  }
  std::string documents() const { return shell.tp.documents; }
  std::string sys() const { return shell.sys(); }
  std::string user() const { return shell.user(); }
  Form& Window(const std::string& name) { return shell.window(name); }
  Form& Show(const std::string& name) {
    Form& w = Window(name);
    Act("show " + name, [&] { w.Show(); });
    return w;
  }
  void Close(const std::string& name) {
    Act("close " + name, [&] {
      if (Form* open = p.windows().loadedForm(name)) open->Unload();
    });
  }
  // Closes the window when it is open and opens it anew: its load reads its files.
  Form& Reopen(const std::string& name) {
    Close(name);
    return Show(name);
  }
  // Writes the input as a file in the Documents folder for the open dialogs.
  std::string Offer(const std::uint8_t* data, std::size_t size, const std::string& name) {
    const std::string path = documents() + "/" + name;
    test::WriteFileBytes(path, std::string(reinterpret_cast<const char*>(data), size));
    dialog->file = path;
    return path;
  }
  // Chooses every menu item of the window whose name holds one of the words
  // (the loaders are all named so); a menu the window has hidden or disabled
  // does nothing, as for a user.
  void ChooseMenus(const std::string& window, const std::vector<std::string>& words) {
    std::vector<std::size_t> picked;
    const auto& controls = Window(window).controls();
    for (std::size_t i = 0; i < controls.size(); ++i)
      if (auto* m = dynamic_cast<Menu*>(controls[i].get()); m && m->items().empty())
        for (const std::string& word : words)
          if (m->Name().find(word) != std::string::npos) {
            picked.push_back(i);
            break;
          }
    // A handler may unload the window: each item is looked up afresh in the
    // window's present instance, which is built the same way.
    for (std::size_t i : picked) {
      Control& item = *Window(window).controls()[i];
      Act(window + "." + item.Name(), [&] { item.userClick(); });
    }
  }
  // Clicks the window's command button.
  void Click(const std::string& window, const std::string& button) {
    Act(window + "." + button, [&] { Window(window).control<CommandButton>(button).userClick(); });
  }
  // Types a line into the field and presses Return.
  void Enter(TextBox& field, const std::string& line, const std::string& what) {
    Act(what, [&] {
      field.setText(line);
      field.userKey(vbKeyReturn, 0, vbKeyReturn);
    });
  }
};

// The program of this input, made afresh; called once at its start. It goes
// with the input's end.
FuzzProgram& FreshSession();

// One input of the target (each target defines it): the harness runs it and
// judges it by the processor time it takes (fuzz_main.cpp).
void OneInput(const std::uint8_t* data, std::size_t size);

// The input's lines (CR LF, LF or CR), at most `most` of them.
inline std::vector<std::string> InputLines(const std::uint8_t* data, std::size_t size, std::size_t most) {
  std::vector<std::string> lines = SplitLines(std::string_view(reinterpret_cast<const char*>(data), size));
  if (lines.size() > most) lines.resize(most);
  return lines;
}

}  // namespace kv::fuzz
