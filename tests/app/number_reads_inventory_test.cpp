// Every place in the program's code that turns a text into a number, each
// with what its text is and why the number it reads is sound. A user's text
// (a field, a cell, a line, a file the user chose) must pass its check
// before it is read: a number field reads whole as one number, a calculator
// text is checked on its road. A place added later fails here until it is
// listed, and a row whose place is gone fails too, so that the table stays
// true.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/number_roads.h"
#include "number_field_names.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// The calls that read a number from a text, each name whole ("Val(" is not
// "IntervalVal("): the runtime's Val; the library's readers; Qt's in the
// presenter; a digit read by hand; the program's own readers built on them.
constexpr std::string_view kReaders[] = {
    "Val(",
    "from_chars(", "stoi(", "stol(", "stoll(", "stoul(", "stoull(", "stof(", "stod(", "stold(", "atoi(", "atol(",
    "atoll(", "atof(", "strtol(", "strtoll(", "strtoul(", "strtoull(", "strtod(", "strtof(", "strtold(", "strtoimax(",
    "strtoumax(", "wcstol(", "wcstod(", "scanf(", "sscanf(", "fscanf(", "stringstream", "istringstream",
    "toDouble(", "toFloat(", "toInt(", "toUInt(", "toLong(", "toULong(", "toLongLong(", "toULongLong(", "toShort(",
    "toUShort(",
    "- '0'", "-'0'",
    "FieldValue(", "SteeringValue(", "SizeValue(", "ReadDataItem(", "ReadPlainDecimal(", "FastVal(", "ReadOperand("};

// Sorts the rows by what vouches for their text. EachRowNamesWhatChecksItsText switches on it:
// Field and Road must carry a name that exists in a list outside this table, and the remaining
// kinds must leave the name empty. The scan itself pays no heed to the kind, so a wrong one shows
// up there or not at all.
enum class Kind {
  // The name is looked up in NumberFieldNames(), so a misspelt or removed field fails. One name
  // may stand for a group of fields checked alike: "Form2.Text1" also serves the rows that read
  // Text2 and Text3 of that window.
  Field,       // a number field: its row in the field table (name) shows it is checked whole first
  // The name must equal an entry of kNumberRoadNames letter for letter; the rows here use
  // "MatrixCell" and "MatrixFactor".
  Road,        // a calculator text: checked on its road (name) before it is read
  // With no name to look up, the check has to be told in the row's reason; the rows for the extra
  // payments of a loan name ExtraCellsPass there.
  Cell,        // a cell of a grid outside the calculators, checked whole by its window before its run
  // Digits read on the side belong here too, such as the exponent cell_repeats.cpp adds up to
  // choose a road, although the cell's value does not come from that sum.
  Engine,      // a number inside a calculator text, read by the evaluation after the text passed its road's check
  // The reason should say who wrote the text, for instance Str, snprintf or to_chars, because that
  // is what makes the number sound.
  Own,         // a text the program wrote itself and reads back
  File,        // an entry of a file, checked as the file is read
  // Covers declarations and the lines inside a reader's body as well as its heading. The scan
  // looks for the name with its bracket and cannot tell a call from a declaration, so the line in
  // vb.h that declares Val needs a row like any other.
  Definition,  // a reader's own definition
};

// One place: the line that reads, as it stands.
struct Place {
  // Compared letter for letter with the source line after blanks, tabs and carriage returns are
  // cut from both ends. Inner spacing counts, and so does a comment at the end of the line, as in
  // the loan_report.cpp row. A statement spread over several lines is listed by the line that
  // holds the reader, which is why some rows begin in the middle of an expression.
  const char* code;  // the line, trimmed
  // Counts lines, not calls: "return {Val(Left(t, point - 1)), Val(Mid(t, point))};" has two calls
  // but counts once each time it stands in the file, so its 2 means two such lines. The number
  // must match exactly, and the one reason given has to hold for all of the equal lines.
  int count;         // equal lines in the file
  // Decides which rule the name below is held to.
  Kind kind;
  // Must not be null, since the test builds a std::string from it; a kind without a name takes "".
  const char* name;  // the field or road named, "" for the other kinds
  // The test can see only that this is not empty. Whether the reason is true rests with the person
  // who writes the row, so read the code around the place before copying a neighbour's words.
  const char* why;   // what the text is and why its number is sound
};

// Groups the rows of one source file so that its path is written once. The test flattens the
// groups into one map keyed by path and line, so neither the order of files nor the order of rows
// matters.
struct FilePlaces {
  // Written with forward slashes on every platform, as in "calc/pocket/form1.cpp", because the
  // scan builds its side of the key with generic_string().
  const char* file;  // under src/
  // One row for each different line; equal lines share a row through its count, and a second row
  // with the same code is reported as a fault of the table.
  std::vector<Place> places;
};

