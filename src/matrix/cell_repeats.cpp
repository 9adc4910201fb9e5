#include "matrix/cell_repeats.h"

#include <algorithm>
#include <bit>
#include <string_view>
#include <utility>

#include "calc/smart/smallfrm4.h"
#include "common/navigation_state.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "engine/evaluators/evaluator_engine.h"
#include "engine/preparation/factorial_values.h"
#include "platform/runtime/vb.h"

namespace kv {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
// What a shaped text may hold besides its literals.
bool IsShapeChar(char c) {
  return IsNameChar(c) || c == ' ' || c == '+' || c == '-' || c == '*' || c == '/' || c == '^' || c == '\\' ||
         c == '(' || c == ')';
}

// Past a name's letters and digits where one starts at i; else past the
// character at i.
std::size_t NameEnd(std::string_view t, std::size_t i) {
  if (!IsNameChar(t[i])) return i + 1;
  while (i < t.size() && (IsNameChar(t[i]) || IsDigit(t[i]))) ++i;
  return i;
}

// A number in a model of the road's rewritings: kMark, then kMarkIndex
// plus its index.
constexpr char kMark = '\x02';
constexpr unsigned char kMarkIndex = 0x80;
constexpr std::size_t kMostMarks = 0x7f;

bool HasLogarithm(std::string_view t) {
  return t.find("LG(") != t.npos || t.find("LN(") != t.npos || t.find("LB(") != t.npos;
}

// The road's rewriting of the logarithms LG, LN and LB into natural ones,
// round after round, each round in a frame of zeros, on an upper-case text
// without blanks; false where the text has none.
bool RewriteLogarithms(std::string& text) {
  if (!HasLogarithm(text)) return false;
  const std::size_t rounds = text.size();
  for (std::size_t round = 0; round < rounds && HasLogarithm(text); ++round) {
    std::string w = text.front() == '+' ? "00" : text.front() == '-' ? "000" : "00+";
    w.append(text).append("+00");
    std::size_t terms = 0;
    for (std::size_t j = w.find('L'); j != std::string::npos; j = w.find('L', j + 1))
      terms += j + 2 < w.size() && (w[j + 1] == 'G' || w[j + 1] == 'N' || w[j + 1] == 'B') && w[j + 2] == '(';
    // One pass, left to right, at most one more term than it holds; a term
    // without its ")" ends it.
    std::string o;
    for (std::size_t pass = 0; pass <= terms && w.size() >= 4; ++pass) {
      std::size_t j = 0;
      while (j + 3 <= w.size() && !(w[j] == 'L' && (w[j + 1] == 'G' || w[j + 1] == 'N' || w[j + 1] == 'B') &&
                                    w[j + 2] == '('))
        ++j;
      if (j + 3 > w.size()) break;
      std::size_t k = j + 2;
      long opens = 0, closes = 0;
      for (; k < w.size(); ++k) {
        opens += w[k] == '(';
        closes += w[k] == ')';
        if (opens > 0 && opens == closes) break;
      }
      if (k >= w.size()) break;
      const char kind = w[j + 1];
      o.append(w, 0, j).append("(LGN(").append(w, j + 3, k - j - 3);
      o += kind == 'G' ? ")/LGN(10))" : kind == 'N' ? "))" : ")/LGN(2))";
      w.erase(0, k + 1);
    }
    o += w;
    if (o.size() < 6) return false;
    text = o.substr(3, o.size() - 6);
  }
  return true;
}

}  // namespace

bool CellRepeats::Repeatable(const std::string& text) {
  // As the cells' checks read the text without its blanks: no ")!", and
  // every "!" but a last one followed by an operator or ")".
  for (std::size_t i = text.find('!'); i != std::string::npos; i = text.find('!', i + 1)) {
    if (const std::size_t before = i == 0 ? std::string::npos : text.find_last_not_of(' ', i - 1);
        before != std::string::npos && text[before] == ')')
      return false;
    const std::size_t after = text.find_first_not_of(' ', i + 1);
    if (after != std::string::npos && std::string_view("+-/*^\\)").find(text[after]) == std::string_view::npos)
      return false;
  }
  return true;
}

const std::string& CellRepeats::FactorialText(int n) {
  if (factorialTexts_.empty()) factorialTexts_.resize(kLargestFactorial + 1);
  std::string& text = factorialTexts_[static_cast<std::size_t>(n)];
  if (text.empty()) text = FactorialValueText(n);
  return text;
}

