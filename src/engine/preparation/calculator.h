// The calculators that own a copy of the preparation classes. Each copy
// differs from the others only in its tags, the form of some messages and
// the evaluator or lists it uses.
#pragma once

namespace kv {

enum class Calculator {
  Universal,  // form4, evaluator VT_NILCLS
  Plot,       // frmPlott, evaluator Nil2CLS
  Smart,      // smallfrm4, smallfrm4b and frmLGS, evaluator clsLGS
};

}  // namespace kv