// clang-format off
const FilePlaces kPlaces[] = {
    {"calc/pocket/form1.cpp",
     {
         {"return Val(Str(value));", 1, Kind::Own, "",
          "a result written by Str, kept as it is shown"},
         {"mirror = Val(field.Text());", 1, Kind::Field, "pocket calculator, operand a",
          "an operand at Return, after CheckSignedNumber and ReadsWholeAsNumber (operand b alike)"},
         {"gTRA = ReadsWholeAsNumber(Text1.Text()) ? Val(Text1.Text()) : b0;", 1, Kind::Field, "pocket calculator, operand a",
          "the operands after the exchange: each taken only when it reads whole as one number"},
         {"gTRB = ReadsWholeAsNumber(Text2.Text()) ? Val(Text2.Text()) : a0;", 1, Kind::Field, "pocket calculator, operand b",
          "the operands after the exchange: each taken only when it reads whole as one number"},
         {"SkipOnError([&] { mirror = Val(field.Text()); });", 1, Kind::Own, "",
          "the result a transfer has just written into the field (Str)"},
     }},
    {"calc/pocket/form1_operations.cpp",
     {
         {"*values[i] = Val(fields[i]->Text());", 1, Kind::Field, "pocket calculator, operand a",
          "both operands of a button, after Check1and2 (each reads completely as one number) and the decimal point check"},
         {"a = Val(Text1.Text());", 4, Kind::Field, "pocket calculator, operand a",
          "operand a of a button, after Check1and2 (reads completely as one number) and the decimal point check"},
         {"b = Val(Text2.Text());", 2, Kind::Field, "pocket calculator, operand b",
          "operand b of a button, after Check1and2 (reads completely as one number) and the decimal point check"},
         {"x = Val(Text1.Text());", 2, Kind::Field, "pocket calculator, operand a",
          "operand a of a function button, after OperandAOk (reads completely as one number) and the decimal point check"},
     }},
    {"calc/universal/variable_run.cpp",
     {
         {"double start = Val(vari.TextAnfW.Text());", 1, Kind::Field, "universal calculator, variable run start",
          "the variable run's start, end and step, each after CheckRealNumber and CheckOneNumber"},
         {"const double end = Val(vari.TextEndW.Text());", 1, Kind::Field, "universal calculator, variable run start",
          "the variable run's start, end and step, each after CheckRealNumber and CheckOneNumber"},
         {"const double step = Val(vari.TextStep.Text());", 1, Kind::Field, "universal calculator, variable run start",
          "the variable run's start, end and step, each after CheckRealNumber and CheckOneNumber"},
     }},
    {"common/help_pages.cpp",
     {
         {"element = element * 10 + (c - '0');", 1, Kind::Own, "",
          "the element number of a help page's text code, the program's own page text"},
     }},
    {"common/number_field_checks.cpp",
     {
         {"double SteeringValue(const std::string& text, double otherwise) {", 1, Kind::Definition, "",
          "SteeringValue: a text's number only when it reads whole as one; every caller is listed"},
         {"if (ReadsWholeAsNumber(text)) return Val(text);", 1, Kind::Definition, "",
          "SteeringValue: a text's number only when it reads whole as one"},
         {"Val(text);", 1, Kind::Definition, "",
          "ReadsAsNumber: whether Val can read a text, the check itself"},
     }},
    {"common/number_field_checks.h",
     {
         {"double SteeringValue(const std::string& text, double otherwise);", 1, Kind::Definition, "",
          "SteeringValue, declared"},
     }},
    {"common/rounding.cpp",
     {
         {"digit[k + 1] = (c >= '0' && c <= '9') ? c - '0' : 0;", 1, Kind::Own, "",
          "the digits of a number the rounding has just written itself"},
         {"for (int k = 0; k < d; ++k) digit[e + 1 + k] = fraction[k] - '0';", 1, Kind::Own, "",
          "the digits of a number the rounding has just written itself"},
         {"std::from_chars(rounded.data(), rounded.data() + rounded.size(), value);", 1, Kind::Own, "",
          "the digits of a number the rounding has just written itself"},
         {"for (int k = 0; k < e; ++k) digit[k + 1] = (t[k] >= '0' && t[k] <= '9') ? t[k] - '0' : 0;", 1, Kind::Own, "",
          "the digits of a number the rounding has just written itself"},
         {"for (int k = 0; point + 1 + static_cast<std::size_t>(k) < n; ++k) digit[e + 1 + k] = t[point + 1 + k] - '0';", 1, Kind::Own, "",
          "the digits of a number the rounding has just written itself"},
         {"std::from_chars(rounded, rounded + r, value);", 1, Kind::Own, "",
          "the digits of a number the rounding has just written itself"},
         {"const double places = ReadsWholeAsNumber(answer) ? VbRound(Val(answer)) : -1;", 1, Kind::Field, "decimal places",
          "the answer to the decimal places question, taken only when it reads whole as one number"},
     }},
    {"common/value_pair_files.cpp",
     {
         {"bool ReadDataItem(std::string_view item, double& value) {", 1, Kind::Definition, "",
          "ReadDataItem: an entry of a value pair file, only when WholeNumber holds and it is finite"},
         {"const bool xRead = ReadDataItem(xText, x);", 1, Kind::File, "",
          "the x of a value pair line, refused with the line named unless ReadDataItem reads it"},
         {"if (!xRead || !ReadDataItem(yText, y)) return refuseLine(30, i, xRead ? yText : xText);", 1, Kind::File, "",
          "the y of a value pair line, refused with the line named unless ReadDataItem reads it"},
         {"value = Val(item);", 1, Kind::File, "",
          "an entry of a value pair file, read only when WholeNumber holds and its value is finite"},
         {"return std::isfinite(Val(text));", 1, Kind::File, "",
          "ReadsFinite: whether a file's entry reads as a finite number, a check itself"},
     }},
    {"common/value_pair_files.h",
     {
         {"bool ReadDataItem(std::string_view item, double& value);", 1, Kind::Definition, "",
          "ReadDataItem, declared"},
     }},
    {"engine/evaluators/evaluator_engine.h",
     {
         {"double ReadOperand(std::string_view text);", 1, Kind::Definition, "",
          "ReadOperand, declared"},
         {"bool ReadPlainDecimal(std::string_view text, double& value);", 1, Kind::Definition, "",
          "ReadPlainDecimal, declared"},
     }},
    {"engine/evaluators/evaluator_run.cpp",
     {
         {"double FastVal(std::string_view s) {", 1, Kind::Definition, "",
          "FastVal: Val of an operand, plain digits read by hand"},
         {"double ReadOperand(std::string_view text) { return FastVal(text); }", 1, Kind::Definition, "",
          "ReadOperand: FastVal for the prepared formulas"},
         {"o.value = FastVal(o.raw);", 1, Kind::Engine, "",
          "an operand of a calculator text the evaluator computes"},
         {"return FastVal(std::string_view(buf, StrChars(x, buf)));", 1, Kind::Own, "",
          "a number the evaluator has just written itself (StrChars)"},
         {"value = FastVal(text.substr(from, to - from));", 1, Kind::Definition, "",
          "ReadPlainDecimal: a plain decimal, read only once it is whole"},
         {"if (digits > 15) return Val(s);", 1, Kind::Engine, "",
          "an operand of a calculator text, its digits read by hand or by Val"},
         {"mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');", 1, Kind::Engine, "",
          "an operand of a calculator text, its digits read by hand or by Val"},
         {"return Val(s);", 1, Kind::Engine, "",
          "an operand of a calculator text, its digits read by hand or by Val"},
         {"if (decimals > 22) return Val(s);", 1, Kind::Engine, "",
          "an operand of a calculator text, its digits read by hand or by Val"},
         {"return Val(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));", 1, Kind::Own, "",
          "a number the evaluator has just written itself (to_chars)"},
         {"bool ReadPlainDecimal(std::string_view text, double& value) {", 1, Kind::Definition, "",
          "ReadPlainDecimal: a plain decimal, whole or not at all"},
     }},
    {"engine/evaluators/prepared_formula.cpp",
     {
         {"v.push_back(NewConstant(eval::ReadOperand(raw)));", 1, Kind::Engine, "",
          "an operand of a calculator text a prepared formula keeps"},
         {"v.push_back(NewConstant(eval::ReadOperand(eval::kPiText)));", 1, Kind::Own, "",
          "the program's own text of pi"},
         {"return NewConstant(eval::ReadOperand(*value));", 1, Kind::Engine, "",
          "a smart constant's value as the cell's evaluator substitutes it, read once a pass for a cell's prepared form"},
         {"if (!skipped(l.group)) slot[l.slot] = eval::ReadOperand(inputLine.substr(l.at, l.size));", 1,
          Kind::Engine, "",
          "a number of a matrix cell whose text passed the cell road's check (its shape's first cell took the whole road)"},
     }},
    {"engine/preparation/constant_substitution.cpp",
     {
         {"r += head + (Val(value) < 0 ? \"(\" + value + \")\" : value);", 1, Kind::Engine, "",
          "a number inside a calculator text the preparation rewrites"},
     }},
    {"engine/preparation/e_notation.cpp",
     {
         {"const double v = Val(exponent);", 1, Kind::Engine, "",
          "a number inside a calculator text the preparation rewrites"},
         {"const double w = Val(mantissa);", 1, Kind::Engine, "",
          "a number inside a calculator text the preparation rewrites"},
     }},
    {"engine/preparation/factorial_values.cpp",
     {
         {"if (Val(operand) > 170) {", 1, Kind::Engine, "",
          "a number inside a calculator text the preparation rewrites"},
         {"t = Left(t, i - j) + FactorialValueText(CInt(Val(operand))) + Mid(t, i + 1);", 1, Kind::Engine, "",
          "a number inside a calculator text the preparation rewrites"},
     }},
    {"engine/preparation/prep_text.cpp",
     {
         {"return Val(text.substr(0, end));", 1, Kind::Engine, "",
          "a number inside a calculator text the preparation rewrites"},
     }},
    {"finance/annuity_window.cpp",
     {
         {"Val(a.fields[0]->Text()) < Val(a.fields[1]->Text()))", 1, Kind::Field, "Form2D.TextD3",
          "the annuity fields, each after CheckDecimalPoint, CheckPlusNumber and ReadsWholeAsNumber"},
         {"if (a.app == AnnuityApp::D && k == 1 && Val(a.fields[0]->Text()) < Val(a.fields[1]->Text()))", 1, Kind::Field, "Form2D.TextD3",
          "the annuity fields, each after CheckDecimalPoint, CheckPlusNumber and ReadsWholeAsNumber"},
         {"for (int k = 0; k < 3; ++k) v[k] = Val(a.fields[k]->Text());", 1, Kind::Field, "Form2D.TextD3",
          "the annuity fields, each after CheckDecimalPoint, CheckPlusNumber and ReadsWholeAsNumber"},
     }},
    {"finance/compound_final_capital.cpp",
     {
         {"SkipOnError([&] { pK = FieldValue(Text1.Text()); });", 1, Kind::Field, "Form2.Text1",
          "a field read as it changes; a run takes it only after its check (CheckPlusNumber, ReadsWholeAsNumber), a number beyond the range keeps the value before"},
         {"SkipOnError([&] { pJahr = CInt(FieldValue(Text2.Text())); });", 1, Kind::Field, "Form2.Text1",
          "a field read as it changes; a run takes it only after its check (CheckPlusNumber, ReadsWholeAsNumber), a number beyond the range keeps the value before"},
         {"SkipOnError([&] { pZins = FieldValue(Text3.Text()); });", 1, Kind::Field, "Form2.Text1",
          "a field read as it changes; a run takes it only after its check (CheckPlusNumber, ReadsWholeAsNumber), a number beyond the range keeps the value before"},
         {"pK = FieldValue(Text1.Text());", 1, Kind::Field, "Form2.Text1",
          "a field at Return, after CheckPlusNumber and ReadsWholeAsNumber"},
         {"pZins = FieldValue(Text3.Text());", 1, Kind::Field, "Form2.Text1",
          "a field at Return, after CheckPlusNumber and ReadsWholeAsNumber"},
         {"for (int k = 0; k < 5; ++k) rates[k + 1] = FieldValue(extraFields_[k]->Text());", 1, Kind::Field, "Form2.Text1",
          "the extra rates, each after CheckDecimalPoint, CheckPlusNumber and ReadsWholeAsNumber"},
         {"const Long rows = CLng(FieldValue(duration) + 5);", 1, Kind::Field, "Form2.Text1",
          "the duration, after the run's CheckPlusNumber and ReadsWholeAsNumber"},
     }},
    {"finance/compound_interest.cpp",
     {
         {"if (point == 0) return {Val(t), 0};", 1, Kind::Field, "Form2.Text1",
          "the duration field split at its point, after the run checked it whole"},
         {"return {Val(Left(t, point - 1)), Val(Mid(t, point))};", 2, Kind::Own, "",
          "the whole and the fraction of a duration checked whole, or of periods written by Str"},
         {"if (point == 0) return {VbRound(Val(t)), 0};", 1, Kind::Own, "",
          "a number of periods written by Str"},
     }},
    {"finance/compound_solvers.cpp",
     {
         {"const double a = FieldValue(Text1.Text());", 1, Kind::Field, "Formzz3.Text1",
          "the three fields of a compound interest solver, each after CheckPlusNumber and ReadsWholeAsNumber"},
         {"const double b = FieldValue(Text2.Text());", 1, Kind::Field, "Formzz3.Text1",
          "the three fields of a compound interest solver, each after CheckPlusNumber and ReadsWholeAsNumber"},
         {"const double c = FieldValue(Text3.Text());", 1, Kind::Field, "Formzz3.Text1",
          "the three fields of a compound interest solver, each after CheckPlusNumber and ReadsWholeAsNumber"},
     }},
    {"finance/daily_interest_window.cpp",
     {
         {"const double capital = Val(Text3.Text());", 1, Kind::Field, "Form2C.Text3",
          "capital, duration and rate, each after CheckPlusNumber and ReadsWholeAsNumber"},
         {"const double duration = Val(Text4.Text());", 1, Kind::Field, "Form2C.Text3",
          "capital, duration and rate, each after CheckPlusNumber and ReadsWholeAsNumber"},
         {"const double rate = Val(Text5.Text());", 1, Kind::Field, "Form2C.Text3",
          "capital, duration and rate, each after CheckPlusNumber and ReadsWholeAsNumber"},
     }},
    {"finance/factor_table_window.cpp",
     {
         {"const int exponent = std::atoi(std::strchr(buf, 'e') + 1);", 1, Kind::Own, "",
          "the exponent of a number the table has just written (snprintf)"},
         {"const double n = Val(TextJahr.Text());", 1, Kind::Field, "factor table, duration",
          "the duration, after its check reads it whole as one number"},
         {"const double p = Val(TextZinssatz.Text());", 1, Kind::Field, "factor table, rate",
          "the rate, after its check reads it whole as one number"},
     }},
    {"finance/finance_window.cpp",
     {
         {"double FieldValue(const std::string& text) { return Val(text); }", 1, Kind::Definition, "",
          "FieldValue: the finance windows' name for Val; every caller is listed"},
         {"bool ReadsAsPositive(const std::string& text) { return ReadsWholeAsNumber(text) && Val(text) > 0; }", 1, Kind::Field, "Form26.Text2",
          "a field read only once it reads whole as one number"},
     }},
    {"finance/finance_window.h",
     {
         {"double FieldValue(const std::string& text);", 1, Kind::Definition, "",
          "FieldValue, declared"},
     }},
    {"finance/loan_form26.cpp",
     {
         {"const double debt = Val(Text2.Text());", 2, Kind::Field, "Form26.Text2",
          "the loan fields, each after CheckDecimalPoint, CheckNumberCell and NotOneNumberRefused"},
         {"const double monthly = Val(Text5.Text());", 2, Kind::Field, "Form26.Text2",
          "the loan fields, each after CheckDecimalPoint, CheckNumberCell and NotOneNumberRefused"},
         {"const double rate = Val(Text3.Text());", 1, Kind::Field, "Form26.Text2",
          "the loan fields, each after CheckDecimalPoint, CheckNumberCell and NotOneNumberRefused"},
         {"double redemption = Val(Text4.Text());", 1, Kind::Field, "Form26.Text2",
          "the loan fields, each after CheckDecimalPoint, CheckNumberCell and NotOneNumberRefused"},
     }},
    {"finance/loan_form27_runs.cpp",
     {
         {"if (Val(Text3.Text()) < Val(Text6.Text())) {", 1, Kind::Field, "Form27.Text4",
          "the loan fields, each after CheckDecimalPoint and FieldRefused (PlusNumberRefused)"},
         {"if (Val(Text3.Text()) < 12 * Val(Text6.Text())) {", 1, Kind::Field, "Form27.Text4",
          "the loan fields, each after CheckDecimalPoint and FieldRefused (PlusNumberRefused)"},
         {"const double K = Val(Text3.Text());", 2, Kind::Field, "Form27.Text4",
          "the loan fields, each after CheckDecimalPoint and FieldRefused (PlusNumberRefused)"},
         {"const double rate = Val(Text4.Text());", 2, Kind::Field, "Form27.Text4",
          "the loan fields, each after CheckDecimalPoint and FieldRefused (PlusNumberRefused)"},
         {"double redemption = Val(Text5.Text());", 1, Kind::Field, "Form27.Text4",
          "the loan fields, each after CheckDecimalPoint and FieldRefused (PlusNumberRefused)"},
         {"const double monthly = Val(Text6.Text());", 1, Kind::Field, "Form27.Text4",
          "the loan fields, each after CheckDecimalPoint and FieldRefused (PlusNumberRefused)"},
         {"if (Val(years[i]) > Val(years[i + 1])) {", 1, Kind::Cell, "",
          "the years of the extra payments (digits only, after ExtraCellsPass and the point check of IPSonderTilgung)"},
         {"const double payment = AnnuityPayment(K, rate, Val(Text5.Text()));", 1, Kind::Field, "Form27.Text4",
          "the loan fields, each after CheckDecimalPoint and FieldRefused (PlusNumberRefused)"},
         {"if (!shorten) gTjahr = CInt(Val(table[static_cast<std::size_t>(gVZ - 1)].year));", 1, Kind::Cell, "",
          "the year of an extra payment (digits only, after ExtraCellsPass)"},
     }},
    {"finance/loan_plans.cpp",
     {
         {"return Val(table[static_cast<std::size_t>(row - 1)].year);", 1, Kind::Cell, "",
          "an extra payment's year (digits only, after ExtraCellsPass)"},
         {"const double rowYear = Val(next.year);", 1, Kind::Cell, "",
          "an extra payment's year (digits only, after ExtraCellsPass)"},
         {"cursor.amount = Chk(cursor.amount + Val(next.amount));", 1, Kind::Cell, "",
          "an extra payment's amount, one number after ExtraCellsPass (loan_form27_test tries it)"},
         {"const double before = plan.rows.empty() ? VbRound(Chk(A / 12)) : Val(plan.rows.back().cells[5]);", 1, Kind::Own, "",
          "a plan cell the plan wrote itself"},
     }},
    {"finance/loan_report.cpp",
     {
         {"if (Val(year) < 10) year = \" \" + year;  // years 1 to 99 end in one column", 1, Kind::Own, "",
          "a year the plan wrote itself"},
     }},
    {"finance/savings_plan.cpp",
     {
         {"return point > 0 && Val(Mid(text, point)) > 0;", 1, Kind::Field, "Form2a.Text3",
          "the fraction of a duration, after the run's check (read at Return only to refuse a fraction)"},
     }},
    {"finance/savings_windows.cpp",
     {
         {"if (Val(years) < 0 || DurationHasFraction(years)) {", 1, Kind::Field, "Form2a.Text3",
          "the yearly duration at Return, read only to refuse a negative or broken one; the run checks it whole"},
         {"const double payment = Val(Text1.Text());", 1, Kind::Field, "Form2a.Text3",
          "payment, duration and rate, each after IsPlusNumber and ReadsWholeAsNumber"},
         {"const double periodsTyped = Val(Text2.Text());", 1, Kind::Field, "Form2a.Text3",
          "payment, duration and rate, each after IsPlusNumber and ReadsWholeAsNumber"},
         {"const double rate = Val(Text3.Text());", 1, Kind::Field, "Form2a.Text3",
          "payment, duration and rate, each after IsPlusNumber and ReadsWholeAsNumber"},
     }},
    {"interpolation/interpolation_run.cpp",
     {
         {"if (!ReadsWholeAsNumber(answer) || !(std::fabs(Val(answer)) <= 32767.0)) {", 1, Kind::Field, "approximation degree",
          "the degree, read only when it reads whole as one number"},
         {"const Integer degree = CInt(Val(answer));", 1, Kind::Field, "approximation degree",
          "the degree, read only when it reads whole as one number"},
         {"const double typed = oneNumber ? Val(Text2.Text()) : 0;", 1, Kind::Field, "spline step width",
          "the step width, read only when it reads whole as one number"},
     }},
    {"matrix/cell_repeats.cpp",
     {
         {"for (std::size_t d = from; d < end && exponent < 1000; ++d) exponent = exponent * 10 + (text[d] - '0');", 1,
          Kind::Engine, "",
          "the exponent of a matrix cell's E notation, its digits only, bounded, to leave a power of ten at or over "
          "10^308 to the text road; the cell's value is the road's or its shape's form's"},
         {"for (std::size_t d = start; d < bang; ++d) operand = operand * 10 + (text[d] - '0');", 1, Kind::Engine, "",
          "the operand of a factorial of a number in a matrix cell, at most three digits, to keep an operand over 170 "
          "to the text road; the cell's value is the road's or its shape's form's"},
     }},
    {"matrix/lgs_solver.cpp",
     {
         {"if (!rhs[k].empty()) b[k] = Chk(Val(rhs[k]));", 1, Kind::Own, "",
          "a value text the run wrote itself (Str of a checked cell)"},
         {"if (j == i && Val(coef[i][i]) == 0) {", 1, Kind::Own, "",
          "a value text the run wrote itself (Str of a checked cell)"},
         {"if (!coef[i][j].empty()) m(i, j) = Chk(Val(coef[i][j]));", 1, Kind::Own, "",
          "a value text the run wrote itself (Str of a checked cell)"},
         {"b[i] = Chk(Val(rhs[i]));", 1, Kind::Own, "",
          "a value text the run wrote itself (Str of a checked cell)"},
         {"for (int j = 1; j <= n; ++j) a[i][j] = Chk(Val(coef[i][j]));", 1, Kind::Own, "",
          "a value text the run wrote itself (Str of a checked cell)"},
     }},
    {"matrix/lgs_window_grid.cpp",
     {
         {"gEqCount = CInt(Val(Text1.Text()));", 1, Kind::Field, "equation system, size",
          "the size, after SizeFieldUsable (digits only, at most three)"},
         {"const Integer n = CInt(Val(Text1.Text()));", 1, Kind::Field, "equation system, size",
          "the size, after SizeFieldUsable (digits only, at most three)"},
         {"Val(copy) >= 1 && Val(copy) <= kMaxUnknowns;", 1, Kind::Field, "equation system, size",
          "the size at Return or a run, read only after CheckDigitsOnly and at most three digits"},
         {"const Long m = TypedCount(SteeringValue(Text1.Text(), n));", 1, Kind::Field, "equation system, size",
          "the size as the field holds it now, only to move the cell editor (the built size for a text that is no size)"},
         {"gFactorValue = Str(Val(gFactorText));", 1, Kind::Own, "",
          "the factor's value the evaluator gave, written by Str"},
         {"if (Val(gFactorValue) == 0) gFactorValue = \"1\";", 1, Kind::Own, "",
          "the factor's value the evaluator gave, written by Str"},
     }},
    {"matrix/lgs_window_run.cpp",
     {
         {"if (double plain = 0; eval::ReadPlainDecimal(t, plain)) {", 1, Kind::Road, "MatrixCell",
          "a cell: a plain decimal is read whole; any other text goes to its check on its road"},
         {"const bool repeatable = cellRepeats_ && CellRepeats::Repeatable(cell) && !eval::ReadPlainDecimal(cell, plain);", 1, Kind::Road, "MatrixCell",
          "a cell: a plain decimal is read whole; any other text goes to its check on its road"},
         {"if (Val(gFactorValue) == 0) gFactorValue = \"1\";", 1, Kind::Own, "",
          "the factor and the coefficients as the run wrote them (Str)"},
         {"if (Val(gFactorValue) != 1) {", 1, Kind::Own, "",
          "the factor and the coefficients as the run wrote them (Str)"},
         {"const double f = Val(gFactorValue);", 1, Kind::Own, "",
          "the factor and the coefficients as the run wrote them (Str)"},
         {"for (Integer j = 1; j <= n; ++j) gCoefText[i][j] = Str(CheckedDouble(Val(gCoefText[i][j]) * f));", 1, Kind::Own, "",
          "the factor and the coefficients as the run wrote them (Str)"},
     }},
    {"matrix/matrix_cell_evaluation.cpp",
     {
         {"const bool short_ = !factor && roads_ == CellRoads::PlainNumbersShort && eval::ReadPlainDecimal(text, plain);", 1, Kind::Road, "MatrixCell",
          "a cell: a plain decimal is read whole; any other text goes to its check on its road"},
     }},
    {"matrix/matrix_file.cpp",
     {
         {"double SizeValue(const std::string& t) {", 1, Kind::Definition, "",
          "SizeValue: a count of a matrix file's heading; every caller is listed"},
         {"if (InStr(line, \"ROWS:\") > 0) h.rows = SizeValue(after);", 1, Kind::File, "",
          "ROWS: of a matrix file: the leading number, refused unless a whole count in range that fits the entries"},
         {"if (InStr(line, \"COLUMNS:\") > 0) h.columns = SizeValue(after);", 1, Kind::File, "",
          "COLUMNS: of a matrix file: the leading number, refused unless a whole count in range that fits the entries"},
         {"return Val(t);", 1, Kind::Definition, "",
          "SizeValue: the leading number of ROWS: or COLUMNS:, infinite beyond the range"},
     }},
    {"matrix/matrix_window_grid.cpp",
     {
         {"const bool inRange = digits && first != std::string::npos && copy.size() - first <= 3 && Val(copy) >= 1 &&", 1, Kind::Field, "matrix inversion, size",
          "a size, read only after CheckDigitsOnly and at most three digits (every matrix window)"},
         {"Val(copy) <= kMaxSize;", 1, Kind::Field, "matrix inversion, size",
          "a size, read only after CheckDigitsOnly and at most three digits (every matrix window)"},
         {"if (inRange) size = static_cast<Integer>(Val(copy));", 1, Kind::Field, "matrix inversion, size",
          "a size, read only after CheckDigitsOnly and at most three digits (every matrix window)"},
         {"const double rows = SteeringValue(sizeFields[static_cast<std::size_t>(in.rowsField)]->Text(), Rows(input));", 1, Kind::Field, "matrix inversion, size",
          "the sizes as the fields hold them now, only to move the cell editor (the built sizes for a text that is no size)"},
         {"const double cols = SteeringValue(sizeFields[static_cast<std::size_t>(in.colsField)]->Text(), Cols(input));", 1, Kind::Field, "matrix inversion, size",
          "the sizes as the fields hold them now, only to move the cell editor (the built sizes for a text that is no size)"},
         {"if (d_.factorBackspaceByText ? Trim(f.Text()) == \"1.0\" : SteeringValue(f.Text(), 0) == 1) f.setText(\"\");", 1, Kind::Road, "MatrixFactor",
          "a factor at Backspace: only one that reads whole as 1 goes with one key; the run checks it on its road"},
     }},
    {"matrix/matrix_window_run.cpp",
     {
         {"double MatrixWindow::FactorOf(int input) const { return Val(pFactorText[static_cast<std::size_t>(input)]); }", 1, Kind::Own, "",
          "a factor's value the run wrote itself (Str)"},
         {"if (Val(pFactorText[i]) == 0) pFactorText[i] = \"1\";", 1, Kind::Own, "",
          "a factor's value the run wrote itself (Str)"},
     }},
    {"paint/brush.cpp",
     {
         {"SkipOnError([&] { gRadius = CheckedDouble(Val(TextFaktor.Text()) * 50); });", 1, Kind::Field, "paint, brush factor",
          "the brush factor, after its check"},
     }},
    {"platform/runtime/vb.h",
     {
         {"double Val(std::string_view s);    // skips blanks/tabs/LF, stops at the first other char", 1, Kind::Definition, "",
          "the runtime's own reader of numbers"},
     }},
    {"platform/runtime/vb_conversions.cpp",
     {
         {"std::from_chars(buf.data(), res.ptr, value);", 1, Kind::Definition, "",
          "the runtime's own reader of numbers"},
     }},
    {"platform/runtime/vb_number_text.cpp",
     {
         {"for (; p < res.ptr; ++p) e = e * 10 + (*p - '0');", 1, Kind::Definition, "",
          "the runtime's own reader of numbers"},
         {"double Val(std::string_view s) {", 1, Kind::Definition, "",
          "the runtime's own reader of numbers"},
         {"if (exponent < 1000000000LL) exponent = exponent * 10 + (s[j] - '0');", 1, Kind::Definition, "",
          "the runtime's own reader of numbers"},
         {"const auto res = std::from_chars(out, w, value);", 1, Kind::Definition, "",
          "the runtime's own reader of numbers"},
     }},
    {"platform/services/left_files.cpp",
     {
         {"Hidden h{name.substr(1, at - 1), static_cast<pid_t>(std::stol(name.substr(from, dash - from))),", 1, Kind::Own, "",
          "the number in the name of a file the program left itself, after a digits-only check"},
         {"std::stoul(name.substr(dash + 1))};", 1, Kind::Own, "",
          "the number in the name of a file the program left itself, after a digits-only check"},
     }},
    {"plot/curve_drawing.cpp",
     {
         {"s.gAy = Val(TextAy.Text());", 1, Kind::Field, "plot, x axis from",
          "a range field, after CheckOneNumber"},
         {"s.gBy = Val(TextBy.Text());", 1, Kind::Field, "plot, x axis from",
          "a range field, after CheckOneNumber"},
         {"s.gAx = Val(TextAx.Text());", 1, Kind::Field, "plot, x axis from",
          "a range field, after CheckOneNumber"},
         {"s.gBx = Val(TextBx.Text());", 1, Kind::Field, "plot, x axis from",
          "a range field, after CheckOneNumber"},
     }},
    {"plot/frm_plott_commands.cpp",
     {
         {"double FieldValue(const TextBox& field, double keep) {", 1, Kind::Definition, "",
          "FieldValue of the plot window: Val of a field only when it reads whole as one number"},
         {"return ReadsWholeAsNumber(text) ? Val(text) : keep;", 1, Kind::Definition, "",
          "FieldValue of the plot window: Val of a field only when it reads whole as one number"},
         {"TextAW.Change = [this] { pStartValue = FieldValue(TextAW, pStartValue); };", 1, Kind::Field, "plot, start value",
          "a field read as it changes by FieldValue, which keeps the value before unless it reads whole as one number"},
         {"TextEW.Change = [this] { pEndValue = FieldValue(TextEW, pEndValue); };", 1, Kind::Field, "plot, start value",
          "a field read as it changes by FieldValue, which keeps the value before unless it reads whole as one number"},
         {"TextStep.Change = [this] { pStepWidth = FieldValue(TextStep, pStepWidth); };", 1, Kind::Field, "plot, start value",
          "a field read as it changes by FieldValue, which keeps the value before unless it reads whole as one number"},
         {"TextAx.Change = [this, &plot] { plot.gAx = FieldValue(TextAx, plot.gAx); };", 1, Kind::Field, "plot, x axis from",
          "a range field read as it changes by FieldValue, which keeps the value before unless it reads whole as one number"},
         {"TextBx.Change = [this, &plot] { plot.gBx = FieldValue(TextBx, plot.gBx); };", 1, Kind::Field, "plot, x axis from",
          "a range field read as it changes by FieldValue, which keeps the value before unless it reads whole as one number"},
         {"TextAy.Change = [this, &plot] { plot.gAy = FieldValue(TextAy, plot.gAy); };", 1, Kind::Field, "plot, x axis from",
          "a range field read as it changes by FieldValue, which keeps the value before unless it reads whole as one number"},
         {"TextBy.Change = [this, &plot] { plot.gBy = FieldValue(TextBy, plot.gBy); };", 1, Kind::Field, "plot, x axis from",
          "a range field read as it changes by FieldValue, which keeps the value before unless it reads whole as one number"},
         {"*c.value = FieldValue(*c.field, *c.value);", 1, Kind::Field, "plot, start value",
          "start, end or step at Return, after CheckNumberDots and CheckOneNumber"},
         {"*r.value = FieldValue(*r.field, *r.value);", 1, Kind::Field, "plot, x axis from",
          "a range field at Return, after CheckOneNumber"},
         {"const double v = FieldValue(field, 0);", 1, Kind::Field, "plot, curve pen width",
          "a pen width, read by FieldValue, which reads only one whole number"},
     }},
};
// clang-format on

