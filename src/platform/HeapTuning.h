#pragma once

namespace kestrova {

// Reading a picture makes and drops many page-sized buffers. By default each is a fresh
// mapping that the kernel must zero page by page, about a tenth of a recognition's time; kept
// on the heap, they are reused. Call first thing in main().
void keepLargeBuffersOnTheHeap();

} // namespace kestrova
