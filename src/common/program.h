// One running program: its services, windows, text tables and program-wide
// state. Tests build as many fresh programs as they like.
#pragma once

#include <memory>
#include <string>

#include "common/program_state.h"
#include "platform/model/window_system.h"
#include "platform/services/services.h"
#include "texts/text_tables.h"

namespace kv {

class Program {
 public:
  explicit Program(Services services);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Services& services() { return services_; }
  WindowSystem& windows() { return *windows_; }
  TextTables& texts() { return texts_; }
  ProgramState& state() { return state_; }

  // The entry as the last FillTextTables left it (callers fill first where they must).
  const std::string& txt(Tbl table, int element) { return texts_.get(table, element); }
  void FillTextTables() { texts_.Fill(); }

  int MsgBox(const std::string& prompt, int style = vbOKOnly, const std::string& title = "") {
    return services_.messageBox->MsgBox(prompt, style, title);
  }

 private:
  Services services_;
  TextTables texts_;
  ProgramState state_;
  std::unique_ptr<WindowSystem> windows_;
};

}  // namespace kv
