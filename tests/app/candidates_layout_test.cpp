// Where the Candidates window opens and how wide, on the screen that the
// offscreen platform's configuration gives (tests/app/screens: ctest runs
// this program once for each size and density). On the bundled files:
// every column shows whole where the screen is wide enough; the window
// stands beside the main window where the screen has room for both, as
// tall as the screen allows, and never over the main window's answers,
// Search or groups (window/companion_layout.h decides, and its own test
// covers every screen).
//
// Where the screen is narrower than the columns need (1366 x 768 at 120 ppi
// is 1093 logical pixels wide), the column checks find so and skip.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QLabel>
#include <QTest>

#include <stdexcept>

#include "app/bacterio.h"
#include "app/candidates_window.h"
#include "app/companion_placement.h"
#include "support/window_driver.h"

using namespace velmoran;

namespace {

const QString Bundled = QStringLiteral(VELMORAN_REFERENCE_DIR);

// The text of a cell without its wrapping, as a single line needs it.
int lineWidth(const QAbstractItemView& view, const QModelIndex& index)
{
    QFont font = view.font();
    if (const QVariant own = index.data(Qt::FontRole); own.isValid())
        font = own.value<QFont>();
    return QFontMetrics(font).horizontalAdvance(index.data().toString());
}

}  // namespace

class CandidatesLayoutTest : public QObject, private testing::WindowDriver {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsEveryColumn_data();
    void showsEveryColumn();
    void besideTheMainWindowOrClearOfItsResults();

private:
    CandidatesWindow* openCandidates();
    QTableView* table() const { return find<QTableView>("candidatesTable"); }
    QRect available() const { return window_->screen()->availableGeometry(); }
};

void CandidatesLayoutTest::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    const QScreen* screen = QGuiApplication::primaryScreen();
    qInfo("screen %dx%d logical pixels at %g device pixels each", screen->geometry().width(),
          screen->geometry().height(), screen->devicePixelRatio());
}

void CandidatesLayoutTest::init()
{
    answerBoxesWithOk();
    startIn(Bundled);
    QVERIFY(boxes_.empty());
}

void CandidatesLayoutTest::cleanup()
{
    closeAndVerifyNothingLeftOpen();
}

CandidatesWindow* CandidatesLayoutTest::openCandidates()
{
    find<QAction>("mViewCandidates")->trigger();
    auto* candidates = window_->findChild<CandidatesWindow*>(QStringLiteral("candidatesWindow"));
    if (candidates == nullptr || !QTest::qWaitForWindowExposed(candidates))
        throw std::logic_error("View > Candidates shows no window");
    return candidates;
}

void CandidatesLayoutTest::showsEveryColumn_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("infection");
    QTest::addColumn<QString>("mode");

    // Long frequencies and a note on the candidate without a Gram stain.
    QTest::newRow("community-acquired pneumonia") << "Respiratory" << "Community-acquired pneumonia" << "mOptionsId1";
    QTest::newRow("hospital-acquired pneumonia, wall and growth")
        << "Respiratory" << "Hospital-acquired pneumonia" << "mOptionsId4";
    QTest::newRow("urethritis") << "Urogenital" << "Urethritis" << "mOptionsId2";
}

// No column scrolls out of sight; each column but the two that wrap is as
// wide as its widest text and its heading, and their rows are as tall as
// their wrapped texts.
void CandidatesLayoutTest::showsEveryColumn()
{
    QFETCH(QString, scenario);
    QFETCH(QString, infection);
    QFETCH(QString, mode);
    pick("cobSelection", scenario, Qt::MatchStartsWith);
    pick("cobActual", infection, Qt::MatchStartsWith);
    find<QAction>(qPrintable(mode))->trigger();
    search();
    CandidatesWindow* candidates = openCandidates();
    QTableView* view = table();
    const QAbstractItemModel* model = view->model();
    const QHeaderView* header = view->horizontalHeader();
    QVERIFY(model->rowCount() > 0);

    const int besideRoom = available().width() - window_->frameGeometry().width() - CompanionGap;
    if (header->length() > view->viewport()->width() && candidates->frameGeometry().width() >= besideRoom)
        QSKIP("The screen leaves the window less room than its columns need: the table scrolls sideways.");
    QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
    QVERIFY(header->length() <= view->viewport()->width());
    const int lastPlace = header->count() - 1;
    for (int place = 0; place < header->count(); ++place) {
        const int column = header->logicalIndex(place);
        const QString heading = model->headerData(column, Qt::Horizontal).toString().section('\n', 0, 0);
        QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column), qPrintable(heading));
        const bool wraps = candidates->shownTable().columns.at(static_cast<std::size_t>(column)).wraps;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex cell = model->index(row, column);
            const QString where = heading + ", row " + QString::number(row);
            if (!wraps) {
                QVERIFY2(view->visualRect(cell).width() > lineWidth(*view, cell), qPrintable(where));
                continue;
            }
            // A row is as tall as the view itself measures its wrapped texts
            // at their columns' present widths: rows left at the height of
            // wider columns cut the notes off.
            const int needed = static_cast<const QAbstractItemView*>(view)->sizeHintForRow(row);  // public there
            QVERIFY2(needed <= view->rowHeight(row),
                     qPrintable(where + QStringLiteral(": needs %1, has %2").arg(needed).arg(view->rowHeight(row))));
        }
        // The last column fills the table's width; the others end inside it.
        if (place < lastPlace)
            QVERIFY2(header->sectionViewportPosition(column) + header->sectionSize(column) <= view->viewport()->width(),
                     qPrintable(heading));
    }
    QVERIFY(available().contains(candidates->frameGeometry()));
    candidates->close();
}

