/*
 * Builds the further tests part, shows one view at a time and turns a button, key or menu choice
 * into a request to record a result. The request carries only the result; the test it is for is
 * read through chosenTest, so the list's current item is the state that ties the two together.
 * Nothing is recorded here. Heights follow a set path: listHeightFor fixes the least height of the
 * list, fitTexts takes it off the panel's height, and the texts above get what remains. That fit
 * therefore runs after each new view and each resize.
 */
#include "app/further_tests_panel.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "app/display_text.h"
#include "window/candidates_table.h"

namespace velmoran {

namespace {

// The further tests list: the test each entry stands for.
constexpr int TestRole = Qt::UserRole;
// The order is that of the texts given to each item. The two outcome columns stand side by side
// and last, which the loops in fillTestsList count on.
enum TestsListColumn { TestNameColumn, RecordedColumn, IfPositiveColumn, IfNegativeColumn };
// The tests in sight at the least, however small the window.
constexpr int LeastTestRows = 5;

}  // namespace

// The texts above the tests list ask for the height they need at their
// width; where the list leaves them less, they scroll.
class FurtherTestsTexts : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override { return {QScrollArea::sizeHint().width(), wanted_}; }
    void want(int height)
    {
        // An unchanged height stops here, so that a fit that changes nothing asks for no new
        // layout; fitTexts runs twice for each resize.
        if (height == wanted_)
            return;
        wanted_ = height;
        updateGeometry();
    }

private:
    int wanted_ = 0;
};

FurtherTestsPanel::FurtherTestsPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("furtherTestsPart"));
    furtherPart_ = new QWidget;
    furtherPart_->setObjectName(QStringLiteral("furtherTests"));
    auto* heading = new QLabel(fromBytes(FurtherTestsHeading), furtherPart_);
    heading->setObjectName(QStringLiteral("furtherTestsHeading"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    testsNotice_ = new QLabel(furtherPart_);
    testsNotice_->setObjectName(QStringLiteral("furtherTestsNotice"));
    testsNotice_->setAccessibleName(fromBytes(TestsNoticeAccessibleName));
    earlierKeptNote_ = new QLabel(furtherPart_);
    earlierKeptNote_->setObjectName(QStringLiteral("furtherTestsEarlierKept"));
    verdict_ = new QLabel(furtherPart_);
    verdict_->setObjectName(QStringLiteral("furtherTestsVerdict"));
    verdict_->setAccessibleName(fromBytes(VerdictAccessibleName));
    testsAnswer_ = new QLabel(furtherPart_);
    testsAnswer_->setObjectName(QStringLiteral("furtherTestsAnswer"));
    // Plain text shows characters as they stand instead of reading them as markup. The labels stay
    // hidden until a view has something for them.
    for (QLabel* label : {testsNotice_, earlierKeptNote_, verdict_, testsAnswer_}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label->hide();
    }

    testsList_ = new QTreeWidget(furtherPart_);
    testsList_->setObjectName(QStringLiteral("furtherTestsList"));
    testsList_->setAccessibleName(fromBytes(TestsListAccessibleName));
    testsList_->setAccessibleDescription(fromBytes(TestsListDescription));
    testsList_->setColumnCount(4);
    QStringList headings;
    for (const std::string_view heading : TestsListHeadings)
        headings << fromBytes(heading);
    testsList_->setHeaderLabels(headings);
    testsList_->setRootIsDecorated(false);
    testsList_->setUniformRowHeights(true);
    testsList_->setAllColumnsShowFocus(true);
    testsList_->setWordWrap(false);
    heading->setBuddy(testsList_);

    positive_ = new QPushButton(fromBytes(RecordPositiveCaption), furtherPart_);
    positive_->setObjectName(QStringLiteral("furtherTestsPositive"));
    negative_ = new QPushButton(fromBytes(RecordNegativeCaption), furtherPart_);
    negative_->setObjectName(QStringLiteral("furtherTestsNegative"));
    notDone_ = new QPushButton(fromBytes(RecordNotDoneCaption), furtherPart_);
    notDone_->setObjectName(QStringLiteral("furtherTestsNotDone"));
    const std::pair<QPushButton*, std::optional<bool>> buttons[] = {
        {positive_, true}, {negative_, false}, {notDone_, std::nullopt}};
    // Each handler keeps its own copy of the result, because the array is gone when the
    // constructor returns.
    for (const auto& [button, result] : buttons)
        connect(button, &QPushButton::clicked, this, [this, result = result] { emit recordRequested(result); });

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
        // The keys act only while the list itself has the focus, so these actions leave 0 or
        // Delete pressed in another widget alone.
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, [this, result = entry.result] { emit recordRequested(result); });
        testsList_->addAction(action);
    }
    testsList_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(testsList_, &QTreeWidget::currentItemChanged, this, &FurtherTestsPanel::enableRecording);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(positive_);
    buttonRow->addWidget(negative_);
    buttonRow->addWidget(notDone_);
    buttonRow->addStretch(1);

    auto* texts = new QWidget;
    auto* textsLayout = new QVBoxLayout(texts);
    textsLayout->setContentsMargins(0, 0, 0, 0);
    for (QLabel* label : {testsNotice_, earlierKeptNote_, verdict_, testsAnswer_})
        textsLayout->addWidget(label);
    textsLayout->addStretch();
    texts_ = new FurtherTestsTexts;
    texts_->setObjectName(QStringLiteral("furtherTestsTexts"));
    texts_->setFrameShape(QFrame::NoFrame);
    // The texts take the width of the scroll area, so the labels wrap to it; their height can
    // still exceed it, and then they scroll.
    texts_->setWidgetResizable(true);
    texts_->setWidget(texts);

    // The list keeps room for a few tests and scrolls on its own, with no
    // second scroll bar beside its own; the buttons that record a result
    // stay in sight under it.
    testsList_->setMinimumHeight(listHeightFor(LeastTestRows));
    auto* layout = new QVBoxLayout(furtherPart_);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(heading);
    layout->addWidget(texts_);
    layout->addWidget(testsList_, 1);
    layout->addLayout(buttonRow);
    // The list is still empty, so this starts the buttons disabled.
    enableRecording();

    auto* partLayout = new QVBoxLayout(this);
    partLayout->setContentsMargins(0, 0, 0, 0);
    partLayout->addWidget(furtherPart_, 1);
}

