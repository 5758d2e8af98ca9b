#include "platform/ocr/LongRuns.h"

#include <leptonica/allheaders.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace kestrova {

namespace {

// Leptonica keeps a row's first pixel in a word's highest bit.
constexpr l_uint32 bitOf(int x)
{
    return 0x80000000u >> (x & 31);
}

// Calls `visit` with each column of word `j` whose bit is set in `bits`, left to right.
template <typename Visit> void forEachBit(l_uint32 bits, int j, int width, Visit visit)
{
    while (bits != 0) {
        const int offset = __builtin_clz(bits);
        const int x = j * 32 + offset;
        if (x >= width)
            return;
        visit(x);
        bits &= ~(0x80000000u >> offset);
    }
}

PixPointer blankLike(Pix *ink)
{
    if (!ink || pixGetDepth(ink) != 1)
        return nullptr;
    return PixPointer(pixCreateTemplate(ink));
}

} // namespace

PixPointer LongRuns::alongRows(Pix *ink, int length)
{
    PixPointer kept = blankLike(ink);
    if (!kept)
        return nullptr;
    const int width = pixGetWidth(ink);
    const int height = pixGetHeight(ink);
    const int wordsPerLine = pixGetWpl(ink);
    for (int y = 0; y < height; ++y) {
        const l_uint32 *line = pixGetData(ink) + std::ptrdiff_t(y) * wordsPerLine;
        l_uint32 *keptLine = pixGetData(kept.get()) + std::ptrdiff_t(y) * wordsPerLine;
        int start = -1;
        const auto end = [&](int x) {
            if (start >= 0 && x - start >= length) {
                for (int i = start; i < x; ++i)
                    keptLine[i / 32] |= bitOf(i);
            }
            start = -1;
        };
        for (int j = 0; j < wordsPerLine; ++j) {
            const l_uint32 word = line[j];
            // Paper, or ink all along: nothing starts or ends in this word.
            if ((word == 0 && start < 0) || (word == ~0u && start >= 0 && (j + 1) * 32 <= width))
                continue;
            for (int x = j * 32; x < std::min(width, (j + 1) * 32); ++x) {
                if ((word & bitOf(x)) == 0)
                    end(x);
                else if (start < 0)
                    start = x;
            }
        }
        end(width);
    }
    return kept;
}

PixPointer LongRuns::downColumns(Pix *ink, int length)
{
    PixPointer kept = blankLike(ink);
    if (!kept)
        return nullptr;
    const int width = pixGetWidth(ink);
    const int height = pixGetHeight(ink);
    const int wordsPerLine = pixGetWpl(ink);
    const l_uint32 *data = pixGetData(ink);
    l_uint32 *keptData = pixGetData(kept.get());
    // Where the run now open in each column began.
    std::vector<int> start(size_t(width), -1);
    const auto end = [&](int x, int y) {
        if (y - start[size_t(x)] >= length) {
            for (int i = start[size_t(x)]; i < y; ++i)
                keptData[std::ptrdiff_t(i) * wordsPerLine + x / 32] |= bitOf(x);
        }
        start[size_t(x)] = -1;
    };
    // One row past the last, of paper, ends the runs still open.
    for (int y = 0; y <= height; ++y) {
        for (int j = 0; j < wordsPerLine; ++j) {
            const l_uint32 word = y < height ? data[std::ptrdiff_t(y) * wordsPerLine + j] : 0;
            const l_uint32 above = y > 0 ? data[std::ptrdiff_t(y - 1) * wordsPerLine + j] : 0;
            // Runs start where ink lies under paper and end where paper lies under ink.
            forEachBit(word & ~above, j, width, [&](int x) { start[size_t(x)] = y; });
            forEachBit(above & ~word, j, width, [&](int x) { end(x, y); });
        }
    }
    return kept;
}

} // namespace kestrova
