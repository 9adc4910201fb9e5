// A plain decimal number in a cell takes a short road to its value; every
// text must come out of it exactly as out of the smart calculator's line
// road: outcome, value bits, messages, the evaluator's input line, session
// list and shown result, and the program-wide flags it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calc/smart/smallfrm4.h"
#include "common/evaluation_state.h"
#include "common/navigation_state.h"
#include "common/settings_state.h"
#include "common/smart_hand_over_state.h"
#include "engine/evaluators/evaluator_engine.h"
#include "matrix/matrix_cell_evaluation.h"
#include "platform/services/files.h"
#include "support/matrix_fixture.h"

namespace kv {
namespace {

// Everything a cell's evaluation leaves behind, as one comparable text.
struct Trace {
  CellOutcome outcome = CellOutcome::Value;
  std::uint64_t bits = 0;
  std::string rest;
  bool operator==(const Trace&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Trace& t) {
  return os << "outcome " << static_cast<int>(t.outcome) << ", bits " << std::hex << t.bits << std::dec << "\n"
            << t.rest;
}

class CellRoadsTest : public ::testing::Test, protected test::MatrixFixture {
 protected:
  // Every flag away from what a road writes, so that a flag one road leaves
  // and the other does not shows.
  void Stir() {
    EvaluationState& e = p.evaluation();
    e.gInputErrflag = 3;
    e.gEvalErrflag = 3;
    e.gEvalStatus = 3;
    e.gSyntaxErrflag = 3;
    e.gErrShownflag = 3;
    e.gConstErrHost = 3;
    e.gConstErrSmart = 3;
    e.gFakuOKflag = 3;
    e.gChangeEOKflag = 3;
    e.gHasFakuflag = 3;
    e.gHasEflag = 3;
    e.gSinTermflag = 3;
    e.gSinTermText = "s";
    e.gRunVariflag = 3;
    e.gRunAbortflag = 3;
    e.gConstStoredflag = 3;
    e.gRunClickUni = "u";
    e.gRunClickPlot = "p";
    e.gRunEquation = "q";
    e.gFunctionText = "f";
    e.gVariName = "v";
    e.gEqLeftText = "l";
    e.gAssignName = "n";
    e.gAssignValue = "w";
    SmartHandOverState& h = p.smartHandOver();
    h.gSmartInitflag = 3;
    h.gSmartHostKey = "k";
    h.gSmartServiceflag = 3;
    h.gSmartCellflag = 3;
    h.gFactorFieldflag = 3;
    h.gSmartNoStoreflag = 3;
    h.gForm4BKsflag = 3;
    h.gFormFunBKsflag = 3;
    h.gSmartConstStoredflag = 3;
    p.navigation().gLastResult = 3;
  }

  std::string Flags() {
    const EvaluationState& e = p.evaluation();
    const SmartHandOverState& h = p.smartHandOver();
    std::ostringstream o;
    o << e.gInputErrflag << ' ' << e.gEvalErrflag << ' ' << e.gEvalStatus << ' ' << e.gSyntaxErrflag << ' '
      << e.gErrShownflag << ' ' << e.gConstErrHost << ' ' << e.gConstErrSmart << ' ' << e.gFakuOKflag << ' '
      << e.gChangeEOKflag << ' ' << e.gHasFakuflag << ' ' << e.gHasEflag << ' ' << e.gSinTermflag << ' '
      << e.gRunVariflag << ' ' << e.gRunAbortflag << ' ' << e.gConstStoredflag << " [" << e.gSinTermText << "]["
      << e.gRunClickUni << "][" << e.gRunClickPlot << "][" << e.gRunEquation << "][" << e.gFunctionText << "]["
      << e.gVariName << "][" << e.gEqLeftText << "][" << e.gAssignName << "][" << e.gAssignValue << "] | "
      << h.gSmartInitflag << ' ' << h.gSmartHostKey << ' ' << h.gSmartServiceflag << ' ' << h.gSmartCellflag << ' '
      << h.gFactorFieldflag << ' ' << h.gSmartNoStoreflag << ' ' << h.gUniRunSmartflag << ' ' << h.gPlotRunSmartflag
      << ' ' << h.gForm4BKsflag << ' ' << h.gFormFunBKsflag << ' ' << h.gSmartConstStoredflag << " | "
      << std::bit_cast<std::uint64_t>(p.navigation().gLastResult) << " | " << p.settings().gDEGflag
      << p.settings().gRADflag;
    return o.str();
  }

  Trace Run(MatrixCellEvaluator& evaluator, const std::string& text) {
    Stir();
    const std::size_t seen = Messages().size();
    double v = -7;
    Trace t;
    t.outcome = evaluator.Cell(text, " *** (1;1)", v);
    t.bits = std::bit_cast<std::uint64_t>(v);
    const std::vector<std::string> messages = Messages();
    for (std::size_t k = seen; k < messages.size(); ++k) t.rest += "message: " + messages[k] + "\n";
    const smallfrm4& smart = evaluator.evaluator();
    // The older session lines were compared with the cells before.
    t.rest += "input line: [" + smart.smrText1.Text() + "]\nshown: [" + smart.cmdCBO1.Text() + "]\nsession: " +
              std::to_string(smart.cmdCBO1.ListCount()) + " lines";
    if (smart.cmdCBO1.ListCount() > 0) t.rest += ", the newest [" + smart.cmdCBO1.List(0) + "]";
    t.rest += "\nflags: " + Flags() + "\n";
    return t;
  }

