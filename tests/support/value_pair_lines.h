// The shapes a data line of a value-pair file takes, for every route that
// reads value pairs (the reader itself, the plot window's data plots, the
// interpolation window's method buttons): a line of exactly two numbers,
// parted by blanks or tabs, is a pair; a line of one, three or four items
// is no pair, and a number never spans a blank. Each file holds the marker,
// the pair (1, 2) on line 2 and the shape on line 3.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kv::test {

using ValuePairs = std::vector<std::pair<double, double>>;

struct ValuePairLineShape {
  const char* what;
  std::string line;     // line 3 of the file
  ValuePairs pairs;     // when read: the file's pairs
  std::string refusal;  // else: the reason and the quoted item or line
};

inline std::string ValuePairShapeFile(const ValuePairLineShape& shape) {
  return "Data:\r\n1 2\r\n" + shape.line + "\r\n";
}

// The one message a refused file gives, naming the file by path.
inline std::string ValuePairShapeRefusal(const ValuePairLineShape& shape, const std::string& path) {
  return "Error! \n\r" + shape.refusal + "\n\r<      " + path + "      >\n\r(ErrClass059)";
}

inline std::vector<ValuePairLineShape> ValuePairLineShapes() {
  auto noPair = [](const std::string& quoted) { return "No pair of numbers in line 3:\n\r<      " + quoted + "      >"; };
  auto noNumber = [](const std::string& quoted) {
    return "No readable number in line 3:\n\r<      " + quoted + "      >";
  };
  return {
      {"two numbers", "2 4", {{1, 2}, {2, 4}}, ""},
      {"blanks and tabs mixed between", "2 \t \t4", {{1, 2}, {2, 4}}, ""},
      {"blanks and tabs mixed at both ends", " \t2\t4 \t", {{1, 2}, {2, 4}}, ""},
      {"a sign glued to its number", "2 -4", {{1, 2}, {2, -4}}, ""},
      {"signs and exponents", "+2.5E0 -4.5D-1", {{1, 2}, {2.5, -0.45}}, ""},
      {"three numbers", "2 4 7", {}, noPair("2 4 7")},
      {"three numbers parted by tabs", "2\t4\t6", {}, noPair("2\t4\t6")},
      {"three numbers, tabs and blanks mixed", " 2 \t4\t 7 ", {}, noPair("2 \t4\t 7")},
      {"four numbers", "2 1 2 3", {}, noPair("2 1 2 3")},
      {"a sign standing alone", "2 - 4", {}, noPair("2 - 4")},
      {"a number with an inner blank", "1 000 5", {}, noPair("1 000 5")},
      {"an exponent parted from its number", "2 4E 2", {}, noPair("2 4E 2")},
      {"one number", "2", {}, noPair("2")},
      {"a sign alone before a number", "- 4", {}, noNumber("-")},
  };
}

}  // namespace kv::test
