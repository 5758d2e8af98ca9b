/*
 * Builds a rounded panel on the card colour with a small caption above a medium-weight value. The
 * value may be elided on screen, but value() returns its full text.
 */
#include "detail/InfoCell.h"

#include "ui/TextLabel.h"

#include <QVBoxLayout>

namespace kestrova {

InfoCell::InfoCell(const QString &label, const QString &value, QWidget *parent)
    : RoundedPanel(NamedColor::CardBackground, 12, parent)
    , m_label(new TextLabel(label, TextStyle::Caption, NamedColor::TextTertiary, this))
    , m_value(new TextLabel(value, TextStyle::Subheadline, NamedColor::TextPrimary, QFont::Medium, this))
{
    // Eliding only shortens what is drawn; fullText still holds the whole value.
    m_value->setElided();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(4);
    layout->addWidget(m_label);
    layout->addWidget(m_value);
}

QString InfoCell::label() const
{
    return m_label->text();
}

QString InfoCell::value() const
{
    return m_value->fullText();
}

} // namespace kestrova
