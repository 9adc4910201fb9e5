// A matrix file handed to every loader of the six matrix windows (after the
// sizes a user types where a loader checks against them) and of the
// equation-system window.
#include "fuzz/fuzz_program.h"
#include "matrix/matrix_window.h"

void kv::fuzz::OneInput(const std::uint8_t* data, std::size_t size) {
  kv::fuzz::FuzzProgram& f = kv::fuzz::FreshSession();
  f.Offer(data, size, "matrix.txt");
  for (const char* name : {"FormMatrixInv", "frmMtransposition", "FormMatrixKM4", "FormMatrixKM3", "FormMatrixKM2",
                           "FormMatrixABPM"}) {
    auto& w = dynamic_cast<kv::MatrixWindow&>(f.Reopen(name));
    for (kv::TextBox* field : w.sizeFields) f.Enter(*field, "3", std::string(name) + " size");
    f.ChooseMenus(name, {"Laden", "Load"});
  }
  f.Reopen("frmLGS");
  f.ChooseMenus("frmLGS", {"Laden", "laden"});
}
