// The Candidates window: every candidate of the last search in a table, its
// recorded features each marked as matching, differing or not compared, and
// above it the explanation of the answer. It stays open beside the main
// window and follows every search.
#pragma once

#include <QAbstractTableModel>
#include <QRect>
#include <QWidget>

#include "ident/explain.h"

class QLabel;
class QSortFilterProxyModel;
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

    // Moves the window beside `mainWindow`, on the side with more room.
    void placeBeside(const QWidget& mainWindow);

    // The selected cells in the order the table shows them: cells separated
    // by tabs, rows by line feeds; a header line when every row has a
    // selected cell.
    QString selectedCellsText() const;

private:
    void copySelectedCells() const;

    QLabel* case_;
    QLabel* summary_;
    QTableView* table_;
    CandidatesModel* model_;
    QSortFilterProxyModel* sorted_;
};

// Where a window of `preferred` size goes beside the frame `main` within the
// screen's `available` area: on the side with more room, narrowed to that
// room down to `minimumWidth`, and moved over `main` only as far as the
// screen leaves no other place.
QRect besideRect(const QRect& main, const QSize& preferred, int minimumWidth, const QRect& available);

}  // namespace velmoran
