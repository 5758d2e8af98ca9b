#pragma once

#include "ui/RoundedPanel.h"

namespace kestrova {

class TextLabel;

// A caption over a value on the card colour; the value is shown as stored.
class InfoCell : public RoundedPanel {
    Q_OBJECT

public:
    InfoCell(const QString &label, const QString &value, QWidget *parent = nullptr);

    QString label() const;
    QString value() const;

private:
    TextLabel *m_label;
    TextLabel *m_value;
};

} // namespace kestrova
