// The Candidates window: every candidate of the last search in a table, its
// recorded features each marked as matching, differing or not compared, and
// above it the explanation of the answer. It stays open beside the main
// window and follows every search; when the main window's choices change
// after it, its answer dims with the same note as the main window's.
//
// It opens wide enough for every column (the compared features first), the
// frequency and the notes wrapping at a reading width; Esc closes it.
#pragma once

#include <QAbstractTableModel>
#include <QRect>
#include <QSortFilterProxyModel>
#include <QWidget>

#include "ident/explain.h"

class QLabel;
class QTableView;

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

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVariant resultData(const CandidateExplanation& candidate, int row, int role) const;
    QVariant featureData(const CandidateExplanation& candidate, Feature feature, int role) const;
    QVariant textData(const CandidateExplanation& candidate, int column, int row, int role) const;

    Explanation explanation_;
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

    // `caseLine` heads the summary, the explanation's lines follow it.
    void showCase(const QString& caseLine, Explanation explanation);
    // Before the first search.
    void showNoSearch();
    // Dims the answer, with the main window's note, while it belongs to
    // earlier choices.
    void showAnswerStale(bool stale);

    // Sizes the window for its columns and moves it beside `mainWindow`, on
    // the side with more room; where neither side has room, over the main
    // window but clear of `keepClear` (its Search button and result fields,
    // in global coordinates).
    void placeBeside(const QWidget& mainWindow, const QRect& keepClear);
    // Whether the window still has the width it was placed with and that
    // width no longer shows every column: placing it again then shows them.
    bool outgrown() const;

    // The selected cells in the order the table shows them: cells separated
    // by tabs, rows by line feeds; a header line when every row has a
    // selected cell.
    QString selectedCellsText() const;

private:
    void copySelectedCells() const;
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
};

// Where a window of `preferred` frame size goes within the screen's
// `available` area, beside the frame `main`, in this order of preference:
// on the side with more room, when that room takes the whole width; else as
// wide as the screen allows, above or below `main`, or failing that above
// or below `keepClear` (the main window's Search and result fields),
// wherever the window can be at least `minimumHeight` tall; and where all
// that fails, on the side with more room, over `main` only as far as the
// screen leaves no other place.
QRect besideRect(const QRect& main, const QRect& keepClear, const QSize& preferred, int minimumHeight,
                 const QRect& available);

}  // namespace velmoran
