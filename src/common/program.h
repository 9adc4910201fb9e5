// One running program: its services, windows, text tables and program-wide
// state. Tests build as many fresh programs as they like.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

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

  // A module's own program-wide state (a default-constructible struct kept in
  // the module's folder), created on first use and owned by this program, so
  // that a module adds state without touching this header.
  template <class Part>
  Part& part() {
    std::shared_ptr<void>& slot = parts_[std::type_index(typeid(Part))];
    if (!slot) slot = std::make_shared<Part>();
    return *static_cast<Part*>(slot.get());
  }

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
  std::unordered_map<std::type_index, std::shared_ptr<void>> parts_;  // before windows_: outlives them
  std::unique_ptr<WindowSystem> windows_;
};

}  // namespace kv
