#pragma once

#include "corrections/RecognizedWord.h"

#include <QList>
#include <QStringList>

namespace kestrova {

// Puts recognised words back into the rows they were printed on: the engine reads a table's
// cells and a ticket's right-aligned amounts as blocks of their own, while the receipt rules
// expect one printed row per line. Words belong to one row when they sit on the same baseline,
// followed from word to word so that a slightly tilted photo keeps its rows; rows read left to
// right, joined by one space, from the top of the page down.
class PrintedRowBuilder {
public:
    static QStringList rows(const QList<RecognizedWord> &words);

    // The words that lie on one row each. The engine reads a narrow column of lone characters,
    // such as the quantities of a table, as one tall word down several rows ("EN" for 1, 1, 2);
    // followed as part of a row, it would pull the rows below into it.
    static QList<RecognizedWord> withinRows(const QList<RecognizedWord> &words);

    // How far the rows fall per pixel to the right, from pairs of neighbouring words.
    static double pageSlope(const QList<RecognizedWord> &words);
};

} // namespace kestrova
