#include "app/candidates_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <optional>

#include "app/companion_placement.h"
#include "app/display_text.h"
#include "window/window_logic.h"

namespace velmoran {

namespace {

// Each mark has a symbol of its own, so that no one needs the colours.
const QString MatchSymbol = QStringLiteral("\u2713");   // check mark
const QString DiffersSymbol = QStringLiteral("\u2717"); // ballot x
const QString NotComparedSymbol = QStringLiteral("\u2013");

const QColor MatchBackground(0xdc, 0xef, 0xd6);
const QColor MatchText(0x1c, 0x55, 0x1c);
const QColor DiffersBackground(0xf7, 0xd8, 0xd6);
const QColor DiffersText(0x8a, 0x18, 0x18);
const QColor NotComparedText(0x66, 0x66, 0x66);

// The sizes both Candidates windows share (window/companion_layout.h).
constexpr QSize PreferredSize(CandidatesSizes.preferred.width, CandidatesSizes.preferred.height);
constexpr int MinimumWidth = CandidatesSizes.minimum.width;
// The frequency and the notes wrap at about this many characters.
constexpr int ReadingWidth = 34;

Feature featureOf(int column)
{
    return AllFeatures[static_cast<std::size_t>(column - CandidatesModel::StainColumn)];
}

bool isFeatureColumn(int column)
{
    return column >= CandidatesModel::StainColumn && column <= CandidatesModel::GrowthColumn;
}

// The columns whose texts run long: they wrap rather than widen the window.
bool wraps(int column)
{
    return column == CandidatesModel::LikelihoodColumn || column == CandidatesModel::NoteColumn;
}

QString symbolOf(FeatureMark mark)
{
    switch (mark) {
    case FeatureMark::Match: return MatchSymbol;
    case FeatureMark::Differs: return DiffersSymbol;
    case FeatureMark::NotCompared: break;
    }
    return NotComparedSymbol;
}

QString valueText(const std::string& value)
{
    return value.empty() ? QStringLiteral("not recorded") : fromBytes(value);
}

QString capitalised(std::string_view text)
{
    QString out = fromBytes(text);
    if (!out.isEmpty())
        out[0] = out[0].toUpper();
    return out;
}

QString joinedLines(const std::vector<std::string>& lines, const QString& separator)
{
    QStringList out;
    for (const std::string& line : lines)
        out << fromBytes(line);
    return out.join(separator);
}

// How a recorded result meets a candidate's result in tests.txt: it agrees,
// it excludes the candidate, or neither ("v" or "?").
FeatureMark markOf(const RecordedResult& result, char code)
{
    if (excludes(result.positive, code))
        return FeatureMark::Differs;
    return code == PositiveResult || code == NegativeResult ? FeatureMark::Match : FeatureMark::NotCompared;
}

QString resultCodeText(char code)
{
    switch (code) {
    case PositiveResult: return QStringLiteral("positive");
    case NegativeResult: return QStringLiteral("negative");
    case VariableResult: return QStringLiteral("variable");
    default: return QStringLiteral("not known");
    }
}

// The further tests list: the test each entry stands for.
constexpr int TestRole = Qt::UserRole;
enum TestsListColumn { TestNameColumn, RecordedColumn, IfPositiveColumn, IfNegativeColumn };

const QString NoticeStyle = QStringLiteral(
    "#furtherTestsNotice { background: #fff4d6; color: #4a3800; border: 1px solid #d9a400; padding: 3px 6px; }");

QVariant colours(FeatureMark mark, int role)
{
    if (role == Qt::BackgroundRole && mark != FeatureMark::NotCompared)
        return mark == FeatureMark::Match ? MatchBackground : DiffersBackground;
    if (role == Qt::ForegroundRole) {
        switch (mark) {
        case FeatureMark::Match: return MatchText;
        case FeatureMark::Differs: return DiffersText;
        case FeatureMark::NotCompared: return NotComparedText;
        }
    }
    return {};
}

}  // namespace

// --- the model ----------------------------------------------------------

void CandidatesModel::setExplanation(Explanation explanation)
{
    beginResetModel();
    explanation_ = std::move(explanation);
    endResetModel();
}

void CandidatesModel::setRecordedTests(const TLabTests* tests, RecordedResults recorded)
{
    beginResetModel();
    tests_ = tests;
    recorded_ = tests ? std::move(recorded) : RecordedResults{};
    std::erase_if(recorded_, [this](const RecordedResult& result) { return result.test >= tests_->size(); });
    endResetModel();
}

int CandidatesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(explanation_.candidates.size());
}

int CandidatesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount + static_cast<int>(recorded_.size());
}

QVariant CandidatesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const CandidateExplanation& candidate = explanation_.candidates[static_cast<std::size_t>(index.row())];
    if (index.column() == ResultColumn)
        return resultData(candidate, index.row(), role);
    if (isFeatureColumn(index.column()))
        return featureData(candidate, featureOf(index.column()), role);
    if (index.column() >= ColumnCount)
        return testData(candidate, recorded_[static_cast<std::size_t>(index.column() - ColumnCount)], index.row(), role);
    return textData(candidate, index.column(), index.row(), role);
}

QVariant CandidatesModel::testData(const CandidateExplanation& candidate, const RecordedResult& result, int row,
                                   int role) const
{
    const char code = (*tests_)[result.test].resultFor(candidate.bacterium);
    const FeatureMark mark = markOf(result, code);
    const QString recorded = fromBytes(resultWord(result.positive));
    switch (role) {
    case Qt::DisplayRole:
        return symbolOf(mark) + QLatin1Char(' ') + resultCodeText(code);
    case SortRole:
        return static_cast<int>(mark) * 100 + row;
    case MarkRole:
        return static_cast<int>(mark);
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        switch (mark) {
        case FeatureMark::Match: return QStringLiteral("Agrees with the recorded %1").arg(recorded);
        case FeatureMark::Differs:
            return QStringLiteral("Excluded: recorded %1, while it is %2").arg(recorded, resultCodeText(code));
        case FeatureMark::NotCompared:
            return QStringLiteral("Its result is %1, so no result excludes it").arg(resultCodeText(code));
        }
        return {};
    default:
        return colours(mark, role);
    }
}

QVariant CandidatesModel::testHeader(const RecordedResult& result) const
{
    return fromBytes((*tests_)[result.test].Name) + QStringLiteral("\nrecorded: ")
        + fromBytes(resultWord(result.positive));
}

QVariant CandidatesModel::resultData(const CandidateExplanation& candidate, int row, int role) const
{
    const FeatureMark mark = candidate.matches ? FeatureMark::Match : FeatureMark::Differs;
    switch (role) {
    case Qt::DisplayRole:
        if (candidate.matches)
            return MatchSymbol + QStringLiteral(" Match");
        return DiffersSymbol + QStringLiteral(" %1 %2").arg(candidate.differing).arg(candidate.differing == 1 ? "differs" : "differ");
    case SortRole:
        return (candidate.matches ? 0 : 1 + candidate.differing) * 100 + row;
    case MarkRole:
        return static_cast<int>(mark);
    case Qt::ToolTipRole:
        return candidate.matches ? QStringLiteral("Matches every compared feature")
                                 : joinedLines(differences(candidate, explanation_.selected), QStringLiteral("\n"));
    default:
        return colours(mark, role);
    }
}

QVariant CandidatesModel::featureData(const CandidateExplanation& candidate, Feature feature, int role) const
{
    const FeatureMark mark = candidate.mark(feature);
    const QString value = valueText(candidate.value(feature));
    const QString marked = fromBytes(selectedValue(explanation_.selected, feature));
    switch (role) {
    case Qt::DisplayRole:
        return symbolOf(mark) + QLatin1Char(' ') + value;
    case SortRole:
        return value;
    case MarkRole:
        return static_cast<int>(mark);
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        switch (mark) {
        case FeatureMark::Match: return QStringLiteral("Matches the marked %1").arg(marked);
        case FeatureMark::Differs: return QStringLiteral("Differs: recorded %1, marked %2").arg(value, marked);
        case FeatureMark::NotCompared: return QStringLiteral("Not compared in this mode");
        }
        return {};
    default:
        return colours(mark, role);
    }
}

