// One running program: its services, windows, text tables and program-wide
// state. Tests build as many fresh programs as they like.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/model/window_system.h"
#include "platform/services/services.h"
#include "texts/text_tables.h"

namespace kv {

// The common parts of the program-wide state, each in its own header, so that
// an edit to one part recompiles only the files that use it.
struct FolderState;
struct LayoutState;
struct SettingsState;
struct EvaluationState;
struct SmartHandOverState;
struct NavigationState;
struct StoreState;
struct HeadingState;

class Program {
 public:
  explicit Program(Services services);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Services& services() { return services_; }
  WindowSystem& windows() { return *windows_; }
  TextTables& texts() { return texts_; }
  FolderState& folders() { return *folders_; }
  LayoutState& layout() { return *layout_; }
  SettingsState& settings() { return *settings_; }
  EvaluationState& evaluation() { return *evaluation_; }
  SmartHandOverState& smartHandOver() { return *smartHandOver_; }
  NavigationState& navigation() { return *navigation_; }
  StoreState& stores() { return *stores_; }
  HeadingState& headings() { return *headings_; }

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
  std::unique_ptr<FolderState> folders_;
  std::unique_ptr<LayoutState> layout_;
  std::unique_ptr<SettingsState> settings_;
  std::unique_ptr<EvaluationState> evaluation_;
  std::unique_ptr<SmartHandOverState> smartHandOver_;
  std::unique_ptr<NavigationState> navigation_;
  std::unique_ptr<StoreState> stores_;
  std::unique_ptr<HeadingState> headings_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> parts_;  // before windows_: outlives them
  std::unique_ptr<WindowSystem> windows_;
};

}  // namespace kv