// The list's height with `rows` rows of tests in sight under its heading
// and above a scroll bar for wide outcomes: rows as tall as its first, or
// before it has any, as its font.
int FurtherTestsPanel::listHeightFor(int rows) const
{
    const QTreeWidgetItem* first = testsList_->topLevelItem(0);
    const int fontRow =
        testsList_->fontMetrics().height() + 2 * testsList_->style()->pixelMetric(QStyle::PM_FocusFrameVMargin);
    // An item not laid out yet can measure 0, so the font's row height is the floor.
    const int row = std::max(first != nullptr ? testsList_->visualItemRect(first).height() : 0, fontRow);
    const int scrollBar = testsList_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, testsList_);
    // With a heading of 24, rows of 20, a scroll bar of 16 and a frame of 1, five rows take 24 +
    // 100 + 16 + 2 = 142 pixels.
    return testsList_->header()->sizeHint().height() + rows * row + scrollBar + 2 * testsList_->frameWidth();
}

void FurtherTestsPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitTexts();
    // Again once the layout has wrapped the texts at their new width.
    QTimer::singleShot(0, this, [this] { fitTexts(); });
}

// The texts ask for their whole height at the part's width, or what the
// list's least rows and the buttons leave them, down to their last whole
// line, so that no line shows cut in half above the list.
void FurtherTestsPanel::fitTexts()
{
    const QWidget* texts = texts_->widget();
    const int width = std::max(1, texts_->width());
    const int needed = texts->hasHeightForWidth() ? texts->heightForWidth(width) : texts->sizeHint().height();
    // What stands outside the texts: the heading and margin above them, which their y covers, the
    // least list, the buttons and the two gaps between the three. With y 30, list 142, buttons 24
    // and gaps of 6 that is 208, so a panel 400 high leaves a room of 192.
    const int others = texts_->y() + testsList_->minimumHeight() + positive_->sizeHint().height()
        + 2 * furtherPart_->layout()->spacing();
    const int room = height() - others;
    const int shown = needed <= room ? needed : lastWholeLineWithin(room);
    texts_->want(shown);
    // The cap keeps the layout from stretching the texts beyond their hint, so spare height goes
    // to the list.
    texts_->setMaximumHeight(shown);
}

