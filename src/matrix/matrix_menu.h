// The matrix operations menu formMatrixDeck: one button per matrix window,
// its own place in DeckMatrix.BIN, Reset, Info, About, Back and Exit.
#pragma once

#include <array>
#include <string>

#include "common/window_names.h"
#include "common/window_positions.h"
#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/menu.h"

namespace kv {

class Program;

class formMatrixDeck final : public Form {
 public:
  static constexpr WindowId<formMatrixDeck> kWindow{win::formMatrixDeck.name};
  formMatrixDeck(Program& program, WindowSystem& windows);

  CommandButton& cmdMatrizenPM;
  CommandButton& cmdMatrizenKM2;
  CommandButton& cmdMatrizenKM3;
  CommandButton& cmdMatrizenKM4;
  CommandButton& cmdMatrixInv;
  CommandButton& cmdTransponieren;
  Menu& mnuReset;
  Menu& mnuHelp;
  Menu& mnuInfo;
  Menu& mnuAboutKVL;
  Menu& mnuZurueck;
  Menu& mnuEnde;

  Integer pRefWidth = 11900, pRefHeight = 9000, pResetWidth = 11305;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_QueryUnload(Integer& cancel, Integer unloadMode) override;
  void DeckoptionMatrix();
  void DeckHoldOnMatrix();
  void DeckResetMatrix();
  // Opens matrix window `button` (0 sum ... 5 transposition).
  void OpenWindow(int button);
  // The first size field of each window the buttons open.
  std::vector<NameTable> DesignNameTables() const override;
  std::string DeckPath() const;

 private:
  std::array<CommandButton*, 6> buttons_;
  Program& program_;
  ActivationPlace activationPlace_;
};

}  // namespace kv
