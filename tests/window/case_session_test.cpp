// What both windows say about the last search and its summary.
#include <gtest/gtest.h>

#include "window/case_session.h"

using namespace velmoran;

TEST(CaseSession, TheStatusBarNamesWhereTheMarkedFeaturesMatchOnlyWhenNoCandidateDoes)
{
    const ElsewhereMatch tuberculosis{1, "Mycobacterium tuberculosis", {"Pulmonary tuberculosis"}, {}};
    const ElsewhereMatch kansasii{2, "Mycobacterium kansasii", {}, {"Pulmonary tuberculosis", "Lung abscess"}};
    const ElsewhereMatch nowhere{3, "Nocardia asteroides", {}, {}};
    const struct {
        std::vector<std::size_t> matches;
        std::vector<ElsewhereMatch> elsewhere;
        std::string status;
    } cases[] = {
        {{}, {}, ""},
        {{0}, {tuberculosis}, ""},
        {{}, {tuberculosis},
         "Matches elsewhere: Mycobacterium tuberculosis, under Pulmonary tuberculosis; Ctrl+K for more"},
        {{}, {kansasii},
         "Matches elsewhere: Mycobacterium kansasii, as uncommon under Pulmonary tuberculosis and Lung abscess; "
         "Ctrl+K for more"},
        {{}, {nowhere, tuberculosis, kansasii},
         "Matches elsewhere: Nocardia asteroides, under no infection; and 2 more; Ctrl+K for more"},
    };
    for (const auto& c : cases) {
        Explanation explanation;
        explanation.infectionChosen = true;
        explanation.matches = c.matches;
        explanation.elsewhere = c.elsewhere;
        EXPECT_EQ(searchStatusText(explanation), c.status);
    }
}

TEST(CaseSession, ThePrinterIsNamedOrCalledThePrinter)
{
    EXPECT_EQ(summaryPrintedText("Office"), "Case summary sent to Office");
    EXPECT_EQ(summaryNotPrintedText(""), "The case summary could not be printed on the printer.");
    EXPECT_EQ(summaryNotSavedText("/tmp/a.pdf"), "The case summary could not be written to /tmp/a.pdf.");
}
