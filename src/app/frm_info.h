// The Info window frmInfo: the one window in which every help page is shown.
// The help-page procedures clear List1, fill it and show the window; the
// window itself only loads, lays itself out and hides itself.
#pragma once

#include "common/window_names.h"
#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/list_box.h"

namespace kv {

class Program;

class frmInfo : public Form {
 public:
  static constexpr WindowId<frmInfo> kWindow{win::frmInfo.name};
  frmInfo(Program& program, WindowSystem& windows);

  ListBox& List1;
  CommandButton& infoClosecmd;

  void Form_Load() override;
  void Form_Resize() override;
  void infoClosecmd_Click();

 private:
  void LayOut();

  Program& program_;
  // The list's top inside the window: the window's Top at load. It stays
  // when the window moves, so the list never slides out of the window.
  Single pListTop = 0;
};

}  // namespace kv
