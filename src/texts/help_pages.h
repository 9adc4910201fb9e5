// The help pages: fixed English text shown line by line in the Info window.
// Each page is stored as the texts after the line indent, from its first
// line to the end of its last section; the page closing (blank lines, the
// version label, the notice line, blank lines) is added when the page is
// built, because its two middle lines come from program state.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kv {

// Every line of every page starts with this indent; a blank line is the indent alone.
inline constexpr std::string_view kHelpIndent = "          ";

// The separator line under a section heading (after the indent).
inline constexpr const char* kHelpSeparator = "*****************************************************************";

// The decimal-point note in its one-line form, which most pages carry.
inline constexpr const char* kHelpDecimalNote =
    "Korvilon uses the decimal point for numbers. Finalise your input with the return key.";

// Text-table entries inserted into a line when the page is built are written
// {C21} (gTxtCap 21), {M54} (gTxtMenu 54) or {U2} (gTxtUniCap 2). No page
// text uses a brace otherwise.
using HelpLines = std::span<const char* const>;

enum class HelpPage : std::uint8_t {
  frmH,
  Uni,
  Plot,
  Smart,
  TRechner,
  Malen,
  LGS,
  Matrix,
  ABPM,
  Inv,
  Trans,
  KM4,
  KM3,
  KM2,
  InterPo,
  ZR,
  ZZ1,
  ZZ2,
  ZZ3,
  ZZ4,
  Monat,
  Jahr,
  Taeg,
  Abz,
  Annu,
  FMTab,
  Page2D,
  Count
};

inline constexpr int kHelpPageCount = static_cast<int>(HelpPage::Count);

struct HelpPageText {
  // The lines from the page's first line to the end of its last section, in
  // pieces (several pages share pieces).
  std::span<const HelpLines> pieces;
  // Blank lines before the version label line and after the notice line.
  int blanksBeforeVersion;
  int blanksAfterNotice;
};

const HelpPageText& HelpPageContents(HelpPage page);

namespace help_detail {
// The pages of the calculators and mathematics, and of finance; nullptr for
// a page of the other group.
const HelpPageText* CalculatorHelpPage(HelpPage page);
const HelpPageText* FinanceHelpPage(HelpPage page);
}  // namespace help_detail

}  // namespace kv