CellRepeats::Flags CellRepeats::Now() const { return Flags{program_.evaluation(), program_.smartHandOver()}; }

long CellRepeats::Intern(const Flags& flags) {
  for (std::size_t k = 0; k < flags_.size(); ++k)
    if (flags_[k] == flags) return static_cast<long>(k);
  if (flags_.size() >= kMostFlags) return -1;
  flags_.push_back(flags);
  return static_cast<long>(flags_.size() - 1);
}

// Its fields set where it stands: a literal made aside and copied in was
// read back before its bytes had landed, at every literal of every cell.
void CellRepeats::AddLiteral(std::size_t at, std::size_t size) {
  PreparedFormula::CellLiteral& l = literals_.emplace_back();
  l.at = at;
  l.size = size;
}

bool CellRepeats::ShapeOf(const std::string& text) {
  literals_.clear();
  mantissas_.clear();
  factorials_.clear();
  nameFactorial_ = -1;
  largeExponent_ = false;
  if (text.size() > kLongestShaped) return false;
  shape_.assign(text);
  const std::size_t n = text.size();
  auto digits = [&](std::size_t i, bool point) {
    for (; i < n && (IsDigit(text[i]) || (point && text[i] == '.')); ++i)
      if (IsDigit(text[i])) shape_[i] = '0';  // any digit
    return i;
  };
  for (std::size_t i = 0; i < n;) {
    const char c = text[i];
    if (c == '!' && !NameFactorial(text, i)) return false;
    if (c == '!') {
      ++i;
      continue;
    }
    if (!IsDigit(c) && c != '.') {
      if (!IsShapeChar(c)) return false;
      ++i;
      continue;
    }
    // Digits after a letter are part of a name, which stands in the shape
    // as it is.
    if (i > 0 && IsNameChar(text[i - 1])) {
      if (c == '.') return false;
      while (i < n && IsDigit(text[i])) ++i;
      if (i < n && text[i] == '.') return false;
      continue;
    }
    const std::size_t start = i;
    // A factorial of a number: digits alone between an operator (or the
    // text's start, maybe blanks after it: the rewriting of a bracket's
    // factorial writes its value so) and "!". The road writes its value's
    // text in its place:
    // its digits stay in the shape, and its shape of layouts holds the
    // layout of that text instead. The road refuses the larger ones, with
    // its message.
    std::size_t bang = start;
    while (bang < n && IsDigit(text[bang])) ++bang;
    std::size_t opener = start;
    while (opener > 0 && text[opener - 1] == ' ') --opener;
    if (bang < n && text[bang] == '!' && bang > start &&
        (opener == 0 || std::string_view("+-*/^\\(").find(text[opener - 1]) != std::string_view::npos)) {
      const bool ends = bang + 1 == n || std::string_view("+-*/^\\)").find(text[bang + 1]) != std::string_view::npos;
      if (bang - start > 3 || !ends) return false;
      int operand = 0;
      for (std::size_t d = start; d < bang; ++d) operand = operand * 10 + (text[d] - '0');
      if (operand > kLargestFactorial) return false;
      factorials_.push_back(Factorial{start, bang + 1 - start, operand});
      i = bang + 1;
      continue;
    }
    i = digits(i, true);
    if (literals_.size() == kMostLiterals) return false;
    AddLiteral(start, i - start);
    if (i == n || !IsNameChar(text[i])) continue;
    // E notation: an E, maybe a sign, digits; its exponent a literal too.
    if ((text[i] != 'E' && text[i] != 'e') || literals_.size() == kMostLiterals) return false;
    std::size_t from = i + 1;
    const bool negative = from < n && text[from] == '-';
    if (from < n && (text[from] == '+' || text[from] == '-')) ++from;
    const std::size_t end = digits(from, false);
    if (end == from || (end < n && (IsNameChar(text[end]) || text[end] == '.'))) return false;
    mantissas_.push_back(literals_.size() - 1);
    AddLiteral(from, end - from);
    // The road refuses a power of ten above 10^308 (and some at it).
    if (!negative) {
      int exponent = 0;
      for (std::size_t d = from; d < end && exponent < 1000; ++d) exponent = exponent * 10 + (text[d] - '0');
      largeExponent_ = largeExponent_ || exponent >= 308;
    }
    i = end;
  }
  return !literals_.empty() || !factorials_.empty();
}

