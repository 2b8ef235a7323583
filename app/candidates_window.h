// The Candidates window: every candidate of the last search in a table, its
// recorded features each marked as matching, differing or not compared, and
// above it the explanation of the answer. It stays open beside the main
// window and follows every search; when the main window's choices change
// after it, its answer dims with the same note as the main window's. It
// opens wide enough for every column (the compared features first), the
// frequency and the notes wrapping at a reading width; Esc closes it.
//
// It reads as case, table and tests: the case and its explanation, the
// table of window/candidates_table.h, and under it the further tests
// (further_tests_panel.h), where the user records positive, negative or
// not done, by mouse or by keyboard. A recorded result goes to the case
// session (window/case_session.h), which keeps it with its case; the window
// shows the answer it is handed back, where the results are columns of the
// table and narrow the answer under the tests. The main window's result
// texts never change here.
#pragma once

#include <QAbstractTableModel>
#include <QKeyEvent>
#include <QRect>
#include <QSortFilterProxyModel>
#include <QWidget>

#include <functional>
#include <optional>

#include "ident/explain.h"
#include "window/candidates_table.h"
#include "app/further_tests_panel.h"
#include "window/further_tests_view.h"

class QLabel;
class QScrollArea;
class QSplitter;
class QTableView;

namespace velmoran {

// The table of window/candidates_table.h, as Qt's views ask for it.
class CandidatesModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // A cell's place when the table is sorted by its column, ascending.
    static constexpr int SortRole = Qt::UserRole;
    // A marked cell's FeatureMark, as an int.
    static constexpr int MarkRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    void setTable(CandidatesTable table);
    const CandidatesTable& table() const { return table_; }
    bool wraps(int column) const { return column >= 0 && column < columnCount() && table_.columns[static_cast<std::size_t>(column)].wraps; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // The table's texts as Qt holds them, converted once.
    struct ShownCell {
        QString text;
        QVariant tip;
    };

    CandidatesTable table_;
    std::vector<std::vector<ShownCell>> shown_;
    QStringList headings_;  // title and detail on two lines
};

// The table as it shows: sorted, and faded while the answer belongs to
// earlier choices.
class FadingSortModel : public QSortFilterProxyModel {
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

    // The case line heads the window, the explanation's lines follow it,
    // then the table and the further tests; the window paints what it is
    // handed, at each search and after each recorded result.
    void show(CandidatesAnswer answer);
    using QWidget::show;
    // Dims the answer, with the main window's note, while it belongs to
    // earlier choices.
    void showAnswerStale(bool stale);

    // The table as the window shows it.
    const CandidatesTable& shownTable() const { return model_->table(); }
    // The further tests as the window shows them.
    const FurtherTestsView& shownFurtherTests() const { return furtherTests_->shownView(); }
    // Asks for a result (std::nullopt: not done) for the test chosen in the
    // further tests list; the answer after it comes back through show.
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

    // Keys that no part of this window takes (Enter, Alt letters other than
    // its own) go to `keys`, the main window's, which says whether it took
    // them.
    void passKeysTo(std::function<bool(const QKeyEvent&)> keys) { mainWindowKeys_ = std::move(keys); }

signals:
    void resultRecorded(std::size_t test, std::optional<bool> positive);

protected:
    // The last column takes the table's width as the window's size changes,
    // and its wrapped texts need rows of a new height.
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void copySelectedCells() const;
    void showTable(CandidatesTable table);
    void fitColumns();
    void fitExplanation();
    // The width that shows every column, the notes at their reading width.
    int naturalWidth() const;

    QLabel* staleNote_;
    QLabel* case_;
    QLabel* summary_;
    QTableView* table_;
    QSplitter* split_ = nullptr;
    QScrollArea* explanationScroll_ = nullptr;
    CandidatesModel* model_;
    FadingSortModel* sorted_;
    int columnsWidth_ = 0;
    int placedWidth_ = -1;

    FurtherTestsPanel* furtherTests_ = nullptr;
    bool fittingColumns_ = false;
    std::function<bool(const QKeyEvent&)> mainWindowKeys_;  // the rows follow once, when all columns are set
};

}  // namespace velmoran
