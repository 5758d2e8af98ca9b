/*
 * A plain-text QLabel whose colour follows the theme and which can show its text cut to a number
 * of lines. After setElided() it keeps the whole text, and on each resize it replaces the shown
 * text with one wrapped by QTextLayout, whose last line is cut with an ellipsis. A null full text
 * means none of this applies.
 */
#include "ui/TextLabel.h"

#include "ui/PlainText.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <cmath>
#include <limits>

namespace kestrova {

TextLabel::TextLabel(const QString &text, TextStyle style, NamedColor color, QWidget *parent)
    : TextLabel(text, style, color, Typography::font(style).weight(), parent)
{
}

TextLabel::TextLabel(const QString &text, TextStyle style, NamedColor color, QFont::Weight weight,
                     QWidget *parent)
    : QLabel(text, parent)
    , m_color(color)
{
    setTextFormat(Qt::PlainText);
    setFont(Typography::font(style, weight));
    applyColor();
    connect(&Theme::instance(), &Theme::changed, this, &TextLabel::applyColor);
}

void TextLabel::setElided(int maxLines)
{
    // Takes the text shown now, so the text must be set before this call.
    m_fullText = text();
    // A count of 0 or less becomes 1.
    m_maxLines = std::max(1, maxLines);
    setToolTip(plainToolTip(m_fullText));
    setWordWrap(false);
    setMinimumWidth(0);
    // An Ignored width lets a layout give the label less than its size hint.
    setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
}

void TextLabel::setWrappedAnywhere()
{
    // With this many lines allowed, elidedText never cuts, so a tooltip would add nothing.
    setElided(std::numeric_limits<int>::max());
    setToolTip(QString());
}

QSize TextLabel::sizeHint() const
{
    const QSize hint = QLabel::sizeHint();
    if (m_fullText.isNull())
        return hint;
    // Advances are fractional: rounded down, a text given its own width would be cut.
    const QFontMetricsF metrics(font());
    int width = 0;
    for (const QString &paragraph : m_fullText.split(u'\n'))
        width = std::max(width, int(std::ceil(metrics.horizontalAdvance(paragraph))) + 1);
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right() + 2 * margin(), hint.height()};
}

QSize TextLabel::minimumSizeHint() const
{
    const QSize hint = QLabel::minimumSizeHint();
    if (m_fullText.isNull())
        return hint;
    // Beside a longer text, a short one (a brand) stays whole and a long one keeps its start.
    constexpr int leastShown = 6;
    // Six characters and an ellipsis. min() keeps a shorter text at its own full width.
    const int least = fontMetrics().horizontalAdvance(m_fullText.left(leastShown) + QString(QChar(0x2026)));
    return {std::min(least, sizeHint().width()), hint.height()};
}

void TextLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    if (!m_fullText.isNull())
        setText(elidedText(contentsRect().width()));
}

QString TextLabel::elidedText(int width) const
{
    // The lines are cut here and joined with line feeds, so the label itself never wraps.
    QStringList lines;
    // Where the last line shown starts in the text: it holds the rest, cut, as written.
    qsizetype restStart = m_fullText.size();
    qsizetype offset = 0;
    for (const QString &paragraph : m_fullText.split(u'\n')) {
        for (const QString &slice : wrappedLines(paragraph, width)) {
            // True only once, at the first slice of line number maxLines. With maxLines 2 and the
            // paragraphs "ab cd" and "ef" wrapped as "ab ", "cd" and "ef", restStart is 3, and the
            // last line becomes "cd ef", cut to fit.
            if (lines.size() == m_maxLines - 1)
                restStart = offset;
            lines << slice.trimmed();
            offset += slice.size();
        }
        // Counts the line feed that split removed.
        ++offset;
    }
    if (lines.size() <= m_maxLines)
        return lines.join(u'\n');
    QString rest = m_fullText.mid(restStart).trimmed();
    rest.replace(u'\n', u' ');
    lines.resize(m_maxLines - 1);
    lines << fontMetrics().elidedText(rest, Qt::ElideRight, width);
    return lines.join(u'\n');
}

QStringList TextLabel::wrappedLines(const QString &paragraph, int width) const
{
    if (paragraph.isEmpty())
        return {QString()};
    QTextLayout layout(paragraph, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << paragraph.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

void TextLabel::applyColor()
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Theme::instance()[m_color]);
    setPalette(p);
}

} // namespace kestrova
