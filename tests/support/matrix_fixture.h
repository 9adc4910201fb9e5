// The matrix windows' tests: a module test program after a first start,
// with the operations menu and the smart calculator registered, and the
// typing of sizes and cells as a user does it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "calc/smart/smallfrm4.h"
#include "calc/smart/smallfrm4b.h"
#include "common/navigation_state.h"
#include "matrix/lgs_result_window.h"
#include "matrix/lgs_window.h"
#include "matrix/matrix_menu.h"
#include "matrix/matrix_window.h"
#include "matrix/matrix_windows.h"
#include "platform/model/window_system.h"
#include "platform/model/text_box.h"
#include "support/module_fixture.h"

namespace kv::test {

// Every matrix window with its result window, the equation system with its
// own, and plain stand-ins for the windows they only show.
inline void RegisterMatrixWindows(ModuleFixture& f) {
  f.Register<FormMatrixInv>();
  f.Register<frmInvResultMatrix>();
  f.Register<frmMtransposition>();
  f.Register<FormMatrixKM4>();
  f.Register<frmKM4ResultMatrix>();
  f.Register<FormMatrixKM3>();
  f.Register<frmKM3ResultMatrix>();
  f.Register<FormMatrixKM2>();
  f.Register<frmKM2ResultMatrix>();
  f.Register<FormMatrixABPM>();
  f.Register<frmPMResultMatrix>();
  f.Register<frmLGS>();
  f.Register<frmLGSResultMatrix>();
  f.RegisterPlain();
}

// A result list as the user sees it: shown first, as a run writes each
// list's lines only when it shows.
inline const ListBox& ShownList(MatrixWindow& w, int list = 0) {
  w.mnuShowList_Click(list);
  return *w.lists[static_cast<std::size_t>(list)];
}

struct MatrixFixture : ModuleFixture {
  MatrixFixture() {
    p.navigation().gFirstStartflag = 1;
    Register<formMatrixDeck>();
    Register<smallfrm4>();
    Register<smallfrm4b>();
  }

  // Types the text into an empty field and presses Return.
  static void Enter(TextBox& box, const std::string& text) {
    box.setText("");
    box.userType(text);
    box.userKey(13, 0, 13);
  }
  // Shows the window, types the sizes, then the cells row by row through the editors.
  static void Fill(MatrixWindow& w, const std::vector<std::string>& sizes, const std::vector<std::string>& cells) {
    w.Show();
    for (std::size_t f = 0; f < sizes.size(); ++f) Enter(*w.sizeFields[f], sizes[f]);
    for (const std::string& c : cells) Enter(*w.editors[static_cast<std::size_t>(w.pEditing)], c);
  }
  // Fills the window and presses its run button, or Minus for a difference.
  static void FillAndRun(MatrixWindow& w, const std::vector<std::string>& sizes, const std::vector<std::string>& cells,
                         bool minus = false) {
    Fill(w, sizes, cells);
    (minus ? *w.cmdMinus : w.Command1).userClick();
  }
  // A result list from its first cell line on (behind the heading lines).
  static std::vector<std::string> Tail(const ListBox& list, std::size_t from = 5) {
    std::vector<std::string> all = ListLines(list);
    return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
  }
};

// The matrix windows, reached through the inversion and transposition windows.
struct InversionTranspositionFixture : MatrixFixture {
  InversionTranspositionFixture() { RegisterMatrixWindows(*this); }
  FormMatrixInv& Inv() { return p.windows().form(FormMatrixInv::kWindow); }
  frmMtransposition& Trp() { return p.windows().form(frmMtransposition::kWindow); }
  frmInvResultMatrix& InvResult() { return p.windows().form(frmInvResultMatrix::kWindow); }
  // The data cells row by row.
  static std::vector<std::string> Cells(const FlexGrid& g) {
    std::vector<std::string> out;
    for (Long r = 1; r < g.Rows(); ++r)
      for (Long c = 1; c < g.Cols(); ++c) out.emplace_back(g.TextMatrix(r, c));
    return out;
  }
};

// The matrix windows, reached through the four product and sum windows.
struct ProductWindowsFixture : MatrixFixture {
  ProductWindowsFixture() {
    RegisterMatrixWindows(*this);
  }
  template <class W>
  W& Window() {
    return p.windows().form(W::kWindow);
  }
  template <class R>
  FlexGrid& ResultGrid() {
    return p.windows().form(R::kWindow).Grid;
  }
};

}  // namespace kv::test