bool IsNamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The line without its comments and the contents of its string literals;
// `inComment` carries a block comment from line to line.
std::string CodeOf(const std::string& line, bool& inComment) {
  // Collects what is left of one line for ReadsANumber to search. A comment leaves nothing behind
  // and a string literal leaves its two quotes, so f("Val(t)"); becomes f(""); and holds no
  // reader. The lines of a file must be passed in order with the same flag, or a block comment
  // over several lines would be taken for code.
  std::string code;
  // The index is also moved inside the body, where two characters or a whole literal are taken at
  // once; the loop's own step then passes the last character of what was taken.
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Asked before anything else, so that quotes and line comment signs inside a block comment
    // have no meaning and cannot hide its end.
    if (inComment) {
      // Comparing two characters at the last position is allowed: compare shortens the range to
      // what the line still holds, and one character is then unequal to two.
      if (line.compare(i, 2, "*/") == 0) {
        inComment = false;
        // Steps over the star, and the loop steps over the slash. Left in place, that slash could
        // open a new comment together with the character after it.
        ++i;
      }
      // Drops the character. At the end of the line the flag is still set, which tells the next
      // call that it starts inside the comment.
      continue;
    }
    // The rest of the line is a comment and ends with the line, so the flag stays as it is. Signs
    // inside a string do not get here, because the literal is taken whole further down.
    if (line.compare(i, 2, "//") == 0) break;
    // Text before the comment is already in the result and text after its end is added later, so a
    // reader on either side of a short comment is still found.
    if (line.compare(i, 2, "/*") == 0) {
      inComment = true;
      // Takes the star along with the slash. Otherwise a slash, a star and a slash in a row would
      // open the comment and close it with the same star.
      ++i;
      continue;
    }
    // A name inside a literal is text, not a call. This matters for messages and labels that
    // happen to mention a reader.
    if (line[i] == '"') {
      // The quotes are kept so that the code before and after the literal does not run together
      // into a name that stands nowhere in the line.
      code += '"';
      // Starts behind the opening quote and stops on the closing one. A backslash takes the next
      // character with it, so an escaped quote does not end the literal. The bound on the size
      // stops the walk when the line ends first.
      for (++i; i < line.size() && line[i] != '"'; ++i)
        if (line[i] == '\\') ++i;
      // The index now rests on the closing quote, and the loop's step moves past it, so it is not
      // taken for the start of another literal.
      code += '"';
      continue;
    }
    // Everything else stays unchanged, blanks and single quotes included; the readers written "-
    // '0'" and "-'0'" depend on both.
    code += line[i];
  }
  // May be empty, for a blank line or one that is all comment; no reader is found in it then.
  return code;
}

