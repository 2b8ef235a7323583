// The Candidates window: every candidate of the last search in a table, its
// recorded features each marked as matching, differing or not compared, and
// above it the explanation of the answer. It stays open beside the main
// window and follows every search; when the main window's choices change
// after it, its answer dims with the same note as the main window's. It
// opens wide enough for every column (the compared features first), the
// frequency and the notes wrapping at a reading width; Esc closes it.
//
// Under the table, the further tests (tests.txt): the tests that best tell
// the remaining candidates apart, with what each result leaves, where the
// user records positive, negative or not done, by mouse or by keyboard. The
// recorded results become columns of the table and narrow the answer shown
// under the tests. They belong to the case: a search with other choices
// clears them. The main window's result texts never change here.
#pragma once

#include <QAbstractTableModel>
#include <QRect>
#include <QSortFilterProxyModel>
#include <QWidget>

#include <optional>

#include "data/lab_tests.h"
#include "ident/explain.h"
#include "ident/further_tests.h"

class QLabel;
class QPushButton;
class QTableView;
class QTreeWidget;

namespace velmoran {

class CandidatesModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The features stand next to the name; how common a cause is, with its
    // labels, and the notes are longer and come last.
    enum Column { ResultColumn, NameColumn, StainColumn, WallColumn, ShapeColumn, GrowthColumn, LikelihoodColumn,
                  NoteColumn, ColumnCount };
    // What the table sorts by: matching rows first, then the fewest
    // differences, each in the order of the possible causes.
    static constexpr int SortRole = Qt::UserRole;
    // A feature cell's FeatureMark, as an int.
    static constexpr int MarkRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    void setExplanation(Explanation explanation);
    const Explanation& explanation() const { return explanation_; }
    // One column after the others for each recorded result, in the order
    // recorded, marked like the features: agrees, excludes, or neither
    // ("v" or "?").
    void setRecordedTests(const TLabTests* tests, RecordedResults recorded);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVariant resultData(const CandidateExplanation& candidate, int row, int role) const;
    QVariant featureData(const CandidateExplanation& candidate, Feature feature, int role) const;
    QVariant textData(const CandidateExplanation& candidate, int column, int row, int role) const;
    QVariant testData(const CandidateExplanation& candidate, const RecordedResult& result, int row, int role) const;
    QVariant testHeader(const RecordedResult& result) const;

    Explanation explanation_;
    const TLabTests* tests_ = nullptr;
    RecordedResults recorded_;
};

// The table as it shows: sorted, and faded while the answer belongs to
// earlier choices.
class CandidatesView : public QSortFilterProxyModel {
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setFaded(bool faded);
    bool faded() const { return faded_; }
    QVariant data(const QModelIndex& index, int role) const override;

private:
    bool faded_ = false;
};

class CandidatesWindow : public QWidget {
    Q_OBJECT

public:
    // A window of its own that belongs to `mainWindow`: it closes with it
    // and never keeps the program running.
    explicit CandidatesWindow(QWidget* mainWindow);

    // The tests to offer, and the folder tests.txt was looked for in; set
    // before the first case is shown.
    void setLabTests(const LabTestsFile* file, const QString& folder);

    // `caseLine` heads the summary, the explanation's lines follow it.
    // `query` is what the search read: results recorded for other choices
    // are cleared.
    void showCase(const QString& caseLine, Explanation explanation, const SearchQuery& query);
    // Before the first search.
    void showNoSearch();
    // Dims the answer, with the main window's note, while it belongs to
    // earlier choices.
    void showAnswerStale(bool stale);

    const RecordedResults& recordedResults() const { return recorded_; }
    // Records a result (std::nullopt: not done) for the test chosen in the
    // further tests list.
    void recordForChosenTest(std::optional<bool> positive);

    // Sizes the window for its columns, as far as the screen allows, and
    // moves it beside `mainWindow`, clear of its answers, Search and groups
    // (app/companion_placement.h).
    void placeBeside(QWidget& mainWindow);
    // Whether the window still has the width it was placed with and that
    // width no longer shows every column: placing it again then shows them.
    bool outgrown() const;

    // The selected cells in the order the table shows them: cells separated
    // by tabs, rows by line feeds; a header line when every row has a
    // selected cell.
    QString selectedCellsText() const;

protected:
    // The last column takes the table's width as the window's size changes,
    // and its wrapped texts need rows of a new height.
    void resizeEvent(QResizeEvent* event) override;

private:
    void copySelectedCells() const;
    QWidget* newFurtherTestsPart();
    void showFurtherTests();
    void fillTestsList(const FurtherTests& further);
    QString furtherTestsAnswer(const FurtherTests& further) const;
    void enableRecording();
    void putComparedFeaturesFirst(int mode);
    void fitColumns();
    // The width that shows every column, the notes at their reading width.
    int naturalWidth() const;

    QLabel* staleNote_;
    QLabel* case_;
    QLabel* summary_;
    QTableView* table_;
    CandidatesModel* model_;
    CandidatesView* sorted_;
    int columnsWidth_ = 0;
    int placedWidth_ = -1;

    const LabTestsFile* labTests_ = nullptr;
    QString testsFolder_;
    RecordedResults recorded_;
    std::optional<SearchQuery> recordedFor_;  // the case the results belong to
    bool resultsCleared_ = false;
    QWidget* furtherPart_ = nullptr;
    QLabel* testsNotice_ = nullptr;
    bool testsNoticeStyled_ = false;
    QLabel* clearedNote_ = nullptr;
    QLabel* testsAnswer_ = nullptr;
    QTreeWidget* testsList_ = nullptr;
    QPushButton* positive_ = nullptr;
    QPushButton* negative_ = nullptr;
    QPushButton* notDone_ = nullptr;
    bool fittingColumns_ = false;  // the rows follow once, when all columns are set
};

}  // namespace velmoran
