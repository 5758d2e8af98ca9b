#pragma once

#include <QFont>

namespace kestrova {

// The text styles of the interface, defined once; every view takes its fonts from here.
enum class TextStyle {
    LargeTitle,
    Title,
    Title2,
    Title3,
    Headline,
    Body,
    Callout,
    Subheadline,
    Footnote,
    Caption,
    Caption2,
};

namespace Typography {

// Interface font family (Inter).
QString family();
// Makes Inter the application font; call once after the application object exists.
void installApplicationFont();
// The style's font; a weight given overrides the style's own (headline is semibold).
QFont font(TextStyle style);
QFont font(TextStyle style, QFont::Weight weight);
// A plain font of the interface family at a pixel size ("system font of size 14").
QFont system(int pixelSize, QFont::Weight weight = QFont::Normal);

} // namespace Typography

} // namespace kestrova
