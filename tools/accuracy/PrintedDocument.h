#pragma once

#include "PersonReading.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;

namespace kestrova {

// A one-page document as rows of text cells, in points. The same rows draw the page and give
// its truth text: one printed row per line, its cells left to right joined by one space.
class PrintedDocument {
public:
    enum class Anchor { left, right, centre };

    struct Cell {
        double x = 0; // the left edge, the right edge or the centre, as anchored
        QString text;
        Anchor anchor = Anchor::left;
        bool bold = false;
    };

    struct Row {
        QList<Cell> cells;
        double size = 10; // font size, points
        std::optional<QColor> shade;
        bool ruleBelow = false;
        // Vertical table rules crossing the row and the gap above it, x in points.
        QList<double> columnRules;
    };

    PrintedDocument(QString name, QSizeF pageSize, QString fontFamily);

    const QString &name() const { return m_name; }
    QSizeF pageSize() const { return m_pageSize; }

    // Rows go down the page; `gap` is the leading below the previous row, in points.
    void addRow(Row row, double gap = 0);
    // The page ends below the last row plus this margin (till tickets are cut to length).
    void cutBelowLastRow(double margin);

    QString truthText() const;
    const PersonReading &personReading() const { return m_personReading; }
    void setPersonReading(PersonReading reading) { m_personReading = std::move(reading); }
    QByteArray pdf() const;
    QImage scan(double dotsPerInch) const;

private:
    struct PlacedRow {
        Row row;
        double baseline;
        double top; // of the gap above the row
    };

    QFont font(const Row &row, const Cell &cell) const;
    double leftEdge(const Row &row, const Cell &cell) const;
    void draw(QPainter &painter) const;

    QString m_name;
    QSizeF m_pageSize;
    QString m_fontFamily;
    QList<PlacedRow> m_rows;
    double m_nextTop = 0;
    PersonReading m_personReading;
};

} // namespace kestrova
