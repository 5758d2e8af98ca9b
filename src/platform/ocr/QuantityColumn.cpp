#include "platform/ocr/QuantityColumn.h"

namespace kestrova {

namespace {

// The space between digit groups is a third of a letter's height in most faces and nearly a
// whole one on a monospaced till ticket; columns stand four and more apart.
constexpr double columnGap = 2.0;

} // namespace

bool QuantityColumn::standsApart(double gap, double letterHeight)
{
    return gap > letterHeight * columnGap;
}

} // namespace kestrova