// The lowest bottom of a text's line, within the texts, at or above `room`.
int FurtherTestsPanel::lastWholeLineWithin(int room) const
{
    const int line = verdict_->fontMetrics().lineSpacing();
    // One line is the least answer, even when the room is smaller or negative.
    int lowest = line;
    for (const QLabel* text : {testsNotice_, earlierKeptNote_, verdict_, testsAnswer_}) {
        // A hidden label may keep an old position, which would give false lines. isHidden asks
        // about the label's own state, so this works before the window is shown as well.
        if (text->isHidden())
            continue;
        // With lines of 16, a text at y 0 and 48 high has the bottoms 16, 32 and 48; a room of 40
        // gives 32.
        for (int bottom = text->y() + line; bottom <= text->y() + text->height(); bottom += line) {
            if (bottom <= room)
                lowest = std::max(lowest, bottom);
        }
    }
    return lowest;
}

void FurtherTestsPanel::showView(const FurtherTestsView& view)
{
    view_ = view;
    testsNotice_->setText(fromBytes(view.notice));
    testsNotice_->setVisible(!view.notice.empty());
    // A style sheet costs a polish of its own: set only for a wrong line.
    if (view.noticeIsProblem != testsNoticeStyled_) {
        testsNotice_->setStyleSheet(view.noticeIsProblem ? noticeStyleSheet(testsNotice_->objectName()) : QString());
        testsNoticeStyled_ = view.noticeIsProblem;
    }
    earlierKeptNote_->setText(fromBytes(EarlierResultsKeptNote));
    earlierKeptNote_->setVisible(view.showEarlierKept);
    verdict_->setText(joinedLines(view.verdictLines));
    verdict_->setVisible(!view.verdictLines.empty());
    testsAnswer_->setText(joinedLines(view.answerLines));
    testsAnswer_->setVisible(!view.answerLines.empty());
    fillTestsList(view.rows);
    testsList_->setVisible(view.offered);
    for (QPushButton* button : {positive_, negative_, notDone_})
        button->setVisible(view.offered);
    // New texts change the height needed without a resize of the panel, so the fit is made here
    // too.
    fitTexts();
}

void FurtherTestsPanel::showStale(bool stale, const QString& note)
{
    // Both palettes start from the application's, not the label's own, so that repeated calls do
    // not dim a colour already dimmed.
    const QPalette palette = stale ? dimmed(QApplication::palette(this)) : QApplication::palette(this);
    for (QLabel* answer : {verdict_, testsAnswer_}) {
        answer->setPalette(palette);
        answer->setToolTip(note);
        answer->setAccessibleDescription(note);
    }
}

void FurtherTestsPanel::fillTestsList(const std::vector<FurtherTestRow>& rows)
{
    testsList_->clear();
    for (const FurtherTestRow& row : rows) {
        auto* item = new QTreeWidgetItem(testsList_, {fromBytes(row.name), fromBytes(row.recorded),
                                                      fromBytes(row.ifPositive), fromBytes(row.ifNegative)});
        // The entry carries the test's number itself, since its row is only its place in this
        // view. chosenTest reads it back as the same type.
        item->setData(TestNameColumn, TestRole, QVariant::fromValue(row.test));
        for (int column = IfPositiveColumn; column <= IfNegativeColumn; ++column)
            item->setToolTip(column, item->text(column));
        item->setData(TestNameColumn, Qt::AccessibleDescriptionRole, fromBytes(row.description));
    }
    // The last column is left out, because the tree's header stretches it over the remaining width
    // by default.
    for (int column = TestNameColumn; column < IfNegativeColumn; ++column)
        testsList_->resizeColumnToContents(column);
    // Each new view moves the choice to its first test, whichever was chosen before, so a result
    // can be recorded at once.
    if (testsList_->topLevelItemCount() > 0)
        testsList_->setCurrentItem(testsList_->topLevelItem(0));
    testsList_->setMinimumHeight(listHeightFor(LeastTestRows));
    enableRecording();
}

void FurtherTestsPanel::enableRecording()
{
    const bool chosen = testsList_->currentItem() != nullptr;
    for (QPushButton* button : {positive_, negative_, notDone_})
        button->setEnabled(chosen);
}

// Empty when the list has no current item. The buttons are disabled then but the keys are not, so
// a request to record can arrive with no test chosen.
std::optional<std::size_t> FurtherTestsPanel::chosenTest() const
{
    const QTreeWidgetItem* item = testsList_->currentItem();
    if (item == nullptr)
        return std::nullopt;
    return item->data(TestNameColumn, TestRole).value<std::size_t>();
}

void FurtherTestsPanel::focusList()
{
    testsList_->setFocus();
}

}  // namespace velmoran
