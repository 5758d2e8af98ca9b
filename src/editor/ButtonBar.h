#pragma once

#include <QWidget>

class QVBoxLayout;

namespace kestrova {

// The strip at the foot of a step holding its main buttons, on the sheet's background.
class ButtonBar : public QWidget {
    Q_OBJECT
public:
    explicit ButtonBar(QWidget *parent = nullptr);

    QVBoxLayout *column() const { return m_column; }

private:
    QVBoxLayout *m_column;
};

} // namespace kestrova
