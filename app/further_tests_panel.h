// The further tests under the Candidates table (tests.txt): how sure the
// identification is, with the results against the best candidate; the tests that
// best tell the remaining candidates apart, with what each result leaves,
// where the user records positive, negative or not done, by button, by key
// (+, -, 0) or from the list's context menu. It shows the view of
// window/further_tests_view.h and asks its window to record a result.
#pragma once

#include <QWidget>

#include <optional>

#include "window/further_tests_view.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace velmoran {

class FurtherTestsTexts;

class FurtherTestsPanel : public QWidget {
    Q_OBJECT

public:
    explicit FurtherTestsPanel(QWidget* parent);

    void showView(const FurtherTestsView& view);
    // The view as the part shows it.
    const FurtherTestsView& shownView() const { return view_; }
    // An answer for earlier choices: the verdict and the answer dim, with `note`.
    void showStale(bool stale, const QString& note);
    // The test chosen in the list; std::nullopt when none is.
    std::optional<std::size_t> chosenTest() const;
    void focusList();

signals:
    // A result for the chosen test; std::nullopt: not done.
    void recordRequested(std::optional<bool> positive);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitTexts();
    int lastWholeLineWithin(int room) const;
    void fillTestsList(const std::vector<FurtherTestRow>& rows);
    int listHeightFor(int rows) const;
    void enableRecording();

    FurtherTestsView view_;
    QLabel* testsNotice_ = nullptr;
    bool testsNoticeStyled_ = false;
    QLabel* earlierKeptNote_ = nullptr;
    QLabel* verdict_ = nullptr;
    QLabel* testsAnswer_ = nullptr;
    FurtherTestsTexts* texts_ = nullptr;
    QWidget* furtherPart_ = nullptr;
    QTreeWidget* testsList_ = nullptr;
    QPushButton* positive_ = nullptr;
    QPushButton* negative_ = nullptr;
    QPushButton* notDone_ = nullptr;
};

}  // namespace velmoran
