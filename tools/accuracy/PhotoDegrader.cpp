/*
 * Turns a page image into JPEG bytes that look like a phone photo, in a fixed order. The page is
 * drawn tilted onto a larger table-coloured canvas and shrunk if it passes maxPixels. It is then
 * lit and tinted, blurred in two separable passes, given noise, and finally given its quarter
 * turns. varied draws the settings from one seed, and photo takes a seed of its own for the
 * margin, light corner and noise. The QRandomGenerator made in photo is shared by onTable and then
 * lightAndTint, so their draws depend on that call order; addNoise starts a separate engine from
 * the same seed.
 */
#include "PhotoDegrader.h"

#include <QBuffer>
#include <QPainter>
#include <QRandomGenerator>

#include <cmath>
#include <random>
#include <vector>

namespace kestrova {

namespace {

// Filled around the page before it is drawn, so the uncovered margin and any tilted-away corners
// show this colour.
const QColor table(92, 78, 64);

// Maps generateDouble's [0, 1) onto [lowest, highest): a draw of 0.5 between 0.04 and 0.1 gives
// 0.07.
double uniform(QRandomGenerator &random, double lowest, double highest)
{
    return lowest + random.generateDouble() * (highest - lowest);
}

QImage onTable(const QImage &page, double tiltDegrees, QRandomGenerator &random)
{
    // The margin is 4 to 10 % of each side, added on both sides: a 1000-pixel-wide page with
    // margin 0.05 gives a 1100-pixel canvas, truncated to int.
    const double margin = uniform(random, 0.04, 0.1);
    const QSize size(int(page.width() * (1 + 2 * margin)), int(page.height() * (1 + 2 * margin)));
    QImage photo(size, QImage::Format_RGB32);
    photo.fill(table);
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    // Rotation about the canvas centre: translate to the centre, rotate, then draw the page offset
    // by half its size so its centre lands on the pivot; a corner tilted beyond the margin falls
    // outside the canvas.
    painter.translate(size.width() / 2.0, size.height() / 2.0);
    painter.rotate(tiltDegrees);
    // The page may be Format_Grayscale8, as PrintedDocument::scan returns it; it is converted so
    // it draws onto the RGB32 canvas.
    painter.drawImage(QPointF(-page.width() / 2.0, -page.height() / 2.0),
                      page.convertToFormat(QImage::Format_RGB32));
    painter.end();
    return photo;
}

// Light falls linearly along the diagonal from a bright corner; the paper is warm.
void lightAndTint(QImage &photo, double darkestLight, QRandomGenerator &random)
{
    // Two draws from the shared generator pick the bright corner, each side with probability one
    // half.
    const bool fromLeft = random.bounded(2) == 0;
    const bool fromTop = random.bounded(2) == 0;
    const double width = photo.width();
    const double height = photo.height();
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        // 0 at the bright edge and approaching 1 at the far one; across below does the same for
        // columns.
        const double down = (fromTop ? y : height - y) / height;
        for (int x = 0; x < photo.width(); ++x) {
            const double across = (fromLeft ? x : width - x) / width;
            // Light is 1 at the bright corner and darkestLight at the opposite one. With
            // darkestLight 0.7, a pixel halfway along both axes gets 1 - 0.3 * 0.5 = 0.85.
            const double light = 1 - (1 - darkestLight) * (down + across) / 2;
            const QRgb pixel = line[x];
            // Green and blue are scaled down a further 5 % and 15 % for the warm tint; since light
            // stays between darkestLight and 1, values only shrink and need no clamp.
            line[x] = qRgb(int(qRed(pixel) * light), int(qGreen(pixel) * light * 0.95),
                           int(qBlue(pixel) * light * 0.85));
        }
    }
}

std::vector<double> gaussianKernel(double sigma)
{
    // Three sigmas on each side: sigma 1.0 gives radius 3 and seven weights, sigma 1.3 gives
    // ceil(3.9) = 4 and nine.
    const int radius = int(std::ceil(3 * sigma));
    std::vector<double> kernel(2 * radius + 1);
    double total = 0;
    for (int i = -radius; i <= radius; ++i)
        total += kernel[i + radius] = std::exp(-i * i / (2 * sigma * sigma));
    // Normalised to sum 1, so the blur keeps overall brightness and a flat area stays the same
    // grey.
    for (double &weight : kernel)
        weight /= total;
    return kernel;
}

// One pass of a separable blur, along lines (horizontal) or columns.
QImage blurredAlong(const QImage &source, const std::vector<double> &kernel, bool horizontal)
{
    // Recovers the radius from the odd kernel length: 7 weights give radius 3.
    const int radius = int(kernel.size() / 2);
    QImage target(source.size(), QImage::Format_RGB32);
    const int width = source.width();
    const int height = source.height();
    for (int y = 0; y < height; ++y) {
        auto *out = reinterpret_cast<QRgb *>(target.scanLine(y));
        for (int x = 0; x < width; ++x) {
            double red = 0;
            double green = 0;
            double blue = 0;
            for (int k = -radius; k <= radius; ++k) {
                // Samples beyond the border repeat the nearest edge pixel of the line or column,
                // so edges are not darkened.
                const int sx = horizontal ? std::clamp(x + k, 0, width - 1) : x;
                const int sy = horizontal ? y : std::clamp(y + k, 0, height - 1);
                const QRgb pixel = reinterpret_cast<const QRgb *>(source.constScanLine(sy))[sx];
                const double weight = kernel[k + radius];
                red += qRed(pixel) * weight;
                green += qGreen(pixel) * weight;
                blue += qBlue(pixel) * weight;
            }
            // Rounds to nearest; with weights summing to 1 the result stays within 0 to 255.
            out[x] = qRgb(int(red + 0.5), int(green + 0.5), int(blue + 0.5));
        }
    }
    return target;
}

void addNoise(QImage &photo, double sigma, quint32 seed)
{
    // A std::mt19937 seeded with the photo's seed, independent of the QRandomGenerator draws used
    // for margin and light.
    std::mt19937 engine(seed);
    std::normal_distribution<double> noise(0, sigma);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            // One grain is added to all three channels, so noise is mostly in brightness; green
            // also gets its own half-strength draw, so each pixel consumes two draws.
            const double grain = noise(engine);
            const QRgb pixel = line[x];
            // Clamped because grain can push a channel below 0 or above 255.
            line[x] = qRgb(std::clamp(int(qRed(pixel) + grain), 0, 255),
                           std::clamp(int(qGreen(pixel) + grain + noise(engine) / 2), 0, 255),
                           std::clamp(int(qBlue(pixel) + grain), 0, 255));
        }
    }
}

} // namespace

