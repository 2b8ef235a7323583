/*
 * Shows the candidates for a case as a sortable, copyable table, with their explanation above it
 * and the further tests below. An answer enters through CandidatesWindow::show, which fills the
 * labels, moves the table into CandidatesModel and passes the tests to their panel. The view reads
 * the model through FadingSortModel, which orders rows by rank and fades their colours while the
 * answer is stale. A row in the view is therefore a proxy row and must be mapped back before it
 * indexes the model's table; columns are the same in both. fitColumns leaves the total width from
 * which naturalWidth, outgrown and placeBeside work.
 */
#include "app/candidates_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>

#include "app/companion_placement.h"
#include "app/display_text.h"
#include "window/window_logic.h"

namespace velmoran {

namespace {

// The sizes both Candidates windows share (window/companion_layout.h).
constexpr QSize PreferredSize(CandidatesSizes.preferred.width, CandidatesSizes.preferred.height);
// As narrow as it may be placed beside a main window that fills a small screen.
constexpr int MinimumWidth = CandidatesSizes.narrowest;
// The frequency and the notes wrap at about this many characters.
constexpr int ReadingWidth = 34;

QColor colourOf(PictureColour colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

}  // namespace

// --- the model ----------------------------------------------------------

void CandidatesModel::setTable(CandidatesTable table)
{
    // The reset spans the change of table_ and the rebuilding of shown_ and headings_: rowCount
    // answers from table_ while data reads shown_, so a view asking in between would index texts
    // that are not there yet. It also invalidates the views' indexes and selection.
    beginResetModel();
    table_ = std::move(table);
    shown_.clear();
    for (const std::vector<TableCell>& row : table_.rows) {
        std::vector<ShownCell> cells;
        // Texts are converted once here, since a view asks for them again at each painting and
        // measuring. A cell without a tip gets an invalid QVariant, so it reports no tooltip
        // rather than an empty one.
        for (const TableCell& cell : row)
            cells.push_back({fromBytes(cell.text), cell.tip.empty() ? QVariant() : QVariant(fromBytes(cell.tip))});
        shown_.push_back(std::move(cells));
    }
    headings_.clear();
    for (const TableColumn& column : table_.columns)
        headings_ << fromBytes(column.detail.empty() ? column.title : column.title + "\n" + column.detail);
    endResetModel();
}

// The rows have no children, so a valid parent gets 0; otherwise the table would look like a tree.
int CandidatesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(table_.rows.size());
}

int CandidatesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(table_.columns.size());
}

QVariant CandidatesModel::data(const QModelIndex& index, int role) const
{
    // isValid already rules out negative places, so only the upper bounds are left to check.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const auto column = static_cast<std::size_t>(index.column());
    const TableCell& cell = table_.rows[row][column];
    switch (role) {
    case Qt::DisplayRole: return shown_[row][column].text;
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: return shown_[row][column].tip;
    // Sorting goes by the rank, not by the text shown: as texts, "10" would come before "9".
    case SortRole: return static_cast<qulonglong>(cell.rank);
    case MarkRole: return cell.mark ? QVariant(static_cast<int>(*cell.mark)) : QVariant();
    case Qt::FontRole:
        if (cell.emphasised) {
            // Only the weight is set; the view's standard delegate takes family and size from the
            // table's own font.
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::BackgroundRole:
        // A cell can have a text colour without a background, so the two are tested separately.
        return cell.colours && cell.colours->background ? QVariant(colourOf(*cell.colours->background)) : QVariant();
    case Qt::ForegroundRole: return cell.colours ? QVariant(colourOf(cell.colours->text)) : QVariant();
    default: return {};
    }
}

QVariant CandidatesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= headings_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return headings_[section];
}

// --- the sorted, faded table --------------------------------------------

void FadingSortModel::setFaded(bool faded)
{
    if (faded == faded_)
        return;
    faded_ = faded;
    // Without rows the lower corner would be row -1, no valid index. With 3 rows and 5 columns the
    // signal covers (0, 0) to (2, 4), and names just the two colour roles, as nothing else
    // changes.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::ForegroundRole, Qt::BackgroundRole});
}

QVariant FadingSortModel::data(const QModelIndex& index, int role) const
{
    const QVariant value = QSortFilterProxyModel::data(index, role);
    if (!faded_ || (role != Qt::ForegroundRole && role != Qt::BackgroundRole))
        return value;
    const QPalette palette = QApplication::palette();
    const QColor paper = palette.color(QPalette::Base);
    // A cell without a background of its own already shows the paper, so there is nothing to fade.
    if (role == Qt::BackgroundRole)
        return value.isValid() ? QVariant(velmoran::faded(value.value<QColor>(), paper)) : value;
    // Text without a colour of its own would be drawn in the palette's full ink, so that ink is
    // faded in its place; otherwise plain cells would stand out among faded ones.
    const QColor ink = value.isValid() ? value.value<QColor>() : palette.color(QPalette::Text);
    return velmoran::faded(ink, paper);
}

