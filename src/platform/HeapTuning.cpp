#include "platform/HeapTuning.h"

#include <malloc.h>

namespace kestrova {

void keepLargeBuffersOnTheHeap()
{
    // Above a full colour A4 page at 300 dpi, buffers still get their own mapping.
    constexpr int largestHeapBuffer = 64 << 20;
    mallopt(M_MMAP_THRESHOLD, largestHeapBuffer);
}

} // namespace kestrova
