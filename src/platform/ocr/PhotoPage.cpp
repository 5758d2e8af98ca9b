/*
 * Cuts a photographed page out of its background. On a copy at most 400 pixels on a side, Otsu's
 * threshold splits paper from background, the largest bright region is taken as the paper, and its
 * rows are filled across. The region's bounding box, scaled back, crops the full picture, and
 * every pixel outside a slightly shrunk mask is set to white. Pictures not in 8-bit grey, with too
 * little paper, or with paper filling nearly the whole frame come back unchanged.
 */
#include "platform/ocr/PhotoPage.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kestrova {

namespace {

// The paper is looked for on a small copy: its outline is all that matters.
constexpr int searchSide = 400;
// Smaller bright regions are not a page; a region covering nearly all of the frame leaves
// nothing to cut.
constexpr double smallestPaperShare = 0.2;
constexpr double wholeFrameShare = 0.97;

// The bright pixels connected to the largest bright region, as a mask of the small copy.
std::vector<bool> largestBrightRegion(const QImage &small, int threshold, qsizetype *area)
{
    const int width = small.width();
    const int height = small.height();
    std::vector<int> label(size_t(width) * height, -1);
    std::vector<int> stack;
    int bestLabel = -1;
    qsizetype bestArea = 0;
    int next = 0;
    for (int start = 0; start < width * height; ++start) {
        if (label[start] >= 0 || small.constScanLine(start / width)[start % width] < threshold)
            continue;
        qsizetype regionArea = 0;
        stack.push_back(start);
        // A pixel is labelled when it is pushed, not when it is popped, which keeps each pixel on
        // the stack at most once.
        label[start] = next;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            ++regionArea;
            const int x = at % width;
            const int y = at / width;
            const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto &n : neighbours) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= width || n[1] >= height)
                    continue;
                const int index = n[1] * width + n[0];
                if (label[index] < 0 && small.constScanLine(n[1])[n[0]] >= threshold) {
                    label[index] = next;
                    stack.push_back(index);
                }
            }
        }
        if (regionArea > bestArea) {
            bestArea = regionArea;
            bestLabel = next;
        }
        ++next;
    }
    std::vector<bool> mask(label.size());
    for (size_t i = 0; i < label.size(); ++i)
        mask[i] = label[i] == bestLabel;
    *area = bestArea;
    return mask;
}

// Dark print inside the paper is part of it: every row's span from the paper's first to its
// last pixel is filled.
void fillRowSpans(std::vector<bool> &mask, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < width; ++x) {
            if (mask[size_t(y) * width + x]) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        for (int x = first; first >= 0 && x <= last; ++x)
            mask[size_t(y) * width + x] = true;
    }
}

// A pixel stays only when its whole 3x3 neighbourhood is set. Neighbours past the edge repeat the
// edge pixel, so paper running off the frame is not eaten at the border.
std::vector<bool> eroded(const std::vector<bool> &mask, int width, int height)
{
    std::vector<bool> kept(mask.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool inside = true;
            for (int dy = -1; dy <= 1 && inside; ++dy) {
                for (int dx = -1; dx <= 1 && inside; ++dx) {
                    const int nx = std::clamp(x + dx, 0, width - 1);
                    const int ny = std::clamp(y + dy, 0, height - 1);
                    inside = mask[size_t(ny) * width + nx];
                }
            }
            kept[size_t(y) * width + x] = inside;
        }
    }
    return kept;
}

// The grey level between paper and background, by Otsu's method.
int paperThreshold(const QImage &gray)
{
    std::array<qint64, 256> histogram{};
    for (int y = 0; y < gray.height(); ++y) {
        const uchar *line = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            ++histogram[line[x]];
    }
    const qint64 total = qint64(gray.width()) * gray.height();
    double sumAll = 0;
    for (int level = 0; level < 256; ++level)
        sumAll += double(level) * double(histogram[level]);
    double sumBelow = 0;
    qint64 below = 0;
    double bestSpread = -1;
    int best = 128;
    for (int level = 0; level < 256; ++level) {
        below += histogram[level];
        sumBelow += double(level) * double(histogram[level]);
        const qint64 above = total - below;
        if (below == 0 || above == 0)
            continue;
        const double meanBelow = sumBelow / double(below);
        const double meanAbove = (sumAll - sumBelow) / double(above);
        // spread is the between-class variance times the squared pixel count.
        const double spread =
            double(below) * double(above) * (meanBelow - meanAbove) * (meanBelow - meanAbove);
        if (spread > bestSpread) {
            bestSpread = spread;
            // The threshold is the first level of the brighter class, matching the >= tests; a
            // picture of one grey level keeps 128.
            best = level + 1;
        }
    }
    return best;
}

} // namespace

QImage PhotoPage::paperOnly(const QImage &gray)
{
    if (gray.isNull() || gray.format() != QImage::Format_Grayscale8)
        return gray;
    const QImage small =
        gray.scaled(QSize(searchSide, searchSide), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const int width = small.width();
    const int height = small.height();
    qsizetype area = 0;
    std::vector<bool> paper = largestBrightRegion(small, paperThreshold(small), &area);
    const double share = double(area) / double(qint64(width) * height);
    // For example, 20,000 paper pixels on a 400x300 copy's 120,000 is a share of 0.17, too little
    // to be a page.
    if (share < smallestPaperShare)
        return gray;
    // Filled before the mask is eroded and used for whitening, so dark print inside the paper is
    // kept.
    fillRowSpans(paper, width, height);
    int left = width;
    int top = height;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!paper[size_t(y) * width + x])
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    const double boxShare = double(right - left + 1) * (bottom - top + 1) / (double(width) * height);
    if (boxShare >= wholeFrameShare)
        return gray;
    const double scaleX = double(gray.width()) / width;
    const double scaleY = double(gray.height()) / height;
    // For a 4000x3000 picture the copy is 400x300 and both scales are 10: a box from (20,15) to
    // (379,284) crops (200,150) to (3799,2849).
    const QRect crop = QRect(QPoint(int(left * scaleX), int(top * scaleY)),
                             QPoint(int((right + 1) * scaleX) - 1, int((bottom + 1) * scaleY) - 1))
                           .intersected(gray.rect());
    // Whitened a small pixel inside the outline, so the paper's shaded edge goes too.
    const std::vector<bool> inside = eroded(paper, width, height);
    QImage page = gray.copy(crop);
    // Where each column of the page lies on the small copy, worked out once for all rows.
    const int pageWidth = page.width();
    std::vector<int> smallXs(static_cast<size_t>(pageWidth));
    for (int x = 0; x < pageWidth; ++x)
        smallXs[size_t(x)] = std::clamp(int((crop.left() + x) / scaleX), 0, width - 1);
    for (int y = 0; y < page.height(); ++y) {
        uchar *line = page.scanLine(y);
        // Each full-size pixel is mapped back to the small-copy pixel it was shrunk into, clamped
        // for the last rows and columns.
        const int smallY = std::clamp(int((crop.top() + y) / scaleY), 0, height - 1);
        const size_t smallLine = size_t(smallY) * width;
        for (int x = 0; x < pageWidth; ++x) {
            // Pixels outside the eroded paper, including background left in the crop's corners,
            // become white.
            if (!inside[smallLine + size_t(smallXs[size_t(x)])])
                line[x] = 255;
        }
    }
    return page;
}

} // namespace kestrova
