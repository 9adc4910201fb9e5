// The matrix windows as the matrix menu opens them.
#pragma once

#include <string>

namespace kv::test {

// The matrix menu's button that opens a matrix window, by the window's name.
inline const char* DeckButton(const std::string& window) {
  if (window == "FormMatrixInv") return "cmdMatrixInv";
  if (window == "frmMtransposition") return "cmdTransponieren";
  if (window == "FormMatrixKM4") return "cmdMatrizenKM4";
  if (window == "FormMatrixKM3") return "cmdMatrizenKM3";
  if (window == "FormMatrixKM2") return "cmdMatrizenKM2";
  return "cmdMatrizenPM";
}

}  // namespace kv::test