// Expects the result of CodeOf, not a raw line, since it has no notion of comments or strings. It
// searches for each name of kReaders in turn and answers at the first hit that stands alone.
bool ReadsANumber(const std::string& code) {
  // A new reader of the program's own has to be added to kReaders, or calls to it pass unseen.
  // Names that contain one another need their own entries: "scanf(" inside "sscanf(" follows a
  // letter and is refused, so "sscanf(" is listed too.
  for (std::string_view reader : kReaders) {
    // Goes on from one character after a refused hit instead of giving up. In "IntervalVal(a) +
    // Val(b)" the first hit, at 8, follows an "l" and is passed over; the second, at 17, follows a
    // blank and counts.
    for (std::size_t at = code.find(reader); at != std::string::npos; at = code.find(reader, at + 1)) {
      // A name must stand alone: "Val(" is not "IntervalVal(".
      if (IsNamePart(reader.front()) && at > 0 && IsNamePart(code[at - 1])) continue;
      // One reader is enough. The line is counted once however many numbers it reads, which is
      // what the counts in kPlaces rely on.
      return true;
    }
  }
  // Reached when no name was found or when each hit was the tail of a longer name, as
  // "stringstream" is in "ostringstream".
  return false;
}

// Gives the form in which kPlaces holds a line, so that indenting a block differently does not
// call for new rows. The carriage return is cut as well, because the files are read in binary and
// a line may still carry one.
std::string Trimmed(const std::string& line) {
  const std::size_t from = line.find_first_not_of(" \t\r");
  // A line of nothing but blanks has no first character to start from; without this return, substr
  // would be given npos and throw.
  if (from == std::string::npos) return "";
  // The last kept position plus one, less the first, is the length. For a tab, a blank, "x;" and a
  // carriage return the kept positions are 2 and 3, so the length is 3 + 1 - 2 = 2.
  return line.substr(from, line.find_last_not_of(" \t\r") + 1 - from);
}

