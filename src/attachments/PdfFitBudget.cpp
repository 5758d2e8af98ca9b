#include "attachments/PdfFitBudget.h"

#include "platform/ocr/QtPdfFile.h"

#include <algorithm>
#include <cmath>

namespace kestrova {

namespace {

// Strips short enough to come one after the other while scrolling, and few enough per view.
constexpr int minStripRows = 16;
constexpr int maxStripRows = 1024;

} // namespace

qint64 PdfFitBudget::stripPixels()
{
    return QtPdfFile::maxRenderPixels / 16;
}

qint64 PdfFitBudget::heldPixels()
{
    return QtPdfFile::maxRenderPixels;
}

PdfFitBudget::Plan PdfFitBudget::plan(int pageWidth, QSize view, qreal devicePixelRatio)
{
    Plan plan;
    const double viewPixels = double(std::max(1, view.width())) * std::max(1, view.height());
    const double ratio = std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // What covers the view stays within half the budget; the strips that stick out above and
    // below it take at most a quarter more.
    plan.scale = std::min(ratio, std::sqrt(double(heldPixels()) / 2 / viewPixels));
    const double rowPixels = std::max(1.0, std::ceil(std::max(1, pageWidth) * plan.scale));
    plan.stripRows =
        int(std::clamp(double(stripPixels()) / rowPixels, double(minStripRows), double(maxStripRows)));
    return plan;
}

} // namespace kestrova