bool CellRepeats::NameFactorial(const std::string& text, std::size_t bang) {
  // A name alone between an operator (or the text's start) and "!", the
  // "!" followed by an operator, ")" or the end. The road writes the value
  // of the factorial of the name's value in its place; the name stands in
  // the shape as it is, and its value is learnt from the shape's first
  // cell. One such factorial a text at most.
  std::size_t start = bang;
  while (start > 0 && (IsNameChar(text[start - 1]) || IsDigit(text[start - 1]))) --start;
  if (start == bang || !IsNameChar(text[start]) || nameFactorial_ >= 0) return false;
  if (start > 0 && std::string_view("+-*/^\\(").find(text[start - 1]) == std::string_view::npos) return false;
  if (bang + 1 < text.size() && std::string_view("+-*/^\\)").find(text[bang + 1]) == std::string_view::npos)
    return false;
  nameFactorial_ = static_cast<int>(factorials_.size());
  factorials_.push_back(Factorial{start, bang + 1 - start, -1});
  return true;
}

const std::string& CellRepeats::LayoutShape() {
  // Each factorial's operand any digits, and its value's text by its
  // layout: where its digits, point, "E" and sign stand.
  layoutShape_ = shape_;
  for (const Factorial& f : factorials_) {
    std::fill_n(layoutShape_.begin() + static_cast<std::ptrdiff_t>(f.at), f.size - 1, '0');
    layoutShape_ += '\x01';
    for (const char c : FactorialText(f.n)) layoutShape_ += IsDigit(c) ? '0' : c;
  }
  return layoutShape_;
}

CellRepeats::Shape* CellRepeats::Find(std::unordered_map<std::string, Shape>& shapes, const std::string& key,
                                      Shape*& last, std::string& lastKey) {
  // Neighbouring cells mostly share their shape: the last one found is
  // looked at before the table.
  if (last != nullptr && key == lastKey) return last;
  const auto it = shapes.find(key);
  if (it == shapes.end()) return nullptr;
  lastKey = key;
  return last = &it->second;
}

bool CellRepeats::ByForm(Shape& shape, smallfrm4& evaluator, const std::string& text, double& value) {
  const auto found = std::find_if(shape.flags.begin(), shape.flags.end(), [&](const auto& f) {
    return program_.evaluation() == flags_[f.first].evaluation &&
           program_.smartHandOver() == flags_[f.first].handOver;
  });
  const std::string& core = CoreOf(text, nullptr);
  const bool framed = !shape.before.empty() || !shape.after.empty();
  if (framed) inputLine_.assign(shape.before).append(core).append(shape.after);
  const std::string& inputLine = framed ? inputLine_ : core;
  keys_.clear();
  for (const Factorial& f : factorials_) keys_.push_back(f.n);
  if (found != shape.flags.end() && shape.form->EvaluateCell(program_.settings(), inputLine, value, keys_)) {
    // Mostly a cell leaves the flags it found.
    if (found->second != found->first) {
      const Flags& after = flags_[found->second];
      program_.evaluation() = after.evaluation;
      program_.smartHandOver() = after.handOver;
    }
    program_.navigation().gLastResult = value;
    evaluator.TakeCellPending(inputLine, value);
    ++shaped_;
    return true;
  }
  // Other flags than its cells found so far: the road tells what they leave.
  if (found == shape.flags.end() && shape.flags.size() < kMostFlagsAShape) shapeFlagsNoted_ = &shape;
  return false;
}