using Key = std::pair<std::string, std::string>;  // file, code

// Every line of src/ that reads a number, by file and trimmed text.
std::map<Key, int> PlacesInTheCode() {
  // Keyed by file and line text, so equal lines in two files stay apart and equal lines in one
  // file add up.
  std::map<Key, int> found;
  // KV_SOURCE_DIR comes from the build and names the source tree, so the test reads the sources
  // from disk when it runs and not what was compiled in.
  const fs::path src = fs::path(KV_SOURCE_DIR) / "src";
  // Walks all folders below src, so a new folder is covered without a change here. The order of
  // the walk is unspecified, but the map sorts its keys and the failures come out in a steady
  // order.
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    // Taken with its dot, and compared with exact case below.
    const std::string ext = entry.path().extension().string();
    // Leaves out folders and files of any other kind. Code under a different ending, such as
    // ".hpp", is not scanned until that ending is added to this condition.
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    // The path below src with forward slashes, for instance "finance/loan_plans.cpp", which is how
    // FilePlaces writes it. An absolute path would differ from one machine to the next.
    const std::string file = entry.path().lexically_relative(src).generic_string();
    // Binary leaves line endings as they are on every platform; Trimmed then removes a carriage
    // return where there is one.
    std::ifstream in(entry.path(), std::ios::binary);
    // Starts afresh for each file, so that a comment left open in one cannot swallow the code of
    // the next.
    bool inComment = false;
    // CodeOf has to run on every line, even one without a reader, because it carries the comment
    // state forward. It decides whether the line counts, but the key is the raw line, trimmed,
    // with its comments and strings still in it. Editing a comment beside a reader therefore
    // changes the key and asks for a new row.
    for (std::string line; std::getline(in, line);)
      if (ReadsANumber(CodeOf(line, inComment))) ++found[{file, Trimmed(line)}];
  }
  // Holds no entry with a count of zero, since an entry is made at the moment its first line is
  // counted.
  return found;
}

