// The program-wide English text tables. Every text the user sees comes from
// here. FillTextTables restores every entry; it is called before nearly every
// read, so it only rewrites entries that were changed since the last call.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv {

enum class Tbl : std::uint8_t {
  gTxtMenu,
  gTxtCap,
  gTxtCmdShort,
  gTxtDialog,
  gTxtPrompt,
  gTxtAbout,
  gTxtMsg,
  gTxtTip,
  gTxtEvalMsg,
  gTxtModuleName,
  gTxtModuleTip,
  gTxtUniCap,
  gTxtUniMsg,
  gTxtUniTip,
  gTxtUniMenu,
  gTxtUniOut,
  gTxtTRechnerMsg,
  gTxtTRechnerTip,
  gTxtTRechnerMenu,
  gTxtTRechnerOut,
  gTxtPlotCap,
  gTxtPlotMsg,
  gTxtPlotTip,
  gTxtPlotMenu,
  gTxtP1Legend,
  gTxtP1Menu,
  gTxtLGSCap,
  gTxtLGSMsg,
  gTxtLGSTip,
  gTxtLGSMenu,
  gTxtLGSResultCap,
  gTxtMatrixModuleName,
  gTxtMatrixModuleTip,
  gTxtABPMMsg,
  gTxtInvMsg,
  gTxtMatrixMsg,
  gTxtMatrixTip,
  gTxtMatrixCap,
  gTxtKMResultCap,
  gTxtKMResultMenu,
  gTxtInterPoCap,
  gTxtInterPoTip,
  gTxtInterPoMenu,
  gTxtInterPoMsg,
  gTxtInterPoOut,
  gTxtFinModuleName,
  gTxtFinModuleTip,
  gTxtFin,
  gTxtFinTip,
  gTxtSolverCap,
  gTxtZZ1Cap,
  gTxtZZ1Msg,
  gTxtZZ1Option,
  gTxtZZ1Out,
  gTxtTaegCap,
  gTxtTaegOut,
  gTxtMonatCap,
  gTxtMonatMsg,
  gTxtMonatOut,
  gTxtJahrCap,
  gTxtJahrMsg,
  gTxtJahrOut,
  gTxtAnnuCap,
  gTxtAnnuMsg,
  gTxtAnnuMenu,
  gTxtAnnuSondertilgung,
  gTxt2DCap,
  gTxt2DMsg,
  gTxt2DTip,
  gTxtFMTabCap,
  gTxtFMTabTip,
  gTxtMalenMsg,
  gTxtMalenMenu,
  // Messages of this program's own guards (a store that cannot be read or
  // written, a value that does not read, a size beyond a limit).
  gTxtGuardMsg,
  Count
};

constexpr int kTableCount = static_cast<int>(Tbl::Count);

// Upper bound of each table (element 0 is never used).
constexpr std::array<int, kTableCount> kTableUpperBound = {80, 55, 15, 10, 10, 35, 35, 30, 50, 20, 10, 15, 30, 30, 15, 10, 10, 10, 30, 50, 50, 35, 50, 30, 25, 10, 15, 35, 5, 10, 5, 15, 10, 30, 25, 35, 30, 25, 10, 10, 20, 20, 5, 15, 15, 15, 15, 50, 20, 5, 20, 15, 5, 10, 5, 5, 5, 10, 5, 5, 10, 5, 10, 10, 5, 5, 20, 35, 10, 15, 10, 5, 65, 131};

constexpr std::array<std::string_view, kTableCount> kTableName = {"gTxtMenu", "gTxtCap", "gTxtCmdShort", "gTxtDialog", "gTxtPrompt", "gTxtAbout", "gTxtMsg", "gTxtTip", "gTxtEvalMsg", "gTxtModuleName", "gTxtModuleTip", "gTxtUniCap", "gTxtUniMsg", "gTxtUniTip", "gTxtUniMenu", "gTxtUniOut", "gTxtTRechnerMsg", "gTxtTRechnerTip", "gTxtTRechnerMenu", "gTxtTRechnerOut", "gTxtPlotCap", "gTxtPlotMsg", "gTxtPlotTip", "gTxtPlotMenu", "gTxtP1Legend", "gTxtP1Menu", "gTxtLGSCap", "gTxtLGSMsg", "gTxtLGSTip", "gTxtLGSMenu", "gTxtLGSResultCap", "gTxtMatrixModuleName", "gTxtMatrixModuleTip", "gTxtABPMMsg", "gTxtInvMsg", "gTxtMatrixMsg", "gTxtMatrixTip", "gTxtMatrixCap", "gTxtKMResultCap", "gTxtKMResultMenu", "gTxtInterPoCap", "gTxtInterPoTip", "gTxtInterPoMenu", "gTxtInterPoMsg", "gTxtInterPoOut", "gTxtFinModuleName", "gTxtFinModuleTip", "gTxtFin", "gTxtFinTip", "gTxtSolverCap", "gTxtZZ1Cap", "gTxtZZ1Msg", "gTxtZZ1Option", "gTxtZZ1Out", "gTxtTaegCap", "gTxtTaegOut", "gTxtMonatCap", "gTxtMonatMsg", "gTxtMonatOut", "gTxtJahrCap", "gTxtJahrMsg", "gTxtJahrOut", "gTxtAnnuCap", "gTxtAnnuMsg", "gTxtAnnuMenu", "gTxtAnnuSondertilgung", "gTxt2DCap", "gTxt2DMsg", "gTxt2DTip", "gTxtFMTabCap", "gTxtFMTabTip", "gTxtMalenMsg", "gTxtMalenMenu", "gTxtGuardMsg"};

class TextTables {
 public:
  TextTables();

  // FillTextTables: every entry back to its listed text.
  void Fill();

  // Entry n of table t; "" for element 0, unlisted elements and out-of-range n.
  const std::string& get(Tbl t, int n) const;
  // Overwrites one entry until the next Fill.
  void set(Tbl t, int n, std::string text);

  int upperBound(Tbl t) const { return kTableUpperBound[static_cast<int>(t)]; }

 private:
  std::array<std::vector<std::string>, kTableCount> tables_;
  // The listed text of every element, to restore from without a search.
  std::array<std::vector<std::string_view>, kTableCount> listed_;
  // Entries overwritten through set since the last Fill, each once.
  std::vector<std::pair<Tbl, int>> changed_;
  std::string empty_;
};

// The listed contents: one entry of one table.
struct TextEntry {
  Tbl table;
  int element;
  std::string_view text;
};

// Every listed entry of every table (defined in the contents files).
const std::vector<TextEntry>& ListedTextEntries();

}  // namespace kv