bool CellRepeats::Take(smallfrm4& evaluator, const std::string& text, double& value) {
  noted_ = false;
  shapeNoted_ = false;
  shapeFlagsNoted_ = nullptr;
  const bool canPend = evaluator.CellsCanPend();
  if (canPend && ShapeOf(text)) {
    // Once the table of shapes is full (factorials of the cells' own numbers
    // make many more shapes than it holds, and most cells find none there)
    // a form of the factorials' values' layouts that keeps each value by its
    // number takes the cell without the table: it computes it nearly as a
    // form of its own would.
    const bool layouts = !factorials_.empty() && !largeExponent_ && nameFactorial_ < 0;
    const bool full = shapes_.size() >= kMostShapes;
    Shape* layout = layouts && full ? Find(layouts_, LayoutShape(), lastLayout_, lastLayoutText_) : nullptr;
    const bool keeps = layout != nullptr && layout->form && layout->form->KeepsGroups();
    Shape* const known = keeps ? nullptr : Find(shapes_, shape_, lastShape_, lastShapeText_);
    if (keeps) {
      if (ByForm(*layout, evaluator, text, value)) return true;
    } else if (known != nullptr && known->form && !largeExponent_) {
      if (nameFactorial_ >= 0) factorials_[static_cast<std::size_t>(nameFactorial_)].n = known->nameValue;
      if (ByForm(*known, evaluator, text, value)) return true;
    } else if (!largeExponent_) {
      // A factorial of a number whose shape has no form of its own yet: the
      // form of its values' layouts computes it, reading the values'
      // numbers from the cell's input line. Its own form, with the values'
      // arithmetic made once, is made by the road from the cell that meets
      // it the kOwnFormAt-th time.
      if (layouts && !full) layout = Find(layouts_, LayoutShape(), lastLayout_, lastLayoutText_);
      bool byLayout = layout != nullptr && layout->form;
      if (known == nullptr) {
        const bool room = shapes_.size() < kMostShapes;
        if (byLayout && room)
          shapes_.emplace(shape_, Shape{}).first->second.met = 1;
        else if (!byLayout)
          shapeNoted_ = room || (!factorials_.empty() && layout == nullptr && layouts_.size() < kMostShapes);
      } else if (known->met > 0 && known->met < kOwnFormAt && ++known->met == kOwnFormAt) {
        byLayout = false;
        shapeNoted_ = true;
      }
      if (byLayout && ByForm(*layout, evaluator, text, value)) return true;
    }
  }
  // A pass whose texts hardly repeat keeps them no more.
  if (searching_ && outcomes_.size() >= kMostTexts && taken_ < outcomes_.size()) {
    searching_ = false;
    outcomes_.clear();
  }
  if (const auto it = searching_ ? outcomes_.find(text) : outcomes_.end(); it != outcomes_.end() && canPend) {
    const Outcome& o = it->second;
    const Flags& before = flags_[o.before];
    if (program_.evaluation() == before.evaluation && program_.smartHandOver() == before.handOver) {
      const Flags& after = flags_[o.after];
      program_.evaluation() = after.evaluation;
      program_.smartHandOver() = after.handOver;
      program_.navigation().gLastResult = o.value;
      evaluator.TakeCellPending(o.inputLine, o.value);
      value = o.value;
      ++taken_;
      return true;
    }
  }
  // The road reads the instance as the cells before left it.
  evaluator.TakePendingPlainCells();
  // The first cells load the instance's window, which clears flags: only
  // a cell that finds it loaded comes out the same again.
  if (canPend && ((searching_ && outcomes_.size() < kMostTexts) || shapeNoted_ || shapeFlagsNoted_)) {
    found_ = Now();
    noted_ = true;
  }
  return false;
}

void CellRepeats::Keep(const smallfrm4& evaluator, const std::string& text, double value) {
  if (!std::exchange(noted_, false)) return;
  const bool shapeNoted = std::exchange(shapeNoted_, false);
  Shape* const shapeFlags = std::exchange(shapeFlagsNoted_, nullptr);
  // Its session line, made when the traces are taken, reads no name and
  // stores no constant, as the road's did.
  if (!program_.evaluation().gAssignName.empty() || program_.smartHandOver().gSmartConstStoredflag != 0) return;
  const long before = Intern(found_);
  const long after = Intern(Now());
  if (before < 0 || after < 0) return;
  if (searching_ && outcomes_.size() < kMostTexts) {
    outcomes_.insert_or_assign(text, Outcome{static_cast<std::uint32_t>(before), static_cast<std::uint32_t>(after),
                                             value, evaluator.smrText1.Text()});
  }
  const auto flags = std::pair{static_cast<std::uint32_t>(before), static_cast<std::uint32_t>(after)};
  // The form must give this cell's value, bit for bit.
  const std::string& inputLine = evaluator.smrText1.Text();
  auto gives = [&](const PreparedFormula& form) {
    double again = 0;
    return form.EvaluateCell(program_.settings(), inputLine, again) &&
           std::bit_cast<std::uint64_t>(again) == std::bit_cast<std::uint64_t>(value);
  };
  if (shapeFlags != nullptr && gives(*shapeFlags->form)) shapeFlags->flags.push_back(flags);
  if (!shapeNoted) return;
  auto prepared = [&](bool valuesOwn) {
    Shape shape{std::nullopt, {}, {}, {flags}};
    if (evaluator.pEvaluatedText.empty()) return shape;
    // A factorial of a name: its value is the number whose factorial's value
    // the road wrote where the name stood, a whole number within the bounds
    // (0 and 1 give the same text). The numbers beside it are read whole.
    const bool named = nameFactorial_ >= 0;
    for (int n = 0; n <= (named ? kLargestFactorial : 0); ++n) {
      if (named) factorials_[static_cast<std::size_t>(nameFactorial_)].n = n;
      std::vector<PreparedFormula::CellLiteral> numbers;
      Shape tried{std::nullopt, {}, {}, {flags}};
      if (!NumbersOf(evaluator, text, inputLine, valuesOwn, numbers, tried)) continue;
      // Where the value's text is cut short or long, the frame's digits run
      // together with the core's first or last number.
      auto number = [](char c) { return IsDigit(c) || c == '.'; };
      const std::size_t coreEnd = inputLine.size() - tried.after.size();
      if (named && ((!tried.before.empty() && number(tried.before.back()) && number(inputLine[tried.before.size()])) ||
                    (!tried.after.empty() && number(tried.after.front()) && number(inputLine[coreEnd - 1]))))
        continue;
      const std::string noVariable;
      const eval::Engine names(program_, eval::kSmartProfile, noVariable, evaluator.pConstantsUnread);
      tried.form = PreparedFormula::PrepareCell(evaluator.pEvaluatedText, inputLine, numbers,
                                                [&](std::string_view name) { return names.CellNameValue(name); },
                                                &groupValues_);
      if (tried.form && !gives(*tried.form)) tried.form.reset();
      if (named) tried.nameValue = n;
      return tried;
    }
    return shape;
  };
  // In the place of one met before and left to its layouts' form.
  if (shapes_.size() < kMostShapes || shapes_.contains(shape_)) shapes_.insert_or_assign(shape_, prepared(false));
  if (!factorials_.empty() && nameFactorial_ < 0 && layouts_.size() < kMostShapes &&
      !layouts_.contains(LayoutShape()))
    layouts_.emplace(layoutShape_, prepared(true));
}