// Turns a source line into the inside of a C++ string literal, so that the row offered in the
// failure message can be pasted into kPlaces. A line holding "(" with its quotes comes out as
// \"(\".
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Backslashes need it as well as quotes: an escape sequence in the source line must reach the
    // table as the two characters it is written with.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// The scan finds each reader in code, and none in a comment, a text or a longer name.
TEST(NumberReads, TheScanFindsReadersInCodeOnly) {
  // Each entry of kReaders is tried, so a new one is covered at once. It is placed after "std::",
  // whose colon is no part of a name, so the hit must count. With the digit entries the line is no
  // valid C++, which does no harm because the scan looks at characters and not at grammar.
  for (std::string_view reader : kReaders) {
    // A fresh flag for each name keeps one trial from depending on another.
    bool inComment = false;
    EXPECT_TRUE(ReadsANumber(CodeOf("x = std::" + std::string(reader) + "t);", inComment))) << reader;
  }
  // Pairs a line with the answer it must give: a longer name, a member call, the three kinds of
  // text to be ignored or passed over, and two names that contain a shorter reader. The case with
  // an escaped quote shows why CodeOf skips the character after a backslash: if that quote closed
  // the literal, the next one would open another and hide the call to Val.
  const struct {
    const char* line;
    bool reads;
  } cases[] = {{"x = IntervalVal(t);", false}, {"x = s.Val(t);", true},   {"// Val(t)", false},
               {"f(\"Val(t)\");", false},      {"f(\"\\\"\", Val(t));", true}, {"/* Val(t) */ f();", false},
               {"a = sscanf(t);", true},        {"std::istringstream in(t);", true}};
  // The line is added to the message, since the expected answer alone would not tell which case
  // failed.
  for (const auto& c : cases) {
    // Each case is a line of its own and starts outside a comment.
    bool inComment = false;
    EXPECT_EQ(ReadsANumber(CodeOf(c.line, inComment)), c.reads) << c.line;
  }
  // One flag is shared by the three calls that follow, and their order matters, as for three lines
  // of a file.
  bool inComment = false;
  // Run for its effect on the flag; the code it returns is not needed here.
  CodeOf("f(); /* a comment", inComment);
  // Starts inside the comment, so the reader's name is dropped; the end of the comment clears the
  // flag.
  EXPECT_FALSE(ReadsANumber(CodeOf("   over Val(t) two lines */", inComment)));
  // Shows that the flag was cleared: were it still set, this line would vanish and the call would
  // be missed.
  EXPECT_TRUE(ReadsANumber(CodeOf("x = Val(t);", inComment)));
}

