#pragma once

#include "library/SidebarController.h"

#include <QWidget>

class QVBoxLayout;
class QAbstractButton;
class QLabel;

namespace kestrova {

class NavigationButton;

// First column of the main window: logo and name, the four status filters with their counts,
// one row per category in use, and the statistics and settings entries at the bottom.
class SidebarView : public QWidget {
    Q_OBJECT

public:
    explicit SidebarView(WarrantyViewModel &viewModel, QWidget *parent = nullptr);

    // The counts of the whole library (never of a filtered list).
    void setCounts(const SidebarController::Counts &counts);

    QList<NavigationButton *> libraryButtons() const { return m_libraryButtons; }
    QList<NavigationButton *> categoryButtons() const { return m_categoryButtons; }
    QAbstractButton *statisticsButton() const { return m_statisticsButton; }
    // The settings entry, last of the sidebar in the keyboard's order.
    QAbstractButton *settingsButton() const { return m_settingsButton; }
    SidebarController &controller() { return m_controller; }

signals:
    void settingsRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Counts change with the library, the rows shown as chosen with the filter: a change of
    // one does not redo the other.
    void showCategories(const QList<SidebarController::Entry> &entries);
    void showSelection();
    // Rows rebuilt on a refresh would otherwise come last in the window's Tab order.
    void orderFocusChain();
    QWidget *buildHeader();
    QWidget *buildBottomBar();
    QLabel *sectionHeader(const QString &text);

    WarrantyViewModel &m_viewModel;
    SidebarController m_controller;
    QList<NavigationButton *> m_libraryButtons;
    QList<NavigationButton *> m_categoryButtons;
    // The row of each button, in the same order.
    QList<SidebarController::Target> m_libraryTargets;
    QList<SidebarController::Target> m_categoryTargets;
    QVBoxLayout *m_categoryLayout = nullptr;
    QAbstractButton *m_statisticsButton = nullptr;
    QAbstractButton *m_settingsButton = nullptr;
    QWidget *m_bottomBar = nullptr;
};

} // namespace kestrova
