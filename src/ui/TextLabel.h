#pragma once

#include "ui/Theme.h"
#include "ui/Typography.h"

#include <QLabel>

namespace kestrova {

// A plain-text label in one text style and one named colour; record text shown here is
// never read as markup.
class TextLabel : public QLabel {
    Q_OBJECT

public:
    TextLabel(const QString &text, TextStyle style, NamedColor color, QWidget *parent = nullptr);
    TextLabel(const QString &text, TextStyle style, NamedColor color, QFont::Weight weight,
              QWidget *parent = nullptr);

    // At most `maxLines` lines, wrapped at words (anywhere in a word too long for a line), the
    // last cut with an ellipsis when the text does not fit; the whole text stays the tooltip
    // and fullText().
    void setElided(int maxLines = 1);
    // Every line of the text, wrapped at words and anywhere in a word too long for a line, so that
    // a long address or reference never widens what holds the label.
    void setWrappedAnywhere();
    QString fullText() const { return m_fullText.isNull() ? text() : m_fullText; }

    // Cut or wrapped, the label asks for its whole text's width but can do with its first few
    // characters.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyColor();
    QString elidedText(int width) const;
    // The pieces of `paragraph` its lines hold, spaces kept, so that they add up to it.
    QStringList wrappedLines(const QString &paragraph, int width) const;

    NamedColor m_color;
    QString m_fullText;
    int m_maxLines = 1;
};

} // namespace kestrova
