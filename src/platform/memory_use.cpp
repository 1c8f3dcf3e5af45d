/*
 * Asks the C library's allocator for its count, or to trim itself.
 */
#include "platform/memory_use.h"

#include <malloc.h>

namespace gm {

std::size_t heapBytesInUse() {
    return mallinfo2().uordblks;
}

void releaseUnusedMemory() {
    malloc_trim(0);
}

}  // namespace gm