QVariant CandidatesModel::textData(const CandidateExplanation& candidate, int column, int row, int role) const
{
    QString text;
    switch (column) {
    case NameColumn: text = fromBytes(candidate.name); break;
    case LikelihoodColumn: text = fromBytes(likelihoodText(candidate)); break;
    case NoteColumn: text = joinedLines(candidate.notes, QStringLiteral(" ")); break;
    default: break;
    }
    switch (role) {
    case Qt::DisplayRole:
        return text;
    case Qt::ToolTipRole:
        return column == NoteColumn && !text.isEmpty() ? QVariant(text) : QVariant();
    case SortRole:
        return column == LikelihoodColumn ? QVariant((candidate.common ? 0 : 1) * 100 + row) : QVariant(text);
    case Qt::FontRole:
        if (column == NameColumn && candidate.matches) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

QVariant CandidatesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section >= ColumnCount && section < columnCount())
        return testHeader(recorded_[static_cast<std::size_t>(section - ColumnCount)]);
    switch (section) {
    case ResultColumn: return QStringLiteral("Result");
    case NameColumn: return QStringLiteral("Bacterium");
    case LikelihoodColumn: return QStringLiteral("Frequency");
    case NoteColumn: return QStringLiteral("Note");
    default: break;
    }
    if (!isFeatureColumn(section))
        return {};
    const Feature feature = featureOf(section);
    const QString second = isCompared(feature, explanation_.mode)
        ? QStringLiteral("marked: ") + fromBytes(selectedValue(explanation_.selected, feature))
        : QStringLiteral("not compared");
    return capitalised(featureName(feature)) + QLatin1Char('\n') + second;
}

// --- the view -----------------------------------------------------------

void CandidatesView::setFaded(bool faded)
{
    if (faded == faded_)
        return;
    faded_ = faded;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::ForegroundRole, Qt::BackgroundRole});
}