void CandidatesLayoutTest::besideTheMainWindowOrClearOfItsResults()
{
    pick("cobActual", "Community-acquired pneumonia", Qt::MatchStartsWith);
    search();
    CandidatesWindow* candidates = openCandidates();
    const QRect place = candidates->frameGeometry();
    const QRect main = window_->frameGeometry();
    qInfo("main window %d,%d %dx%d; Candidates %d,%d %dx%d", main.x(), main.y(), main.width(), main.height(),
          place.x(), place.y(), place.width(), place.height());

    QVERIFY(available().contains(place));
    // Both title bars on the screen.
    QVERIFY(window_->frameGeometry().top() >= available().top());
    QVERIFY(!place.intersects(essentialClear(*window_)));
    // A main window that scrolls fills so much of the screen that only its
    // answers and Search can be kept clear, unless a narrow window of the
    // screen's height fits beside it.
    const int besideRoom = available().width() - main.width() - CompanionGap;
    if (!window_->findChild<QScrollArea*>(QStringLiteral("designScroll")) || besideRoom >= CandidatesSizes.narrowest)
        QVERIFY2(!place.intersects(keptClear(*window_)), "over a feature group");
    // The buttons that record a result show whole, without scrolling, and
    // over no text.
    const auto onScreen = [](const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); };
    // What shows of a text that a scroll area may clip.
    const auto shownOnScreen = [](const QWidget* widget) {
        const QRect shown = widget->visibleRegion().boundingRect();
        return QRect(widget->mapToGlobal(shown.topLeft()), shown.size());
    };
    for (const char* name : {"furtherTestsPositive", "furtherTestsNegative", "furtherTestsNotDone"}) {
        const auto* button = find<QPushButton>(name);
        QVERIFY2(button->isVisible(), name);
        QCOMPARE(button->visibleRegion().boundingRect(), button->rect());
        for (const QWidget* text : candidates->findChildren<QLabel*>()) {
            if (text->isVisible())
                QVERIFY2(!onScreen(button).intersects(shownOnScreen(text)),
                         qPrintable(QString(name) + " over " + text->objectName()));
        }
    }
    // Room for five further tests at the least.
    const auto* tests = find<QTreeWidget>("furtherTestsList");
    QVERIFY(tests->topLevelItemCount() > 0);
    const int row = tests->visualItemRect(tests->topLevelItem(0)).height();
    QVERIFY2(tests->viewport()->height() >= 5 * row,
             qPrintable(QStringLiteral("%1 pixels for rows of %2").arg(tests->viewport()->height()).arg(row)));
    // The main window's answers and Search in sight after the search.
    for (const char* name : {"edCauses", "edCause", "btSearch"}) {
        const auto* answer = find<QWidget>(name);
        QCOMPARE(answer->visibleRegion().boundingRect(), answer->rect());
        QVERIFY2(!place.intersects(onScreen(answer)), name);
    }
    if (besideRoom >= CandidatesSizes.minimum.width) {
        QVERIFY2(!place.intersects(main), "there is room beside it, yet the window is over the main window");
        // As wide as its columns, or as the room beside the main window.
        QVERIFY2(table()->horizontalScrollBar()->maximum() == 0 || place.width() >= besideRoom,
                 "the table scrolls sideways, yet the window leaves room beside the main window unused");
        QCOMPARE(place.height(), std::min(CandidatesSizes.preferred.height, available().height()));
    }

    // Ctrl+K opens it again where it was; Esc closes it.
    QVERIFY(QTest::qWaitForWindowActive(candidates));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!candidates->isVisible());
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_.get(), Qt::Key_K, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowExposed(candidates));
    QCOMPARE(candidates->frameGeometry(), place);
    candidates->close();
}

QTEST_MAIN(CandidatesLayoutTest)
#include "candidates_layout_test.moc"
