// The main window FormH: it starts the program (folders, first run, text
// tables, heading lines, document paths, its own captions, size and place),
// opens every module, resets the window settings, shows the Info and About
// windows and ends the program.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "common/window_names.h"
#include "common/window_positions.h"
#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/label.h"
#include "platform/model/menu.h"
#include "platform/model/text_box.h"

namespace kv {

class Program;

class FormH : public Form {
 public:
  static constexpr WindowId<FormH> kWindow{win::FormH.name};
  FormH(Program& program, WindowSystem& windows);

  // The main window's size and place at start-up on a screen of this size
  // (twips): 11900 x 8280, or 10115 x 6930 on a screen narrower than 12200;
  // top at a quarter and left at half of the room the screen leaves. Where
  // there is no room, top or left stays as given.
  struct Placement {
    Single top, left, height, width;
  };
  static Placement StartPlacement(Single screenWidth, Single screenHeight, Single baseWidth, Single baseHeight,
                                  Single top, Single left);

  // ---- controls ----
  TextBox& Text1;  // never shown; carries the Documents path
  Label& Label1;   // heading of the supplementary modules
  Label& Label2;   // version label
  CommandButton& cmdLabel2Malen;
  CommandButton& cmdfRechner;
  CommandButton& cmdFkt;
  CommandButton& cmdMatrizen;
  CommandButton& cmdLGL;
  CommandButton& cmdInterPo;
  CommandButton& cmdZins;
  CommandButton& cmdTRechner;
  CommandButton& cmdMalen;
  Menu& mnuZusatzpro;
  Menu& mnuReset;
  Menu& mnuResetAll;
  Menu& mnuHelp;
  Menu& mnuInfo;
  Menu& mnuAboutKVL;
  Menu& mnuEnd;

  // ---- steps that later modules supply ----
  // The first-run attachment of the smart calculator to its hosts; run by
  // the start-up when gSmartInitflag is 0.
  std::function<void()> InitSmartAtHosts;
  // The main window's help page: fills the Info window and shows it.
  std::function<void()> ShowInfoPagefrmH;

  // ---- public methods ----
  // Takes the lock of the Documents folder's program files (in the settings
  // folder, made where missing); false after the message that another
  // running program holds them, the program then ended without touching a
  // file. Where no lock can be made the program runs as before.
  bool TakeFolderLock(const std::string& documents);
  void InstallFolder();
  void DeckHoldOnfrmH();
  void DeckoptionfrmH();

  // ---- event handlers ----
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Click() override;
  void Form_Resize() override;
  void Form_QueryUnload(Integer& cancel, Integer unloadMode) override;
  void cmdfRechner_Click();
  void cmdFkt_Click();
  void cmdMatrizen_Click();
  void cmdLGL_Click();
  void cmdInterPo_Click();
  void cmdZins_Click();
  void cmdTRechner_Click();
  void cmdMalen_Click();
  void mnuInfo_Click();
  void mnuAboutKVL_Click();
  void mnuReset_Click();
  void mnuResetAll_Click();
  void mnuEnd_Click();
  void mnuZusatzpro_Click();
  void Label2_DblClick();
  void cmdLabel2Malen_Click();

  // ---- window state ----
  Integer pRefHeight = 0;  // layout reference size, set at load
  Integer pRefWidth = 0;
  std::array<std::string, 11> pModuleCaption;  // long module captions, elements 4 to 10
  Integer pLabelClicks = 0;
  ActivationPlace pActivationPlace;

 private:
  // Shows a module window; a failure brings the main window back with one
  // message instead of leaving the program without a visible window.
  template <class F>
  void OpenModule(WindowId<Form> window, F&& show);
  void ShowOpenFailure(const std::string& what);
  void RestingVersionLabel(Single top);
  // A module button with its long caption (pModuleCaption) and its short
  // name (gTxtModuleName).
  struct ModuleCaption {
    CommandButton* button;
    int element;
    int shortName;
  };
  std::array<ModuleCaption, 7> ModuleCaptions();
  void SetModuleCaptions(bool longCaptions);
  void ShortenCaptionsThatDoNotFit();

  Program& program_;
  std::string pDocBuffer;
};

}  // namespace kv
