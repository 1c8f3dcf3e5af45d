// How much memory the program holds, for the developer's eyes.
#pragma once

#include <cstddef>

namespace gm {

/// The bytes of the heap in use.
std::size_t heapBytesInUse();
/// Gives the heap's unused memory back to the system: the nearest that the game comes to collecting garbage.
void releaseUnusedMemory();

}  // namespace gm
