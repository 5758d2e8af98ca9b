#include "detail/PdfFitBudget.h"

#include "platform/ocr/QtPdfFile.h"

#include <cmath>

namespace kestrova {

std::optional<double> PdfFitBudget::fittedPixels(QSizeF pagePoints, const Screen &screen)
{
    // As the view does: the page at the screen's resolution, rounded to whole pixels, then
    // scaled so that its width fills the space, at the device pixel ratio.
    const double width = std::round(pagePoints.width() * screen.resolution);
    const double height = std::round(pagePoints.height() * screen.resolution);
    if (!std::isfinite(width) || !std::isfinite(height) || width < 1 || height < 0)
        return std::nullopt;
    const double fittedWidth = std::max(1, screen.width) * screen.devicePixelRatio;
    return fittedWidth * (height * fittedWidth / width);
}

bool PdfFitBudget::fits(QSizeF pagePoints, const Screen &screen)
{
    const std::optional<double> pixels = fittedPixels(pagePoints, screen);
    return pixels && *pixels <= double(QtPdfFile::maxRenderPixels);
}

} // namespace kestrova
