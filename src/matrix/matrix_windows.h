// The six matrix windows, each the shared matrix window with its design and
// its own kernel, and their result windows.
#pragma once

#include <vector>

#include "common/window_names.h"
#include "matrix/matrix_result_window.h"
#include "matrix/matrix_window.h"

namespace kv {

const MatrixWindowDesign& InversionDesign();
const MatrixWindowDesign& TranspositionDesign();
const MatrixWindowDesign& FourProductDesign();
const MatrixWindowDesign& ThreeProductDesign();
const MatrixWindowDesign& ProductDesign();
const MatrixWindowDesign& SumDesign();

class FormMatrixInv final : public MatrixWindow {
 public:
  static constexpr WindowId<FormMatrixInv> kWindow{win::FormMatrixInv.name};
  FormMatrixInv(Program& program, WindowSystem& windows);

 protected:
  bool Compute() override;
};

class frmMtransposition final : public MatrixWindow {
 public:
  static constexpr WindowId<frmMtransposition> kWindow{win::frmMtransposition.name};
  frmMtransposition(Program& program, WindowSystem& windows);

 protected:
  bool Compute() override;
};

// R = (f1.A)(f2.B)(f3.C)(f4.D), with the intermediate products listed.
class FormMatrixKM4 final : public MatrixWindow {
 public:
  static constexpr WindowId<FormMatrixKM4> kWindow{win::FormMatrixKM4.name};
  FormMatrixKM4(Program& program, WindowSystem& windows);

 protected:
  bool Compute() override;
};

class FormMatrixKM3 final : public MatrixWindow {
 public:
  static constexpr WindowId<FormMatrixKM3> kWindow{win::FormMatrixKM3.name};
  FormMatrixKM3(Program& program, WindowSystem& windows);

 protected:
  bool Compute() override;
};

class FormMatrixKM2 final : public MatrixWindow {
 public:
  static constexpr WindowId<FormMatrixKM2> kWindow{win::FormMatrixKM2.name};
  FormMatrixKM2(Program& program, WindowSystem& windows);

 protected:
  bool Compute() override;
};

// A.fA + fB.B or A.fA - fB.B, one run button each.
class FormMatrixABPM final : public MatrixWindow {
 public:
  static constexpr WindowId<FormMatrixABPM> kWindow{win::FormMatrixABPM.name};
  FormMatrixABPM(Program& program, WindowSystem& windows);

 protected:
  bool Compute() override;
};

// The chain product of the window's inputs, each intermediate passing
// through its number text before the next product uses it; false when a
// sum is not finite. products[0] is the whole chain, then AB, ABC, ...
bool ChainProduct(const std::vector<const MatrixTable*>& inputs, const std::vector<double>& factors,
                  std::vector<MatrixTable>& products);

// The result windows: one design each.
class frmInvResultMatrix final : public MatrixResultWindow {
 public:
  static constexpr WindowId<frmInvResultMatrix> kWindow{win::frmInvResultMatrix.name};
  frmInvResultMatrix(Program& program, WindowSystem& windows);
};

class frmKM4ResultMatrix final : public MatrixResultWindow {
 public:
  static constexpr WindowId<frmKM4ResultMatrix> kWindow{win::frmKM4ResultMatrix.name};
  frmKM4ResultMatrix(Program& program, WindowSystem& windows);
};

class frmKM3ResultMatrix final : public MatrixResultWindow {
 public:
  static constexpr WindowId<frmKM3ResultMatrix> kWindow{win::frmKM3ResultMatrix.name};
  frmKM3ResultMatrix(Program& program, WindowSystem& windows);
};

class frmKM2ResultMatrix final : public MatrixResultWindow {
 public:
  static constexpr WindowId<frmKM2ResultMatrix> kWindow{win::frmKM2ResultMatrix.name};
  frmKM2ResultMatrix(Program& program, WindowSystem& windows);
};

class frmPMResultMatrix final : public MatrixResultWindow {
 public:
  static constexpr WindowId<frmPMResultMatrix> kWindow{win::frmPMResultMatrix.name};
  frmPMResultMatrix(Program& program, WindowSystem& windows);
};

}  // namespace kv