// --- the window ---------------------------------------------------------

CandidatesWindow::CandidatesWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window)
    , staleNote_(new QLabel(fromBytes(StaleAnswerNote), this))
    , case_(new QLabel(this))
    , summary_(new QLabel(this))
    , table_(new QTableView(this))
    , model_(new CandidatesModel(this))
    , sorted_(new FadingSortModel(this))
{
    setObjectName(QStringLiteral("candidatesWindow"));
    setWindowTitle(fromBytes(CandidatesWindowTitle));

    staleNote_->setObjectName(QStringLiteral("candidatesStaleNote"));
    staleNote_->hide();

    case_->setObjectName(QStringLiteral("candidatesCase"));
    QFont bold = case_->font();
    bold.setBold(true);
    case_->setFont(bold);
    staleNote_->setFont(bold);
    summary_->setObjectName(QStringLiteral("candidatesSummary"));
    for (QLabel* label : {case_, summary_}) {
        // Plain text keeps characters such as "<" in an answer from being read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // Must follow the interaction flags: setting those gives a label click focus, which would
        // keep Tab from reaching it.
        label->setFocusPolicy(Qt::StrongFocus);
    }

    sorted_->setObjectName(QStringLiteral("candidatesSorted"));
    sorted_->setSourceModel(model_);
    sorted_->setSortRole(CandidatesModel::SortRole);
    table_->setObjectName(QStringLiteral("candidatesTable"));
    table_->setModel(sorted_);
    table_->setSortingEnabled(true);
    // Enabling sorting sorts at once by whatever the header's indicator says, so the starting
    // order is set explicitly after it.
    table_->sortByColumn(0, Qt::AscendingOrder);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setWordWrap(true);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The rows follow the wrapped texts as their columns narrow or widen.
    connect(table_->horizontalHeader(), &QHeaderView::sectionResized, table_, [this](int column) {
        // fitColumns sets every width in turn, and each would measure all rows again; it holds the
        // flag and measures them once at the end. A column that does not wrap leaves the row
        // heights as they are.
        if (!fittingColumns_ && model_->wraps(column))
            table_->resizeRowsToContents();
    });
    summary_->setBuddy(table_);

    auto* copy = new QAction(QStringLiteral("&Copy"), table_);
    copy->setObjectName(QStringLiteral("candidatesCopy"));
    copy->setShortcut(QKeySequence::Copy);
    // The key works only while the table itself has the focus, so that Ctrl+C in a label copies
    // the text selected there instead of cells.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &CandidatesWindow::copySelectedCells);
    table_->addAction(copy);
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);

    // Esc closes it, as it would a dialog; it opens again with Ctrl+K.
    auto* closeWindow = new QAction(QStringLiteral("Close"), this);
    closeWindow->setObjectName(QStringLiteral("candidatesClose"));
    closeWindow->setShortcut(Qt::Key_Escape);
    connect(closeWindow, &QAction::triggered, this, &QWidget::close);
    addAction(closeWindow);

    // The table and the further tests share the height; the user moves the line between them.
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("candidatesSplitter"));
    split->setChildrenCollapsible(false);
    // A long explanation scrolls too, so that no text holds the window
    // taller than the room a small screen leaves.
    auto* explanation = new QWidget;
    auto* explanationLayout = new QVBoxLayout(explanation);
    explanationLayout->setContentsMargins(0, 0, 0, 0);
    explanationLayout->addWidget(case_);
    explanationLayout->addWidget(summary_);
    explanationLayout->addStretch();
    explanationScroll_ = new QScrollArea(split);
    explanationScroll_->setObjectName(QStringLiteral("explanationScroll"));
    explanationScroll_->setFrameShape(QFrame::NoFrame);
    explanationScroll_->setWidgetResizable(true);
    explanationScroll_->setWidget(explanation);
    // The order of the panes matters: fitExplanation takes place 0 as the explanation and place 1
    // as the table, and the stretch factors below go by the same places.
    split->addWidget(explanationScroll_);
    split_ = split;
    split->addWidget(table_);
    furtherTests_ = new FurtherTestsPanel(this);
    connect(furtherTests_, &FurtherTestsPanel::recordRequested, this, &CandidatesWindow::recordForChosenTest);
    split->addWidget(furtherTests_);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 3);
    split->setStretchFactor(2, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(staleNote_);
    layout->addWidget(split, 1);
    setMinimumWidth(MinimumWidth);
    resize(PreferredSize);
}