QVariant CandidatesView::data(const QModelIndex& index, int role) const
{
    const QVariant value = QSortFilterProxyModel::data(index, role);
    if (!faded_ || (role != Qt::ForegroundRole && role != Qt::BackgroundRole))
        return value;
    const QPalette palette = QApplication::palette();
    const QColor paper = palette.color(QPalette::Base);
    if (role == Qt::BackgroundRole)
        return value.isValid() ? QVariant(velmoran::faded(value.value<QColor>(), paper)) : value;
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
    , sorted_(new CandidatesView(this))
{
    setObjectName(QStringLiteral("candidatesWindow"));
    setWindowTitle(QStringLiteral("Candidates"));

    staleNote_->setObjectName(QStringLiteral("candidatesStaleNote"));
    staleNote_->hide();

    case_->setObjectName(QStringLiteral("candidatesCase"));
    QFont bold = case_->font();
    bold.setBold(true);
    case_->setFont(bold);
    staleNote_->setFont(bold);
    summary_->setObjectName(QStringLiteral("candidatesSummary"));
    for (QLabel* label : {case_, summary_}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label->setFocusPolicy(Qt::StrongFocus);
    }

    sorted_->setObjectName(QStringLiteral("candidatesSorted"));
    sorted_->setSourceModel(model_);
    sorted_->setSortRole(CandidatesModel::SortRole);
    table_->setObjectName(QStringLiteral("candidatesTable"));
    table_->setModel(sorted_);
    table_->setSortingEnabled(true);
    table_->sortByColumn(CandidatesModel::ResultColumn, Qt::AscendingOrder);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setWordWrap(true);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The rows follow the wrapped texts as their columns narrow or widen.
    connect(table_->horizontalHeader(), &QHeaderView::sectionResized, table_, [this](int column) {
        if (wraps(column) && !fittingColumns_)
            table_->resizeRowsToContents();
    });
    summary_->setBuddy(table_);

    auto* copy = new QAction(QStringLiteral("&Copy"), table_);
    copy->setObjectName(QStringLiteral("candidatesCopy"));
    copy->setShortcut(QKeySequence::Copy);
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
    auto* explanationScroll = new QScrollArea(split);
    explanationScroll->setObjectName(QStringLiteral("explanationScroll"));
    explanationScroll->setFrameShape(QFrame::NoFrame);
    explanationScroll->setWidgetResizable(true);
    explanationScroll->setWidget(explanation);
    split->addWidget(explanationScroll);
    split->addWidget(table_);
    // The tests scroll rather than hold the window taller than a small
    // screen leaves room for beside the main window's results.
    auto* furtherScroll = new QScrollArea(split);
    furtherScroll->setObjectName(QStringLiteral("furtherTestsScroll"));
    furtherScroll->setFrameShape(QFrame::NoFrame);
    furtherScroll->setWidgetResizable(true);
    furtherScroll->setWidget(newFurtherTestsPart());
    split->addWidget(furtherScroll);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 3);
    split->setStretchFactor(2, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(staleNote_);
    layout->addWidget(split, 1);
    setMinimumWidth(MinimumWidth);
    resize(PreferredSize);
}

QWidget* CandidatesWindow::newFurtherTestsPart()
{
    furtherPart_ = new QWidget(this);
    furtherPart_->setObjectName(QStringLiteral("furtherTests"));
    auto* heading = new QLabel(QStringLiteral("&Further tests"), furtherPart_);
    heading->setObjectName(QStringLiteral("furtherTestsHeading"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    testsNotice_ = new QLabel(furtherPart_);
    testsNotice_->setObjectName(QStringLiteral("furtherTestsNotice"));
    testsNotice_->setAccessibleName(QStringLiteral("Further tests file"));
    clearedNote_ = new QLabel(furtherPart_);
    clearedNote_->setObjectName(QStringLiteral("furtherTestsCleared"));
    testsAnswer_ = new QLabel(furtherPart_);
    testsAnswer_->setObjectName(QStringLiteral("furtherTestsAnswer"));
    for (QLabel* label : {testsNotice_, clearedNote_, testsAnswer_}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label->hide();
    }

    testsList_ = new QTreeWidget(furtherPart_);
    testsList_->setObjectName(QStringLiteral("furtherTestsList"));
    testsList_->setAccessibleName(QStringLiteral("Further tests"));
    testsList_->setAccessibleDescription(
        QStringLiteral("The tests that best tell the remaining candidates apart, and what each result leaves. "
                       "Plus records positive, minus negative, 0 not done."));
    testsList_->setColumnCount(4);
    testsList_->setHeaderLabels({QStringLiteral("Test"), QStringLiteral("Recorded"), QStringLiteral("If positive"),
                                 QStringLiteral("If negative")});
    testsList_->setRootIsDecorated(false);
    testsList_->setUniformRowHeights(true);
    testsList_->setAllColumnsShowFocus(true);
    testsList_->setWordWrap(false);
    heading->setBuddy(testsList_);

    positive_ = new QPushButton(QStringLiteral("&Positive (+)"), furtherPart_);
    positive_->setObjectName(QStringLiteral("furtherTestsPositive"));
    negative_ = new QPushButton(QStringLiteral("&Negative (\u2212)"), furtherPart_);
    negative_->setObjectName(QStringLiteral("furtherTestsNegative"));
    notDone_ = new QPushButton(QStringLiteral("Not &done (0)"), furtherPart_);
    notDone_->setObjectName(QStringLiteral("furtherTestsNotDone"));
    const std::pair<QPushButton*, std::optional<bool>> buttons[] = {
        {positive_, true}, {negative_, false}, {notDone_, std::nullopt}};
    for (const auto& [button, result] : buttons)
        connect(button, &QPushButton::clicked, this, [this, result = result] { recordForChosenTest(result); });

    // The same from the keyboard in the list, and from its context menu.
    const struct {
        const char* name;
        QString text;
        QList<QKeySequence> keys;
        std::optional<bool> result;
    } actions[] = {
        {"furtherTestsRecordPositive", QStringLiteral("Positive"),
         {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus)}, true},
        {"furtherTestsRecordNegative", QStringLiteral("Negative"),
         {QKeySequence(Qt::Key_Minus), QKeySequence(Qt::KeypadModifier | Qt::Key_Minus)}, false},
        {"furtherTestsRecordNotDone", QStringLiteral("Not done"),
         {QKeySequence(Qt::Key_0), QKeySequence(Qt::KeypadModifier | Qt::Key_0), QKeySequence(Qt::Key_Delete),
          QKeySequence(Qt::Key_Backspace)},
         std::nullopt},
    };
    for (const auto& entry : actions) {
        auto* action = new QAction(entry.text, testsList_);
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setShortcuts(entry.keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, [this, result = entry.result] { recordForChosenTest(result); });
        testsList_->addAction(action);
    }
    testsList_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(testsList_, &QTreeWidget::currentItemChanged, this, &CandidatesWindow::enableRecording);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(positive_);
    buttonRow->addWidget(negative_);
    buttonRow->addWidget(notDone_);
    buttonRow->addStretch(1);

    auto* layout = new QVBoxLayout(furtherPart_);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(heading);
    layout->addWidget(testsNotice_);
    layout->addWidget(clearedNote_);
    layout->addWidget(testsAnswer_);
    layout->addWidget(testsList_, 1);
    layout->addLayout(buttonRow);
    enableRecording();
    return furtherPart_;
}

void CandidatesWindow::setLabTests(const LabTestsFile* file, const QString& folder)
{
    labTests_ = file;
    testsFolder_ = folder;
}

void CandidatesWindow::showCase(const QString& caseLine, Explanation explanation, const SearchQuery& query)
{
    if (recordedFor_ && *recordedFor_ != query) {
        resultsCleared_ = !recorded_.empty();
        recorded_.clear();
    }
    recordedFor_ = query;
    case_->setText(caseLine);
    summary_->setText(joinedLines(explanationLines(explanation), QStringLiteral("\n")));
    const int mode = explanation.mode;
    model_->setExplanation(std::move(explanation));
    putComparedFeaturesFirst(mode);
    showFurtherTests();
    // The caret belongs in the table, where the keys select and copy cells.
    table_->setFocus();
}

void CandidatesWindow::showNoSearch()
{
    case_->clear();
    summary_->setText(QStringLiteral("No search yet: press Search in the main window to see the candidates."));
    model_->setExplanation({});
    showFurtherTests();
}

void CandidatesWindow::recordForChosenTest(std::optional<bool> positive)
{
    const QTreeWidgetItem* item = testsList_->currentItem();
    if (item == nullptr || labTests_ == nullptr)
        return;
    recordResult(recorded_, item->data(TestNameColumn, TestRole).value<std::size_t>(), positive);
    resultsCleared_ = false;
    showFurtherTests();
    testsList_->setFocus();
}

void CandidatesWindow::showFurtherTests()
{
    const bool offered = labTests_ != nullptr && labTests_->found && model_->rowCount() > 0;
    const TLabTests* tests = offered ? &labTests_->tests : nullptr;
    model_->setRecordedTests(tests, recorded_);
    // The results stand next to the names, where the user sees them as they
    // are recorded, however wide the features are; the model keeps them
    // last, so that the other columns keep their numbers.
    QHeaderView* header = table_->horizontalHeader();
    for (int i = CandidatesModel::ColumnCount; i < model_->columnCount(); ++i)
        header->moveSection(header->visualIndex(i), CandidatesModel::NameColumn + 1 + i - CandidatesModel::ColumnCount);
    fitColumns();

    const QString notice = labTests_ ? fromBytes(labTestsNotice(*labTests_, testsFolder_.toStdString())) : QString();
    testsNotice_->setText(notice);
    testsNotice_->setVisible(!notice.isEmpty());
    // A style sheet costs a polish of its own: set only for a wrong line.
    const bool problem = labTests_ != nullptr && labTests_->found && !notice.isEmpty();
    if (problem != testsNoticeStyled_) {
        testsNotice_->setStyleSheet(problem ? NoticeStyle : QString());
        testsNoticeStyled_ = problem;
    }
    clearedNote_->setText(
        QStringLiteral("The results recorded for the earlier case were cleared: this search has other choices."));
    clearedNote_->setVisible(resultsCleared_);

    const FurtherTests further = tests ? furtherTests(model_->explanation(), *tests, recorded_) : FurtherTests{};
    testsAnswer_->setText(tests ? furtherTestsAnswer(further) : QString());
    testsAnswer_->setVisible(!testsAnswer_->text().isEmpty());
    fillTestsList(further);
    testsList_->setVisible(tests != nullptr);
    for (QPushButton* button : {positive_, negative_, notDone_})
        button->setVisible(tests != nullptr);
}

QString CandidatesWindow::furtherTestsAnswer(const FurtherTests& further) const
{
    const Explanation& explanation = model_->explanation();
    const TLabTests& tests = labTests_->tests;
    QStringList lines;
    if (const std::string after = answerAfterText(explanation, tests, recorded_, further); !after.empty()) {
        lines << fromBytes(after);
        for (const Exclusion& exclusion : further.exclusions)
            lines << fromBytes(exclusionText(explanation, tests, exclusion));
    } else if (further.start.size() == 1) {
        lines << QStringLiteral("One candidate: no test is needed to tell candidates apart.");
    } else if (!further.ranked.empty()) {
        lines << QStringLiteral("%1 candidates to tell apart: choose a test and record its result, + positive, "
                                "\u2212 negative, 0 not done.")
                     .arg(further.start.size());
    }
    return lines.join(QLatin1Char('\n'));
}

// The ranked tests first, best at the top, then the recorded ones, which can
// be changed or set back to not done.
void CandidatesWindow::fillTestsList(const FurtherTests& further)
{
    testsList_->clear();
    if (labTests_ == nullptr || !labTests_->found)
        return;
    const Explanation& explanation = model_->explanation();
    const TLabTests& tests = labTests_->tests;
    const auto add = [&](std::size_t test, const QString& ifPositive, const QString& ifNegative, const QString& recorded,
                         const QString& description) {
        auto* item = new QTreeWidgetItem(testsList_, {fromBytes(tests[test].Name), recorded, ifPositive, ifNegative});
        item->setData(TestNameColumn, TestRole, QVariant::fromValue(test));
        for (int column = IfPositiveColumn; column <= IfNegativeColumn; ++column)
            item->setToolTip(column, item->text(column));
        item->setData(TestNameColumn, Qt::AccessibleDescriptionRole, description);
    };
    for (const RankedTest& ranked : further.ranked) {
        add(ranked.test, fromBytes(candidateNames(explanation, ranked.ifPositive)),
            fromBytes(candidateNames(explanation, ranked.ifNegative)), QString(),
            fromBytes(rankedTestText(explanation, tests, ranked)));
    }
    for (const RecordedResult& result : recorded_) {
        if (result.test >= tests.size())
            continue;
        const QString word = fromBytes(resultWord(result.positive));
        add(result.test, QString(), QString(), word, QStringLiteral("Recorded %1").arg(word));
    }
    for (int column = TestNameColumn; column < IfNegativeColumn; ++column)
        testsList_->resizeColumnToContents(column);
    if (testsList_->topLevelItemCount() > 0)
        testsList_->setCurrentItem(testsList_->topLevelItem(0));
    enableRecording();
}

void CandidatesWindow::enableRecording()
{
    const bool chosen = testsList_->currentItem() != nullptr;
    for (QPushButton* button : {positive_, negative_, notDone_})
        button->setEnabled(chosen);
}

void CandidatesWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // After the layout has given the table its new width.
    QTimer::singleShot(0, table_, [this] { table_->resizeRowsToContents(); });
}

void CandidatesWindow::showAnswerStale(bool stale)
{
    staleNote_->setVisible(stale);
    sorted_->setFaded(stale);
    const QPalette palette = stale ? dimmed(QApplication::palette(this)) : QApplication::palette(this);
    for (QWidget* answer : {static_cast<QWidget*>(case_), static_cast<QWidget*>(summary_)})
        answer->setPalette(palette);
    const QString note = stale ? fromBytes(StaleAnswerNote) : QString();
    for (QWidget* answer : {static_cast<QWidget*>(case_), static_cast<QWidget*>(summary_), static_cast<QWidget*>(table_)}) {
        answer->setToolTip(note);
        answer->setAccessibleDescription(note);
    }
}

// The features the mode compares stand first, next to the name, in the
// order of the menu's groups; the others follow them.
void CandidatesWindow::putComparedFeaturesFirst(int mode)
{
    std::vector<int> order;
    for (const bool compared : {true, false})
        for (std::size_t i = 0; i < AllFeatures.size(); ++i)
            if (isCompared(AllFeatures[i], mode) == compared)
                order.push_back(CandidatesModel::StainColumn + static_cast<int>(i));
    QHeaderView* header = table_->horizontalHeader();
    for (std::size_t place = 0; place < order.size(); ++place)
        header->moveSection(header->visualIndex(order[place]), CandidatesModel::StainColumn + static_cast<int>(place));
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
        if (wraps(column))
            width = std::max(std::min(width, reading), header->sectionSizeHint(column));
        table_->setColumnWidth(column, width);
        columnsWidth_ += width;
    }
    fittingColumns_ = false;
    table_->resizeRowsToContents();
}

