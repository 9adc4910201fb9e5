/*
 * Creates and destroys one program's shared state, with the full definitions that program.h leaves
 * out.
 */
#include "common/program.h"

#include "common/evaluation_state.h"
#include "common/folder_state.h"
#include "common/heading_state.h"
#include "common/layout_state.h"
#include "common/navigation_state.h"
#include "common/settings_state.h"
#include "common/smart_hand_over_state.h"
#include "common/store_state.h"

namespace kv {

// windows_ is built last, from the member services_, because the parameter has already been moved
// from.
Program::Program(Services services)
    : services_(std::move(services)),
      folders_(std::make_unique<FolderState>()),
      layout_(std::make_unique<LayoutState>()),
      settings_(std::make_unique<SettingsState>()),
      evaluation_(std::make_unique<EvaluationState>()),
      smartHandOver_(std::make_unique<SmartHandOverState>()),
      navigation_(std::make_unique<NavigationState>()),
      stores_(std::make_unique<StoreState>()),
      headings_(std::make_unique<HeadingState>()),
      windows_(std::make_unique<WindowSystem>(services_)) {
  // Gives txt() filled entries before anyone calls FillTextTables.
  texts_.Fill();
}

// Defaulted here because unique_ptr can delete only complete types, and the header merely
// forward-declares the state structs.
Program::~Program() = default;

}  // namespace kv
