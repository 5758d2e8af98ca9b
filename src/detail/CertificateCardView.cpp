#include "detail/CertificateCardView.h"

#include "ui/IconProvider.h"
#include "ui/Paint.h"
#include "ui/Theme.h"
#include "ui/Typography.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kestrova {

namespace {

constexpr int inset = 20;
constexpr int sectionGap = 16;
constexpr int rowGap = 8;
constexpr int radius = 12;

QFont styleFont(TextStyle style, QFont::Weight weight)
{
    return Typography::font(style, weight);
}

int lineHeight(TextStyle style, QFont::Weight weight = QFont::Normal)
{
    return QFontMetrics(styleFont(style, weight)).height();
}

// The card is white paper in either scheme, so it takes the light scheme's colours: the dark
// scheme's bright green would not carry white text, nor would its light text read on white.
QColor paper(NamedColor color)
{
    return Theme::color(color, ColorScheme::light);
}

} // namespace

CertificateCardView::CertificateCardView(CertificateCard card, QWidget *parent)
    : QWidget(parent)
    , m_card(std::move(card))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

int CertificateCardView::bandHeight() const
{
    return 16 * 2 + lineHeight(TextStyle::Headline, QFont::DemiBold);
}

QSize CertificateCardView::sizeHint() const
{
    const int rows = static_cast<int>(m_card.rows.size());
    const int details = inset * 2 + lineHeight(TextStyle::Title3, QFont::Bold) + sectionGap +
                        rows * lineHeight(TextStyle::Subheadline) + (rows - 1) * rowGap + sectionGap +
                        lineHeight(TextStyle::Subheadline, QFont::DemiBold);
    return {420, bandHeight() + details};
}

void CertificateCardView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(rect());
    QPainterPath clip;
    clip.addRoundedRect(area, radius, radius);
    painter.setClipPath(clip);
    painter.fillRect(area, Qt::white);

    const QRectF band(0, 0, area.width(), bandHeight());
    QLinearGradient gradient(band.topLeft(), band.topRight());
    gradient.setColorAt(0, paper(NamedColor::StatusActive));
    gradient.setColorAt(1, paper(NamedColor::StatusActiveDark));
    painter.fillRect(band, gradient);
    const QString title = QStringLiteral("Certificat de Garantie");
    painter.setFont(styleFont(TextStyle::Headline, QFont::DemiBold));
    const double titleWidth = QFontMetricsF(painter.font()).horizontalAdvance(title);
    const double iconSize = 18;
    const double left = (band.width() - iconSize - 10 - titleWidth) / 2;
    IconProvider::paint(painter, QRectF(left, (band.height() - iconSize) / 2, iconSize, iconSize),
                        QStringLiteral("checkmark.shield.fill"), static_cast<int>(iconSize),
                        Theme::onAccentColor(ColorScheme::light));
    painter.setPen(Theme::onAccentColor(ColorScheme::light));
    painter.drawText(QRectF(left + iconSize + 10, 0, titleWidth + 1, band.height()), Qt::AlignVCenter, title);

    double y = band.bottom() + inset;
    const double width = area.width() - 2 * inset;
    painter.setFont(styleFont(TextStyle::Title3, QFont::Bold));
    painter.setPen(Qt::black);
    const int nameHeight = lineHeight(TextStyle::Title3, QFont::Bold);
    Paint::elidedText(painter, QRectF(inset, y, width, nameHeight), Qt::AlignHCenter | Qt::AlignVCenter,
                      m_card.name);
    y += nameHeight + sectionGap;

    painter.setFont(styleFont(TextStyle::Subheadline, QFont::Normal));
    const int rowHeight = lineHeight(TextStyle::Subheadline);
    for (const InfoCellContent &row : m_card.rows) {
        const QRectF line(inset, y, width, rowHeight);
        painter.setPen(paper(NamedColor::TextSecondary));
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, row.label);
        const double labelWidth = QFontMetricsF(painter.font()).horizontalAdvance(row.label) + 12;
        painter.setPen(Qt::black);
        Paint::elidedText(painter, line.adjusted(labelWidth, 0, 0, 0), Qt::AlignRight | Qt::AlignVCenter,
                          row.value);
        y += rowHeight + rowGap;
    }
    y += sectionGap - rowGap;

    const QColor statusColor = paper(m_card.valid ? NamedColor::StatusActive : NamedColor::StatusExpired);
    painter.setFont(styleFont(TextStyle::Subheadline, QFont::DemiBold));
    const int statusHeight = lineHeight(TextStyle::Subheadline, QFont::DemiBold);
    const double textWidth = QFontMetricsF(painter.font()).horizontalAdvance(m_card.statusText);
    const double symbol = 14;
    const double statusLeft = (area.width() - symbol - 6 - textWidth) / 2;
    IconProvider::paint(painter, QRectF(statusLeft, y + (statusHeight - symbol) / 2, symbol, symbol),
                        m_card.statusSymbol, static_cast<int>(symbol), statusColor);
    painter.setPen(statusColor);
    painter.drawText(QRectF(statusLeft + symbol + 6, y, textWidth + 1, statusHeight), Qt::AlignVCenter,
                     m_card.statusText);
}

} // namespace kestrova
