#pragma once

namespace kestrova {

// A window's drawing buffers, dropped and made again at each sheet that opens, stay on the heap
// instead of being fresh mappings that the kernel zeroes page by page on the interface thread.
// Measured with bench_interface at 20,000 warranties (four runs each): the statistics sheet
// opened in 8 ms instead of 16 (medians); reading a 48-megapixel photo with kestrova-analyse
// gained nothing and held 5 MB more. Call first thing in the application's main().
void keepLargeBuffersOnTheHeap();

} // namespace kestrova
