// Where the Candidates window and the guide open beside the main window, on
// the screens the program meets: each case is a screen, a scale, a taskbar
// (40 pixels, or none in a Wine virtual desktop) and the main window where
// it started, in the screen's logical pixels (Qt's, and the Windows
// window's divided by its scale).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "window/companion_layout.h"

using namespace velmoran;

namespace velmoran {

void PrintTo(const Box& box, std::ostream* out)
{
    *out << box.left << "," << box.top << " " << box.width << "x" << box.height;
}

}  // namespace velmoran

namespace {

// The main window's frame at 96 ppi, and where in it its groups, answers
// and Search lie.
constexpr Extent MainFrame{802, 680};
constexpr Box KeepClearInMain{10, 320, 780, 330};
// The answers and Search, at the bottom of the groups' box.
constexpr Box EssentialInMain{10, 480, 780, 170};

constexpr int Taskbar = 40;

Box workArea(Extent screen, double scale, int taskbar = Taskbar)
{
    return {0, 0, static_cast<int>(screen.width / scale), static_cast<int>((screen.height - taskbar) / scale)};
}

// A main window shorter than the design scrolls, and after a search shows
// its answers and Search at its bottom.
Box inMain(const Box& main, const Box& part)
{
    const int scrolled = std::max(0, MainFrame.height - main.height);
    return {main.left + part.left, main.top + part.top - scrolled, part.width, part.height};
}

Box keepClearOf(const Box& main)
{
    return inMain(main, KeepClearInMain);
}

Box essentialOf(const Box& main)
{
    return inMain(main, EssentialInMain);
}

// What of the main window a companion leaves in sight: its groups,
// answers and Search, or where no place of its least size is clear of the
// groups, the answers and Search, or where the screen leaves no such place
// either, as much as it can.
enum class KeptInSight { GroupsAnswersAndSearch, AnswersAndSearch, AsMuchAsTheScreenAllows };

struct Case {
    const char* label;
    Extent screen;
    double scale;
    int taskbar;
    Box main;  // its frame as it started: cut to the work area where it scrolls
    Box companion;
    Box movedMain;
    KeptInSight kept;
};

// Clear of what it keeps in sight; inside the screen, title bar and all; no
// lower than its least height, and no narrower than its least width unless
// it stands beside the main window at the screen's height.
void expectSound(const CompanionPlace& place, const Box& area, const CompanionSizes& sizes, KeptInSight kept,
                 const char* label)
{
    EXPECT_TRUE(area.contains(place.companion)) << label;
    EXPECT_TRUE(area.contains(place.main) || place.main.height >= area.height) << label;
    EXPECT_GE(place.main.top, area.top) << label << ": the main window's title bar is off the screen";
    if (kept == KeptInSight::GroupsAnswersAndSearch) {
        EXPECT_FALSE(place.companion.overlaps(keepClearOf(place.main))) << label;
    }
    if (kept != KeptInSight::AsMuchAsTheScreenAllows) {
        EXPECT_FALSE(place.companion.overlaps(essentialOf(place.main))) << label;
    }
    const bool besideAtFullHeight = !place.companion.overlaps(place.main) && place.companion.height == area.height;
    EXPECT_GE(place.companion.width, besideAtFullHeight ? sizes.narrowest : sizes.minimum.width) << label;
    EXPECT_GE(place.companion.height, sizes.minimum.height) << label;
}

}  // namespace

