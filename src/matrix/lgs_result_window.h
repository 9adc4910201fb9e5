// The result window of the equation-system window: the unknowns and their
// values as a two-column grid; it keeps its place in DeckLGSResultMatrix.BIN.
#pragma once

#include <string>

#include "common/relays.h"
#include "common/window_names.h"
#include "common/window_positions.h"
#include "platform/model/flex_grid.h"
#include "platform/model/form.h"

namespace kv {

class Program;

class frmLGSResultMatrix : public Form, public CallInWindow {
 public:
  static constexpr WindowId<frmLGSResultMatrix> kWindow{win::frmLGSResultMatrix.name};
  frmLGSResultMatrix(Program& program, WindowSystem& windows);

  FlexGrid& GridR;

  // Every member works on the default window, whichever object it is called on.
  void R_EVin_frmLGSResultMatrix_callDHO();
  void R_EVin_frmLGSResultMatrix_callDOP();
  void DeckHoldOnfrmLGSResultMatrix();
  void DeckOptionfrmLGSResultMatrix();
  bool PlaceUsable(const DeckRecord& r) const;
  void LGSEventfXX1();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_QueryUnload(Integer& cancel, Integer unloadMode) override;
  void GridR_RowColChange();

  bool CallIn(const std::string& member) override;

  std::string DeckPath() const;

 private:
  frmLGSResultMatrix& Default();
  void RmatrixPlatzieren();
  void RTABaufbau();
  Single HeightForEveryRow() const;

  Program& program_;
  ActivationPlace activationPlace_;
};

}  // namespace kv