// Fills the window with an answer; it does not itself make the window visible. The table is moved
// out of `answer`, the other members stay whole, so the tests can still be read after it.
void CandidatesWindow::show(CandidatesAnswer answer)
{
    case_->setText(fromBytes(answer.caseLine));
    summary_->setText(joinedLines(answer.explanationLines));
    showTable(std::move(answer.table));
    furtherTests_->showView(answer.furtherTests);
    // Posted, so that the layout has taken in the new texts before they are measured; with `this`
    // as context, the call is dropped if the window goes first.
    QTimer::singleShot(0, this, [this] { fitExplanation(); });
    // The caret belongs in the table, where the keys select and copy cells,
    // unless the user is recording results in the tests list.
    const QWidget* focused = focusWidget();
    if (focused == nullptr || !furtherTests_->isAncestorOf(focused))
        table_->setFocus();
}

void CandidatesWindow::recordForChosenTest(std::optional<bool> positive)
{
    const std::optional<std::size_t> test = furtherTests_->chosenTest();
    // With no test chosen there is nothing to record, and no signal goes out.
    if (!test)
        return;
    // The choice is held by value, so a list refilled by a receiver cannot change it midway. The
    // focus is set after the signal, so it ends in the list whatever the receivers did with it.
    emit resultRecorded(*test, positive);
    furtherTests_->focusList();
}

void CandidatesWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // After the layout has given the table its new width.
    QTimer::singleShot(0, table_, [this] {
        table_->resizeRowsToContents();
        fitExplanation();
    });
}

// The explanation as tall as its lines at the window's width, up to a
// quarter of the window and then down to its last whole line, so that no
// line is cut off at its bottom. The table gives or takes the difference.
void CandidatesWindow::fitExplanation()
{
    const QWidget* explanation = explanationScroll_->widget();
    const int width = explanationScroll_->viewport()->width();
    const int needed = explanation->hasHeightForWidth() ? explanation->heightForWidth(width)
                                                         : explanation->sizeHint().height();
    QList<int> sizes = split_->sizes();
    if (sizes.size() < 2)
        return;
    // The sum of the panes' heights, without the handles between them.
    const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
    int wanted = needed;
    if (needed > total / 4) {
        const int line = summary_->fontMetrics().lineSpacing();
        const int linesTop = summary_->y();
        // With 600 pixels in all, the summary starting at 30 and lines of 16, (150 - 30) / 16
        // gives 7 whole lines and a height of 30 + 112 = 142. At least one line stays, even where
        // the case line alone fills the quarter.
        wanted = linesTop + std::max(1, (total / 4 - linesTop) / line) * line;
    }
    const int change = wanted - sizes[0];
    // For a height going from 100 to 142 the table falls from 300 to 258. If that took it below
    // its minimum hint, the split would stay as it is. The tests' pane is not touched.
    if (change == 0 || sizes[1] - change < table_->minimumSizeHint().height())
        return;
    sizes[0] = wanted;
    sizes[1] -= change;
    split_->setSizes(sizes);
}

void CandidatesWindow::keyPressEvent(QKeyEvent* event)
{
    // Only keys the focused control left unhandled arrive here. The callback may be unset; when it
    // returns true the key is used up.
    if (mainWindowKeys_ && mainWindowKeys_(*event))
        return;
    QWidget::keyPressEvent(event);
}

void CandidatesWindow::showAnswerStale(bool stale)
{
    staleNote_->setVisible(stale);
    sorted_->setFaded(stale);
    // Starts from the application's palette each time, not from the labels' current one, so
    // repeated calls do not dim further and a fresh answer gets its full colours back. The table's
    // cells fade through sorted_, as they can have colours of their own.
    const QPalette palette = stale ? dimmed(QApplication::palette(this)) : QApplication::palette(this);
    for (QWidget* answer : {static_cast<QWidget*>(case_), static_cast<QWidget*>(summary_)})
        answer->setPalette(palette);
    const QString note = stale ? fromBytes(StaleAnswerNote) : QString();
    for (QWidget* answer : {static_cast<QWidget*>(case_), static_cast<QWidget*>(summary_), static_cast<QWidget*>(table_)}) {
        answer->setToolTip(note);
        answer->setAccessibleDescription(note);
    }
    furtherTests_->showStale(stale, note);
}

