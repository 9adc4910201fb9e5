// The sub-equation window frmUniSubEq: named expressions ("A = 2*X+1") that
// a formula line with "@" in its comment has substituted. Its list
// subEqList1 is what the substitution reads; it is kept in
// "UniSubEquations.txt" in the user folder like the calculator's stores.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "calc/universal/calc_store.h"
#include "common/window_names.h"
#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/list_box.h"
#include "platform/model/menu.h"
#include "platform/model/rich_text_box.h"

namespace kv {

class Program;

class frmUniSubEq : public Form {
 public:
  static constexpr WindowId<frmUniSubEq> kWindow{win::frmUniSubEq.name};
  frmUniSubEq(Program& program, WindowSystem& windows);
  ~frmUniSubEq() override;

  RichTextBox& SubEq_rText1;
  ListBox& subEqList1;
  CommandButton& cmdCls;
  CommandButton& SubEqcmdG;
  CommandButton& SubEqcmdLineCls;
  CommandButton& cmdUnDo;
  CommandButton& SubEqcmdAllCls;
  CommandButton& SubEqcmdClose;
  Menu& mnuFormatiren;
  std::array<Menu*, 6> mnuSchriftgrosse;  // 8, 10, ... 18
  Menu& mnuFavourite;

  std::string orgSubrText1;
  CalcStore& store() { return *store_; }

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_QueryUnload(Integer& cancel, Integer unloadMode) override;
  void SubEq_rText1_KeyPress(Integer& keyAscii);
  void subEqList1_Click();
  void SubEqcmdAllCls_Click();
  void SubEqcmdG_Click();
  void mnuSchriftgrosse_Click(Integer size);
  void ReloadSubEqListUni();
  void StoreSubEqLineUni();

 private:
  std::array<Menu*, 6> addSizeItems();
  void ApplyFont(bool replaceZero);
  std::string fontFile() const;

  Program& program_;
  std::unique_ptr<CalcStore> store_;
};

}  // namespace kv
