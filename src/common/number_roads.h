// Every place where a user's text becomes a number passes the text to the
// one check of the line it stands for (LineValueFault) and names itself
// there. The program counts the texts each place checked: a place that
// reads a text as a number without the check has no name here, and a new
// place gets one.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace kv {

class Program;

enum class NumberRoad {
  UniInputLine,       // the universal calculator's formula line
  UniConstantLine,    // its typed constant line
  PlotInputLine,      // the plot window's function line
  PlotConstantLine,   // its typed constant line
  SmartInputLine,     // the smart calculator's line, also as a service to the other calculators
  SmartConstantLine,  // its typed constant line
  MatrixCell,         // a cell of a matrix window or of the equation system, as the smart line computes it
  MatrixFactor,       // a factor of a matrix window or of the equation system
  SubEquationLine,    // a sub-equation typed into its window
  SubEquationStore,   // a line of a sub-equation store: its file, an edit window's text, a Load
  ConstantStore,      // a line of a constant store: its file, an edit window's text, a Load
};

inline constexpr std::array<std::string_view, 11> kNumberRoadNames = {
    "UniInputLine",  "UniConstantLine", "PlotInputLine",   "PlotConstantLine", "SmartInputLine",  "SmartConstantLine",
    "MatrixCell",    "MatrixFactor",    "SubEquationLine", "SubEquationStore", "ConstantStore"};

// How many texts each road has checked in this program run.
struct NumberRoadCounts {
  std::array<long, kNumberRoadNames.size()> checked{};
};

constexpr std::size_t RoadIndex(NumberRoad road) { return static_cast<std::size_t>(road); }
static_assert(RoadIndex(NumberRoad::ConstantStore) + 1 == kNumberRoadNames.size(), "a road without its name");

}  // namespace kv
