// What the product and sum windows show: menus, grids, labels, notices and
// the moves of the focus, window by window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matrix/matrix_windows.h"
#include "platform/model/menu.h"
#include "support/matrix_fixture.h"

namespace kv {
namespace {

class ProductWindowsLook : public ::testing::Test, protected test::ProductWindowsFixture {};

std::vector<std::string> Captions(const std::vector<Menu*>& menus) {
  std::vector<std::string> out;
  for (const Menu* m : menus) out.push_back(m->Caption());
  return out;
}

TEST_F(ProductWindowsLook, SaveMenusAndPopupsNameWhatTheySave) {
  struct Case {
    MatrixWindow* w;
    std::vector<std::string> saves, popup;
  };
  for (const Case& k :
       {Case{&Window<FormMatrixKM3>(),
             {"Save matrix A", "Save matrix B", "Save matrix C", "Save result ABC", "Save result AB"},
             {"", "Deci&mal", "", "Save matrix A", "Save matrix B", "Save matrix C", "Save result ABC",
              "Save result AB", "", "Load matrix A", "Load matrix B", "Load matrix C", "", "Show list: result ABC",
              "Show list: result AB", ""}},
        Case{&Window<FormMatrixKM2>(),
             {"Save matrix A", "Save matrix B", "Save result AB"},
             {"", "Deci&mal", "Show&List", "", "Save matrix A", "Save matrix B", "Save result AB", "",
              "Load matrix A", "Load matrix B", ""}},
        Case{&Window<FormMatrixABPM>(),
             {"Save matrix A", "Save matrix B", "Save result matrix"},
             {"", "Deci&mal", "ZeigeList", "", "Save matrix A", "Save matrix B", "Save result matrix", "",
              "Load matrix A", "Load matrix B", ""}}}) {
    SCOPED_TRACE(k.w->design().className);
    k.w->Load();
    std::vector<Menu*> saves = k.w->saveInputMenus;
    saves.insert(saves.end(), k.w->saveListMenus.begin(), k.w->saveListMenus.end());
    EXPECT_EQ(Captions(saves), k.saves);
    EXPECT_EQ(Captions(k.w->popupItems), k.popup);
  }
}

}  // namespace
}  // namespace kv
