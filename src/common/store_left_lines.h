// The lines a store write left beside its store where the program ended in
// the middle of it (it was killed between writing the new file and looking
// at what it replaced): the next start brings them back.
#pragma once

#include <string_view>

namespace kv {

class Program;

// Every line that a cut-off write of a store in the folder left in a hidden
// file beside the store, and that the store lacks, is added at the store's
// end, within a store's bounds (TakeInLeftFiles in platform/services/files.h).
// Where that cannot be, one message for each such file names the store and
// the file that keeps the lines ("(ErrStore014)").
void TakeInLeftStoreLines(Program& program, std::string_view folder);

}  // namespace kv
