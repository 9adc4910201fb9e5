// The loan plan report (a text file of the plan grid) and the file name
// rule of its save dialog, shared by both loan windows.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kv {

// The two column headers: the constant-redemption window's and the annuity
// window's, which set their payment words one column apart.
enum class LoanReportHeader { Instalments, Annuities };

struct LoanReportTexts {
  std::string headLine1, versionTag, headLine2;  // the heading lines
  std::string title;                             // the window's plan title
  std::array<std::string, 4> gridTitles;         // row 0, columns 0 to 3, of the plan grid
  std::string payment, sumInterest;              // "Payment", "Sum: interest +"
  std::string perYear, perMonth, redemption;     // "(per year)", "(per month)", "redemption"
};

// The report's lines without line ends: heading lines, title, the two
// header lines and one line per plan row (the grid's seven cell texts).
std::vector<std::string> LoanReportLines(LoanReportHeader header, const LoanReportTexts& texts,
                                         const std::vector<std::array<std::string, 7>>& rows);

// The name a chosen file is written under: the file name in upper case and
// ".TXT" appended unless it holds a "." and ends in "TXT". The folder part
// is kept as chosen, since folder names are case-sensitive here.
std::string LoanReportFileName(const std::string& chosen);

}  // namespace kv