  // Both roads over the texts, each on its own evaluator instance, so that
  // the session lists grow side by side as in a pass.
  void Compare(const std::vector<std::string>& texts) {
    MatrixCellEvaluator shortRoad(p, p.windows());
    MatrixCellEvaluator lineRoad(p, p.windows(), CellRoads::LineRoadOnly);
    for (const std::string& text : texts) {
      const Trace viaLine = Run(lineRoad, text);
      const Trace viaShort = Run(shortRoad, text);
      ASSERT_EQ(viaShort, viaLine) << "cell text [" << text << "]";
    }
  }

  // The shapes' passes: both roads over the same texts, each in a pass of
  // its own, and all they leave compared.
  std::mt19937 random_{98111};
  std::size_t Pick(std::size_t n) { return static_cast<std::size_t>(random_() % n); }
  std::string Pass(const std::vector<std::string>& texts, CellRoads roads, std::size_t* byShape) {
    Stir();
    const std::size_t seen = Messages().size();
    MatrixCellEvaluator evaluator(p, p.windows(), roads);
    std::string out;
    for (const std::string& text : texts) {
      double v = -7;
      out += std::to_string(static_cast<int>(evaluator.Cell(text, " *** (1;1)", v))) + ":" +
             std::to_string(std::bit_cast<std::uint64_t>(v)) + " " + Flags() + "\n";
    }
    const smallfrm4& smart = evaluator.evaluator();
    out += "\ninput line: [" + smart.smrText1.Text() + "]\nshown: [" + smart.cmdCBO1.Text() + "]\n";
    for (Long l = 0; l < smart.cmdCBO1.ListCount(); ++l) out += "[" + smart.cmdCBO1.List(l) + "]";
    out += "\nflags: " + Flags() + "\nmessages:";
    const std::vector<std::string> messages = Messages();
    for (std::size_t k = seen; k < messages.size(); ++k) out += " [" + messages[k] + "]";
    if (byShape) *byShape = evaluator.cellsByShape();
    return out;
  }
  // The cells the shapes' forms computed.
  std::size_t ComparePasses(const std::vector<std::string>& texts, const std::string& where) {
    std::size_t byShape = 0;
    const std::string viaLine = Pass(texts, CellRoads::LineRoadOnly, nullptr);
    const std::string viaShapes = Pass(texts, CellRoads::PlainNumbersShort, &byShape);
    const auto [at, _] = std::mismatch(viaShapes.begin(), viaShapes.end(), viaLine.begin(), viaLine.end());
    const std::size_t from = static_cast<std::size_t>(at - viaShapes.begin());
    EXPECT_TRUE(viaShapes == viaLine) << where << " from " << from << ": " << viaShapes.substr(from, 300)
                                      << "\nline road: " << viaLine.substr(std::min(from, viaLine.size()), 300);
    return byShape;
  }
  // Texts of a number v in (-1, 1) of six decimals and an exponent e in
  // [-300, 300), the c-th of 3,000 made by `make(c, v, e)`.
  template <class Make>
  std::vector<std::string> DistinctOf(Make make) {
    std::vector<std::string> texts;
    for (int c = 0; c < 3000; ++c) {
      const double v = static_cast<double>(static_cast<int>(Pick(2000001)) - 1000000) / 1e6;
      const int e = static_cast<int>(Pick(600)) - 300;
      char n[48];
      make(n, sizeof n, c, v, e);
      texts.push_back(n);
    }
    return texts;
  }
};

TEST_F(CellRoadsTest, EveryKindOfCellTextComesOutAsOnTheLineRoad) {
  const std::vector<std::string> texts = {
      // plain numbers in their notations
      "0", "-0", "+0", "0.0", "-0.000", "1", "+3", "-3", " 2 ", "  -17.25  ", ".5", "-.5", "+.5", "5.", "-5.", "007",
      "0.1", "0.3", "4001.25", "-0.999", "123456789012345", "-123456789012345", "999999999999999",
      "0.000000000000000000001", "1.0000000000000000000000", "12345678901234.5", "0.100000000000000000000",
      // beyond the short road: more digits, exponents, other notations
      "1234567890123456", "12345678.87654321", "99999999999999999999", "0.00000000000000000000000001",
      "0000000000000000000000000000000000000000000000001", "1E5", "1e5", "-2.5E-3", "1E+308", "1E309", "1D3",
      "&H10", "1,5", "3 4", "- 3", "+ 3", "2 .5", "1.2.3", "+-3", "--3", "-", "+", ".", "-.", "", " ", "  ",
      // expressions, constants, names and failures
      "1-2", "2*3", "1/3", "2^0.5", "(2+1)!", "3!", "5!3", "PI", "-PI", "SQR(9)", "SIN(30)", "LN(0)", "1/0", "X",
      "A=5", "'note", "7 'note", "(1", "1)", "&", "1E", "E5", "0x10", "1_000", "١"};
  Compare(texts);
  // A different number of decimals for the shown result.
  p.settings().gDecimalPlacesSmart = 4;
  Compare({"3.14159", "-2.71828182845", "0.00001", "12345.678901"});
}

TEST_F(CellRoadsTest, GeneratedNumberTextsComeOutAsOnTheLineRoad) {
  std::mt19937 random(20261213);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::vector<std::string> texts;
  for (int k = 0; k < 4000; ++k) {
    std::string t(static_cast<std::size_t>(pick(3)), ' ');
    if (const int sign = pick(4); sign == 1) t += '-';
    else if (sign == 2) t += '+';
    std::string digits;
    const int count = 1 + pick(18);
    for (int d = 0; d < count; ++d) digits += static_cast<char>('0' + (pick(3) == 0 ? 0 : pick(10)));
    if (pick(4) != 0) digits.insert(static_cast<std::size_t>(pick(count + 1)), ".");
    t += digits;
    if (pick(8) == 0) t += "E" + std::to_string(pick(40) - 20);
    t += std::string(static_cast<std::size_t>(pick(2)), ' ');
    texts.push_back(t);
  }
  Compare(texts);
}

TEST_F(CellRoadsTest, AWholePassEndsAsOnTheLineRoad) {
  // A pass takes its plain cells' traces at its end or before another
  // road: the values of every cell and the end state (input line, every
  // session line, shown result, flags) must be those of the line road, for
  // passes that end before, on and after the session list's emptying (at 300
  // lines), with other cell texts between the plain ones and last.
  std::mt19937 random(4242);
  auto plainText = [&](int k) {
    std::string t = std::to_string(static_cast<int>(random() % 2000000) - 1000000);
    if (k % 3) t.insert(t.size() - 2, ".");
    return t;
  };
  struct Case {
    int cells;
    int otherEvery;  // 0: plain numbers only
    const char* last;
  };
  for (const Case& k : {Case{1, 0, nullptr}, Case{2, 0, nullptr}, Case{300, 0, nullptr}, Case{301, 0, nullptr},
                        Case{302, 0, nullptr}, Case{777, 0, nullptr}, Case{640, 97, nullptr}, Case{300, 0, "2*3"},
                        Case{520, 61, "1E5"}}) {
    std::vector<std::string> texts;
    for (int c = 0; c < k.cells; ++c)
      texts.push_back(k.otherEvery && c % k.otherEvery == 5 ? (c % 2 ? "PI/2" : "3!") : plainText(c));
    if (k.last) texts.push_back(k.last);
    auto pass = [&](CellRoads roads) {
      Stir();
      const std::size_t seen = Messages().size();
      MatrixCellEvaluator evaluator(p, p.windows(), roads);
      std::string out;
      for (const std::string& text : texts) {
        double v = -7;
        out += std::to_string(static_cast<int>(evaluator.Cell(text, " *** (1;1)", v))) + ":" +
               std::to_string(std::bit_cast<std::uint64_t>(v)) + " ";
      }
      const smallfrm4& smart = evaluator.evaluator();
      out += "\ninput line: [" + smart.smrText1.Text() + "]\nshown: [" + smart.cmdCBO1.Text() + "]\n";
      for (Long l = 0; l < smart.cmdCBO1.ListCount(); ++l) out += "[" + smart.cmdCBO1.List(l) + "]";
      return out + "\nflags: " + Flags() + "\nmessages: " + std::to_string(Messages().size() - seen);
    };
    const std::string viaLine = pass(CellRoads::LineRoadOnly);
    const std::string viaShort = pass(CellRoads::PlainNumbersShort);
    ASSERT_EQ(viaShort, viaLine) << k.cells << " cells";
  }
}

// Texts met again in a pass are taken as they came out the first time: a
// pass over expressions, constants and failures, each repeated among plain
// numbers and the others, must leave each cell's outcome and value, the
// evaluator's lines and the flags as the line road leaves them.
TEST_F(CellRoadsTest, TextsMetAgainInAPassComeOutAsOnTheLineRoad) {
  WriteLines(User("SmartConstants.txt"), {"K = 0.5", "L = -3", "B = 2"});
  const std::vector<std::string> kinds = {
      "0.25*1", "-0.125*1", "4001.25*1", "0.5*B*2", "-0.75*B*2", "SQR(ABS(-0.36))+1", "SQR(0.49)+1", "SIN(30)*2",
      "1/3", "2^0.5", "K*L", "1E5*2", "2.5E-3*4", "PI/2", " 3 * 4 ", "7 'note", "1/0", "LN(0)", "SQR(-1)", "X*2",
      "A=5", "(2+1)!", "3!*2", "1,5*2", "2*", "(1", "&*2", "1E309*1"};
  std::mt19937 random(9811);
  for (const int cells : {40, 299, 300, 301, 900}) {
    std::vector<std::string> texts;
    for (int c = 0; c < cells; ++c) {
      const unsigned pick = random() % 5;
      if (pick == 0) texts.push_back(std::to_string(static_cast<int>(random() % 2000)) + ".5");
      else texts.push_back(kinds[random() % (pick == 1 ? kinds.size() : 6)]);
    }
    auto pass = [&](CellRoads roads) {
      Stir();
      const std::size_t seen = Messages().size();
      MatrixCellEvaluator evaluator(p, p.windows(), roads);
      std::string out;
      for (const std::string& text : texts) {
        double v = -7;
        out += std::to_string(static_cast<int>(evaluator.Cell(text, " *** (1;1)", v))) + ":" +
               std::to_string(std::bit_cast<std::uint64_t>(v)) + " ";
      }
      const smallfrm4& smart = evaluator.evaluator();
      out += "\ninput line: [" + smart.smrText1.Text() + "]\nshown: [" + smart.cmdCBO1.Text() + "]\n";
      for (Long l = 0; l < smart.cmdCBO1.ListCount(); ++l) out += "[" + smart.cmdCBO1.List(l) + "]";
      out += "\nflags: " + Flags() + "\nmessages:";
      const std::vector<std::string> messages = Messages();
      for (std::size_t k = seen; k < messages.size(); ++k) out += " [" + messages[k] + "]";
      return out;
    };
    const std::string viaLine = pass(CellRoads::LineRoadOnly);
    const std::string viaShort = pass(CellRoads::PlainNumbersShort);
    ASSERT_EQ(viaShort, viaLine) << cells << " cells";
  }
  // Cell by cell, each text twice from flags stirred alike.
  std::vector<std::string> twice;
  for (const std::string& k : kinds) twice.insert(twice.end(), {k, k});
  Compare(twice);
}

// A pass whose texts hardly repeat stops keeping them: past the bound of
// texts kept, the repeats that follow take the road and come out the same.
TEST_F(CellRoadsTest, APassOfTextsThatHardlyRepeatEndsAsOnTheLineRoad) {
  std::vector<std::string> texts;
  for (int c = 0; c < 70000; ++c) texts.push_back(std::to_string(c) + ".5*1");
  for (int c = 0; c < 500; ++c) texts.push_back(c % 2 ? "0.5*1" : "SQR(0.49)+1");
  auto pass = [&](CellRoads roads) {
    Stir();
    MatrixCellEvaluator evaluator(p, p.windows(), roads);
    std::string out;
    for (const std::string& text : texts) {
      double v = -7;
      const CellOutcome outcome = evaluator.Cell(text, " *** (1;1)", v);
      out += std::to_string(static_cast<int>(outcome)) + ":" + std::to_string(std::bit_cast<std::uint64_t>(v)) + " ";
    }
    const smallfrm4& smart = evaluator.evaluator();
    out += "\ninput line: [" + smart.smrText1.Text() + "]\nshown: [" + smart.cmdCBO1.Text() + "]\n";
    for (Long l = 0; l < smart.cmdCBO1.ListCount(); ++l) out += "[" + smart.cmdCBO1.List(l) + "]";
    return out + "\nflags: " + Flags();
  };
  const std::string viaLine = pass(CellRoads::LineRoadOnly);
  const std::string viaShort = pass(CellRoads::PlainNumbersShort);
  const auto [at, _] = std::mismatch(viaShort.begin(), viaShort.end(), viaLine.begin(), viaLine.end());
  const std::size_t from = static_cast<std::size_t>(at - viaShort.begin());
  EXPECT_TRUE(viaShort == viaLine) << "from " << from << ": " << viaShort.substr(from, 200) << "\nline road: "
                                   << viaLine.substr(std::min(from, viaLine.size()), 200);
  EXPECT_TRUE(Messages().empty());
}

// Texts that hardly repeat but share their shape (the same text but for the
// digits of their numbers) are computed by a form prepared from the shape's
// first cell: every cell must come out as on the line road, its value bit for
// bit, its refusals and messages, the evaluator's lines and the flags, with
// numbers of every length, zeros, signs and points, poles, overflows, domain
// errors, functions in degrees and radians, smart constants and unknown
// names, and with the constants' file unreadable.
TEST_F(CellRoadsTest, TextsOfOneShapeComeOutAsOnTheLineRoad) {
  // "#" stands for a number, "%" for an exponent's digits.
  const std::vector<std::string> shapes = {
      "#", "#*1", "#*B*2", "SQR(ABS(#))+1", "SQR(#)+1", "-#*1", "+#*1", "#/#", "#^#", "#^0.5", "(#+#)*#", "#\\#",
      "#-#-#", "#*-#", "-#*(#-#)", "#*(-#)", "((#))", "(#)", "#*#*#*#*#*#", "(#)*3", "-(#)^2", "#*K/L", "#*M",
      "PI*#", "# PI", "#(#)", "SIN(#)", "COS(#)*#", "TAN(#)", "COT(#)", "SIN(#)+COS(#)", "LGN(#)", "EXP(#)",
      "ATN(#)", "ASN(#)", "ACN(#)", "ACT(#)", "EXP(-#)+#", "-EXP(#)", "+EXP(#)*#", "#*BE", "SIH(#)", "COH(#)",
      "TAH(#)", "CTH(#)", "ASH(#)", "ACH(#)", "ATH(#)", "AOH(#)", "LOG(#)", "#*b*2", " # * B * 2 ", "#*X", "#*B2",
      "#*1E5", "#E3", "#!", "(#)!", "#,#", "#*(#", "#)*#", "#/0", "#*", "#..#", "# 'note", "A=#", "#*C", "#^#^#",
      "#*PI/#",
      // E notation of every form the road reads, alone and in expressions
      "#E%", "#E-%", "#E+%", "-#E-%", "+#E+%", "#e-%", "#e%", "#E%*#", "#*#E-%", "(#E-%)^2", "#E-%/#E%",
      "SIN(#E-%)", "#E-%*B", "#E", "#E-", "#EX", "#E-%.%", "#E#", "1E-%", "#*1E-3", "BE-%", "#E-%E-%", "# E-%",
      "#E -%",
      // logarithms of every kind, nested and beside E notation
      "LG(#)", "LN(#)", "LB(#)", "LG(ABS(#)+2)", "LN(#)*#", "#/LB(#)", "LG(LN(#))", "LG(#)^2", "-LG(#)", "lg(#)",
      "lb(#)+ln(#)", "LG(#", "LG #", "LG(#E-%)", "LN(-#)", "LG(#-#)", "ALG(#)", "LG(#)LN(#)", "LOG(#)+LG(#)",
      "LB(#)+LB(#)", "LN(#)/LN(#)", "LB(LB(LB(#)))", "# LG(#)",
      // names with digits
      "B2*#+X1Y", "#*E5", "#*E5E%", "X1Y^#", "#*B2.5", "#*X1", "LG(B2*#)", "#E-%*B2",
      // factorials of numbers: their bounds, refusals, repeated and nested,
      // beside E notation, logarithms, functions and names
      "#*5!", "3!+#", "#/4!", "#*0!", "#*1!", "#*000!", "#*05!", "#*170!", "#*171!", "#*18!", "#*19!*#",
      "#*5.5!", "#*-3!", "-3!*#", "#*3!!", "3!*#*4!", "#*5!*1E-3", "#E-%*5!", "#E-%/170!", "LG(#)*5!",
      "5!/LN(#)", "SIN(#)*3!", "SIN(3!*#)", "#*(5!)", "#*(2+5!)", "#^2!", "#*3!^#", "(#+2)!", "#!*2", "5!",
      "#*B2!", "#*B!", "#*5 !", "# * 5!", "#*1E+5!", "#E5!", "#*5!B", "#*5!(#)", "#*9999!", "#*1000!", "#.5!",
      "#*2!E3", "#*K!", "#*5!+LB(#)", "#*(3!)!", "#*5! 3", "(#) !*2", "#*5!\t+1", " 3! * #", "#*5! ",
      // factorials of the cell's own whole number ("&", "@" the same again):
      // alone, repeated, nested, beside E notation, logarithms and functions
      "&!", "&*@!", "@!/7", "#*&!", "-&!", "+&!*#", "#*-&!", "&!*&!", "&!/@!", "#*&!/&!", "&!^2", "#^&!", "&!!",
      "&!!*2", "(&)!", "(&+2)!", "(&!)", "-(&!)", "(&!)!", "&!\\7", "&!-@!", "&!E3", "&!E-%", "#E-%*&!",
      "&!*#E-%", "&!/1E-%", "LG(#)*&!", "&!/LN(#)", "LB(&!)", "LG(&!+1)", "SIN(&!)", "COS(#)*&!", "SIN(#)*&!/&!",
      "EXP(-&!)", "&!*B", "B*&!", "K^&!", "# * &!", "&! * #", "& !*#", "&!*B2", "&.5!", "#*&!*1E-3", "&!/170!",
      "&!*&!/&!", "3!*&!", "&!+LB(&!)"};
  // Fewer cells each (their nested evaluations are slow):
  const std::vector<std::string> fewer = {
      // factorials of names: their values at and beyond the bounds, with a
      // fraction, negative, refused, two in a text, beside factorials of
      // numbers, E notation, logarithms and functions
      "#*F18!", "F170!/#", "#*F171!", "#*FH!", "#*FN!", "-F0!+#", "#*F1!*F18!", "#*F18!*&!", "&!*F18!",
      "#E-%*F18!", "LG(#)*F170!", "SIN(#)*B!", "#*FX!/170!", "F18!", "#^FX!", "#*PI!", "#*b!", "#*F18 !",
      "#*F18!!", "#*C!", "#*L!", "#*M!", "#*E5!", "(#*F18!)", "#*(F18!)", "F18!*#*F18", "#*X!", "#*F18!E3",
      "#*F3!",
      // factorials of brackets: whole values at and beyond the bounds,
      // negative, with a fraction, a failing bracket, names, repeated and
      // nested, beside E notation and logarithms
      "(#*0+3)!*#", "#*(&)!", "#+(&-1)!/170!", "(&*2)!*#", "#*(-&)!", "#*(&/2)!", "#/(1/0)!", "#*(LG(#))!",
      "#*(B)!", "#*(F18)!", "(&)!*(@)!/#", "#*((&))!", "#E-%*(&)!", "LN(#)*(&)!", "#*(&+170)!", "#*(X)!",
      "#*(&)!E3", "(SIN(#)*0+5)!*#", "#*(0)!", "#*(&!)!"};
  const std::vector<std::string> special = {"0", "0.0", "00", "1", "90", "180", "270", "45", "710", "1000", "0.5",
                                            "170", "99999999999999999999", "0.0000000000000000000000001", ".5", "5.",
                                            "123456789012345", "1234567890123456", "308", "309", "307", "324",
                                            "0308", "1.5", "1.6", "4.9", "2.2250738585072", "1.79769313486232"};
  std::mt19937& random = random_;
  auto pick = [&](std::size_t n) { return Pick(n); };
  // A whole number, mostly within the factorials the road takes, with the
  // bounds and the numbers it refuses.
  const std::vector<std::string> wholes = {"0", "1", "2", "17", "18", "22", "23", "25", "170", "171", "172",
                                           "999", "1000", "9999", "00", "05", "000", "0170", "2.5", "3.", "0.0"};
  std::string lastWhole = "0";
  auto whole = [&] {
    lastWhole = pick(4) == 0 ? wholes[pick(wholes.size())] : std::to_string(pick(171));
    return lastWhole;
  };
  auto number = [&] {
    if (pick(5) == 0) return special[pick(special.size())];
    std::string digits;
    // More digits than a value keeps, of few shapes (no zero, no point).
    if (pick(6) == 0) {
      for (std::size_t d = 16 + pick(3); d > 0; --d) digits += static_cast<char>('1' + pick(9));
      return digits;
    }
    const std::size_t count = 1 + pick(pick(3) == 0 ? 18 : 7);
    for (std::size_t d = 0; d < count; ++d) digits += static_cast<char>('0' + (pick(3) == 0 ? 0 : pick(10)));
    if (pick(3) != 0) digits.insert(pick(count + 1), ".");
    return digits;
  };
  // Sixteen digits, one more than a value keeps: one shape.
  auto longNumber = [&] {
    std::string digits;
    for (int d = 0; d < 16; ++d) digits += static_cast<char>('1' + pick(9));
    return digits;
  };
  // An exponent: of one to three digits, at and around the bounds of a
  // Double, sometimes with zeros before it.
  const std::vector<std::string> exponents = {"308", "309", "307", "324", "323", "0308", "400", "0", "00", "1000"};
  auto exponent = [&] {
    if (pick(4) == 0) return exponents[pick(exponents.size())];
    return std::string(pick(8) == 0 ? "0" : "") + std::to_string(pick(pick(3) == 0 ? 330 : 20));
  };
  auto cellOf = [&](const std::string& shape, const auto& numbers) {
    std::string t;
    for (const char c : shape) {
      if (c == '#') t += numbers();
      else if (c == '%') t += exponent();
      else if (c == '&') t += whole();
      else if (c == '@') t += lastWhole;
      else t += c;
    }
    return t;
  };
  auto cell = [&](const std::string& shape) { return cellOf(shape, number); };
  auto pass = [&](const std::vector<std::string>& texts, CellRoads roads, std::size_t* byShape) {
    return Pass(texts, roads, byShape);
  };
  auto compare = [&](const std::vector<std::string>& texts, const std::string& where) {
    return ComparePasses(texts, where);
  };
  WriteLines(User("SmartConstants.txt"),
             {"K = 0.5", "L = -3", "B = 2.5", "M = 12345678901234567", "C = 2*3", "BE = 1.5", "B2 = 1.25",
              "X1Y = -0.75", "E5 = 3", "F0 = 0", "F1 = 1", "F3 = 3", "F18 = 18", "F170 = 170", "F171 = 171",
              "FH = 170.5", "FN = -0.4", "FX = 2.5E1"});
  struct Angle {
    const char* name;
    Integer deg, rad;
  };
  for (const Angle angle : {Angle{"degrees", -1, 0}, Angle{"radians", 0, -1}}) {
    p.settings().gMatrixDEGflag = angle.deg;
    p.settings().gMatrixRADflag = angle.rad;
    // Each shape by itself, then all mixed in one pass.
    std::vector<std::string> mixed;
    for (const std::string& shape : shapes) {
      std::vector<std::string> texts;
      for (int c = 0; c < 60; ++c) texts.push_back(cell(shape));
      compare(texts, std::string(angle.name) + ", [" + shape + "]");
      for (int c = 0; c < 40; ++c) mixed.push_back(cell(shape));
    }
    for (const std::string& shape : fewer) {
      std::vector<std::string> texts;
      for (int c = 0; c < 10; ++c) texts.push_back(cell(shape));
      compare(texts, std::string(angle.name) + ", [" + shape + "]");
      for (int c = 0; c < 4; ++c) mixed.push_back(cell(shape));
    }
    std::shuffle(mixed.begin(), mixed.end(), random);
    compare(mixed, std::string(angle.name) + ", every shape");
  }
  // Numbers of more digits than a value keeps, each written back or read
  // back where the line road does so.
  for (const std::string shape :
       {"#", "#+1", "1+#", "#-0", "#*1", "#/1", "#*3", "#-#-#", "(#)*3", "SIN(#)", "#E-%", "#E+%", "LG(#)", "LN(#)"}) {
    std::vector<std::string> texts;
    for (int c = 0; c < 200; ++c) texts.push_back(cellOf(shape, longNumber));
    compare(texts, "sixteen digits, [" + shape + "]");
  }
  // At the bound of a Double: the road refuses a mantissa over 1.5 at the
  // power 308 (with a message), and every power above it, whatever the
  // value; the first cell prepares the shape's form.
  compare({"1.1E308", "1.6E308", "1.5E308", "1.7E308", "0.9E309", "1.8E308", "1.2E307", "1.6E307", "1.1E+308",
           "1.6E+308", "0.1E+309", "1.6E-308", "4.9E-324", "2.5E-324", "1.1E-310", "1.6E0308", "1.1E0308"},
          "E notation at the bounds");
  // Nearly every text its own: the forms take most cells.
  std::vector<std::string> distinct;
  for (int c = 0; c < 3000; ++c) {
    char n[16];
    std::snprintf(n, sizeof n, "%.6f", static_cast<double>(static_cast<int>(pick(2000001)) - 1000000) / 1e6);
    distinct.push_back(n + std::string(c % 3 ? "*1" : "*B*2"));
  }
  EXPECT_GT(compare(distinct, "distinct"), 2500u);
  auto distinctOf = [&](auto make) { return DistinctOf(make); };
  // The same with the program's own results read back (E notation of 15
  // digits), numbers in E notation in an expression, logarithms and names
  // with digits.
  EXPECT_GT(compare(distinctOf([](char* n, std::size_t size, int c, double v, int e) {
                      switch (c % 5) {
                        case 0: std::snprintf(n, size, "%.14fE%+d", v * 9, e); break;
                        case 1: std::snprintf(n, size, "%.6f*1E-3", v); break;
                        case 2: std::snprintf(n, size, "LG(ABS(%.6f)+2)", v); break;
                        case 3: std::snprintf(n, size, "LN(%.6f+2)/LB(3)", v); break;
                        default: std::snprintf(n, size, "%.6f*B2-X1Y", v); break;
                      }
                    }),
                    "distinct: E notation, logarithms, names with digits"),
            2500u);
  // And with factorials of numbers, their values plain and in E notation.
  EXPECT_GT(compare(distinctOf([](char* n, std::size_t size, int c, double v, int) {
                      switch (c % 6) {
                        case 0: std::snprintf(n, size, "%.6f*5!", v); break;
                        case 1: std::snprintf(n, size, "3!+%.6f", v); break;
                        case 2: std::snprintf(n, size, "%.6f/4!+1", v); break;
                        case 3: std::snprintf(n, size, "%.6f*20!", v); break;
                        case 4: std::snprintf(n, size, "LG(ABS(%.6f)+2)*3!-1E-3", v); break;
                        default: std::snprintf(n, size, "SIN(%.6f)*0!/17!", v); break;
                      }
                    }),
                    "distinct: factorials"),
            2500u);
  // And with factorials of the cell's own whole numbers from 0 to 170,
  // their values plain and in E notation: one shape for each layout of
  // the value's text, not one for each number.
  EXPECT_GT(compare(distinctOf([&](char* n, std::size_t size, int c, double v, int) {
                      const int w = static_cast<int>(pick(171));
                      switch (c % 6) {
                        case 0: std::snprintf(n, size, "%.6f*%d!", v, w); break;
                        case 1: std::snprintf(n, size, "%.6f*%d*%d!", v, w, w); break;
                        case 2: std::snprintf(n, size, "%.6f+%d!/7", v, w); break;
                        case 3: std::snprintf(n, size, "%.6f*%d!/%d!", v, w, w); break;
                        case 4: std::snprintf(n, size, "LG(ABS(%.6f)+2)*%d!-1E-3", v, w); break;
                        default: std::snprintf(n, size, "SIN(%.6f)*%d!/170!", v, w); break;
                      }
                    }),
                    "distinct: factorials of the cells' own numbers"),
            2500u);
  // A few whole numbers met again and again, among others met once: each
  // frequent one gets a form of its own after its layout's took it.
  const int frequent[] = {0, 3, 17, 18, 25, 170};
  EXPECT_GT(compare(distinctOf([&](char* n, std::size_t size, int c, double v, int) {
                      const int w = c % 4 == 3 ? static_cast<int>(pick(171)) : frequent[pick(6)];
                      switch (c % 3) {
                        case 0: std::snprintf(n, size, "%.6f*%d!", v, w); break;
                        case 1: std::snprintf(n, size, "%.6f*%d!/%d!", v, w, w); break;
                        default: std::snprintf(n, size, "%.6f+%d!/170!", v, w); break;
                      }
                    }),
                    "factorials of few numbers met often"),
            2500u);
  // The constants' file unreadable: every name but PI is unknown.
  std::filesystem::remove(User("SmartConstants.txt"));
  std::filesystem::create_directory(User("SmartConstants.txt"));
  // Its one report comes with the first pass after the change.
  pass({"2*B"}, CellRoads::LineRoadOnly, nullptr);
  std::vector<std::string> unread;
  for (int c = 0; c < 400; ++c) unread.push_back(cell(c % 2 ? "#*B*2" : "PI*#"));
  compare(unread, "constants unread");
}

// Factorials of names, of brackets and of two of the cell's own numbers,
// beside the shapes above: every cell as on the line road, most by a form.
TEST_F(CellRoadsTest, FactorialsOfNamesBracketsAndOwnNumbersComeOutAsOnTheLineRoad) {
  auto pick = [&](std::size_t n) { return Pick(n); };
  auto compare = [&](const std::vector<std::string>& texts, const std::string& where) {
    return ComparePasses(texts, where);
  };
  auto distinctOf = [&](auto make) { return DistinctOf(make); };
  WriteLines(User("SmartConstants.txt"), {"B = 2.5", "F0 = 0", "F3 = 3", "F18 = 18", "F170 = 170", "FH = 170.5",
                                          "FX = 2.5E1"});
  struct Angle {
    const char* name;
    Integer deg, rad;
  };
  // Factorials of names: a name's value is learnt once for its shape.
  EXPECT_GT(compare(distinctOf([](char* n, std::size_t size, int c, double v, int e) {
                      switch (c % 6) {
                        case 0: std::snprintf(n, size, "%.6f*B!", v); break;
                        case 1: std::snprintf(n, size, "%.6f*F18!+1", v); break;
                        case 2: std::snprintf(n, size, "%.6f/F170!", v); break;
                        case 3: std::snprintf(n, size, "FX!*%.6fE%d", std::fabs(v), e % 100); break;
                        case 4: std::snprintf(n, size, "LG(ABS(%.6f)+2)*F0!-3!", v); break;
                        default: std::snprintf(n, size, "SIN(%.6f)*FH!/170!", v); break;
                      }
                    }),
                    "distinct: factorials of names"),
            2500u);
  // Factorials of brackets: the nested evaluator writes each bracket's
  // value in at every cell, and the rest takes the forms.
  EXPECT_GT(compare(distinctOf([&](char* n, std::size_t size, int c, double v, int) {
                      const int w = static_cast<int>(pick(171));
                      switch (c % 3) {
                        case 0: std::snprintf(n, size, "%.6f*(%.6f*0+3)!", v, v); break;
                        case 1: std::snprintf(n, size, "%.6f*(%d)!", v, w); break;
                        default: std::snprintf(n, size, "%.6f+(%d+2)!/170!", v, w % 169); break;
                      }
                    }),
                    "distinct: factorials of brackets"),
            2000u);
  // Two factorials of the cell's own numbers apart, their values' arithmetic
  // alone and within more (the road's frame taking a leading one from zero,
  // a power, a function, degrees and radians alike), in one pass: a
  // factorial's value met once is taken again only where its arithmetic is
  // the same.
  for (const Angle angle : {Angle{"degrees", -1, 0}, Angle{"radians", 0, -1}}) {
    p.settings().gMatrixDEGflag = angle.deg;
    p.settings().gMatrixRADflag = angle.rad;
    EXPECT_GT(compare(distinctOf([&](char* n, std::size_t size, int c, double v, int) {
                        const int w = static_cast<int>(pick(171)), u = static_cast<int>(pick(171));
                        switch (c % 8) {
                          case 0: std::snprintf(n, size, "%.6f+%d!/170!+%d!/170!", v, w, u); break;
                          case 1: std::snprintf(n, size, "%.6f*%d!/%d!", v, w, u); break;
                          case 2: std::snprintf(n, size, "-%d!+%.6f/%d!", w, v, u); break;
                          case 3: std::snprintf(n, size, "%.6f+%d!^2/%d!^3", v, w % 40, u % 30); break;
                          case 4: std::snprintf(n, size, "SIN(%d!)*%.6f+%d!/170!", w, v, u); break;
                          case 5: std::snprintf(n, size, "%.6f-(%d!*%d!)/1E300", v, w, u); break;
                          case 6: std::snprintf(n, size, "LG(%d!)*%.6f/%d!", w, v, u); break;
                          default: std::snprintf(n, size, "%.6f/%d!*%d!E-3", v, w, u); break;
                        }
                      }),
                      std::string(angle.name) + ", distinct: two factorials of the cells' own numbers"),
              1200u);
  }
  p.settings().gMatrixDEGflag = -1;
  p.settings().gMatrixRADflag = 0;
  // More shapes than the pass keeps (each pair of numbers one): once the
  // table is full the layouts' forms take the cells with the values kept.
  std::vector<std::string> pairs;
  for (int c = 0; c < 12000; ++c) {
    char n[64];
    const double v = static_cast<double>(static_cast<int>(pick(2000001)) - 1000000) / 1e6;
    const int w = static_cast<int>(pick(171)), u = static_cast<int>(pick(171));
    if (c % 2 == 0) std::snprintf(n, sizeof n, "%.6f+%d!/170!+%d!/170!", v, w, u);
    else std::snprintf(n, sizeof n, "-%d!+%.6f/%d!", w, v, u);
    pairs.push_back(n);
  }
  EXPECT_GT(compare(pairs, "more shapes than kept"), 8000u);
}

// The texts the short road takes, and those it leaves to the line road.
TEST(PlainDecimalTest, TakesOnlyPlainDecimalsOfFifteenDigits) {
  double v = 0;
  for (const char* text : {"0", " -0.5 ", "+12", "5.", ".5", "123456789012345", "0.0000000000000000000001"})
    EXPECT_TRUE(eval::ReadPlainDecimal(text, v)) << text;
  for (const char* text : {"", " ", "-", ".", "1E5", "1,5", "3 4", "- 3", "1234567890123456", "1.2.3", "--3", "&H10",
                           "0.00000000000000000000001", "\t1"})
    EXPECT_FALSE(eval::ReadPlainDecimal(text, v)) << text;
  ASSERT_TRUE(eval::ReadPlainDecimal("-0", v));
  EXPECT_EQ(std::bit_cast<std::uint64_t>(v), 0u);  // the evaluators give +0
}

}  // namespace
}  // namespace kv