// Compares the sources with the table in both directions. The first pass finds places without a
// row or with another count, the second finds rows without a place. A line that is edited fails in
// both, once under its new text and once under its old.
TEST(NumberReads, EveryPlaceThatReadsANumberIsListed) {
  const std::map<Key, int> found = PlacesInTheCode();
  // Ends the test here, because an empty scan would otherwise report each row of the table as gone
  // and bury the real cause, a wrong source folder.
  ASSERT_FALSE(found.empty()) << "no source under " << KV_SOURCE_DIR;
  // The table in the shape of the scan's result, so that the two can be compared key by key.
  std::map<Key, int> listed;
  for (const FilePlaces& f : kPlaces)
    for (const Place& p : f.places) {
      // emplace leaves an entry that is already there untouched and says so in its second value.
      // An assignment would let a later row silently replace the count of an earlier one.
      const bool added = listed.emplace(Key{f.file, p.code}, p.count).second;
      // Also catches the same line listed under two groups that name the same file, as the key
      // does not know the group.
      EXPECT_TRUE(added) << "two rows for " << f.file << ": " << p.code;
    }
  // Goes over what the code holds now. The failures are not fatal, so one run reports all places
  // that need attention.
  for (const auto& [key, count] : found) {
    // Looked up with find so that a place without a row can be told from one whose count differs.
    // A fifth "a = Val(Text1.Text());" in form1_operations.cpp, listed with 4, takes the second
    // way.
    const auto it = listed.find(key);
    // The message gives a row with file, code and count filled in. Its kind is written "Kind::?",
    // which does not compile, so the row cannot be pasted without choosing one.
    if (it == listed.end())
      ADD_FAILURE() << "A place that reads a number is not listed. A user's text must pass its check first (a "
                       "number field reads whole as one number, a calculator text is checked on its road); then "
                       "add its row to kPlaces, saying what the text is and why its number is sound:\n"
                    << "  in \"" << key.first << "\": {\"" << Escaped(key.second) << "\", " << count
                    << ", Kind::?, \"\", \"?\"},";
    else
      EXPECT_EQ(it->second, count) << "equal lines in " << key.first << ": " << key.second;
  }
  // Keeps old reasons from staying behind in the table, where they might later cover a new line
  // that happens to have the same text.
  for (const auto& [key, count] : listed)
    EXPECT_TRUE(found.count(key)) << "a row whose place is gone (moved, changed or removed): " << key.first << ": "
                                  << key.second;
}