const std::string& CellRepeats::CoreOf(const std::string& text, std::vector<std::size_t>* own) {
  if (own) own->resize(literals_.size());
  values_.clear();
  if (mantissas_.empty() && factorials_.empty()) {
    if (own)
      for (std::size_t k = 0; k < literals_.size(); ++k) (*own)[k] = literals_[k].at;
    return text;
  }
  std::string& core = core_;
  core.clear();
  // The road rewrites the numbers in E notation, the factorials' values
  // among them, and with them the blanks away; a value written into a text
  // without them keeps the blank before it.
  bool powers = !mantissas_.empty();
  for (const Factorial& f : factorials_) powers = powers || FactorialText(f.n).find('E') != std::string::npos;
  std::size_t k = 0, e = 0, f = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (f < factorials_.size() && i == factorials_[f].at) {
      const std::string_view value = FactorialText(factorials_[f].n);
      if (const std::size_t power = value.find('E'); power != value.npos) {
        core.append("((");
        const auto group = static_cast<std::uint32_t>(f + 1);
        values_.push_back({core.size(), power - 1, group});
        core.append(value.substr(1, power - 1)).append(")*10^(");
        // The exponent's digits, after its sign.
        const std::size_t sign = value.find_first_of("+-", power) == power + 1 ? 1 : 0;
        values_.push_back({core.size() + sign, value.size() - power - 1 - sign, group});
        core.append(value.substr(power + 1)).append("))");
      } else {
        const std::string_view written = powers ? value.substr(1) : value;
        const std::size_t digits = written.find_first_not_of(' ');
        values_.push_back({core.size() + digits, written.size() - digits, static_cast<std::uint32_t>(f + 1)});
        core.append(written);
      }
      i += factorials_[f++].size;
      continue;
    }
    if (k < literals_.size() && i == literals_[k].at) {
      const PreparedFormula::CellLiteral& l = literals_[k];
      if (own) (*own)[k] = core.size();
      if (e < mantissas_.size() && mantissas_[e] == k) {
        const PreparedFormula::CellLiteral& x = literals_[k + 1];
        core += "((";
        if (own) (*own)[k] = core.size();
        core.append(text, l.at, l.size);
        core += ")*10^(";
        core.append(text, l.at + l.size + 1, x.at - l.at - l.size - 1);  // the sign, if any
        if (own) (*own)[k + 1] = core.size();
        core.append(text, x.at, x.size);
        core += "))";
        i = x.at + x.size;
        k += 2;
        ++e;
        continue;
      }
      core.append(text, l.at, l.size);
      i += l.size;
      ++k;
      continue;
    }
    const char c = text[i++];
    if (c != ' ') core += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return core;
}

