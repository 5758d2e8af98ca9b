#pragma once

#include <QImage>

namespace kestrova {

// A phone photo shows the paper on whatever it lay on. The paper is the largest bright region;
// what lies around it is cut off and whitened, so that neither the table's texture nor the
// paper's edge is read as text.
class PhotoPage {
public:
    // `gray` is Format_Grayscale8; given back unchanged when no paper stands out.
    static QImage paperOnly(const QImage &gray);
};

} // namespace kestrova
