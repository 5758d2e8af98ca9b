#include "ui/TextLabel.h"

#include "ui/PlainText.h"

#include <QTextLayout>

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
    m_fullText = text();
    m_maxLines = std::max(1, maxLines);
    setToolTip(plainToolTip(m_fullText));
    setWordWrap(false);
    setMinimumWidth(0);
    setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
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
    QTextLayout layout(m_fullText, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    qsizetype consumed = 0;
    layout.beginLayout();
    while (lines.size() < m_maxLines - 1) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        lines << m_fullText.mid(line.textStart(), line.textLength()).trimmed();
        consumed = line.textStart() + line.textLength();
    }
    layout.endLayout();
    const QString rest = m_fullText.mid(consumed);
    if (!rest.isEmpty() || lines.isEmpty())
        lines << fontMetrics().elidedText(rest, Qt::ElideRight, width);
    return lines.join(u'\n');
}

void TextLabel::applyColor()
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Theme::instance()[m_color]);
    setPalette(p);
}

} // namespace kestrova
