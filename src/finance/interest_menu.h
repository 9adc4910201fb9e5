// The interest menu FormZR: eleven buttons, each opening one finance window
// and hiding the menu. Every activation puts the menu at one fixed place and
// marks the finance windows as in use for the smart calculator.
#pragma once

#include <string>

#include "common/window_names.h"
#include "common/window_positions.h"
#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/menu.h"

namespace kv {

class Program;

class FormZR : public Form {
 public:
  static constexpr WindowId<FormZR> kWindow{win::FormZR.name};
  FormZR(Program& program, WindowSystem& windows);

  CommandButton& cmdZZ;
  CommandButton& cmdZZ2;
  CommandButton& cmdzz3;
  CommandButton& cmdzz4;
  CommandButton& cmdtaeglich;
  CommandButton& cmdmonatlich;
  CommandButton& cmdjahrlich;
  CommandButton& cmdAblaufD;
  CommandButton& CmdTilgungsD;
  CommandButton& cmdfmTab;
  CommandButton& cmdGrundF;

  Menu& mnuReset;
  Menu& mnuHelp;
  Menu& mnuInfo;
  Menu& mnuAboutKVL;
  Menu& mnuZurück;
  Menu& mnuEnde;

  // ---- public members ----
  void DeckHoldOnFormZR();  // writes DeckfrmZR.BIN
  void DeckoptionFormZR();  // reads it and places the window
  void Reset();

  // ---- handlers ----
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_Unload(Integer& cancel) override;
  // The fields of other windows that the menu focuses when it opens them.
  std::vector<NameTable> DesignNameTables() const override;
  void cmdZZ_Click();
  void cmdZZ2_Click();
  void cmdzz3_Click();
  void cmdzz4_Click();
  void cmdtaeglich_Click();
  void cmdmonatlich_Click();
  void cmdjahrlich_Click();
  void cmdAblaufD_Click();
  void CmdTilgungsD_Click();
  void cmdfmTab_Click();
  void cmdGrundF_Click();
  void mnuReset_Click();
  void mnuInfo_Click();
  void mnuAboutKVL_Click();
  void mnuZurück_Click();
  void mnuEnde_Click();

  // The position file's path ("" while the settings folder is not known).
  std::string DeckPath() const;

 private:
  // Saves the menu's place, shows the window, runs `after` (focus and the
  // like) and hides the menu. A window the program does not have leaves the
  // menu as it is.
  template <class Before, class After>
  void Open(WindowId<Form> window, Before&& before, After&& after);
  void Open(WindowId<Form> window);
  void PlaceAtFixedPosition();

  Program& program_;
  ActivationPlace activationPlace_;
};

}  // namespace kv