bool CellRepeats::NumbersOf(const smallfrm4& evaluator, const std::string& text, const std::string& inputLine,
                            bool valuesOwn, std::vector<PreparedFormula::CellLiteral>& numbers, Shape& shape) {
  // The input line is the core maybe between zeros and signs the road put
  // around it: the same for every cell of the shape.
  std::vector<std::size_t> own;  // where each literal stands in the core
  const std::string& core = CoreOf(text, &own);
  const std::size_t at = inputLine.find(core);
  const auto frame = [](std::string_view part) { return part.find_first_not_of("0123456789+-") == part.npos; };
  if (at == std::string::npos || !frame(std::string_view(inputLine).substr(0, at)) ||
      !frame(std::string_view(inputLine).substr(at + core.size()))) {
    return false;
  }
  shape.before = inputLine.substr(0, at);
  shape.after = inputLine.substr(at + core.size());
  // Where the numbers read from each cell stand in the core, in order: the
  // cell's literals, and the numbers of its factorials' values where they
  // are read from each cell too.
  std::vector<ValueNumber> cells;
  if (valuesOwn) cells = values_;
  for (std::size_t k = 0; k < literals_.size(); ++k) cells.push_back({own[k], literals_[k].size, 0});
  std::sort(cells.begin(), cells.end());
  // The input line's numbers in order: those read from each cell, and those
  // the road put in (the frame's zeros, the powers' ten).
  for (std::size_t i = 0, k = 0; i < inputLine.size();) {
    if (k < cells.size() && i == at + cells[k].at) {
      numbers.push_back(PreparedFormula::CellLiteral{i, cells[k].size, false, {}, cells[k].group});
      i += cells[k].size;
      ++k;
      continue;
    }
    if (!IsDigit(inputLine[i])) {
      i = NameEnd(inputLine, i);
      continue;
    }
    const std::size_t start = i;
    while (i < inputLine.size() && (IsDigit(inputLine[i]) || inputLine[i] == '.')) ++i;
    numbers.push_back(PreparedFormula::CellLiteral{start, i - start, true,
                                                   std::string_view(inputLine).substr(start, i - start)});
  }
  // The evaluator's text has the logarithms rewritten: the model of that
  // rewriting, run on the input line with each number marked, tells which
  // of its numbers are which.
  std::string upper;
  for (const char c : inputLine)
    if (c != ' ') upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  if (!HasLogarithm(upper)) return true;
  std::string marked;
  std::size_t next = 0;
  for (std::size_t i = 0; i < inputLine.size();) {
    if (next < numbers.size() && i == numbers[next].at) {
      if (next >= kMostMarks) return false;
      marked += kMark;
      marked += static_cast<char>(kMarkIndex + next);
      i += numbers[next++].size;
      continue;
    }
    for (const std::size_t end = NameEnd(inputLine, i); i < end; ++i) {
      const char c = inputLine[i];
      if (c != ' ') marked += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
  }
  if (next != numbers.size()) return false;
  if (!RewriteLogarithms(marked)) return false;
  std::vector<PreparedFormula::CellLiteral> rewritten;
  std::string unmarked;
  rewritten_ = std::move(marked);
  for (std::size_t i = 0; i < rewritten_.size();) {
    if (rewritten_[i] == kMark) {
      const PreparedFormula::CellLiteral& l = numbers[static_cast<unsigned char>(rewritten_[i + 1]) - kMarkIndex];
      rewritten.push_back(l);
      unmarked.append(inputLine, l.at, l.size);
      i += 2;
      continue;
    }
    if (!IsDigit(rewritten_[i])) {
      const std::size_t end = NameEnd(rewritten_, i);
      unmarked.append(rewritten_, i, end - i);
      i = end;
      continue;
    }
    const std::size_t start = i;
    while (i < rewritten_.size() && IsDigit(rewritten_[i])) ++i;
    rewritten.push_back(PreparedFormula::CellLiteral{0, 0, true, std::string_view(rewritten_).substr(start, i - start)});
    unmarked.append(rewritten_, start, i - start);
  }
  // The evaluator's text is that with its implicit "*" written.
  std::string evaluated = evaluator.pEvaluatedText;
  std::erase(evaluated, '*');
  std::erase(unmarked, '*');
  if (evaluated != unmarked) return false;
  numbers = std::move(rewritten);
  return true;
}

}  // namespace kv
