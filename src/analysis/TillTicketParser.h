#pragma once

#include "analysis/ProductInfo.h"

#include <QList>
#include <QStringList>

namespace kestrova {

// Articles of a household-appliance retailer's till tickets: a designation line in capitals
// followed by a calculation line «12345678 1 X 399,99 = 399,99».
namespace TillTicketParser {

QList<ProductInfo> parseElectroDepotTicket(const QStringList &lines);

} // namespace TillTicketParser

} // namespace kestrova