TEST(CompanionLayout, TheCandidatesWindowStaysClearOfTheAnswersOnEveryScreen)
{
    using enum KeptInSight;
    const Case cases[] = {
        // 1366 x 768: the main window moves to the left edge; the Candidates
        // window takes the rest of the width and the whole height.
        {"1366 x 768 at 1.0", {1366, 768}, 1.0, Taskbar, {273, 48, 802, 680}, {810, 0, 556, 728}, {0, 48, 802, 680},
         GroupsAnswersAndSearch},
        // Taller than the screen, the main window scrolls from the top left
        // and fills the screen's height; beside it, a narrow Candidates
        // window of the screen's height covers nothing (Linux at 125 %).
        {"1366 x 768 at 1.25", {1366, 768}, 1.25, Taskbar, {0, 0, 802, 582}, {810, 0, 282, 582}, {0, 0, 802, 582},
         GroupsAnswersAndSearch},
        {"1366 x 768 at 1.25, no taskbar", {1366, 768}, 1.25, 0, {0, 0, 802, 614}, {810, 0, 282, 614},
         {0, 0, 802, 614}, GroupsAnswersAndSearch},
        // Windows at 120 ppi: the main window is wider by its scroll bar.
        {"1366 x 768 at 120 ppi, taskbar", {1366, 768}, 1.25, Taskbar, {0, 0, 819, 582}, {827, 0, 265, 582},
         {0, 0, 819, 582}, GroupsAnswersAndSearch},
        {"1366 x 768 at 120 ppi, virtual desktop", {1366, 768}, 1.25, 0, {0, 0, 819, 614}, {827, 0, 265, 614},
         {0, 0, 819, 614}, GroupsAnswersAndSearch},
        // At 144 ppi no place of five further tests is clear of the main
        // window's answers: beside it, over its right part.
        {"1366 x 768 at 1.5", {1366, 768}, 1.5, Taskbar, {0, 0, 802, 485}, {470, 0, 440, 485}, {0, 0, 802, 485},
         AsMuchAsTheScreenAllows},
        {"1366 x 768 at 144 ppi, virtual desktop", {1366, 768}, 1.5, 0, {0, 0, 817, 512}, {470, 0, 440, 512},
         {0, 0, 817, 512}, AsMuchAsTheScreenAllows},
        // 1920 x 1080 at 120 dpi: beside it, the screen's whole height.
        {"1920 x 1080 at 1.25", {1920, 1080}, 1.25, Taskbar, {218, 48, 802, 680}, {810, 0, 726, 832},
         {0, 48, 802, 680}, GroupsAnswersAndSearch},
        {"1920 x 1080 at 1.0", {1920, 1080}, 1.0, Taskbar, {273, 60, 802, 680}, {1020, 60, 900, 960},
         {210, 60, 802, 680}, GroupsAnswersAndSearch},
        {"2560 x 1440 at 1.0", {2560, 1440}, 1.0, Taskbar, {273, 60, 802, 680}, {1083, 60, 900, 960},
         {273, 60, 802, 680}, GroupsAnswersAndSearch},
        // Narrow beside it, but the whole height.
        {"1280 x 1024 at 1.0", {1280, 1024}, 1.0, Taskbar, {273, 60, 802, 680}, {0, 24, 470, 960},
         {478, 60, 802, 680}, GroupsAnswersAndSearch},
        // No room beside, above or below, and over the title, text and lists
        // too little for five further tests: over the groups, above the
        // answers.
        {"1024 x 768 at 1.0", {1024, 768}, 1.0, Taskbar, {222, 48, 802, 680}, {124, 0, 900, 520},
         {222, 48, 802, 680}, AnswersAndSearch},
        // The main window moves down as far as that makes the room taller.
        {"1024 x 768, main window higher up", {1024, 768}, 1.0, Taskbar, {222, 40, 802, 680}, {124, 0, 900, 520},
         {222, 48, 802, 680}, AnswersAndSearch},
    };
    for (const Case& c : cases) {
        const Box area = workArea(c.screen, c.scale, c.taskbar);
        const CompanionPlace place =
            besidePlace(c.main, keepClearOf(c.main), essentialOf(c.main), CandidatesSizes.preferred,
                        CandidatesSizes.minimum, CandidatesSizes.narrowest, area, CompanionGap);
        EXPECT_EQ(place.companion, c.companion) << c.label;
        EXPECT_EQ(place.main, c.movedMain) << c.label;
        expectSound(place, area, CandidatesSizes, c.kept, c.label);
    }
}

