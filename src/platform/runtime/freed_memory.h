// Gives the pages of freed heap memory back to the system. A million store
// lines freed leave their small blocks in the heap, counted in the
// process's memory until they are used again; a large block made next (an
// edit window's text of 66 MB) takes pages of its own beside them.
#pragma once

namespace kv {

void GiveFreedMemoryBack();

}  // namespace kv
