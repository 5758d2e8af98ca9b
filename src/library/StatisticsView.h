#pragma once

#include "library/ChartCanvas.h"
#include "library/StatisticsCharts.h"
#include "library/StatisticsSheetContent.h"

#include <QDialog>

#include <optional>

class QScrollArea;

namespace kestrova {

// The statistics sheet: figure tiles, the next expiries and three charts. Read-only; its
// only action, "Fermer", closes it.
class StatisticsView : public QDialog {
    Q_OBJECT

public:
    // Empty below its title bar until its content is set.
    explicit StatisticsView(QWidget *parent = nullptr);
    explicit StatisticsView(StatisticsSheetContent content, QWidget *parent = nullptr);
    // All warranties of the store, newest purchase first, as of the clock's now.
    StatisticsView(const WarrantyList &warranties, const Clock &clock, QWidget *parent = nullptr);

    // Shown and not drawn yet, the sheet builds it on the turn after its first drawing.
    void setContent(StatisticsSheetContent content);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();
    QWidget *buildContent();
    QWidget *tileGrid(const QList<StatTileContent> &tiles);
    QWidget *section(const QString &title, int spacing, const QList<QWidget *> &children);
    QWidget *expirationRow(const ExpirationRowContent &row);
    QWidget *chartView(ChartCanvas::Build build, int height = StatisticsCharts::kHeight);
    QWidget *legend(const QList<StatusEntry> &entries);

    std::optional<StatisticsSheetContent> m_content;
    bool m_drawn = false;
    bool m_buildWhenDrawn = false;
    QScrollArea *m_scroll;
};

} // namespace kestrova
