#pragma once

#include "core/Clock.h"
#include "core/Warranty.h"

#include <QDialog>
#include <QMap>
#include <QPointer>

#include <functional>

#include <QMessageBox>
class QScrollArea;
class QVBoxLayout;

namespace kestrova {

class ActionButton;
class ShareService;
class TileButton;
class WarrantyDetailController;
class WarrantyRepository;
class WarrantyViewModel;
struct DesktopFiles;
struct WarrantyDetailContent;

// The sheet that shows one warranty and opens the tools that work on it.
class WarrantyDetailView : public QDialog {
    Q_OBJECT

public:
    // The editor lives in a folder built on this one, so the application supplies it.
    using EditSheetFactory = std::function<QDialog *(const WarrantyPtr &warranty, QWidget *parent)>;
    // Tools whose services the application owns; none leaves the tile disabled.
    using ToolSheetFactory = EditSheetFactory;

    struct Tools {
        DesktopFiles &files;
        ShareService &share;
        EditSheetFactory editSheet;
        ToolSheetFactory repairSheet = {};
        ToolSheetFactory manualSheet = {};
    };

    WarrantyDetailView(WarrantyPtr warranty, WarrantyRepository &repository, WarrantyViewModel &viewModel,
                       Tools tools, const Clock &clock = SystemClock::instance(), QWidget *parent = nullptr);
    ~WarrantyDetailView() override;

    // The tool tiles, in the order the sheet lays them out.
    enum class Tool { pdf, vendre, repair, manual, edit };

    WarrantyDetailController &controller() const { return *m_controller; }
    ActionButton *actionButton(Tool tool) const;
    TileButton *deleteButton() const { return m_deleteButton; }
    QMessageBox *deleteConfirmation() const { return m_deleteConfirmation; }
    // The tool sheet currently shown over this one, if any.
    QDialog *toolSheet() const { return m_toolSheet; }

public slots:
    void confirmDelete();

private:
    void rebuild();
    QWidget *buildContent(const WarrantyDetailContent &content);
    QWidget *buildTopBar();
    QWidget *buildHeader(const WarrantyDetailContent &content);
    QWidget *buildInfoGrid(const WarrantyDetailContent &content);
    QWidget *buildPhotos(const WarrantyDetailContent &content);
    QWidget *buildNotes(const QString &notes);
    QWidget *buildTimeline(const WarrantyDetailContent &content);
    QWidget *buildActions();
    TileButton *buildDeleteButton();
    // What the tile opens; none when the application supplied no such tool.
    std::function<QDialog *()> sheetFor(Tool tool);
    void present(QDialog *sheet);

    WarrantyDetailController *m_controller;
    Tools m_tools;
    QScrollArea *m_scroll;
    TileButton *m_deleteButton = nullptr;
    QMap<Tool, ActionButton *> m_actions;
    QPointer<QMessageBox> m_deleteConfirmation;
    QPointer<QDialog> m_toolSheet;
};

} // namespace kestrova