int CandidatesWindow::naturalWidth() const
{
    const QMargins margins = layout()->contentsMargins();
    const int scrollBar = table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table_);
    const int needed = columnsWidth_ + 2 * table_->frameWidth() + scrollBar + margins.left() + margins.right();
    return std::max(needed, MinimumWidth);
}

bool CandidatesWindow::outgrown() const
{
    return width() == placedWidth_ && width() < naturalWidth();
}

void CandidatesWindow::placeBeside(QWidget& mainWindow)
{
    const int frameWidth = isVisible() ? frameGeometry().width() - width() : mainWindow.frameGeometry().width() - mainWindow.width();
    placeCompanion(*this, mainWindow, {naturalWidth() + frameWidth, CandidatesSizes.preferred.height},
                   CandidatesSizes.minimum);
    placedWidth_ = width();
}

QString CandidatesWindow::selectedCellsText() const
{
    const QHeaderView* header = table_->horizontalHeader();
    std::map<int, std::map<int, QString>> cells;  // by row, then column, as the table shows them
    for (const QModelIndex& index : table_->selectionModel()->selectedIndexes())
        cells[index.row()][header->visualIndex(index.column())] = index.data(Qt::DisplayRole).toString();
    QStringList lines;
    if (!cells.empty() && static_cast<int>(cells.size()) == sorted_->rowCount()) {
        QStringList headings;
        for (const auto& [column, text] : cells.begin()->second)
            headings << sorted_->headerData(header->logicalIndex(column), Qt::Horizontal)
                            .toString()
                            .replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines << headings.join(QLatin1Char('\t'));
    }
    for (const auto& [row, columns] : cells) {
        QStringList line;
        for (const auto& [column, text] : columns)
            line << text;
        lines << line.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

void CandidatesWindow::copySelectedCells() const
{
    const QString text = selectedCellsText();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

}  // namespace velmoran
