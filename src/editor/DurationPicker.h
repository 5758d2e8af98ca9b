#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace kestrova {

class AddWarrantyController;

// "Durée de garantie": the months/years segments and a stepper whose title is the value.
class DurationPicker : public QWidget {
    Q_OBJECT
public:
    explicit DurationPicker(AddWarrantyController &controller, QWidget *parent = nullptr);

    QPushButton *monthsSegment() const { return m_months; }
    QPushButton *yearsSegment() const { return m_years; }
    QToolButton *incrementButton() const { return m_plus; }
    QToolButton *decrementButton() const { return m_minus; }
    QLabel *valueLabel() const { return m_value; }

private:
    void refresh();

    AddWarrantyController &m_controller;
    QPushButton *m_months;
    QPushButton *m_years;
    QLabel *m_value;
    QToolButton *m_minus;
    QToolButton *m_plus;
};

} // namespace kestrova
