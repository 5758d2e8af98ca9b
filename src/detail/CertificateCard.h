#pragma once

#include "detail/CertificateContent.h"
#include "detail/WarrantyDetailContent.h"

namespace kestrova {

// The on-screen card of the certificate sheet, shown before the document is drawn.
struct CertificateCard {
    QString name;
    QList<InfoCellContent> rows;
    QString statusSymbol;
    QString statusText;
    bool valid = true;

    static CertificateCard of(const CertificateContent &content);
};

} // namespace kestrova
