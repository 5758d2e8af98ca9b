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

// A pass over a one-bit page's rows of words, writing the runs it keeps to a blank page alike.
struct Pass {
    explicit Pass(Pix *page)
        : ink(page && pixGetDepth(page) == 1 ? page : nullptr)
        , kept(ink ? pixCreateTemplate(ink) : nullptr)
        , width(kept ? pixGetWidth(ink) : 0)
        , height(kept ? pixGetHeight(ink) : 0)
        , wordsPerLine(kept ? pixGetWpl(ink) : 0)
    {
    }
    const l_uint32 *line(int y) const { return pixGetData(ink) + std::ptrdiff_t(y) * wordsPerLine; }
    l_uint32 *keptLine(int y) const { return pixGetData(kept.get()) + std::ptrdiff_t(y) * wordsPerLine; }

    Pix *ink;
    PixPointer kept;
    int width;
    int height;
    int wordsPerLine;
};

} // namespace

PixPointer LongRuns::alongRows(Pix *ink, int length)
{
    Pass pass(ink);
    for (int y = 0; y < pass.height; ++y) {
        const l_uint32 *line = pass.line(y);
        l_uint32 *keptLine = pass.keptLine(y);
        int start = -1;
        const auto end = [&](int x) {
            if (start >= 0 && x - start >= length) {
                for (int i = start; i < x; ++i)
                    keptLine[i / 32] |= bitOf(i);
            }
            start = -1;
        };
        for (int j = 0; j < pass.wordsPerLine; ++j) {
            const l_uint32 word = line[j];
            // Paper, or ink all along: nothing starts or ends in this word.
            if ((word == 0 && start < 0) || (word == ~0u && start >= 0 && (j + 1) * 32 <= pass.width))
                continue;
            for (int x = j * 32; x < std::min(pass.width, (j + 1) * 32); ++x) {
                if ((word & bitOf(x)) == 0)
                    end(x);
                else if (start < 0)
                    start = x;
            }
        }
        end(pass.width);
    }
    return std::move(pass.kept);
}

PixPointer LongRuns::downColumns(Pix *ink, int length)
{
    Pass pass(ink);
    // Where the run now open in each column began.
    std::vector<int> start(size_t(pass.width), -1);
    const auto end = [&](int x, int y) {
        if (y - start[size_t(x)] >= length) {
            for (int i = start[size_t(x)]; i < y; ++i)
                pass.keptLine(i)[x / 32] |= bitOf(x);
        }
        start[size_t(x)] = -1;
    };
    // One row past the last, of paper, ends the runs still open.
    for (int y = 0; y <= pass.height; ++y) {
        for (int j = 0; j < pass.wordsPerLine; ++j) {
            const l_uint32 word = y < pass.height ? pass.line(y)[j] : 0;
            const l_uint32 above = y > 0 ? pass.line(y - 1)[j] : 0;
            // Runs start where ink lies under paper and end where paper lies under ink.
            forEachBit(word & ~above, j, pass.width, [&](int x) { start[size_t(x)] = y; });
            forEachBit(above & ~word, j, pass.width, [&](int x) { end(x, y); });
        }
    }
    return std::move(pass.kept);
}

} // namespace kestrova