// A sort by a column keeps to it while the new answer has it.
void CandidatesWindow::showTable(CandidatesTable table)
{
    const QHeaderView* header = table_->horizontalHeader();
    const std::size_t sortedBy = static_cast<std::size_t>(std::max(header->sortIndicatorSection(), 0));
    // Copied before setTable replaces the columns, because a column's place may differ in the new
    // answer. It is found again by kind and test: sorted by place 4, now at 3, the table sorts by
    // 3 in the same order. If it is gone, or there was no table before, the first column sorts
    // ascending.
    const std::optional<TableColumn> sorted = sortedBy < model_->table().columns.size()
        ? std::optional(model_->table().columns[sortedBy])
        : std::nullopt;
    const Qt::SortOrder order = header->sortIndicatorOrder();
    model_->setTable(std::move(table));
    const std::optional<std::size_t> again = sorted ? columnIndex(model_->table(), sorted->kind, sorted->test) : std::nullopt;
    table_->sortByColumn(again ? static_cast<int>(*again) : 0, again ? order : Qt::AscendingOrder);
    fitColumns();
}

// Each column as wide as its widest text, its heading included; the
// frequency and the notes wrap at a reading width instead.
void CandidatesWindow::fitColumns()
{
    const QAbstractItemView* view = table_;  // its hints are public there
    const QHeaderView* header = table_->horizontalHeader();
    const int reading = table_->fontMetrics().averageCharWidth() * ReadingWidth;
    columnsWidth_ = 0;
    fittingColumns_ = true;
    for (int column = 0; column < header->count(); ++column) {
        int width = std::max(view->sizeHintForColumn(column), header->sectionSizeHint(column));
        // At an average character width of 7 the reading width is 238: a text of 900 is cut to
        // 238, one of 150 keeps 150, and a heading of 260 still gets its 260.
        if (model_->wraps(column))
            width = std::max(std::min(width, reading), header->sectionSizeHint(column));
        table_->setColumnWidth(column, width);
        // Sums the widths asked for, not those the header has, since its last section stretches to
        // fill the table.
        columnsWidth_ += width;
    }
    fittingColumns_ = false;
    table_->resizeRowsToContents();
}

int CandidatesWindow::naturalWidth() const
{
    const QMargins margins = layout()->contentsMargins();
    const int scrollBar = table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table_);
    // The scroll bar's width is counted whether or not it shows, so that its appearing does not
    // cost the columns room. Columns of 700, a frame of 1, a bar of 16 and margins of 9 make 736.
    const int needed = columnsWidth_ + 2 * table_->frameWidth() + scrollBar + margins.left() + margins.right();
    return std::max(needed, CandidatesSizes.minimum.width);
}

bool CandidatesWindow::outgrown() const
{
    // True only while the window still has the width placeBeside left it with: placed at 736, it
    // is outgrown once an answer needs 800, but not after being resized to 700.
    return width() == placedWidth_ && width() < naturalWidth();
}

void CandidatesWindow::placeBeside(QWidget& mainWindow)
{
    // Until the window shows, its own frame is not known, so the main window's frame stands in for
    // it.
    const int frameWidth = isVisible() ? frameGeometry().width() - width() : mainWindow.frameGeometry().width() - mainWindow.width();
    placeCompanion(*this, mainWindow, {naturalWidth() + frameWidth, CandidatesSizes.preferred.height},
                   CandidatesSizes.minimum, CandidatesSizes.narrowest);
    // Read back after placing, as the width obtained may differ from the one asked for.
    placedWidth_ = width();
}

QString CandidatesWindow::selectedCellsText() const
{
    // The selection lists its cells in no dependable order. The map puts the rows in the order on
    // screen, while each entry keeps the row's place in the model, which copiedText needs: cells
    // (0, 2) and (0, 0) of a view whose first row is model row 5 become row 5 with columns 0 and
    // 2.
    std::map<int, CopiedRow> shown;  // by the row's place as the table shows it
    for (const QModelIndex& index : table_->selectionModel()->selectedIndexes()) {
        CopiedRow& row = shown.try_emplace(index.row(), CopiedRow{static_cast<std::size_t>(sorted_->mapToSource(index).row()), {}})
                             .first->second;
        row.columns.push_back(static_cast<std::size_t>(index.column()));
    }
    std::vector<CopiedRow> rows;
    for (auto& [place, row] : shown) {
        std::sort(row.columns.begin(), row.columns.end());
        rows.push_back(std::move(row));
    }
    return fromBytes(copiedText(model_->table(), rows, "\n"));
}

void CandidatesWindow::copySelectedCells() const
{
    const QString text = selectedCellsText();
    // An empty text leaves the clipboard's content alone.
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

}  // namespace velmoran
