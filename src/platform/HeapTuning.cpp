#include "platform/HeapTuning.h"

#include <malloc.h>

namespace kestrova {

void keepLargeBuffersOnTheHeap()
{
    // Above a full colour A4 page at 300 dpi, buffers still get their own mapping.
    constexpr int largestHeapBuffer = 64 << 20;
    mallopt(M_MMAP_THRESHOLD, largestHeapBuffer);
    // Nor is the heap's free top given back at once: a window's drawing buffers, dropped and
    // made again at each sheet that opens, would each be fresh pages again.
    mallopt(M_TRIM_THRESHOLD, largestHeapBuffer);
}

} // namespace kestrova
