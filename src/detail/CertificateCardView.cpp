/*
 * Paints the certificate preview onto a rounded white card: a gradient band with a centred shield
 * and title, the product name wrapped and centred, label–value rows, then a centred validity line.
 * heightsFor wraps the name and each value for a given width, and both heightForWidth and
 * paintEvent use it, so the height a layout grants matches what is drawn. Colours come from the
 * light scheme whatever the theme, and a theme change only repaints.
 */
#include "detail/CertificateCardView.h"

#include "ui/IconProvider.h"
#include "ui/Theme.h"
#include "ui/Typography.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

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

// Never less than one line, so that an empty value keeps its row.
int wrappedHeight(const QFont &font, int width, const QString &text)
{
    const QFontMetrics metrics(font);
    const int wrapped =
        metrics.boundingRect(QRect(0, 0, std::max(1, width), 1 << 20), Qt::TextWordWrap, text).height();
    return std::max(metrics.height(), wrapped);
}

QFont nameFont()
{
    return styleFont(TextStyle::Title3, QFont::Bold);
}

QFont rowFont()
{
    return styleFont(TextStyle::Subheadline, QFont::Normal);
}

int labelWidth(const QString &label)
{
    // The label's width plus a 12-pixel gap; the value takes the rest of the row, so a long label
    // narrows the width its value wraps in.
    return QFontMetrics(rowFont()).horizontalAdvance(label) + 12;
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
    // The headline line sits between 16 pixels of padding above and below.
    return 16 * 2 + lineHeight(TextStyle::Headline, QFont::DemiBold);
}

CertificateCardView::Heights CertificateCardView::heightsFor(int width) const
{
    const int inner = width - 2 * inset;
    Heights heights{wrappedHeight(nameFont(), inner, m_card.name), {}};
    for (const InfoCellContent &row : m_card.rows)
        heights.rows.append(wrappedHeight(rowFont(), inner - labelWidth(row.label), row.value));
    return heights;
}

int CertificateCardView::heightForWidth(int width) const
{
    const Heights heights = heightsFor(width);
    // Follows the same sum that paintEvent walks: band, inset, name, gap, each row plus rowGap
    // less the last gap, gap, status line, inset.
    int details = inset * 2 + heights.name + sectionGap + sectionGap +
                  lineHeight(TextStyle::Subheadline, QFont::DemiBold);
    for (const int row : heights.rows)
        details += row + rowGap;
    return bandHeight() + details - rowGap;
}

QSize CertificateCardView::sizeHint() const
{
    return {420, heightForWidth(420)};
}

void CertificateCardView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(rect());
    QPainterPath clip;
    clip.addRoundedRect(area, radius, radius);
    // The clip rounds the corners of both the white fill and the band.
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
    // Centres the icon, a 10-pixel gap and the title as one group: at width 420 with a 200-wide
    // title, left is (420 − 18 − 10 − 200) / 2 = 96, and the title starts at 124.
    const double left = (band.width() - iconSize - 10 - titleWidth) / 2;
    IconProvider::paint(painter, QRectF(left, (band.height() - iconSize) / 2, iconSize, iconSize),
                        QStringLiteral("checkmark.shield.fill"), static_cast<int>(iconSize),
                        Theme::onAccentColor(ColorScheme::light));
    painter.setPen(Theme::onAccentColor(ColorScheme::light));
    painter.drawText(QRectF(left + iconSize + 10, 0, titleWidth + 1, band.height()), Qt::AlignVCenter, title);

    // Recomputed at the widget's actual width so the wraps match heightForWidth.
    const Heights heights = heightsFor(width());
    double y = band.bottom() + inset;
    const double width = area.width() - 2 * inset;
    painter.setFont(nameFont());
    painter.setPen(Qt::black);
    painter.drawText(QRectF(inset, y, width, heights.name),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_card.name);
    y += heights.name + sectionGap;

    painter.setFont(rowFont());
    for (qsizetype i = 0; i < m_card.rows.size(); ++i) {
        const InfoCellContent &row = m_card.rows[i];
        const QRectF line(inset, y, width, heights.rows[i]);
        painter.setPen(paper(NamedColor::TextSecondary));
        painter.drawText(line, Qt::AlignLeft | Qt::AlignTop, row.label);
        painter.setPen(Qt::black);
        // Values align right in the space past the label and wrap there, matching heightsFor.
        painter.drawText(line.adjusted(labelWidth(row.label), 0, 0, 0),
                         Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap, row.value);
        y += heights.rows[i] + rowGap;
    }
    // The last row's rowGap is swapped for a sectionGap before the status line.
    y += sectionGap - rowGap;

    const QColor statusColor = paper(m_card.valid ? NamedColor::StatusActive : NamedColor::StatusExpired);
    painter.setFont(styleFont(TextStyle::Subheadline, QFont::DemiBold));
    const int statusHeight = lineHeight(TextStyle::Subheadline, QFont::DemiBold);
    const double textWidth = QFontMetricsF(painter.font()).horizontalAdvance(m_card.statusText);
    const double symbol = 14;
    // Centred the same way as the title, with a 6-pixel gap between symbol and text.
    const double statusLeft = (area.width() - symbol - 6 - textWidth) / 2;
    IconProvider::paint(painter, QRectF(statusLeft, y + (statusHeight - symbol) / 2, symbol, symbol),
                        m_card.statusSymbol, static_cast<int>(symbol), statusColor);
    painter.setPen(statusColor);
    painter.drawText(QRectF(statusLeft + symbol + 6, y, textWidth + 1, statusHeight), Qt::AlignVCenter,
                     m_card.statusText);
}

} // namespace kestrova
