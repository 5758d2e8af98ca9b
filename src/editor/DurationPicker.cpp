/*
 * Builds the duration picker from a caption, two exclusive unit segments and a minus/plus stepper.
 * Clicks go to the controller as unit changes or steps. The controller's changed signal calls
 * refresh, which redraws every part from the controller's duration. The widget keeps no duration
 * of its own, so what it shows is always what the controller holds after its last change.
 */
#include "editor/DurationPicker.h"

#include "editor/AddWarrantyController.h"
#include "ui/Theme.h"
#include "ui/Typography.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kestrova {

namespace {

// Each segment is checkable and auto-exclusive, so checking one unchecks its sibling in the same
// parent. When checked, it is filled with the active status colour and its text uses the on-accent
// colour. The style sheet is filled in from the theme at the time the segment is made.
QPushButton *segment(DurationUnit unit)
{
    auto *button = new QPushButton(durationUnitName(unit));
    button->setCheckable(true);
    button->setAutoExclusive(true);
    button->setCursor(Qt::PointingHandCursor);
    const Theme &theme = Theme::instance();
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3; padding: 5px; }"
                       "QPushButton:checked { color: %5; background: %4; border-color: %4; }")
            .arg(theme[NamedColor::TextPrimary].name(), theme[NamedColor::CardBackground].name(),
                 theme[NamedColor::Border].name(), theme[NamedColor::StatusActive].name(),
                 theme.onAccent().name()));
    return button;
}

// A fixed 28 by 24 size keeps the minus and plus buttons the same size whatever their glyph.
QToolButton *stepButton(const QString &text)
{
    auto *button = new QToolButton;
    button->setText(text);
    button->setFixedSize(28, 24);
    return button;
}

} // namespace

DurationPicker::DurationPicker(AddWarrantyController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_months(segment(DurationUnit::months))
    , m_years(segment(DurationUnit::years))
    , m_value(new QLabel)
    , m_minus(stepButton(QString::fromUtf8("−")))
    , m_plus(stepButton(QStringLiteral("+")))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *caption = new QLabel(QString::fromUtf8("Durée de garantie"));
    caption->setFont(Typography::font(TextStyle::Caption));
    caption->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(caption);

    auto *segments = new QHBoxLayout;
    segments->setSpacing(0);
    segments->addWidget(m_months);
    segments->addWidget(m_years);
    column->addLayout(segments);

    auto *stepper = new QHBoxLayout;
    m_value->setFont(Typography::font(TextStyle::Body));
    stepper->addWidget(m_value, 1);
    stepper->addWidget(m_minus);
    stepper->addWidget(m_plus);
    column->addLayout(stepper);

    // Only the user's clicks reach the controller, so showing a value never changes it.
    connect(m_months, &QPushButton::clicked, &m_controller,
            [this] { m_controller.setDurationUnit(DurationUnit::months); });
    connect(m_years, &QPushButton::clicked, &m_controller,
            [this] { m_controller.setDurationUnit(DurationUnit::years); });
    connect(m_minus, &QToolButton::clicked, &m_controller, &AddWarrantyController::decrementDuration);
    connect(m_plus, &QToolButton::clicked, &m_controller, &AddWarrantyController::incrementDuration);
    connect(&m_controller, &AddWarrantyController::changed, this, &DurationPicker::refresh);
    // This first call shows the controller's current duration right away, since changed only fires
    // on later changes.
    refresh();
}

// setChecked emits toggled, not clicked, so redrawing the segments never sends a unit change back.
// The steppers follow the display's bounds: at 1 the minus button is disabled. At 10 years or 36
// months the plus button is disabled. A stored 40 months shows "40 mois" with plus disabled and
// minus still enabled.
void DurationPicker::refresh()
{
    const DurationDisplay &duration = m_controller.fields().duration;
    m_months->setChecked(duration.unit == DurationUnit::months);
    m_years->setChecked(duration.unit == DurationUnit::years);
    m_value->setText(duration.title());
    m_minus->setEnabled(duration.canDecrement());
    m_plus->setEnabled(duration.canIncrement());
}

} // namespace kestrova
