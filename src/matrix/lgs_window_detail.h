// Helpers shared by the files of the equation-system window.
#pragma once

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "matrix/matrix_cell_evaluation.h"
#include "matrix/matrix_ui_constants.h"
#include "platform/model/control.h"
#include "platform/runtime/vb.h"

namespace kv::lgs_detail {

using namespace matrix_ui;

constexpr Color kBlue = RGB(0, 0, 255);
constexpr Color kBandColor = RGB(220, 200, 200);
constexpr const char* kFactorDefault = "                 1.0 ";
constexpr Integer kFirstStartPlaces = 4;
constexpr const char* kNoSolutionYet = "There is no solution to save yet: run the calculation first.";

inline bool Contains(std::string_view s, const char* part) { return s.find(part) != std::string_view::npos; }

// The text as checked: "+" in front unless it has "=" or a sign, then
// trimmed and without blanks.
inline std::string CheckedForm(std::string t) { return CheckedCellForm(std::move(t)); }

}  // namespace kv::lgs_detail