// Draws in a fixed order from one generator: tilt magnitude, its sign, light, blur, noise, then
// the turn. Reordering these lines changes every setting a given seed yields.
PhotoDegrader::Settings PhotoDegrader::varied(quint32 seed)
{
    QRandomGenerator random(seed);
    Settings settings;
    settings.tiltDegrees = uniform(random, 1, 4) * (random.bounded(2) == 0 ? -1 : 1);
    settings.darkestLight = uniform(random, 0.62, 0.78);
    settings.blurSigma = uniform(random, 0.8, 1.3);
    settings.noiseSigma = uniform(random, 3, 7);
    // One photo in eight lies sideways or upside down.
    const quint32 turn = random.bounded(16);
    // Of the 16 values, 0 gives a quarter turn, 1 a half turn and the other 14 none: 2 in 16, one
    // photo in eight.
    settings.quarterTurns = turn == 0 ? 1 : turn == 1 ? 2 : 0;
    return settings;
}

QByteArray PhotoDegrader::photo(const QImage &page, const Settings &settings, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage photo = onTable(page, settings.tiltDegrees, random);
    // Widened to qint64 before multiplying so a large canvas cannot overflow int.
    const qint64 pixels = qint64(photo.width()) * photo.height();
    if (pixels > maxPixels) {
        // Scaling both sides by the square root of the area ratio brings the area to about
        // maxPixels: 16 M pixels give a factor of sqrt(0.75) ≈ 0.866.
        const double factor = std::sqrt(double(maxPixels) / double(pixels));
        photo = photo.scaled(photo.size() * factor, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // Shrinking comes before light, blur and noise, so those per-pixel loops run on at most about
    // maxPixels.
    lightAndTint(photo, settings.darkestLight, random);
    const std::vector<double> kernel = gaussianKernel(settings.blurSigma);
    // A horizontal pass then a vertical pass with the same kernel equals a two-dimensional
    // Gaussian blur, at far fewer samples per pixel.
    photo = blurredAlong(blurredAlong(photo, kernel, true), kernel, false);
    addNoise(photo, settings.noiseSigma, seed);
    if (settings.quarterTurns != 0)
        photo = photo.transformed(QTransform().rotate(90.0 * settings.quarterTurns));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPEG", jpegQuality);
    return jpeg;
}

} // namespace kestrova
