// Cell texts a pass met before. The road from a cell's text to its value
// reads nothing but the text, the program-wide flags the cell finds and
// what stays the same for the whole pass (settings, smart constants), so a
// text met again with the same flags comes out as it did: its value and the
// flags it left are taken again without the road. Grids often repeat their
// texts (a constant times each of a few numbers, zeros, a formula copied
// down a column).
//
// Texts that hardly repeat often share a shape: the same text but for the
// digits of its number literals. The road checks and rewrites the texts of
// one shape alike (it reads character classes, no digit's value) and
// differs only in the arithmetic of their literals, so a shape's first cell
// that the road computes silently prepares the form its later cells are
// computed by, from the same flags; a cell the form does not finish
// silently (a pole, an overflow) takes the road.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/evaluation_state.h"
#include "common/smart_hand_over_state.h"
#include "engine/evaluators/prepared_formula.h"

namespace kv {

class Program;
class smallfrm4;

class CellRepeats {
 public:
  explicit CellRepeats(Program& program) : program_(program) {}

  // A text the road may take again: one without a factorial of a bracket
  // (its brackets go through a nested evaluator of their own) and without a
  // "!" the cells' checks refuse before the road.
  static bool Repeatable(const std::string& text);

  // Before a cell, with the flags set as the road is to find them. True:
  // the pass computed the text silently from these same flags, and the
  // value, the flags it left and the evaluator's traces (pending) are set
  // again. False: the cell takes the road; the flags are noted for Keep.
  bool Take(smallfrm4& evaluator, const std::string& text, double& value);
  // After the road computed the text silently to value, shown nothing and
  // left the flags as the cell leaves them.
  void Keep(const smallfrm4& evaluator, const std::string& text, double value);
  // The cells computed by their shape's form.
  std::size_t shaped() const { return shaped_; }

 private:
  struct Flags {
    EvaluationState evaluation;
    SmartHandOverState handOver;
    bool operator==(const Flags&) const = default;
  };
  struct Outcome {
    std::uint32_t before, after;  // in flags_
    double value;
    std::string inputLine;
  };
  struct Shape {
    // None: its cells take the road, or the form of their factorials'
    // values' layouts where it has one.
    std::optional<PreparedFormula> form;
    // What the road puts around each cell's text in its input line (zeros
    // and signs; mostly nothing).
    std::string before, after;
    // The flags (in flags_) its cells found and left on the road, each pair
    // one the form was found to give the road's value from.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> flags;
    // A shape with a factorial whose cells its layouts' form took: how many
    // it met (0: none so).
    std::uint32_t met = 0;
    // A shape with a factorial of a name: the name's value, as the road
    // wrote its factorial's value into its first cell's input line.
    int nameValue = -1;
  };
  // The text's shape into shape_ and its literals into literals_ (a number
  // in E notation is two: its mantissa and its exponent's digits); false
  // where it has none (neither a literal nor a factorial of a number, a
  // literal run together with a name, a character the shapes leave to the
  // road). A factorial of a name is no literal either (NameFactorial). A
  // factorial of a number up to
  // 170 is no literal: the road writes its value's text in its place. Its
  // digits stay in shape_, whose form has the value's arithmetic made once.
  bool ShapeOf(const std::string& text);
  // The shape of the text with the factorials of numbers that ShapeOf found
  // by the layout of their values' texts instead of their digits: its form
  // reads the values' numbers from each cell's input line, so that one
  // form serves the factorials of a cell's own number.
  const std::string& LayoutShape();
  // At the "!" at bang in the text: a factorial of a name, which goes to
  // factorials_ (its number unknown); false where the shapes leave it to
  // the road.
  bool NameFactorial(const std::string& text, std::size_t bang);
  // The shape of the key in shapes, looked at in last (its key lastKey)
  // first; null where there is none.
  static Shape* Find(std::unordered_map<std::string, Shape>& shapes, const std::string& key, Shape*& last,
                     std::string& lastKey);
  // The cell computed silently by the shape's form from the flags it
  // finds, as Take says; where it is not, the road's cell may add its flags.
  bool ByForm(Shape& shape, smallfrm4& evaluator, const std::string& text, double& value);
  void AddLiteral(std::size_t at, std::size_t size);
  // The input line the road makes of the text but for the zeros and signs
  // it may put around it: the text, or its rewriting (in upper case,
  // without blanks, each factorial of a number its value's text, each number
  // in E notation a power of ten); own: where each literal stands in it.
  // Where the numbers of the factorials' values stand in it go to values_.
  const std::string& CoreOf(const std::string& text, std::vector<std::size_t>* own);
  // The numbers of the evaluator's text for the cell of input line
  // inputLine, in order, with the frame the road put around the text; false
  // where the road's rewritings of the text are not those modelled here.
  // valuesOwn: the numbers of the factorials' values are read from each
  // cell (else they are the same in every cell of the shape).
  bool NumbersOf(const smallfrm4& evaluator, const std::string& text, const std::string& inputLine, bool valuesOwn,
                 std::vector<PreparedFormula::CellLiteral>& numbers, Shape& shape);
  // The index of the flags in flags_, added where new; -1 past the bound.
  long Intern(const Flags& flags);
  Flags Now() const;

