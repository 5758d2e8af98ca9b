#include "ui/Typography.h"

#include <QGuiApplication>

#include <array>

namespace kestrova::Typography {

namespace {

struct StyleMetrics {
    int pixelSize;
    QFont::Weight weight;
};

// Pixel sizes of a desktop scale: body 13, captions a little smaller, titles larger.
constexpr std::array<StyleMetrics, 11> kStyles{{
    {28, QFont::Normal},   // LargeTitle
    {22, QFont::Normal},   // Title
    {18, QFont::Normal},   // Title2
    {16, QFont::Normal},   // Title3
    {14, QFont::DemiBold}, // Headline
    {13, QFont::Normal},   // Body
    {13, QFont::Normal},   // Callout
    {12, QFont::Normal},   // Subheadline
    {11, QFont::Normal},   // Footnote
    {11, QFont::Normal},   // Caption
    {10, QFont::Normal},   // Caption2
}};

} // namespace

QString family()
{
    return QStringLiteral("Inter");
}

void installApplicationFont()
{
    QGuiApplication::setFont(font(TextStyle::Body));
}

QFont system(int pixelSize, QFont::Weight weight)
{
    QFont f(family());
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont font(TextStyle style)
{
    const auto &m = kStyles[static_cast<std::size_t>(style)];
    return system(m.pixelSize, m.weight);
}

QFont font(TextStyle style, QFont::Weight weight)
{
    QFont f = font(style);
    f.setWeight(weight);
    return f;
}

} // namespace kestrova::Typography
