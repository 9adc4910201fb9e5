// The polynomial methods of the interpolation window as text builders: each
// takes the value pairs and the names and returns the function line, the
// sub-equation lines and the result list, or the tag of its failure. The
// window shows the result and hands it to the plot module.
#pragma once

#include <string>
#include <vector>

namespace kv::interpolation {

struct ValuePairs {
  std::vector<double> x, y;  // x strictly rising
  int size() const { return static_cast<int>(x.size()); }
};

// The texts a result list needs, from the window's text tables.
struct ListTexts {
  std::string title;           // Newton, Lagrange, direct or approximation title
  std::string dataSetHeading;  // "The data set of the input file is:"
};

enum class Failure {
  kNone,
  kRunError,   // a run-time error of the method: "Error! " and the method's tag
  kZeroPivot,  // the solver's message "(ErrInterpo007)"
  kSolveSilent,  // the solve failed without a message
  kMissingPairs,
  kTooManyPairs,  // more pairs than the method takes (mostPairs): refused with a message
  kDegreeTooHigh,  // a least-squares degree beyond what the solver takes (mostDegree)
};

struct MethodResult {
  Failure failure = Failure::kNone;
  int missingPairs = 0;                   // with kMissingPairs
  int mostPairs = 0;                      // with kTooManyPairs
  int degree = 0, mostDegree = 0;         // with kDegreeTooHigh: asked for, most taken
  std::string functionLine;               // the result field shows two blanks and it
  std::vector<std::string> subEquations;  // every line built; handed over when handOver...
  bool handOverSubEquations = false;
  bool subEquationsFirst = false;  // Lagrange hands its sub-equations over before the line
  std::vector<std::string> list;   // the result list
};

// Removes every blank.
std::string NoBlanks(std::string s);

// Newton's coefficients c(0) .. c(n-1) from the divided differences.
std::vector<double> NewtonCoefficients(const ValuePairs& p);

MethodResult Newton(const ValuePairs& p, const std::string& funName, const std::string& stem,
                    const ListTexts& texts);
MethodResult Lagrange(const ValuePairs& p, const std::string& funName, const std::string& stem,
                      const ListTexts& texts);
MethodResult Direct(const ValuePairs& p, const std::string& funName, const std::string& stem,
                    const ListTexts& texts);
// degree -1 is the maximal degree n-1.
MethodResult LeastSquares(const ValuePairs& p, int degree, const std::string& funName,
                          const std::string& stem, const ListTexts& texts);

// The coefficients of X^0 .. X^(m-1) that the direct method and least squares
// solve for, or an empty vector with the failure.
std::vector<double> DirectCoefficients(const ValuePairs& p, Failure& failure);
std::vector<double> LeastSquaresCoefficients(const ValuePairs& p, int degree, Failure& failure);

// Largest system the dense solver takes (unknowns).
inline constexpr int kMaxUnknowns = 200;

// What a result text must fit: the plot reads every handed line through its
// evaluation, which takes texts shorter than 32,767 characters, and a list
// holds at most 32,767 lines.
inline constexpr long kMaxLineLength = 32766;
inline constexpr long kMaxListLines = 32767;

// The most pairs for which every text of Newton's (Lagrange's) result with
// these names fits those limits, whatever the numbers are: the texts grow
// with the square of the pairs, so more are refused before any work.
int MostNewtonPairs(const std::string& funName, const std::string& stem);
int MostLagrangePairs(const std::string& funName, const std::string& stem);

}  // namespace kv::interpolation
