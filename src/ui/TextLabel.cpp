#include "ui/TextLabel.h"

namespace kestrova {

TextLabel::TextLabel(const QString &text, TextStyle style, NamedColor color, QWidget *parent)
    : TextLabel(text, style, color, Typography::font(style).weight(), parent)
{
}

TextLabel::TextLabel(const QString &text, TextStyle style, NamedColor color, QFont::Weight weight,
                     QWidget *parent)
    : QLabel(text, parent), m_color(color)
{
    setTextFormat(Qt::PlainText);
    setFont(Typography::font(style, weight));
    applyColor();
    connect(&Theme::instance(), &Theme::changed, this, &TextLabel::applyColor);
}

void TextLabel::setElided()
{
    m_fullText = text();
    setToolTip(m_fullText);
    setWordWrap(false);
    setMinimumWidth(0);
    setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
}

void TextLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    if (!m_fullText.isNull())
        setText(fontMetrics().elidedText(m_fullText, Qt::ElideRight, contentsRect().width()));
}

void TextLabel::applyColor()
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Theme::instance()[m_color]);
    setPalette(p);
}

} // namespace kestrova
