#pragma once

#include "library/ContentController.h"
#include "library/ShownList.h"
#include "platform/PersistenceStatus.h"
#include "ui/DelayedSign.h"

#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QSplitter;
class QStackedWidget;

namespace kestrova {

class AddButtonView;
class EmptyStateView;
class HealthWidgetCompactView;
class SheetFactory;
class SidebarView;
class SortMenuView;
class SyncIndicatorView;
class ViewModeToggle;
class WarrantyGridView;
class WarrantyListModel;

// The main window's content: sidebar, header, search field, card grid or empty state, the
// floating add button, the delete confirmation and the three sheets.
class ContentView : public QWidget {
    Q_OBJECT

public:
    ContentView(ContentController &controller, SheetFactory &sheets, const Clock &clock,
                QWidget *parent = nullptr);
    ~ContentView() override;

    // The two start-up keys for the storage chip.
    void setPersistence(PersistenceStatus status, const QString &error);
    // The stored "viewMode"; the toggle shows it.
    void setViewMode(const QString &viewMode);
    // The window has `roomWidth` on its screen: where that is less than both columns need, the
    // list's column gives way so that the window, its search field and its add button stay on it.
    void fitColumnsTo(int roomWidth);

    ContentController &controller() const { return m_controller; }
    SidebarView *sidebar() const { return m_sidebar; }
    WarrantyGridView *grid() const { return m_grid; }
    EmptyStateView *emptyState() const { return m_emptyState; }
    WarrantyListModel *gridModel() const { return m_model; }
    QLineEdit *searchField() const { return m_search; }
    QLabel *titleLabel() const { return m_title; }
    AddButtonView *addButton() const { return m_addButton; }
    HealthWidgetCompactView *healthGauge() const { return m_health; }
    SortMenuView *sortMenu() const { return m_sortMenu; }
    SyncIndicatorView *syncIndicator() const { return m_sync; }
    ViewModeToggle *viewModeToggle() const { return m_viewMode; }
    bool showingEmptyState() const;
    // The grid holds the list for the latest records, filters, search and sort.
    bool showsLatestList() const { return m_shown.isCurrent(); }
    // The records are still being read and the read has lasted more than a moment.
    bool showingLoadingSign() const;
    QDialog *addSheet() const { return m_addSheet; }
    QDialog *detailSheet() const { return m_detailSheet; }
    QDialog *statisticsSheet() const { return m_statisticsSheet; }
    QMessageBox *deleteConfirmation() const { return m_deleteConfirmation; }

signals:
    void viewModeChosen(const QString &viewMode);
    void settingsRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildDetailColumn();
    QWidget *buildHeaderBar(QWidget *parent);
    void layoutHeader();
    // The sort menu, the gauge, the view toggle and the storage chip, in reading order.
    QList<QWidget *> headerControls() const;
    // Their width on one line.
    int controlsLineWidth() const;
    // On one line, or two of two.
    void arrangeControls(bool oneLine);
    void showNewList();
    void showList(const WarrantyViewModel::Shown &shown);
    // The grid, the empty state or, while a long read goes on with nothing to show, its sign.
    void showListPage();
    void refreshTitle();
    void placeAddButton();
    void presentSheet(QPointer<QDialog> &sheet, bool showing, const std::function<QDialog *()> &build,
                      const std::function<void()> &closed);
    void presentAddSheet();
    void presentDetailSheet();
    void presentStatisticsSheet();
    void presentDeleteConfirmation();
    void applyTheme();
    // Loads what drawing the first cards needs once.
    void prepareCards();
    // Reading order after the sidebar: search, header controls, grid, then the add button.
    void orderFocusChain();

    ContentController &m_controller;
    SheetFactory &m_sheets;
    const Clock &m_clock;
    ShownList m_shown;
    // A list for other filters, search or order was asked for and has not been shown yet.
    bool m_openAtTop = false;
    QSplitter *m_splitter = nullptr;
    SidebarView *m_sidebar = nullptr;
    QWidget *m_detail = nullptr;
    QWidget *m_header = nullptr;
    QWidget *m_headerControls = nullptr;
    bool m_headerOneRow = true;
    bool m_controlsOnOneLine = true;
    QLabel *m_title = nullptr;
    QLineEdit *m_search = nullptr;
    SortMenuView *m_sortMenu = nullptr;
    HealthWidgetCompactView *m_health = nullptr;
    ViewModeToggle *m_viewMode = nullptr;
    SyncIndicatorView *m_sync = nullptr;
    QStackedWidget *m_stack = nullptr;
    WarrantyGridView *m_grid = nullptr;
    EmptyStateView *m_emptyState = nullptr;
    WarrantyListModel *m_model = nullptr;
    AddButtonView *m_addButton = nullptr;
    DelayedSign m_loadingSign;
    QPointer<QDialog> m_addSheet;
    QPointer<QDialog> m_detailSheet;
    QPointer<QDialog> m_statisticsSheet;
    QPointer<QMessageBox> m_deleteConfirmation;
};

} // namespace kestrova