TEST(CompanionLayout, MovesTheMainWindowOnlyAsFarAsItMakesRoom)
{
    const Box area{0, 0, 1000, 1000};
    const Extent minimum{300, 200};
    struct Row {
        const char* label;
        Box main;
        Box keepClear;
        Extent preferred;
        Box companion;
        Box movedMain;
    };
    const Row rows[] = {
        {"right, where there is more room: stays", {100, 50, 400, 500}, {110, 300, 380, 200}, {400, 600},
         {508, 50, 400, 600}, {100, 50, 400, 500}},
        {"left, where there is more room: stays", {500, 50, 400, 500}, {510, 300, 380, 200}, {400, 600},
         {92, 50, 400, 600}, {500, 50, 400, 500}},
        {"narrow room: the main window moves right", {310, 50, 400, 500}, {320, 300, 380, 200}, {450, 600},
         {0, 50, 450, 600}, {458, 50, 400, 500}},
        {"too wide to be beside: below the main window, which moves up", {100, 300, 800, 500},
         {110, 400, 780, 300}, {900, 400}, {100, 600, 900, 400}, {100, 92, 800, 500}},
        {"no room clear of the main window: over its status bar", {100, 50, 800, 900}, {110, 300, 780, 300},
         {900, 400}, {100, 600, 900, 400}, {100, 42, 800, 900}},
        {"a monitor that does not start at 0", {1100, 50, 400, 500}, {1110, 300, 380, 200}, {400, 600},
         {1508, 50, 400, 600}, {1100, 50, 400, 500}},
    };
    for (const Row& row : rows) {
        const Box screen = row.main.left >= 1000 ? Box{1000, 0, 1000, 1000} : area;
        const CompanionPlace place =
            besidePlace(row.main, row.keepClear, row.keepClear, row.preferred, minimum, minimum.width, screen, 8);
        EXPECT_EQ(place.companion, row.companion) << row.label;
        EXPECT_EQ(place.main, row.movedMain) << row.label;
        const Box keepClear{row.keepClear.left + place.main.left - row.main.left,
                            row.keepClear.top + place.main.top - row.main.top, row.keepClear.width,
                            row.keepClear.height};
        EXPECT_FALSE(place.companion.overlaps(keepClear)) << row.label;
    }
}

TEST(CompanionLayout, WithNoPlaceClearOfTheAnswersItCoversAsLittleAsTheScreenAllows)
{
    const Box area{0, 0, 800, 600};
    const Box main{0, 0, 800, 600};
    const CompanionPlace place =
        besidePlace(main, {0, 100, 800, 480}, {0, 100, 800, 480}, {820, 420}, {520, 260}, 520, area, 8);
    EXPECT_EQ(place.companion, (Box{280, 0, 520, 420}));
    EXPECT_EQ(place.main, main);
}

// A main window scrolled to fill the screen, with too little room beside
// it even for a narrow companion, leaves no place clear of its groups: the
// companion then keeps clear of the answers and Search, over the groups
// above them.
TEST(CompanionLayout, AMainWindowFillingTheScreenKeepsItsAnswersAndSearchInSight)
{
    const Box area{0, 0, 1000, 700};
    const Box main{150, 0, 804, 700};
    const Box groupsAndAnswers{160, 250, 780, 440};
    const Box answersAndSearch{160, 440, 780, 250};
    const CompanionPlace place =
        besidePlace(main, groupsAndAnswers, answersAndSearch, CandidatesSizes.preferred, CandidatesSizes.minimum,
                    CandidatesSizes.narrowest, area, CompanionGap);
    EXPECT_FALSE(place.companion.overlaps(answersAndSearch));
    EXPECT_TRUE(area.contains(place.companion));
    EXPECT_GE(place.companion.height, CandidatesSizes.minimum.height);
    EXPECT_EQ(place.main, main);
}

TEST(CompanionLayout, SizesScaleWithTheDensity)
{
    EXPECT_EQ(atDensity(CandidatesSizes.minimum, 96), CandidatesSizes.minimum);
    EXPECT_EQ(atDensity(Extent{520, 260}, 120), (Extent{650, 325}));
    EXPECT_EQ(atDensity(Extent{560, 640}, 144), (Extent{840, 960}));
}
