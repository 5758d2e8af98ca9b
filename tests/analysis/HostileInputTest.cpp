#include "AnalysisTestSupport.h"

#include "analysis/OCRService.h"
#include "analysis/TextConventions.h"

#include <ctime>

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

QString repeatedUpTo(const QString &piece, qsizetype size)
{
    QString text;
    text.reserve(size + piece.size());
    while (text.size() + piece.size() <= size)
        text += piece;
    return text;
}

QString hostileText(int kind)
{
    constexpr qsizetype size = 512 * 1024;
    switch (kind) {
    case 0: // long runs of spaces after "total"
        return repeatedUpTo(QStringLiteral("total") + QString(4000, u' ') + u'\n', size);
    case 1: // long runs of digits
        return repeatedUpTo(QString(3000, u'7') + u'\n', size);
    case 2: // long runs of zeros, some with part numbers and separators
        return repeatedUpTo(QString(900, u'0') + QStringLiteral(" AB1C/D ") + QString(900, u'0') +
                                QStringLiteral(",0\n"),
                            size);
    case 3: // one very long line
        return repeatedUpTo(QStringLiteral("1 234 567 890 total eur 00012 garantie 3 ans du 12/03/24 "),
                            size);
    case 4: // many short product lines with part numbers
        return repeatedUpTo(QStringLiteral("0000010 MLY33FN/A MacBook Air 13\n1 1 299,00 1 299,00 20,00\n"),
                            size);
    case 5: // digits broken by single spaces, prices nowhere
        return repeatedUpTo(QStringLiteral("1 234 567 890 123 456 789 "), size);
    default: // tabs, no-break spaces and line separators between amounts
        return repeatedUpTo(QStringLiteral("total\t\u00A0\u202F\u2028prix total (ttc)\u2029 12\u00A0345,6"),
                            size);
    }
}

// CPU time of this thread: the limit is about the parser's work, not about how busy the machine is.
qint64 threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace

class HostileInput : public ::testing::TestWithParam<int> {};

TEST_P(HostileInput, ParsesInLinearTime)
{
    const QString text = hostileText(GetParam());
    const OCRService service(pinnedClock());
    const qint64 start = threadMilliseconds();
    const ParsedWarrantyInfo info = service.parseWarrantyInfo(text);
    const qint64 elapsed = threadMilliseconds() - start;
    RecordProperty("milliseconds", int(elapsed));
    // Half a megabyte parses in about half a second; a rule that backtracks takes minutes. The bound
    // leaves a busy machine ten times that. Sanitizers slow everything several times; there the test
    // only shows the parse ends.
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LE(elapsed, 5000) << "kind " << GetParam();
#endif
    EXPECT_LE(info.products.size(), text.size());
}

INSTANTIATE_TEST_SUITE_P(Kinds, HostileInput, ::testing::Range(0, 7));