// Checks the table by itself, without reading the sources. It proves that a named field or road
// exists, not that the place in the code really runs that check first.
TEST(NumberReads, EachRowNamesWhatChecksItsText) {
  // Kept in a variable so that the set below is built from the begin and end of one and the same
  // vector.
  const std::vector<std::string> fieldNames = NumberFieldNames();
  // The many Field rows each ask for one name, which a set answers without a walk through the
  // list.
  const std::set<std::string> fields(fieldNames.begin(), fieldNames.end());
  for (const FilePlaces& f : kPlaces)
    for (const Place& p : f.places) {
      // Adds the file and the line of code to any failure below, since the checks themselves
      // mention neither.
      SCOPED_TRACE(std::string(f.file) + ": " + p.code);
      // Compared as a string_view, so by content; two plain char pointers would be compared by
      // address.
      EXPECT_NE(std::string_view(p.why), "");
      // A place that is not in the code has no row at all, so a count of zero has no meaning here.
      EXPECT_GE(p.count, 1);
      // A std::string serves both the lookup in the set and the comparisons with text below.
      const std::string name = p.name;
      // Field and Road have lists to be looked up in; the kinds without one share the last branch.
      switch (p.kind) {
        // An empty name fails here too, unless the field table itself had an empty entry, so a
        // Field row cannot leave its check unsaid.
        case Kind::Field:
          EXPECT_TRUE(fields.count(name)) << "the field \"" << name << "\" has no row in the field table";
          break;
        // A road that is renamed makes its rows fail here until they follow, which keeps the table
        // and the list of roads in step.
        case Kind::Road:
          // Needs the whole name: "Matrix" does not pass for "MatrixCell".
          EXPECT_NE(std::find(kNumberRoadNames.begin(), kNumberRoadNames.end(), name), kNumberRoadNames.end())
              << "no road is named \"" << name << "\"";
          break;
        // Takes Cell, Engine, Own, File and Definition. A kind added to the enum lands here as
        // well and must go without a name until it is given a case of its own.
        default:
          // A name on such a row would look like a promise that nothing verifies, or show that the
          // wrong kind was chosen.
          EXPECT_EQ(name, "") << "only a field or a road is named";
      }
    }
}

}  // namespace
}  // namespace kv::test
