/*
 * Declares a sidebar row button that keeps its icon name, label, badge count, badge style and
 * selection itself rather than using QAbstractButton's text and checked state. The badge count and
 * the selection can change after construction, but the icon, label and badge style cannot.
 */
#pragma once

#include "library/BadgeStyle.h"

#include <QAbstractButton>

namespace kestrova {

// A full-width sidebar row: symbol, label and an optional count badge.
class NavigationButton : public QAbstractButton {
    Q_OBJECT

public:
    using BadgeStyle = kestrova::BadgeStyle;

    NavigationButton(QString icon, QString label, int badge, BadgeStyle badgeStyle, bool isSelected,
                     QWidget *parent = nullptr);

    QString iconName() const { return m_icon; }
    QString label() const { return m_label; }
    // Only values of 1 or more are painted as a badge.
    int badge() const { return m_badge; }
    BadgeStyle badgeStyle() const { return m_badgeStyle; }
    bool isSelected() const { return m_selected; }

    void setBadge(int badge);
    // Kept apart from QAbstractButton's checked state; the owner sets it explicitly.
    void setSelected(bool selected);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    QString m_label;
    int m_badge;
    BadgeStyle m_badgeStyle;
    bool m_selected;
};

} // namespace kestrova
