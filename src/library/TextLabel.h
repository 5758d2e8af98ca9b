#pragma once

#include "library/Theme.h"
#include "library/Typography.h"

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

private:
    void applyColor();

    NamedColor m_color;
};

} // namespace kestrova
