// The sub-equation window of a calculator: named expressions ("A = 2*X+1")
// that a line with "@" substitutes. Its list is the live store that the
// substitution reads, mirrored in a store file in the user folder. The
// universal calculator (frmUniSubEq) and the plot window (frmPlottSubEq)
// each have one; they share this design and give their differences as data.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/calc_store.h"
#include "common/store_files.h"
#include "common/relays.h"
#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/list_box.h"
#include "platform/model/menu.h"
#include "platform/model/rich_text_box.h"

namespace kv {

class Program;

struct SubEqWindowDesign {
  const char* window;        // class name
  const char* listName;      // the store list
  const char* sizeMenuName;  // the font-size menu
  const CalcStoreDesign& store;
  Integer fontEntry;         // font-size file entry (common/font_size_files.h)
  Integer& (*fontSize)(Program&);  // the program-wide size of the input line
  Integer groupMode;         // the store's mode of clsDatenOrdnen
  const char* favoWindow;    // the favourite-line window of the store
  int maxTypedLines;         // a typed line is refused at this many lines; 0: no limit
  bool closeButton;          // the design's hidden close button
  bool placeFromBase;        // placed by the screen's base size, else at 3000, 3000
  const CallInId* holdOnWhenClosed;  // the owner keeps its state when this closes; may be null
};

extern const SubEqWindowDesign kUniSubEqWindow;
extern const SubEqWindowDesign kPlotSubEqWindow;

class SubEqWindow : public Form, public CallInWindow, public StoreWindow {
 public:
  SubEqWindow(Program& program, WindowSystem& windows, const SubEqWindowDesign& design);
  ~SubEqWindow() override;

  RichTextBox& SubEq_rText1;
  ListBox& storeList;
  CommandButton& cmdCls;
  CommandButton& SubEqcmdG;
  CommandButton& SubEqcmdLineCls;
  CommandButton& cmdUnDo;
  CommandButton& SubEqcmdAllCls;
  CommandButton* SubEqcmdCloseButton = nullptr;
  Menu& sizeMenu;
  std::array<Menu*, 6> mnuSchriftgrosse;  // 8, 10, ... 18
  Menu& mnuFavourite;

  std::string orgSubrText1;
  CalcStore& store() { return *store_; }
  const SubEqWindowDesign& design() const { return design_; }

  bool CallIn(const std::string& member) override;
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_QueryUnload(Integer& cancel, Integer unloadMode) override;
  void SubEq_rText1_KeyPress(Integer& keyAscii);
  void List_Click();
  void SubEqcmdAllCls_Click();
  void SubEqcmdG_Click();
  void mnuSchriftgrosse_Click(Integer size);
  void mnuFavourite_Click();
  void Reload();
  void LoadStore(const StoreInfo& store) override;
  // Puts orgSubrText1 on top; older lines of the name in gSubEqLine go.
  void StoreTypedLine();
  // Puts the lines on top in their order; older lines named by the batch go
  // (up to the batch's first line without "="). Batch lines are not
  // compared with each other.
  void StoreBatch(const std::vector<std::string>& lines);

 private:
  std::array<Menu*, 6> addSizeItems();
  void ApplyFont(bool replaceZero);
  Integer& fontSize();
  std::string fontFile() const;

  Program& program_;
  const SubEqWindowDesign& design_;
  std::unique_ptr<CalcStore> store_;
};

}  // namespace kv
