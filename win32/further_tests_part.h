// The further tests under the Candidates table (tests.txt): how sure the
// identification is, with the results against the best candidate; the
// tests that best tell the remaining candidates apart, with what each
// result leaves, where the user records positive, negative or not done, by
// button or by key (+, -, 0; Delete and Backspace too). It shows the view
// of window/further_tests_view.h, and tells its window when a result is
// asked for; the window records it for the chosen test.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <optional>

#include "win32/controls.h"
#include "win32/fonts.h"
#include "window/further_tests_view.h"

namespace velmoran::win32 {

// They follow the Candidates window's own (win32/candidates_window.h).
enum FurtherTestsControlId : int {
    IdFurtherTestsHeading = 604,
    IdFurtherTestsNotice,
    IdFurtherTestsEarlierKept,
    IdFurtherTestsAnswer,
    IdFurtherTestsList,
    IdRecordPositive,
    IdRecordNegative,
    IdRecordNotDone,
    IdFurtherTestsVerdict,
    IdFurtherTestsVerdictName,
    IdFurtherTestsListName,
};

class FurtherTestsPart {
public:
    // A result for the chosen test; std::nullopt: not done.
    using RecordRequest = std::function<void(std::optional<bool> positive)>;

    // Its controls, hidden, in `parent` after the controls already there:
    // Tab reaches them last.
    void create(HWND parent, unsigned dpi, RecordRequest onRecord);
    void applyFonts(const Fonts& fonts, unsigned dpi);

    void show(const FurtherTestsView& view);
    // The view as the part shows it.
    const FurtherTestsView& shownView() const { return view_; }
    // Whether it shows at all: from the first search on.
    bool isShown() const { return view_.lookedFor; }
    // The test chosen in the list, while tests are offered.
    std::optional<std::size_t> chosenTest() const;
    void focusList();
    HWND list() const { return list_.handle(); }

    // The height it would take at `width`: its texts and buttons whole, and
    // some rows of tests while tests are offered.
    int furtherTestsHeight(int width) const;
    // Places it from `top` down to `bottom`, the tests list taking what the
    // texts and buttons leave.
    void placeFurtherTests(int top, int width, int bottom);

    // Its keys, from the window's share of the message loop: true when
    // `message` was one.
    bool translateKeys(const MSG& message);
    void onNotify(const NMHDR& header);
    std::array<int, 3> buttonWidths(int room) const;
    int listHeightFor(int rows) const;
    // What the list's tip says of the row `item`.
    std::wstring rowTip(int item) const;
    // WM_COMMAND: true when it was one of its buttons.
    bool onCommand(WPARAM wParam);
    // WM_CTLCOLORSTATIC for its texts; nullptr for other controls. The
    // verdict and the answer are `dimmed` with the window's answer.
    HBRUSH colourOf(HWND control, HDC dc, bool dimmed) const;
    // Draws the verdict and the answer again, after they were dimmed or lit.
    void redrawAnswer() const;

private:
    // The heading, the notice, the earlier case's note, the verdict and the
    // answer: the height each takes at `width`, 0 where it is hidden.
    static constexpr std::size_t TextCount = 5;
    std::array<int, TextCount> textHeights(int width) const;
    int buttonHeight() const;
    void fillList(const std::vector<FurtherTestRow>& rows);
    void shareOutcomeColumns();
    void enableRecording();
    void record(std::optional<bool> positive) const;

    Label heading_;
    TextField notice_;
    Label earlierKeptNote_;
    Label verdictName_;  // hidden: for screen readers
    TextField verdict_;
    TextField answer_;
    Label listName_;     // hidden: for screen readers
    ListView list_;
    Button positive_;
    Button negative_;
    Button notDone_;

    RecordRequest onRecord_;
    FurtherTestsView view_;  // what it shows
    HFONT normal_ = nullptr;
    HFONT bold_ = nullptr;
    unsigned dpi_ = 96;
};

}  // namespace velmoran::win32
