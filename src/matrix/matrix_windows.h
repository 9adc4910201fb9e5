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
bool ChainProduct(const std::vector<MatrixTable>& inputs, const std::vector<double>& factors,
                  std::vector<MatrixTable>& products);

#define KV_MATRIX_RESULT_WINDOW(Name)                                \
  class Name final : public MatrixResultWindow {                     \
   public:                                                           \
    static constexpr WindowId<Name> kWindow{win::Name.name};         \
    Name(Program& program, WindowSystem& windows);                   \
  };
KV_MATRIX_RESULT_WINDOW(frmInvResultMatrix)
KV_MATRIX_RESULT_WINDOW(frmKM4ResultMatrix)
KV_MATRIX_RESULT_WINDOW(frmKM3ResultMatrix)
KV_MATRIX_RESULT_WINDOW(frmKM2ResultMatrix)
KV_MATRIX_RESULT_WINDOW(frmPMResultMatrix)
#undef KV_MATRIX_RESULT_WINDOW

}  // namespace kv
