/*
 * Tests PdfPageCheck, which decides how many pages of a PDF attachment to show from two worker
 * answers: one for the first page, then one for the rest. The first answer alone decides whether
 * the document is unreadable and whether a second check is needed. The second adds the pages it
 * drew and never takes away the first page. note(n) words the pages left out and stays empty until
 * the rest's answer is known. Each answer is either a PdfWorkerReply or an Unanswered value
 * wrapped in a PdfWorker::Outcome.
 */
#include "attachments/PdfPageCheck.h"

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

// Builds an outcome the worker did answer: whether the PDF opened, the page count it reported and
// how many pages it drew without failing.
PdfWorker::Outcome answer(bool opened, int pageCount, int checkedPages)
{
    PdfWorkerReply reply;
    reply.opened = opened;
    reply.pageCount = pageCount;
    reply.checkedPages = checkedPages;
    return reply;
}

// An outcome with no reply, of kind exceeded; the cases below name it a stopped worker.
const PdfWorker::Outcome killed{PdfWorker::Unanswered::exceeded};

} // namespace

// The first page's check decides whether anything is shown.
struct FirstPageCase {
    const char *name;
    PdfWorker::Outcome outcome;
    bool unreadable;
    bool restToCheck;
};

class FirstPageCheck : public ::testing::TestWithParam<FirstPageCase> {};

TEST_P(FirstPageCheck, ShowsTheFirstPageOrSaysTheDocumentCannotBeRead)
{
    // A first page is shown only when the PDF opened, has pages and the worker replied; every
    // other case shows nothing.
    const FirstPageCase &c = GetParam();
    PdfPageCheck check;
    check.firstChecked(c.outcome);
    EXPECT_EQ(check.isUnreadable(), c.unreadable);
    EXPECT_EQ(check.shownPages(), c.unreadable ? 0 : 1);
    EXPECT_EQ(check.isRestToCheck(), c.restToCheck);
    // After the first check alone no note is given, even for a 400-page document whose rest is
    // still to check.
    EXPECT_TRUE(check.note(check.shownPages()).isEmpty());
}

// Only a document of more than one page leaves a rest to check: OnePage (1 of 1) does not,
// ManyPages (400) does.
INSTANTIATE_TEST_SUITE_P(
    Answers, FirstPageCheck,
    ::testing::Values(FirstPageCase{"NoPdf", answer(false, 0, 0), true, false},
                      FirstPageCase{"FirstPageNotDrawn", answer(false, 3, 0), true, false},
                      FirstPageCase{"NoPages", answer(true, 0, 0), true, false},
                      FirstPageCase{"WorkerStopped", killed, true, false},
                      FirstPageCase{"WorkerMissing", PdfWorker::Outcome(PdfWorker::Unanswered::unavailable),
                                    true, false},
                      FirstPageCase{"OnePage", answer(true, 1, 1), false, false},
                      FirstPageCase{"ManyPages", answer(true, 400, 1), false, true}),
    [](const auto &info) { return std::string(info.param.name); });

// The rest's check adds the pages it drew; whatever ends it, the first page stays and the pages
// left out are said.
struct RestCase {
    const char *name;
    PdfWorker::Outcome outcome;
    int shownPages;
    const char *note;
};

class RestCheck : public ::testing::TestWithParam<RestCase> {};

TEST_P(RestCheck, AddsThePagesItDrewAndSaysTheOthers)
{
    const RestCase &c = GetParam();
    PdfPageCheck check;
    // Every case starts from a 600-page document whose first page was drawn, so a rest check is
    // pending when restChecked runs.
    check.firstChecked(answer(true, 600, 1));
    check.restChecked(c.outcome);
    EXPECT_FALSE(check.isRestToCheck());
    EXPECT_EQ(check.shownPages(), c.shownPages);
    // The note is built from the shown count: 500 gives the plural sentence with 500, while 1
    // gives the singular sentence for the first page alone.
    EXPECT_EQ(check.note(c.shownPages), QString::fromUtf8(c.note));
}

// In Nonsense the reply claims 900 pages, but the shown count stays at the 600 the first check
// counted, and no note is given. In APageNotDrawn the PDF did not open, yet its 2 drawn pages are
// kept.
INSTANTIATE_TEST_SUITE_P(Answers, RestCheck,
                         ::testing::Values(RestCase{"AllPages", answer(true, 600, 600), 600, ""},
                                           RestCase{"WithinTheBudgets", answer(true, 600, 500), 500,
                                                    "Seules les 500 premières pages sont affichées."},
                                           RestCase{"APageNotDrawn", answer(false, 600, 2), 2,
                                                    "Seules les 2 premières pages sont affichées."},
                                           RestCase{"WorkerStopped", killed, 1,
                                                    "Seule la première page est affichée."},
                                           RestCase{"Nonsense", answer(true, 900, 900), 600, ""}),
                         [](const auto &info) { return std::string(info.param.name); });

// The note stays empty while the rest's check is pending, whatever shown count is passed in.
TEST(PdfPageCheck, SaysNothingOfThePagesLeftOutUntilTheRestIsKnown)
{
    PdfPageCheck check;
    check.firstChecked(answer(true, 400, 1));
    EXPECT_TRUE(check.note(1).isEmpty());
}
