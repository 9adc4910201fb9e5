// Widget and image code of the toolkit may leave the upper halves of the
// processor's wide vector registers in use. Until they are cleared, every
// scalar Double operation of code built for the base instruction set (all
// of ours) pays for merging with them: the evaluators ran 2.7 times slower
// once a window had been painted. Clearing costs about a cycle.
#pragma once

namespace kv {

// Clears the upper halves where the processor has them; nothing elsewhere.
void ClearVectorUpperState();

}  // namespace kv
