#pragma once

#include "analysis/ParsedWarrantyInfo.h"
#include "core/Clock.h"

#include <QString>
#include <QStringList>

namespace kestrova {

class DocumentLines;

// The receipt engine: turns the text of a receipt or invoice into purchase data by an ordered
// set of French rules. It keeps no state between calls; the clock gives the time zone of the
// dates read and places two-digit years.
class OCRService {
public:
    explicit OCRService(const Clock &clock = SystemClock::instance());

    // Never fails: whatever no rule finds stays empty.
    ParsedWarrantyInfo parseWarrantyInfo(const QString &text) const;

    // One product name for the whole document, from a labelled line or a part-number line.
    static std::optional<QString> extractProductName(const QStringList &lines);
    // The document total as its total lines write it, read on the lower-cased text.
    static std::optional<double> extractTotal(const QString &lower);
    // The total as a total line states it («Total TTC», «Net à payer»…), not a loose amount.
    static std::optional<double> statedTotal(const QString &lower);

private:
    static std::optional<QString> extractStore(const QStringList &lines);
    static void applyLinePrices(ParsedWarrantyInfo &info, const QString &text, bool onlyWhenEnough);
    static void reconcileWithAmounts(ParsedWarrantyInfo &info, const QString &text, bool priceIsStated);

    const Clock &m_clock;
};

} // namespace kestrova