  // A pass that keeps meeting new texts keeps no more than these.
  static constexpr std::size_t kMostTexts = std::size_t{1} << 16;
  static constexpr std::size_t kMostFlags = 16;
  static constexpr std::size_t kMostShapes = std::size_t{1} << 12;
  static constexpr std::size_t kMostFlagsAShape = 4;
  static constexpr std::size_t kMostLiterals = 64;
  static constexpr std::size_t kLongestShaped = 256;
  static constexpr int kLargestFactorial = 170;
  // A shape with a factorial met this often gets its own form.
  static constexpr std::uint32_t kOwnFormAt = 8;

  Program& program_;
  std::unordered_map<std::string, Outcome> outcomes_;
  std::vector<Flags> flags_;
  Flags found_;  // the flags the cell taking the road found
  bool noted_ = false;
  // The values of the factorials' values' arithmetic in the layouts' forms,
  // by each factorial's operand (before the forms that point into it).
  PreparedFormula::GroupValues groupValues_;
  std::unordered_map<std::string, Shape> shapes_;
  // The shape found last and its text (its place in shapes_ stays).
  Shape* lastShape_ = nullptr;
  std::string lastShapeText_;
  std::string shape_;
  // The shapes of layouts (LayoutShape), with a table and a bound of their
  // own: the shapes met before their own forms may fill the other.
  std::unordered_map<std::string, Shape> layouts_;
  std::string layoutShape_;
  Shape* lastLayout_ = nullptr;
  std::string lastLayoutText_;
  std::vector<PreparedFormula::CellLiteral> literals_;
  // The literals (in literals_) that are the mantissas of numbers in E
  // notation; the next literal is the exponent's.
  std::vector<std::size_t> mantissas_;
  // The factorials of numbers and of a name: where each starts in the
  // text, the size of its digits (or name) and "!", and the number (a
  // name's: -1 until its shape gives it).
  struct Factorial {
    std::size_t at, size;
    int n;
  };
  std::vector<Factorial> factorials_;
  // The one of them that is a factorial of a name; -1: none.
  int nameFactorial_ = -1;
  // Where each number of the factorials' values' texts stands in the core,
  // and its size (a plain value one, one in E notation its mantissa and its
  // exponent's digits), and the factorial's place among them from 1: its
  // group of keyed numbers in the form, as its value's arithmetic depends
  // on its operand alone.
  struct ValueNumber {
    std::size_t at, size;
    std::uint32_t group;
    bool operator<(const ValueNumber& o) const { return at < o.at; }
  };
  std::vector<ValueNumber> values_;
  // The operands of the cell's factorials, in order: the keys of its
  // values' groups.
  std::vector<int> keys_;
  // The value of n! as the road writes it into the text, by the road's own
  // rewriting (made on first use).
  const std::string& FactorialText(int n);
  std::vector<std::string> factorialTexts_;
  // The text holds a power of ten the road refuses, or nearly so: the
  // cell takes the road, which says so.
  bool largeExponent_ = false;
  std::string core_;
  std::string rewritten_;  // the model of the evaluator's text, numbers marked
  std::string inputLine_;  // a shaped cell's input line where it is framed
  bool shapeNoted_ = false;  // the cell taking the road is its shape's first
  Shape* shapeFlagsNoted_ = nullptr;  // its shape's, found with other flags
  std::size_t shaped_ = 0;
  std::size_t taken_ = 0;  // cells taken again
  // False once the texts kept reach their bound with fewer cells taken
  // again than texts kept.
  bool searching_ = true;
};

}  // namespace kv
