// The explanation in the window, driven headless by objectName as a user
// would: the Candidates window for a full match, several matches and "???",
// following the next search; the further tests recorded by keyboard and by
// mouse; the tooltips of the feature choices; the case summary copied, saved
// as PDF and printed.
//
// The fixture folder (tests/app/candidates_fixture) holds eight bacteria and
// three infections:
//   Respiratory:      "Pneumonia"  Legionella pneumophila, Streptococcus
//                     pneumoniae; Hospital-acquired: Escherichia coli,
//                     Pseudomonas aeruginosa, Staphylococcus aureus
//   Urogenital:       "Genital ulcer"  Treponema pallidum (no Gram stain)
//   Gastrointestinal: "Acute diarrhoea"  Campylobacter jejuni, Escherichia
//                     coli, Staphylococcus aureus; Uncommon: Bacteroides fragilis
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

#include <memory>
#include <stdexcept>

#include "app/bacterio.h"
#include "app/candidates_window.h"
#include "app/display_text.h"
#include "app/choice_tooltips.h"
#include "app/explain_commands.h"
#include "app/message_boxes.h"
#include "data/captions.h"
#include "ident/reference_guide.h"
#include "ident/case_summary.h"
#include "support/candidates_cases.h"
#include "support/kept_results_cases.h"
#include "window/case_session.h"
#include "test_environment.h"
#include "support/window_driver.h"

using namespace velmoran;

namespace {

// The macro has to expand to a quoted string, because QStringLiteral takes a literal. The folder
// itself must stay without tests.txt: aMissingTestsFileSaysWhereToPutIt starts in it and expects
// the notice. Tests that need that file write it through a ReferenceFolder built from this one.
const QString Fixture = QStringLiteral(VELMORAN_CANDIDATES_FIXTURE);
// The cell symbols are one UTF-16 unit each, so left(1) on a cell's text gives the whole symbol.
// The feature and result checks below rely on that.
const QString Match = QStringLiteral("\u2713");
const QString Differs = QStringLiteral("\u2717");
const QString NotCompared = QStringLiteral("\u2013");
// Joins a result to its outcome in the accessible description of a further test, as in "negative →
// Legionella pneumophila 99.0 %".
const QString RightArrow = QStringLiteral("\u2192");

using testing::FixtureTests;
// The table's columns without a recorded test.
constexpr int BaseColumnCount = 9;

// Runs pdftotext on the file with "-" as the output name, which sends the text to standard output.
// Problems are thrown instead of checked with QVERIFY, because that macro returns without a value
// and so cannot be used in a function that returns a string.
QString pdfText(const QString& pdf)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (program.isEmpty())
        throw std::runtime_error("pdftotext is missing: install poppler-utils");
    QProcess process;
    process.start(program, {pdf, QStringLiteral("-")});
    // waitForFinished is false when the program did not start or takes longer than 20 seconds. The
    // exit code is read after that check, since it means something only for a process that has
    // ended.
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        throw std::runtime_error("pdftotext failed");
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, with init and cleanup around each
// run and the _data slot supplying the rows of its namesake. QObject has to be the first base for
// moc. Each run gets a new main window, so no test depends on the state another left in it.
class CandidatesTest : public QObject, private testing::WindowDriver {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void builtOnlyWhenFirstOpened();
    void candidatesForEachKindOfAnswer_data();
    void candidatesForEachKindOfAnswer();
    void everyFeatureCellCarriesItsSymbolAndColour();
    void followsTheNextSearch();
    void aCandidateNoStainCanMatchSaysWhatToDo();
    void sortsByTheClickedColumn();
    void copiesTheSelectedCellsAsTabSeparatedText();
    void showsAndCopiesTheSameTableAsTheWindowsWindow_data();
    void showsAndCopiesTheSameTableAsTheWindowsWindow();
    void dimsItsAnswerWhenTheChoicesChange();
    void showsTheVerdictAndEachCandidatesProbability();
    void escCloses();
    void theMainWindowsShortcutsWorkThere_data();
    void theMainWindowsShortcutsWorkThere();
    void theMainWindowsAltLettersWorkThereButForItsOwn_data();
    void theMainWindowsAltLettersWorkThereButForItsOwn();
    void enterThereSearches();
    void everyChoiceHasATooltipWithAPicture();
    void modeCaptionsAreTheMenuCaptions();
    void copiesTheCaseSummaryOfTheLastSearch();
    void saysWhenAReferenceFileChangedAfterItWasRead();
    void savesTheCaseSummaryAsPdf();
    void printsTheCaseSummary();
    void thePdfDialogOpensWhereTheUserCanWrite();
    void aFailedSaveSaysWhyAndOffersTheDialogAgain_data();
    void aFailedSaveSaysWhyAndOffersTheDialogAgain();

    void furtherTestsRecordedByKeyboard();
    void furtherTestsRecordedByMouse();
    void anyTestOfTheFileIsRecordedByTypingItsName();
    void aSearchWithOtherChoicesKeepsTheResultsWithTheirCase();
    void theSummaryOfAnotherCaseCarriesNoEarlierResults();
    void quittingWithResultsNotCopiedAsksFirst_data();
    void quittingWithResultsNotCopiedAsksFirst();
    void theCaseSummaryHoldsTheResultsAndTheAnswerAfterThem();
    void testsFileIsReadWhenFirstNeeded();
    void aMissingTestsFileSaysWhereToPutIt();
    void aWrongTestsLineShowsANoticeAndNoBox();

private:
    void searchFor(const QString& scenario, const QString& infection, const QStringList& choices);
    CandidatesWindow* openCandidates();
    QTableView* table() const { return find<QTableView>("candidatesTable"); }
    // The case in one line, then the explanation.
    QString summary() const
    {
        // The case line is empty until a search has been made, and then the explanation stands
        // alone, without a leading line break. That is why builtOnlyWhenFirstOpened can expect the
        // text to start with "No search yet", while after a search the first line is the case, as
        // in "Acute diarrhoea; ...".
        const QString caseLine = find<QLabel>("candidatesCase")->text();
        const QString explanation = find<QLabel>("candidatesSummary")->text();
        return caseLine.isEmpty() ? explanation : caseLine + '\n' + explanation;
    }
    QStringList column(CandidateColumn kind) const;
    // Where the column of `kind` stands in the table.
    int columnOf(CandidateColumn kind, std::optional<std::size_t> test = std::nullopt) const;
    // The headings as the table shows them, left to right, on one line each.
    QStringList headings() const;
    QString copiedCaseSummary();
    QString statusMessage() const { return find<QLabel>("statusMessage")->text(); }

    // The fixture with `tests` as its tests.txt.
    void startWithTests(const std::string& tests);
    // Looked up at each call and not stored, because startWithTests replaces the main window and
    // with it the Candidates window that holds the list.
    QTreeWidget* testsList() const { return find<QTreeWidget>("furtherTestsList"); }
    QStringList testsListColumn(int column) const;
    QString testsAnswer() const { return find<QLabel>("furtherTestsAnswer")->text(); }
    // The next tests the window was handed, which lead its tests list.
    QStringList nextTestsShown(const CandidatesWindow& candidates) const
    {
        // The list holds the next tests first and the recorded ones after them, so the first
        // nextTests rows are the next tests. The number comes from the window's own view and
        // changes with each recorded result.
        return testsListColumn(0).mid(0, static_cast<qsizetype>(candidates.shownFurtherTests().nextTests));
    }
    // How many results the further tests show as recorded.
    int recordedCount() const
    {
        // Column 1 of the list holds the recorded result and is empty for a test not done, so
        // counting the rows with text there counts the results. After one "+" on Catalase, for
        // example, the count is 1.
        int count = 0;
        for (int row = 0; row < testsList()->topLevelItemCount(); ++row)
            count += testsList()->topLevelItem(row)->text(1).isEmpty() ? 0 : 1;
        return count;
    }
    void pressInTestsList(Qt::Key key);
    // Chooses `test` in the list, as a click would, and presses `key` there.
    void recordInTestsList(const QString& test, Qt::Key key);

    // Owns the folder of a test that needs its own tests.txt, and is null for tests that run on
    // the fixture folder. It has to outlive the window, which can read tests.txt well after its
    // start.
    std::unique_ptr<testing::ReferenceFolder> folder_;
};

void CandidatesTest::initTestCase()
{
    // Many tests close all windows and go on. With Qt's default, closing the last one would ask
    // the application to quit while later tests still need its event loop.
    QApplication::setQuitOnLastWindowClosed(false);
}

void CandidatesTest::init()
{
    // The answers are set up before the window starts, so that a message box opened during the
    // start cannot wait for a user who is not there. Tests that need another answer than OK
    // install their own answerer afterwards.
    answerBoxesWithOk();
    // Each test gets a window on the fixture folder, which offers no further tests. Those that
    // need them call startWithTests, which discards this window and starts another.
    startIn(Fixture);
}

// Qt Test calls this after each run, also after one that failed or was skipped part-way, so it
// cannot count on the test having closed or reset what it opened.
void CandidatesTest::cleanup()
{
    // A tooltip is a top-level widget of its own and can outlast the control it belongs to, so it
    // is taken down before the windows are closed.
    QToolTip::hideText();
    // The dialogs installed by the tests are lambdas that refer to local variables of the test
    // function. Those are gone by now, so the lambdas are replaced before anything could call them
    // again.
    setCaseSummaryDialogs({});
    closeAndVerifyNothingLeftOpen();
    // Released after the windows are closed, since a window started in this folder may still refer
    // to its files until then.
    folder_.reset();
}

// choices: group, caption, group, caption, ...
void CandidatesTest::searchFor(const QString& scenario, const QString& infection, const QStringList& choices)
{
    // The scenario goes first because choosing one changes the infection too: followsTheNextSearch
    // picks just a scenario and gets "Acute diarrhoea". In the other order the infection picked
    // here would not last.
    pick("cobSelection", scenario, Qt::MatchStartsWith);
    pick("cobActual", infection, Qt::MatchStartsWith);
    // Takes the list two at a time: {"rgStain", "Gram-negative", "rgShape", "Spindle"} makes two
    // choices, at i = 0 and i = 2. A group that is not listed keeps its present choice, which in a
    // new window is Gram-positive for the stain and Rod for the shape. So {"rgShape", "Sphere"}
    // searches for Gram-positive spheres.
    for (qsizetype i = 0; i + 1 < choices.size(); i += 2)
        choose(qPrintable(choices[i]), choices[i + 1]);
    search();
}

// Opens the window by its menu action, as a user would, and returns it once it is on the screen.
// It also serves to show a closed window again, and then returns the same object. The main window
// owns it, so the pointer ends with that window. Failures are thrown because a function with a
// return value cannot use QVERIFY.
CandidatesWindow* CandidatesTest::openCandidates()
{
    find<QAction>("mViewCandidates")->trigger();
    auto* candidates = window_->findChild<CandidatesWindow*>(QStringLiteral("candidatesWindow"));
    if (candidates == nullptr)
        throw std::logic_error("View > Candidates opened no window");
    // The callers go on to send keys and clicks and to read positions, which count only once the
    // window system has exposed the window.
    if (!QTest::qWaitForWindowExposed(candidates))
        throw std::logic_error("the Candidates window does not show");
    return candidates;
}

// Columns have no fixed number: their order follows the search mode, and each recorded result adds
// a column. Tests therefore ask for the column by its kind, and for a recorded test's column by
// `test` as well.
int CandidatesTest::columnOf(CandidateColumn kind, std::optional<std::size_t> test) const
{
    const auto* sorted = qobject_cast<const QSortFilterProxyModel*>(table()->model());
    const auto* model = qobject_cast<const CandidatesModel*>(sorted->sourceModel());
    // The place is looked up in the source model's table but used by the callers on the sorting
    // proxy. That works because the proxy rearranges rows and leaves the columns as they are.
    const std::optional<std::size_t> at = columnIndex(model->table(), kind, test);
    if (!at)
        throw std::logic_error("the table has no such column");
    return static_cast<int>(*at);
}

// A column's texts, top to bottom as the table shows them.
QStringList CandidatesTest::column(CandidateColumn kind) const
{
    const int column = columnOf(kind);
    // This is the sorting proxy, so the texts come in the order on the screen and change when the
    // user sorts. sortsByTheClickedColumn compares the names before and after a click this way.
    const QAbstractItemModel* model = table()->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

QStringList CandidatesTest::headings() const
{
    const QHeaderView* header = table()->horizontalHeader();
    QStringList texts;
    // `place` counts positions on the screen, and logicalIndex turns each into the model's column,
    // so a moved column is read where it stands. A heading such as "Shape\nmarked: Sphere" is cut
    // at the line break and gives "Shape".
    for (int place = 0; place < header->count(); ++place)
        texts << table()->model()->headerData(header->logicalIndex(place), Qt::Horizontal).toString().section('\n', 0, 0);
    return texts;
}

void CandidatesTest::builtOnlyWhenFirstOpened()
{
    // findChild looks through the whole tree below the main window, so a Candidates window built
    // ahead of time but not shown would be found here too.
    QVERIFY(window_->findChild<CandidatesWindow*>() == nullptr);
    QCOMPARE(find<QAction>("mViewCandidates")->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));
    CandidatesWindow* candidates = openCandidates();
    // The window belongs to the main window as a child object, yet it has to be a window of its
    // own on the screen and not a widget placed inside the other.
    QVERIFY(candidates->isWindow());
    QCOMPARE(candidates->windowTitle(), QStringLiteral("Candidates"));
    QVERIFY(summary().startsWith("No search yet"));
    QCOMPARE(table()->model()->rowCount(), 0);
    candidates->close();
    // The two pointers are compared: closing must only hide the window. Tests that keep the
    // pointer from openCandidates across a close and a second opening depend on this.
    QCOMPARE(openCandidates(), candidates);  // opened again, not built again
    candidates->close();
}

void CandidatesTest::candidatesForEachKindOfAnswer_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("infection");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QStringList>("results");  // the first two columns, top to bottom
    QTest::addColumn<QStringList>("summaryLines");
    QTest::addColumn<QString>("mostLikely");
    QTest::addColumn<QString>("status");  // the main window's, after the search

    // Turns the byte strings of the shared cases into the QStrings that the window's texts are
    // compared with.
    const auto texts = [](const std::vector<std::string>& lines) {
        QStringList list;
        for (const std::string& line : lines)
            list << fromBytes(line);
        return list;
    };
    // Indexed by the numeric value of a Feature, so the groups must stand in the order of its
    // values: stain, wall, shape, growth. Another order would send a caption to the wrong group.
    static const char* const groups[] = {"rgStain", "rgWall", "rgShape", "rgGrowth"};
    for (const testing::AnswerCase& answer : testing::EachKindOfAnswer) {
        // Flattens the pairs of feature and caption into the alternating list that searchFor
        // reads.
        QStringList choices;
        for (const auto& [feature, caption] : answer.choices)
            choices << groups[static_cast<int>(feature)] << caption;
        QTest::newRow(answer.label) << answer.scenario << answer.infection << choices << texts(answer.rows)
                                    << texts(answer.summaryLines) << fromBytes(answer.mostLikely)
                                    << fromBytes(answer.status);
    }
}

void CandidatesTest::candidatesForEachKindOfAnswer()
{
    QFETCH(QString, scenario);
    QFETCH(QString, infection);
    QFETCH(QStringList, choices);
    QFETCH(QStringList, results);
    QFETCH(QStringList, summaryLines);
    QFETCH(QString, mostLikely);
    QFETCH(QString, status);

    // A confirmation left from before goes with the next search.
    window_->showStatusMessage(fromBytes(SummaryCopied));
    // The confirmation set just before stands in for one left by an earlier copy. The comparison
    // of the status tip below then fails if the search leaves it in place.
    searchFor(scenario, infection, choices);
    QCOMPARE(find<QLineEdit>("edCause")->text(), mostLikely);
    // Whole in its tip where the status bar shortens it.
    QCOMPARE(find<QLabel>("statusMessage")->toolTip(), status);
    CandidatesWindow* candidates = openCandidates();
    QStringList shown;
    const QStringList resultColumn = column(CandidateColumn::Result);
    const QStringList names = column(CandidateColumn::Name);
    // Puts the first two columns together as the shared cases write them: a result cell "✓ Match"
    // beside Treponema pallidum becomes "✓ Match: Treponema pallidum". The order of the rows is
    // compared along with their texts.
    for (qsizetype i = 0; i < names.size(); ++i)
        shown << resultColumn[i] + ": " + names[i];
    QCOMPARE(shown, results);
    QCOMPARE(summary().split('\n'), summaryLines);
    candidates->close();
}

void CandidatesTest::everyFeatureCellCarriesItsSymbolAndColour()
{
    // The stain stays at Gram-positive, so the search is for Gram-positive spheres. Streptococcus
    // pneumoniae matches both features. Staphylococcus aureus matches the stain but is recorded as
    // Clump, which gives the second row a cell that differs.
    searchFor("Respiratory infections", "Pneumonia", {"rgShape", "Sphere"});
    CandidatesWindow* candidates = openCandidates();
    const QAbstractItemModel* model = table()->model();
    // Streptococcus pneumoniae, the first row: stain and shape match, wall
    // and growth are not compared in this mode.
    QCOMPARE(model->index(0, columnOf(CandidateColumn::Stain)).data().toString(), Match + " Gram-positive");
    QCOMPARE(model->index(0, columnOf(CandidateColumn::Wall)).data().toString(), NotCompared + " Thick");
    // Row 1 is Staphylococcus aureus. Its cell shows the recorded shape, while the tooltip adds
    // the shape that was marked.
    QCOMPARE(model->index(1, columnOf(CandidateColumn::Shape)).data().toString(), Differs + " Clump");
    QCOMPARE(model->index(1, columnOf(CandidateColumn::Shape)).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Differs: recorded Clump, marked Sphere"));
    // The model's heading holds two lines, the title and what was marked for the feature. In this
    // mode growth takes no part, so its second line says so.
    QCOMPARE(model->headerData(columnOf(CandidateColumn::Shape), Qt::Horizontal).toString(), QStringLiteral("Shape\nmarked: Sphere"));
    QCOMPARE(model->headerData(columnOf(CandidateColumn::Growth), Qt::Horizontal).toString(), QStringLiteral("Growth\nnot compared"));
    QCOMPARE(model->index(1, columnOf(CandidateColumn::Frequency)).data().toString(),
             QStringLiteral("Uncommon; common with Hospital-acquired"));

    // The expected meaning of each symbol, checked against the mark the model gives for the same
    // cell. A cell whose symbol and colour come from different marks would mislead the reader.
    const QMap<QString, FeatureMark> bySymbol = {
        {Match, FeatureMark::Match}, {Differs, FeatureMark::Differs}, {NotCompared, FeatureMark::NotCompared}};
    QMap<int, QVariant> backgrounds;  // by mark: one colour each, and a different one for each mark
    for (int row = 0; row < model->rowCount(); ++row) {
        for (const CandidateColumn kind :
             {CandidateColumn::Stain, CandidateColumn::Wall, CandidateColumn::Shape, CandidateColumn::Growth}) {
            // The row is a row of the sorting proxy, and the custom MarkRole is read through it
            // like any other role.
            const QModelIndex cell = model->index(row, columnOf(kind));
            const int mark = cell.data(CandidatesModel::MarkRole).toInt();
            const QString symbol = cell.data().toString().left(1);
            QVERIFY2(bySymbol.contains(symbol), qPrintable(cell.data().toString()));
            QCOMPARE(static_cast<int>(bySymbol[symbol]), mark);
            QVERIFY(cell.data(Qt::ForegroundRole).isValid());
            // The first cell of a mark sets the colour expected of the cells that follow with the
            // same mark.
            if (backgrounds.contains(mark))
                QCOMPARE(cell.data(Qt::BackgroundRole), backgrounds[mark]);
            backgrounds[mark] = cell.data(Qt::BackgroundRole);
        }
    }
    // Three entries show that match, differs and not compared all occurred in this table, so the
    // loop above has tested each of them.
    QCOMPARE(backgrounds.size(), 3);
    QVERIFY(backgrounds[int(FeatureMark::Match)] != backgrounds[int(FeatureMark::Differs)]);
    candidates->close();
}

// The window stays open across a second search and is closed for a third, which covers both ways
// in which it can receive a new answer.
void CandidatesTest::followsTheNextSearch()
{
    searchFor("Respiratory infections", "Pneumonia", {"rgShape", "Sphere"});
    CandidatesWindow* candidates = openCandidates();
    QCOMPARE(column(CandidateColumn::Name).first(), QStringLiteral("Streptococcus pneumoniae"));

    // Both choices are needed to reach the three Gram-negative rods. The summary is read before
    // the search and must still give the count of the first one, 1 of 5.
    choose("rgStain", "Gram-negative");
    choose("rgShape", "Rod");
    QVERIFY2(summary().contains("1 of 5"), "a choice alone changes nothing until the search");
    search();
    QVERIFY(summary().contains("3 of 5 candidates match"));
    QCOMPARE(column(CandidateColumn::Name).first(), QStringLiteral("Legionella pneumophila"));

    // Closed, it still shows the last search when opened again.
    candidates->close();
    // Picking just the scenario is enough here: the infection list changes with it, and the search
    // runs for "Acute diarrhoea", the scenario's infection in the fixture.
    pick("cobSelection", "Gastrointestinal infections", Qt::MatchStartsWith);
    search();
    openCandidates();
    QVERIFY(summary().startsWith("Acute diarrhoea;"));
    candidates->close();
}

void CandidatesTest::aCandidateNoStainCanMatchSaysWhatToDo()
{
    searchFor("Urogenital infections", "Genital ulcer", {"rgStain", "Gram-negative", "rgShape", "Spindle"});
    QCOMPARE(find<QLineEdit>("edCause")->text(), QStringLiteral("???"));
    CandidatesWindow* candidates = openCandidates();
    const QString note = QStringLiteral("No Gram stain is recorded, so no stain choice matches it: Options > "
                                        "Identification > Cell wall + shape compares its cell wall (None) instead.");
    // Comparing the column with a list of one entry also checks that the table has a single row.
    QCOMPARE(column(CandidateColumn::Note), QStringList{note});
    QVERIFY(summary().split('\n').contains("Note on Treponema pallidum: " + note));

    // Doing as the note says names it.
    find<QAction>("mOptionsId3")->trigger();
    // The shape is still Spindle from the first search, so in the mode that compares cell wall and
    // shape the wall is the one choice left to make.
    choose("rgWall", "None");
    search();
    QCOMPARE(find<QLineEdit>("edCause")->text(), QStringLiteral("Treponema pallidum"));
    QCOMPARE(column(CandidateColumn::Result), QStringList{Match + " Match"});
    candidates->close();
}

void CandidatesTest::sortsByTheClickedColumn()
{
    searchFor("Respiratory infections", "Pneumonia", {"rgShape", "Sphere"});
    CandidatesWindow* candidates = openCandidates();
    QHeaderView* header = table()->horizontalHeader();
    // Ten pixels to the right of the section's left edge and halfway down is inside the heading.
    // At the very edge a press would take hold of the handle that resizes the column.
    const QPoint nameHeader(header->sectionViewportPosition(columnOf(CandidateColumn::Name)) + 10, header->height() / 2);
    // A header view is a scroll area, and its mouse events go to the viewport, so the click is
    // sent there. The first click has to sort upwards, from Escherichia to Streptococcus.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameHeader);
    QCOMPARE(column(CandidateColumn::Name),
             QStringList({"Escherichia coli", "Legionella pneumophila", "Pseudomonas aeruginosa",
                          "Staphylococcus aureus", "Streptococcus pneumoniae"}));
    candidates->close();
}

void CandidatesTest::copiesTheSelectedCellsAsTabSeparatedText()
{
    searchFor("Respiratory infections", "Pneumonia", {"rgShape", "Sphere"});
    CandidatesWindow* candidates = openCandidates();
    QTableView* view = table();
    const QAbstractItemModel* model = view->model();
    // The selection spans two corners: the name in row 0 and the shape in row 1. In this mode the
    // compared features stand before the others, so it covers name, probability, stain and shape
    // in two rows, eight cells in all.
    view->selectionModel()->select(QItemSelection(model->index(0, columnOf(CandidateColumn::Name)),
                                                  model->index(1, columnOf(CandidateColumn::Shape))),
                                   QItemSelectionModel::ClearAndSelect);
    // Emptied first, so that a text copied earlier cannot pass for the result of this key press.
    QGuiApplication::clipboard()->clear();
    // A shortcut is matched for the active window, so the key press has to wait until this window
    // is active.
    QVERIFY(QTest::qWaitForWindowActive(candidates));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    // The percentages are read from the table instead of being written out here: this test is
    // about the form of the copied text, not about the numbers.
    const auto probability = [&](int row) {
        return model->index(row, columnOf(CandidateColumn::Probability)).data().toString();
    };
    // Cells are separated by tabs and rows by a line break, with none after the last row. A
    // partial selection is copied without a header line.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             "Streptococcus pneumoniae\t" + probability(0) + "\t" + Match + " Gram-positive\t" + Match + " Sphere\n"
             "Staphylococcus aureus\t" + probability(1) + "\t" + Match + " Gram-positive\t" + Differs + " Clump");
    QCOMPARE(find<QAction>("candidatesCopy")->shortcut(), QKeySequence(QKeySequence::Copy));

    // Everything selected: a header line leads.
    view->selectAll();
    QVERIFY(candidates->selectedCellsText().startsWith(
        "Result\tBacterium\tProbability\tStain (marked: Gram-positive)\tShape (marked: Sphere)\tCell wall (not "
        "compared)\t"));
    // One header line and five candidates make six lines, which have five line breaks between them
    // when the text does not end in one.
    QCOMPARE(candidates->selectedCellsText().count('\n'), 5);
    QVERIFY(find<QLabel>("candidatesSummary")->textInteractionFlags() & Qt::TextSelectableByMouse);
    candidates->close();
}

void CandidatesTest::showsAndCopiesTheSameTableAsTheWindowsWindow_data()
{
    QTest::addColumn<int>("which");
    // The rows carry the index of a case and not the case itself, because a test column needs a
    // type that Qt's meta-type system can hold.
    for (std::size_t i = 0; i < testing::SameTableCases.size(); ++i)
        QTest::newRow(testing::SameTableCases[i].label) << int(i);
}

// The cases the Windows window runs too (tests/support/candidates_cases.h):
// the same headings in the same order, each shown cell the table's, and the
// same copied text.
void CandidatesTest::showsAndCopiesTheSameTableAsTheWindowsWindow()
{
    QFETCH(int, which);
    const testing::SameTableCase& same = testing::SameTableCases[static_cast<std::size_t>(which)];
    // The fixture with its further tests is needed for the cases that record results. The restart
    // comes before the mode is chosen, since it replaces the window whose menu is used next.
    startWithTests(FixtureTests);
    find<QAction>(qPrintable(QStringLiteral("mOptionsId%1").arg(same.mode)))->trigger();
    QStringList choices;
    for (const auto& [feature, caption] : same.choices) {
        // In the order of Feature's values, by which the list is indexed.
        static const char* const groups[] = {"rgStain", "rgWall", "rgShape", "rgGrowth"};
        choices << groups[static_cast<int>(feature)] << caption;
    }
    searchFor(same.scenario, same.infection, choices);
    CandidatesWindow* candidates = openCandidates();
    for (const auto& [test, positive] : same.recorded) {
        // The test is looked up again in each round, because recording a result rearranges the
        // list and an item found earlier may no longer be there.
        const QList<QTreeWidgetItem*> found = testsList()->findItems(test, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), test);
        testsList()->setCurrentItem(found.first());
        find<QPushButton>(positive ? "furtherTestsPositive" : "furtherTestsNegative")->click();
    }

    const CandidatesTable& shown = candidates->shownTable();
    std::vector<std::string> copiedHeadings;
    const QHeaderView* header = table()->horizontalHeader();
    for (int place = 0; place < header->count(); ++place) {
        // The headings are collected in the order on the screen, while `shown.columns` is in the
        // model's order, so each place is first turned into a column number.
        const TableColumn& column = shown.columns.at(static_cast<std::size_t>(header->logicalIndex(place)));
        copiedHeadings.push_back(copiedHeading(column));
        // The model puts the title and its detail on two lines. With the break replaced by a blank
        // the two must equal title, blank, detail, or the title alone when there is no detail.
        QCOMPARE(table()->model()->headerData(header->logicalIndex(place), Qt::Horizontal).toString().replace('\n', ' '),
                 fromBytes(column.detail.empty() ? column.title : column.title + " " + column.detail));
    }
    QStringList actual;
    for (const std::string& heading : copiedHeadings)
        actual << fromBytes(heading);
    // The vectors are compared as a whole, and the message lists the headings found, so a failure
    // shows which one is out of place.
    QVERIFY2(copiedHeadings == same.headings, qPrintable(actual.join('|')));

    // Top to bottom in the table's own order, each cell as the table has it.
    const QSortFilterProxyModel* sorted = qobject_cast<const QSortFilterProxyModel*>(table()->model());
    std::vector<CopiedRow> rows;
    for (int row = 0; row < sorted->rowCount(); ++row) {
        // The view's row is mapped to the row of `shown.rows`, because the proxy may list them in
        // another order. The unmapped row would compare the cells of different candidates.
        const auto source = static_cast<std::size_t>(sorted->mapToSource(sorted->index(row, 0)).row());
        // Until the user sorts, a candidate's place on the screen has to be the rank its first
        // cell holds.
        QCOMPARE(shown.rows[source][0].rank, static_cast<std::size_t>(row));
        CopiedRow copied{source, {}};
        for (int column = 0; column < header->count(); ++column) {
            QCOMPARE(sorted->index(row, column).data().toString(),
                     fromBytes(shown.rows[source][static_cast<std::size_t>(column)].text));
            copied.columns.push_back(static_cast<std::size_t>(column));
        }
        rows.push_back(copied);
    }
    table()->selectAll();
    // The expected text is built by copiedText from the rows and columns gathered above, with "\n"
    // given as the line break. The comparison therefore covers both the window's selection and the
    // order of its rows.
    QCOMPARE(candidates->selectedCellsText(), fromBytes(copiedText(shown, rows, "\n")));

    // The further tests as the view has them: verdict, answer and rows.
    const FurtherTestsView& tests = candidates->shownFurtherTests();
    // Checked first, so that the comparisons below cannot pass merely because the view and the
    // list are both empty.
    QVERIFY(tests.offered);
    QCOMPARE(find<QLabel>("furtherTestsVerdict")->text(), fromBytes(joinedWith(tests.verdictLines, "\n")));
    QCOMPARE(testsAnswer(), fromBytes(joinedWith(tests.answerLines, "\n")));
    QStringList names, recorded, ifPositive, ifNegative;
    // The four texts of a row belong to columns 0 to 3 of the list in this order: name, recorded,
    // if positive, if negative. Comparing whole columns also checks the number and the order of
    // the rows.
    for (const FurtherTestRow& row : tests.rows) {
        names << fromBytes(row.name);
        recorded << fromBytes(row.recorded);
        ifPositive << fromBytes(row.ifPositive);
        ifNegative << fromBytes(row.ifNegative);
    }
    QCOMPARE(testsListColumn(0), names);
    QCOMPARE(testsListColumn(1), recorded);
    QCOMPARE(testsListColumn(2), ifPositive);
    QCOMPARE(testsListColumn(3), ifNegative);

    // The next search in another mode lays the table out again.
    find<QAction>("mOptionsId1")->trigger();
    search();
    // With no recorded test shown, Result, Bacterium and Probability take places 0 to 2, so the
    // four features start at place 3. In mode 1 the compared ones, stain and shape, lead.
    QCOMPARE(this->headings().mid(3, 4), QStringList({"Stain", "Shape", "Cell wall", "Growth"}));
    candidates->close();
}

void CandidatesTest::dimsItsAnswerWhenTheChoicesChange()
{
    searchFor("Respiratory infections", "Pneumonia", {"rgShape", "Sphere"});
    CandidatesWindow* candidates = openCandidates();
    const auto* note = find<QLabel>("candidatesStaleNote");
    const auto* summaryLabel = find<QLabel>("candidatesSummary");
    // These indexes are kept to read the same cells before and after a choice. That is sound as
    // long as a choice without a search leaves the rows in place, which is part of what is tested.
    const QModelIndex match = table()->model()->index(0, columnOf(CandidateColumn::Stain));
    const QModelIndex name = table()->model()->index(0, columnOf(CandidateColumn::Name));
    const QVariant matchColour = match.data(Qt::ForegroundRole);
    const QVariant nameColour = name.data(Qt::ForegroundRole);
    const QColor summaryColour = summaryLabel->palette().color(QPalette::WindowText);
    // isHidden asks whether the note itself is hidden. isVisible would also be false if a parent
    // widget were hidden, which would prove less.
    QVERIFY(note->isHidden());

    // A choice without a search: the answer on the screen now belongs to other choices than those
    // marked in the main window.
    choose("rgShape", "Chain");
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), find<QLabel>("staleNote")->text());
    // The note is converted with its length, as the text is given by pointer and size and need not
    // end in a null character.
    QCOMPARE(note->text(), QString::fromUtf8(StaleAnswerNote.data(), qsizetype(StaleAnswerNote.size())));
    QVERIFY(match.data(Qt::ForegroundRole) != matchColour);
    // A name cell has to carry a colour of its own while it is dimmed. The value from before the
    // choice is kept in nameColour, to be found again after the search.
    QVERIFY(name.data(Qt::ForegroundRole).isValid());
    QVERIFY(summaryLabel->palette().color(QPalette::WindowText) != summaryColour);
    QCOMPARE(table()->toolTip(), note->text());
    QVERIFY2(summary().contains("1 of 5"), "the texts stay those of the search");

    // Closed and opened again while the choices still differ, it is still dimmed.
    candidates->close();
    // The window has to take up the present state when it is shown, and not just react to the
    // moment the choice changed.
    openCandidates();
    QVERIFY(note->isVisible());

    search();
    QVERIFY(note->isHidden());
    QCOMPARE(table()->model()->index(0, columnOf(CandidateColumn::Stain)).data(Qt::ForegroundRole).isValid(), true);
    // The search may have laid the rows out again, so the cell is looked up afresh. The old index
    // serves merely to reach its model.
    QCOMPARE(name.model()->index(0, columnOf(CandidateColumn::Name)).data(Qt::ForegroundRole), nameColour);
    QCOMPARE(summaryLabel->palette().color(QPalette::WindowText), summaryColour);
    QCOMPARE(table()->toolTip(), QString());
    candidates->close();
}

void CandidatesTest::showsTheVerdictAndEachCandidatesProbability()
{
    startWithTests(FixtureTests);
    searchFor("Respiratory infections", "Pneumonia", {"rgStain", "Gram-negative"});
    // Kept to show at the end that a recorded result changes the Candidates window and leaves the
    // answer of the search in the main window as it was.
    const QString mainAnswer = cause() + '\n' + causes();
    CandidatesWindow* candidates = openCandidates();
    QVERIFY(QTest::qWaitForWindowActive(candidates));
    const auto* verdict = find<QLabel>("furtherTestsVerdict");
    QVERIFY(verdict->isVisible());
    QCOMPARE(verdict->accessibleName(), QStringLiteral("Identification"));
    // Two parts are checked because the text after the candidate's name holds a percentage, which
    // this test does not fix.
    QVERIFY2(verdict->text().startsWith("Not identified: ") && verdict->text().contains(" leads with "),
             qPrintable(verdict->text()));

    // Right after the name, each row's probability; a click sorts the most probable first.
    QCOMPARE(headings().at(columnOf(CandidateColumn::Name) + 1), QStringLiteral("Probability"));
    const QStringList probabilities = column(CandidateColumn::Probability);
    for (const QString& probability : probabilities)
        QVERIFY2(probability.endsWith(" %"), qPrintable(probability));
    // AscendingOrder is the direction of a first click, and the test expects the most probable
    // candidate on top. So the column sorts by standing and not by the number shown, for which
    // ascending would put the least probable first.
    table()->sortByColumn(columnOf(CandidateColumn::Probability), Qt::AscendingOrder);
    // Cuts the leader out of the verdict. From "Not identified: X leads with ..." the first
    // section drops all up to the first ": ", and the second keeps what stands before " leads",
    // which is X.
    const QString leader = verdict->text().section(QStringLiteral(": "), 1).section(QStringLiteral(" leads"), 0, 0);
    // The verdict adds "(uncommon)" to an uncommon cause and the name column does not, so the
    // words are added to the name before the two are compared.
    QCOMPARE(column(CandidateColumn::Name).first() + (leader.endsWith("(uncommon)") ? " (uncommon)" : ""), leader);

    // MacConkey negative leaves Legionella: probable or identified, and the column follows.
    recordInTestsList("Growth on MacConkey agar", Qt::Key_Minus);
    QVERIFY2(verdict->text().contains(": Legionella pneumophila"), qPrintable(verdict->text()));
    QVERIFY2(!verdict->text().startsWith("Not identified"), qPrintable(verdict->text()));
    QCOMPARE(column(CandidateColumn::Name).first(), QStringLiteral("Legionella pneumophila"));
    QCOMPARE(cause() + '\n' + causes(), mainAnswer);  // the main window keeps its own answer

    // The verdict is part of the answer: it dims with it, and says why.
    const QColor verdictColour = verdict->palette().color(QPalette::WindowText);
    // The stain is changed without a search, which makes the answer stale together with its
    // verdict. The search further down, with the new stain, must clear both the dimming and the
    // tip.
    choose("rgStain", "Gram-positive");
    QVERIFY(verdict->palette().color(QPalette::WindowText) != verdictColour);
    QCOMPARE(verdict->toolTip(), find<QLabel>("candidatesStaleNote")->text());
    QCOMPARE(find<QLabel>("furtherTestsAnswer")->toolTip(), verdict->toolTip());
    search();
    QCOMPARE(verdict->palette().color(QPalette::WindowText), verdictColour);
    QCOMPARE(verdict->toolTip(), QString());
    candidates->close();
}

void CandidatesTest::escCloses()
{
    search();
    CandidatesWindow* candidates = openCandidates();
    QVERIFY(QTest::qWaitForWindowActive(candidates));
    // The table and the summary text both take the keyboard and could use Esc themselves, so
    // closing is tried from each of them.
    for (const char* place : {"candidatesTable", "candidatesSummary"}) {
        find<QWidget>(place)->setFocus();
        // The key goes to the widget that has the focus and passes up from there, as a real key
        // press does. Sent to the window directly it would skip the widgets that might swallow it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY2(!candidates->isVisible(), place);
        // Shown again for the next round. After the last round the window is therefore open, and
        // the close below the loop ends the test.
        openCandidates();
        QVERIFY(QTest::qWaitForWindowActive(candidates));
    }
    candidates->close();
}

void CandidatesTest::theMainWindowsShortcutsWorkThere_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("effect");
    QTest::newRow("Ctrl+Shift+C copies the case summary") << QKeySequence("Ctrl+Shift+C") << "copied";
    QTest::newRow("Ctrl+P prints it") << QKeySequence("Ctrl+P") << "printed";
    QTest::newRow("F1 opens the guide") << QKeySequence("F1") << "guide";
    QTest::newRow("Ctrl+K keeps the Candidates window") << QKeySequence("Ctrl+K") << "candidates";
    QTest::newRow("Ctrl+Q exits") << QKeySequence("Ctrl+Q") << "exit";
}

void CandidatesTest::theMainWindowsShortcutsWorkThere()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, effect);
    bool printed = false;
    // The first member, which asks for a PDF name, is left empty, and the second stands in for the
    // print dialog. It returns false, as a cancelled dialog does, so the test sees that printing
    // was asked for and nothing is printed.
    setCaseSummaryDialogs({{}, [&](QWidget*, QPrinter&) {
                               printed = true;
                               return false;
                           }});
    searchFor("Respiratory infections", "Pneumonia", {"rgShape", "Sphere"});
    QGuiApplication::clipboard()->clear();
    CandidatesWindow* candidates = openCandidates();
    QVERIFY(QTest::qWaitForWindowActive(candidates));
    // Shows that the keys go to the Candidates window. With the main window active, the test would
    // prove nothing about shortcuts working here.
    QCOMPARE(QApplication::activeWindow(), candidates);

    QTest::keySequence(QApplication::focusWidget(), keys);
    if (effect == "copied") {
        QVERIFY(QGuiApplication::clipboard()->text().startsWith("Velmoran case summary\n"));
        QCOMPARE(statusMessage(), fromBytes(SummaryCopied));
    } else if (effect == "printed") {
        QVERIFY(printed);
    } else if (effect == "guide") {
        auto* guide = window_->findChild<QWidget*>("HelpWindow");
        // The pointer is checked before its use in the next lines. Showing the guide may take a
        // few turns of the event loop, hence the waiting check that follows.
        QVERIFY(guide != nullptr);
        QTRY_VERIFY(guide->isVisible());
        guide->close();
    } else if (effect == "candidates") {
        QVERIFY(candidates->isVisible());
        // The main window must still have a single Candidates window: the shortcut shows the
        // present one and builds no other.
        QCOMPARE(window_->findChildren<CandidatesWindow*>().size(), 1);
    } else {
        // No further test was recorded, so nothing would be lost by leaving and the exit asks no
        // question.
        QVERIFY(!window_->isVisible());
    }
    candidates->close();
}

void CandidatesTest::theMainWindowsAltLettersWorkThereButForItsOwn_data()
{
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<QString>("reached");  // the control, or the group of the choice, with the keyboard
    QTest::newRow("Alt+S: the scenario list") << QChar('S') << "cobSelection";
    QTest::newRow("Alt+A: the infection list") << QChar('A') << "cobActual";
    QTest::newRow("Alt+T: the stain group") << QChar('T') << "rgStain";
    QTest::newRow("Alt+E: the shape group") << QChar('E') << "rgShape";
    QTest::newRow("Alt+C: the possible causes") << QChar('C') << "edCauses";
    QTest::newRow("Alt+M: the most likely cause") << QChar('M') << "edCause";
    // The Candidates window's own letters win.
    QTest::newRow("Alt+F: its further tests") << QChar('F') << "furtherTestsList";
}

void CandidatesTest::theMainWindowsAltLettersWorkThereButForItsOwn()
{
    QFETCH(QChar, letter);
    QFETCH(QString, reached);
    startWithTests(FixtureTests);
    searchFor("Respiratory infections", "Pneumonia", {"rgStain", "Gram-negative"});
    CandidatesWindow* candidates = openCandidates();
    QVERIFY(QTest::qWaitForWindowActive(candidates));

    // Qt numbers the letter keys in alphabetical order from Key_A, so the distance from 'A' gives
    // the key: 'S' is 18 letters on and becomes Key_S.
    const auto key = static_cast<Qt::Key>(Qt::Key_A + (letter.unicode() - 'A'));
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    const auto reachedName = [] {
        const QWidget* focus = QApplication::focusWidget();
        // While the focus moves from one window to the other there may be no focus widget at all.
        // An empty name makes the waiting comparison below try again.
        if (focus == nullptr)
            return QString();
        // A choice stands for its group.
        return qobject_cast<const QRadioButton*>(focus) ? focus->parentWidget()->objectName() : focus->objectName();
    };
    // Activating another window goes through the window system and is not finished when the key
    // press returns, so both comparisons wait for it.
    QTRY_COMPARE(reachedName(), reached);
    QWidget* expectedWindow = reached.startsWith("furtherTests") ? static_cast<QWidget*>(candidates) : window_.get();
    QTRY_COMPARE(QApplication::activeWindow(), expectedWindow);
    candidates->close();
}

// Opened before the first search, the Candidates window searches on Enter
// as the main window does, and shows the case.
void CandidatesTest::enterThereSearches()
{
    // Just the infection is picked: "Pneumonia" is in the list of the scenario that a new window
    // starts with.
    pick("cobActual", "Pneumonia", Qt::MatchStartsWith);
    CandidatesWindow* candidates = openCandidates();
    QVERIFY(QTest::qWaitForWindowActive(candidates));
    QVERIFY(find<QLabel>("candidatesCase")->text().isEmpty());
    // No search button is involved: Return pressed in the Candidates window has to start the main
    // window's search and fill both windows, while the keyboard stays here.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!cause().isEmpty());
    QVERIFY(find<QLabel>("candidatesCase")->text().startsWith("Pneumonia"));
    QCOMPARE(QApplication::activeWindow(), candidates);
    candidates->close();
}

void CandidatesTest::everyChoiceHasATooltipWithAPicture()
{
    struct Group {
        const char* name;
        Feature group;
        qsizetype count;
    };
    // The expected numbers come from the caption tables, so a caption added there without a button
    // in the window is noticed.
    const Group groups[] = {{"rgStain", Feature::Stain, qsizetype(StainCaptions.size())},
                            {"rgWall", Feature::Wall, qsizetype(WallCaptions.size())},
                            {"rgShape", Feature::Shape, qsizetype(ShapeCaptions.size())},
                            {"rgGrowth", Feature::Growth, qsizetype(GrowthCaptions.size())}};
    // Filled across all four groups under the button's text. If two groups shared a caption, the
    // entry would hold the tooltip of the later group.
    QMap<QString, QString> tooltips;  // by caption
    for (const Group& group : groups) {
        const auto buttons = find<QGroupBox>(group.name)->findChildren<QRadioButton*>();
        QCOMPARE(buttons.size(), group.count);
        QSet<QByteArray> pictures;
        // The position among the buttons is also used as the number of the choice for
        // choicePicture, so each button of a group has its picture checked.
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            QVERIFY2(!buttons[i]->toolTip().isEmpty(), qPrintable(buttons[i]->text()));
            tooltips[buttons[i]->text()] = buttons[i]->toolTip();
            const QImage picture = choicePicture(group.group, int(i), 1.0);
            QVERIFY(!picture.isNull());
            // The byte array copies the pixels, so the set stays valid after the image is gone.
            // Equal pictures give equal bytes and would count once, which the comparison of sizes
            // after the loop would reveal.
            pictures.insert(QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()));
        }
        QCOMPARE(pictures.size(), group.count);  // a picture of its own for each choice
    }
    QVERIFY(tooltips["Clump"].contains("grape-like clusters, as staphylococci"));
    QVERIFY(tooltips["Spindle"].contains("Curved, spiral or fusiform rods, as Campylobacter and Treponema"));
    QVERIFY(tooltips["Acid-fast"].contains("Red rods on a blue background on Ziehl\u2013Neelsen"));
    QVERIFY(tooltips["None"].contains("No cell wall to stain, as Mycoplasma"));

    // Hovering shows the picture beside the caption.
    QRadioButton* clump = nullptr;
    for (QRadioButton* button : find<QGroupBox>("rgShape")->findChildren<QRadioButton*>())
        if (button->text() == "Clump")
            clump = button;
    QVERIFY(clump);
    // A real hover shows its tip after a delay, so the event that ends that delay is sent
    // directly. It needs the same point twice, within the button and on the screen.
    QHelpEvent hover(QEvent::ToolTip, QPoint(8, 8), clump->mapToGlobal(QPoint(8, 8)));
    QApplication::sendEvent(clump, &hover);
    QTRY_VERIFY(QToolTip::isVisible());
    // The picture is embedded in the tip's HTML as a data URI, so showing it needs no image file.
    QVERIFY(QToolTip::text().contains("<img src=\"data:image/png;base64,"));
    QVERIFY(QToolTip::text().contains("<b>Clump</b>"));
    QToolTip::hideText();
    // hideText may take the tip away a moment later, so the test waits for it before it ends.
    QTRY_VERIFY(!QToolTip::isVisible());
}

void CandidatesTest::modeCaptionsAreTheMenuCaptions()
{
    for (int mode = 1; mode <= 4; ++mode) {
        // The menu text holds an "&" before its shortcut letter, which is removed before the
        // comparison. The two must agree because notes lead the user to a mode by the menu's
        // words, as the one on Treponema pallidum does.
        const QString caption = find<QAction>(qPrintable(QStringLiteral("mOptionsId%1").arg(mode)))->text().remove('&');
        QCOMPARE(caption, QString::fromUtf8(modeCaption(mode).data(), qsizetype(modeCaption(mode).size())));
    }
}

QString CandidatesTest::copiedCaseSummary()
{
    // Emptied first, so that a command that copies nothing gives an empty text instead of the
    // summary copied before it.
    QGuiApplication::clipboard()->clear();
    find<QAction>("mFileCopySummary")->trigger();
    return QGuiApplication::clipboard()->text();
}

void CandidatesTest::copiesTheCaseSummaryOfTheLastSearch()
{
    QVERIFY2(!find<QAction>("mFileCopySummary")->isEnabled(), "nothing to summarise before a search");
    searchFor("Respiratory infections", "Pneumonia", {"rgShape", "Sphere"});
    choose("rgShape", "Chain");  // not searched: the summary keeps to the answer shown

    const QStringList lines = copiedCaseSummary().split('\n');
    QCOMPARE(lines.first(), QStringLiteral("Velmoran case summary"));
    // The time of the copy differs from run to run, so this line is matched by its form and the
    // exact comparison below starts at the third line.
    QVERIFY2(QRegularExpression("^Date and time: \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d$").match(lines[1]).hasMatch(),
             qPrintable(lines[1]));
    // Read from the files themselves, because their dates depend on when the fixture was put on
    // this machine.
    auto modified = [](const char* name) {
        return QFileInfo(QDir(Fixture), name).lastModified().toString("yyyy-MM-dd HH:mm");
    };
    // The whole remainder is compared, so an extra line fails as well as a wrong one. The empty
    // string at the end comes from the final line break, after which split adds one more part.
    QCOMPARE(lines.mid(2),
             QStringList({"Scenario: Respiratory infections", "Infection: Pneumonia", "Condition: none chosen",
                          "Mode: Stain + shape", "Marked features: stain Gram-positive, shape Sphere",
                          "Possible causes:", "  Common: Legionella pneumophila, Streptococcus pneumoniae",
                          "  Uncommon: Escherichia coli, Pseudomonas aeruginosa, Staphylococcus aureus",
                          "Most likely cause: Streptococcus pneumoniae", "Explanation:",
                          "  1 of 5 candidates matches every compared feature: Streptococcus pneumoniae.",
                          "Reference files read from " + QDir::toNativeSeparators(QDir(Fixture).canonicalPath()) + ":",
                          "  bacteria.txt, modified " + modified("bacteria.txt"),
                          "  infections.txt, modified " + modified("infections.txt"),
                          "  suppl.txt, modified " + modified("suppl.txt"), "",
                          "Supports teaching and clinical decisions; does not replace a microbiology laboratory.",
                          ""}));
}

void CandidatesTest::saysWhenAReferenceFileChangedAfterItWasRead()
{
    QTemporaryDir folder;
    // Copies are used because the test changes the date of one file and deletes another, which
    // must not happen to the fixture.
    for (const char* name : {"bacteria.txt", "infections.txt", "suppl.txt"})
        QVERIFY(QFile::copy(QDir(Fixture).filePath(name), folder.filePath(name)));
    startIn(folder.path(), Shown::No);
    search();

    QFile suppl(folder.filePath("suppl.txt"));
    QVERIFY(suppl.open(QIODevice::ReadWrite));
    // Two minutes ahead is later than the reading of the file at whatever second the test runs. It
    // also changes the minute, the smallest unit that the summary shows.
    const QDateTime later = QDateTime::currentDateTime().addSecs(120);
    QVERIFY(suppl.setFileTime(later, QFileDevice::FileModificationTime));
    suppl.close();
    // Deleted after the window has read it: the search's answer stays, and the summary reports the
    // state of the file at the time of the copy.
    QVERIFY(QFile::remove(folder.filePath("bacteria.txt")));
    const QStringList lines = copiedCaseSummary().split('\n');
    QVERIFY(lines.contains("  bacteria.txt, not found"));
    QVERIFY(lines.contains("  suppl.txt, modified " + later.toString("yyyy-MM-dd HH:mm") + ", after Velmoran read it"));
}

void CandidatesTest::savesTheCaseSummaryAsPdf()
{
    QTemporaryDir folder;
    QStringList asked;
    setCaseSummaryDialogs({[&](QWidget*, const QString& suggested) {
                               asked << suggested;
                               return asked.size() == 1 ? QString() : folder.filePath("case");
                           },
                           {}});
    searchFor("Respiratory infections", "Pneumonia", {"rgStain", "Gram-negative"});

    find<QAction>("mFileSaveSummaryPdf")->trigger();  // cancelled
    // After the cancelled dialog no file may exist, not even an empty one.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
    QVERIFY(asked.first().endsWith(".pdf"));

    find<QAction>("mFileSaveSummaryPdf")->trigger();
    QVERIFY(boxes_.empty());
    // The message must name the file as written, with the added ".pdf", and not the name that the
    // dialog returned.
    QCOMPARE(statusMessage(), "Saved to " + QDir::toNativeSeparators(folder.filePath("case.pdf")));
    const QString text = pdfText(folder.filePath("case.pdf"));  // the suffix is added
    // Short pieces are looked for, because the page may wrap a long line and pdftotext then gives
    // it in parts.
    for (const char* line : {"Velmoran case summary", "Infection: Pneumonia",
                             "Most likely cause: Legionella pneumophila, Escherichia coli, Pseudomonas aeruginosa",
                             "To tell them apart, look at growth: Aerobical: Legionella pneumophila,",
                             "Supports teaching and clinical decisions; does not replace a microbiology laboratory."})
        QVERIFY2(text.contains(QString::fromUtf8(line)), line);
}

void CandidatesTest::printsTheCaseSummary()
{
    QTemporaryDir folder;
    bool confirm = false;
    setCaseSummaryDialogs({{}, [&](QWidget*, QPrinter& printer) {
                               // The user picks printing to a file in the print dialog.
                               printer.setOutputFormat(QPrinter::PdfFormat);
                               printer.setOutputFileName(folder.filePath("printed.pdf"));
                               return confirm;
                           }});
    // Without choices the search is for Gram-positive rods. None of the candidates is one, and
    // Escherichia coli, a Gram-negative rod, differs in the stain alone, which makes it a nearest
    // candidate with one differing feature.
    searchFor("Gastrointestinal infections", "Acute diarrhoea", {});
    QCOMPARE(find<QAction>("mFilePrintSummary")->shortcut(), QKeySequence(QKeySequence::Print));
    find<QAction>("mFilePrintSummary")->trigger();
    // The printer already had its output file set when the dialog was cancelled, so this shows
    // that the answer is respected and not just the printer's settings.
    QVERIFY(!QFileInfo::exists(folder.filePath("printed.pdf")));

    confirm = true;
    find<QAction>("mFilePrintSummary")->trigger();
    const QString text = pdfText(folder.filePath("printed.pdf"));
    QVERIFY(text.contains("Most likely cause: ???"));
    QVERIFY(text.contains("Nearest, with 1 differing feature:"));
    QVERIFY(text.contains("Escherichia coli: stain: recorded Gram-negative, marked Gram-positive"));
}

// Opens each folder with these permissions, as the user "nobody" when the
// test runs as root, to whom no permission applies.
void CandidatesTest::thePdfDialogOpensWhereTheUserCanWrite()
{
    QTemporaryDir home;
    // Each hex digit holds read, write and execute for one class of user. A temporary folder
    // starts out open to its owner alone, and without this the user "nobody" could not even enter
    // it.
    QVERIFY(QFile::setPermissions(home.path(), QFileDevice::Permissions(0x7777)));  // rwx for all
    // HOME leads the search for a Documents folder into the temporary folder. XDG_CONFIG_HOME is
    // given no value, since the configuration there could name another Documents folder.
    const testing::Environment environment({{"HOME", home.path()}, {"XDG_CONFIG_HOME", {}}});
    QStringList asked;
    setCaseSummaryDialogs({[&](QWidget*, const QString& suggested) {
                               asked << QFileInfo(suggested).absolutePath();
                               return QString();
                           },
                           {}});
    search();
    const auto askedFolder = [&] {
        find<QAction>("mFileSaveSummaryPdf")->trigger();
        // Takes the entry out of the list as well, so each call returns the folder suggested by
        // its own dialog.
        return asked.takeLast();
    };

    // A user without a Documents folder, then with one.
    QCOMPARE(askedFolder(), home.path());
    const QString documents = QDir(home.path()).filePath("Documents");
    QVERIFY(QDir().mkdir(documents));
    QCOMPARE(askedFolder(), documents);

    // A Documents folder the user cannot write in.
    QVERIFY(QFile::setPermissions(documents, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                 | QFileDevice::ExeOther));
    {
        // The other user applies until the end of this block, so the temporary folder is removed
        // later under the account that made it.
        const testing::AsOrdinaryUser user;
        // Permissions do not hold root back, so without the change of user the folder would still
        // be writable and the expected fallback to the home folder could not appear.
        if (!user.active())
            QSKIP("root could not act as the user nobody, to whom permissions apply");
        QCOMPARE(askedFolder(), home.path());
    }
}

void CandidatesTest::aFailedSaveSaysWhyAndOffersTheDialogAgain_data()
{
    QTest::addColumn<QString>("folder");   // under a temporary folder
    QTest::addColumn<QString>("reason");   // what the box says first

    // This folder is not created by the test, so the write fails for any user, root included. The
    // second row needs a user to whom permissions apply.
    QTest::newRow("a folder that does not exist") << "no such folder" << "No such file or directory.";
    QTest::newRow("a folder without write permission") << "read only" << "Permission denied.";
}

void CandidatesTest::aFailedSaveSaysWhyAndOffersTheDialogAgain()
{
    QFETCH(QString, folder);
    QFETCH(QString, reason);
    QTemporaryDir top;
    const QDir dir(top.path());
    // The containing folder is opened to all, so that "nobody" reaches both subfolders and the
    // failure comes from the subfolder under test.
    QVERIFY(QFile::setPermissions(top.path(), QFileDevice::Permissions(0x7777)));
    QVERIFY(dir.mkdir("read only") && dir.mkdir("writable"));
    // Read and execute for all, write for none: the folder can be entered but no file can be made
    // in it.
    QVERIFY(QFile::setPermissions(dir.filePath("read only"), QFileDevice::Permissions(0x5555)));
    QVERIFY(QFile::setPermissions(dir.filePath("writable"), QFileDevice::Permissions(0x7777)));
    const QString failing = dir.filePath(folder + "/case.pdf");
    const QString writable = dir.filePath("writable/case.pdf");
    QStringList asked;
    // The first answer is the path that fails and the later ones the path that works, so the test
    // goes through one failure and one successful retry.
    setCaseSummaryDialogs({[&](QWidget*, const QString& suggested) {
                               asked << suggested;
                               return asked.size() == 1 ? failing : writable;
                           },
                           {}});
    // Retry takes the place of the OK set up in init. It is what brings the file dialog up a
    // second time, and the box's content is kept for the checks below.
    setMessageBoxAnswerer([this](const MessageBoxContent& content) {
        boxes_.push_back(content);
        return QMessageBox::Retry;
    });
    search();
    {
        const testing::AsOrdinaryUser user;
        // Just the row on permissions needs the other user. For the folder that does not exist the
        // test goes on as root.
        if (folder == "read only" && !user.active())
            QSKIP("root could not act as the user nobody, to whom permissions apply");
        find<QAction>("mFileSaveSummaryPdf")->trigger();
    }

    // Exactly one box: the second save succeeds and reports in the status bar instead.
    QCOMPARE(boxes_.size(), std::size_t(1));
    const MessageBoxContent& box = boxes_[0];
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.text, "The case summary could not be written to " + QDir::toNativeSeparators(failing) + ".");
    QCOMPARE(box.informativeText, reason + "\nRetry to choose another folder or file name.");
    QCOMPARE(box.buttons, QMessageBox::Retry | QMessageBox::Cancel);
    QCOMPARE(box.escapeButton, QMessageBox::Cancel);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked[1], failing);  // the dialog again, where the save failed
    QVERIFY(!QFileInfo::exists(failing));
    QVERIFY(pdfText(writable).contains("Velmoran case summary"));
    QCOMPARE(statusMessage(), "Saved to " + QDir::toNativeSeparators(writable));
}

// --- further tests ------------------------------------------------------

void CandidatesTest::startWithTests(const std::string& tests)
{
    // The window from init goes first, so that it does not outlive a folder it was started in when
    // folder_ is replaced on the next line.
    window_.reset();
    folder_ = std::make_unique<testing::ReferenceFolder>(Fixture);
    // The file has to be in place before a search needs the further tests, and writing it before
    // the start makes that certain.
    folder_->write("tests.txt", tests);
    startIn(folder_->path());
}

QStringList CandidatesTest::testsListColumn(int column) const
{
    QStringList texts;
    for (int row = 0; row < testsList()->topLevelItemCount(); ++row)
        texts << testsList()->topLevelItem(row)->text(column);
    return texts;
}

void CandidatesTest::pressInTestsList(Qt::Key key)
{
    QTreeWidget* list = testsList();
    // The list is given the focus first, as the key is meant for it and its handling may depend on
    // having the keyboard.
    list->setFocus();
    QTest::keyClick(list, key);
}

void CandidatesTest::recordInTestsList(const QString& test, Qt::Key key)
{
    const QList<QTreeWidgetItem*> found = testsList()->findItems(test, Qt::MatchExactly);
    // A failed check here returns from this helper alone: the failure is recorded, but the calling
    // test goes on with its next statement.
    QVERIFY2(!found.isEmpty(), qPrintable(test));
    testsList()->setCurrentItem(found.first());
    // In the list, "+" records positive, "-" records negative and 0 sets the test back to not
    // done.
    pressInTestsList(key);
}

void CandidatesTest::furtherTestsRecordedByKeyboard()
{
    startWithTests(FixtureTests);
    searchFor("Respiratory infections", "Pneumonia", {"rgStain", "Gram-negative"});
    const QString causesBefore = causes();
    CandidatesWindow* candidates = openCandidates();
    QVERIFY(QTest::qWaitForWindowActive(candidates));

    // Three rods match; the test the verdict names comes first, then the
    // others by the information they give, the cheaper first among near-equals.
    QCOMPARE(nextTestsShown(*candidates), QStringList({"L-cysteine requirement (BCYE)", "Growth on MacConkey agar",
                                                       "Oxidase", "Indole", "Lactose fermentation"}));
    QVERIFY2(find<QLabel>("furtherTestsVerdict")->text().contains("; next: L-cysteine requirement (BCYE)"),
             qPrintable(find<QLabel>("furtherTestsVerdict")->text()));
    // Test, recorded, if positive, if negative: where each result leaves the candidates.
    const QTreeWidgetItem* macConkey = testsList()->findItems("Growth on MacConkey agar", Qt::MatchExactly).first();
    QVERIFY2(macConkey->text(3).startsWith("Legionella pneumophila 99.0 %"), qPrintable(macConkey->text(3)));
    // The list shows a row's outcomes in separate columns. A screen reader gets them as one
    // sentence, which must hold the same texts as columns 2 and 3.
    QCOMPARE(macConkey->data(0, Qt::AccessibleDescriptionRole).toString(),
             "Growth on MacConkey agar: positive " + RightArrow + " " + macConkey->text(2) + "; negative " + RightArrow + " "
                 + macConkey->text(3));
    QVERIFY2(testsAnswer().startsWith("3 candidates in play"), qPrintable(testsAnswer()));

    // Alt+F reaches the list; Down, then + records oxidase positive.
    QTest::keyClick(candidates, Qt::Key_F, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), testsList());
    // The first row is the current one when the list is reached, so two steps down lead from row 0
    // to row 2, which is Oxidase in the order checked above.
    QTest::keyClick(testsList(), Qt::Key_Down);
    QTest::keyClick(testsList(), Qt::Key_Down);
    QCOMPARE(testsList()->currentItem()->text(0), QStringLiteral("Oxidase"));
    QTest::keyClick(testsList(), Qt::Key_Plus);
    QVERIFY2(testsAnswer().startsWith("After oxidase positive: "), qPrintable(testsAnswer()));
    // The recorded test moves below the next ones; the best one is chosen next.
    const qsizetype recordedRow = static_cast<qsizetype>(candidates->shownFurtherTests().nextTests);
    QCOMPARE(testsListColumn(0).at(recordedRow), QStringLiteral("Oxidase"));
    QCOMPARE(testsListColumn(1).at(recordedRow), QStringLiteral("positive"));
    // The choice moves to the top row, the best next test, so that a user can go on recording
    // without looking for it.
    QCOMPARE(testsList()->currentItem(), testsList()->topLevelItem(0));

    recordInTestsList("Growth on MacConkey agar", Qt::Key_Plus);
    QVERIFY2(testsAnswer().startsWith("After oxidase positive, growth on MacConkey agar positive: Pseudomonas "
                                      "aeruginosa (uncommon) "),
             qPrintable(testsAnswer()));

    // Each result is a column of the table, marked as the features are.
    const QAbstractItemModel* model = table()->model();
    const int oxidase = columnOf(CandidateColumn::RecordedTest, 0);
    // Two recorded results add two columns to the nine of a table without any.
    QCOMPARE(model->columnCount(), BaseColumnCount + 2);
    QCOMPARE(model->headerData(oxidase, Qt::Horizontal).toString(), QStringLiteral("Oxidase\nrecorded: positive"));
    QCOMPARE(model->headerData(oxidase + 1, Qt::Horizontal).toString(),
             QStringLiteral("Growth on MacConkey agar\nrecorded: positive"));
    QMap<int, QVariant> featureBackground;  // by mark, from the feature cells
    for (int row = 0; row < model->rowCount(); ++row) {
        for (const CandidateColumn kind :
             {CandidateColumn::Stain, CandidateColumn::Wall, CandidateColumn::Shape, CandidateColumn::Growth}) {
            const QModelIndex cell = model->index(row, columnOf(kind));
            // Collects the colour of each mark from the feature cells. The search yields all
            // three: rods that match, Gram-positive cocci that differ, and wall and growth, which
            // this mode does not compare.
            featureBackground[cell.data(CandidatesModel::MarkRole).toInt()] = cell.data(Qt::BackgroundRole);
        }
    }
    const QMap<int, QString> symbolOf = {
        {int(FeatureMark::Match), Match}, {int(FeatureMark::Differs), Differs}, {int(FeatureMark::NotCompared), NotCompared}};
    QMap<QString, QString> oxidaseCells;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex cell = model->index(row, oxidase);
        // Kept by name, because the recorded results change the probabilities and with them the
        // order of the rows.
        oxidaseCells[model->index(row, columnOf(CandidateColumn::Name)).data().toString()] = cell.data().toString();
        const int mark = cell.data(CandidatesModel::MarkRole).toInt();
        QCOMPARE(cell.data().toString().left(1), symbolOf[mark]);
        QCOMPARE(cell.data(Qt::BackgroundRole), featureBackground[mark]);
    }
    // Shown, and copied, next to the names and their probabilities.
    QCOMPARE(oxidase, columnOf(CandidateColumn::Probability) + 1);
    table()->selectAll();
    QVERIFY2(candidates->selectedCellsText().startsWith(
                 "Result\tBacterium\tProbability\tOxidase (recorded: positive)\tGrowth on MacConkey agar (recorded: "
                 "positive)\t"
                 "Stain (marked: Gram-negative)\t"),
             qPrintable(candidates->selectedCellsText().section('\n', 0, 0)));
    // A variable reaction agrees with either result, so it counts neither for nor against
    // Legionella and gets the mark of a feature that is not compared.
    QCOMPARE(oxidaseCells["Legionella pneumophila"], NotCompared + " variable");
    QCOMPARE(oxidaseCells["Pseudomonas aeruginosa"], Match + " positive");
    QCOMPARE(oxidaseCells["Escherichia coli"], Differs + " negative");
    QCOMPARE(oxidaseCells["Staphylococcus aureus"], Differs + " negative");

    // 0 sets a result back to not done.
    testsList()->setCurrentItem(testsList()->findItems("Oxidase", Qt::MatchExactly).first());
    QTest::keyClick(testsList(), Qt::Key_0);
    QVERIFY2(testsAnswer().startsWith("After growth on MacConkey agar positive: "), qPrintable(testsAnswer()));
    // The column goes away with its result, and the one for MacConkey agar stays.
    QCOMPARE(model->columnCount(), BaseColumnCount + 1);

    // The main window's answer stays as the search wrote it.
    QCOMPARE(causes(), causesBefore);
    QCOMPARE(cause(), QStringLiteral("Legionella pneumophila, Escherichia coli, Pseudomonas aeruginosa"));
    candidates->close();
}

void CandidatesTest::furtherTestsRecordedByMouse()
{
    startWithTests(FixtureTests);
    searchFor("Respiratory infections", "Pneumonia", {"rgStain", "Gram-negative"});
    CandidatesWindow* candidates = openCandidates();
    // The item is used just until the first result is recorded. Recording rearranges the list, so
    // the later steps look it up again.
    QTreeWidgetItem* bcye = testsList()->findItems("L-cysteine requirement (BCYE)", Qt::MatchExactly).first();
    const QRect place = testsList()->visualItemRect(bcye);
    // visualItemRect gives the row in the viewport's coordinates, so the click goes to the
    // viewport: ten pixels from the left edge, at half the row's height.
    QTest::mouseClick(testsList()->viewport(), Qt::LeftButton, {}, QPoint(place.left() + 10, place.center().y()));
    QCOMPARE(testsList()->currentItem(), bcye);
    QTest::mouseClick(find<QPushButton>("furtherTestsPositive"), Qt::LeftButton);
    QVERIFY2(testsAnswer().startsWith("After L-cysteine requirement (BCYE) positive: Legionella pneumophila "),
             qPrintable(testsAnswer()));
    // Legionella is left alone; the test the verdict confirms it with stays offered.
    QCOMPARE(find<QLabel>("furtherTestsVerdict")->text(),
             QStringLiteral("Probable (99.0 %): Legionella pneumophila; confirm with growth on MacConkey agar"));
    QCOMPARE(testsListColumn(0).first(), QStringLiteral("Growth on MacConkey agar"));
    const qsizetype recordedRow = static_cast<qsizetype>(candidates->shownFurtherTests().nextTests);
    // The recorded test leaves its place among the next tests and is found directly below them.
    QCOMPARE(testsListColumn(0).at(recordedRow), QStringLiteral("L-cysteine requirement (BCYE)"));
    QCOMPARE(testsListColumn(1).at(recordedRow), QStringLiteral("positive"));

    // Changed by mouse to negative, and back to not done.
    testsList()->setCurrentItem(testsList()->findItems("L-cysteine requirement (BCYE)", Qt::MatchExactly).first());
    QTest::mouseClick(find<QPushButton>("furtherTestsNegative"), Qt::LeftButton);
    QVERIFY2(testsAnswer().startsWith("After L-cysteine requirement (BCYE) negative: "), qPrintable(testsAnswer()));
    testsList()->setCurrentItem(testsList()->findItems("L-cysteine requirement (BCYE)", Qt::MatchExactly).first());
    // The last of three steps on one test: positive, then negative, then not done. Each has to
    // replace the one before, so in the end the answer and the number of columns are those from
    // before the first click.
    QTest::mouseClick(find<QPushButton>("furtherTestsNotDone"), Qt::LeftButton);
    QVERIFY2(testsAnswer().startsWith("3 candidates in play"), qPrintable(testsAnswer()));
    QCOMPARE(table()->model()->columnCount(), BaseColumnCount);
    candidates->close();
}

// Catalase is positive for every candidate: it tells them nothing and is
// no next test, yet a result in hand is recorded by typing its first letters.
void CandidatesTest::anyTestOfTheFileIsRecordedByTypingItsName()
{
    // The line gives eight codes, one for each bacterium of the fixture, and the name is padded
    // because the codes are read by their column. Appending it to FixtureTests leaves the other
    // tests as they are.
    startWithTests(FixtureTests + "Catalase                                   + + + + + + + +\n");
    searchFor("Respiratory infections", "Pneumonia", {"rgStain", "Gram-negative"});
    CandidatesWindow* candidates = openCandidates();
    QVERIFY(!nextTestsShown(*candidates).contains("Catalase"));
    QVERIFY(testsListColumn(0).contains("Catalase"));
    QTest::keyClick(candidates, Qt::Key_F, Qt::AltModifier);
    // An item view gathers letters typed in quick succession and moves to the row that begins with
    // them. The "+" sent afterwards is not part of that search and records the result.
    QTest::keyClicks(testsList(), QStringLiteral("Cat"));
    QCOMPARE(testsList()->currentItem()->text(0), QStringLiteral("Catalase"));
    QTest::keyClick(testsList(), Qt::Key_Plus);
    QCOMPARE(recordedCount(), 1);
    QVERIFY2(testsAnswer().startsWith("After catalase positive: "), qPrintable(testsAnswer()));
    candidates->close();
}

void CandidatesTest::aSearchWithOtherChoicesKeepsTheResultsWithTheirCase()
{
    startWithTests(FixtureTests);
    searchFor("Respiratory infections", "Pneumonia", {"rgStain", "Gram-negative"});
    CandidatesWindow* candidates = openCandidates();
    recordInTestsList("Growth on MacConkey agar", Qt::Key_Minus);
    QCOMPARE(recordedCount(), 1);

    // A second search with unchanged choices must not count as a new case, or each press of Search
    // would drop the recorded results.
    search();  // the same choices: the same case
    QCOMPARE(recordedCount(), 1);
    QVERIFY(!find<QLabel>("furtherTestsEarlierKept")->isVisible());

    choose("rgShape", "Spindle");
    QVERIFY2(recordedCount() == 1, "a choice alone changes nothing");
    search();
    // The results belong to the choices they were recorded with. Under other choices neither the
    // list nor the table may show them, and a note says that they are kept.
    QCOMPARE(recordedCount(), 0);
    QCOMPARE(table()->model()->columnCount(), BaseColumnCount);
    QVERIFY(find<QLabel>("furtherTestsEarlierKept")->isVisible());
    QCOMPARE(find<QLabel>("furtherTestsEarlierKept")->text(), fromBytes(EarlierResultsKeptNote));

    // The first case's choices again bring its result back, also while the
    // window is closed.
    candidates->close();
    // Rod was the shape of the first search, chosen by default, so this restores exactly the
    // choices under which the result was recorded.
    choose("rgShape", "Rod");
    search();
    openCandidates();
    QCOMPARE(recordedCount(), 1);
    QCOMPARE(table()->model()->columnCount(), BaseColumnCount + 1);
    QVERIFY(!find<QLabel>("furtherTestsEarlierKept")->isVisible());
    candidates->close();
}

// Record, close the Candidates window, search with other choices: the
// summary of that case, copied, saved or printed, carries none of the
// earlier case's results.
void CandidatesTest::theSummaryOfAnotherCaseCarriesNoEarlierResults()
{
    using testing::RodsThenSpheres;
    // Gives the object name of a feature's group box, the form in which searchFor and choose
    // expect it.
    const auto groupOf = [](Feature feature) {
        const QMap<Feature, QString> groups = {{Feature::Stain, "rgStain"}, {Feature::Wall, "rgWall"},
                                               {Feature::Shape, "rgShape"}, {Feature::Growth, "rgGrowth"}};
        return groups.value(feature);
    };
    startWithTests(FixtureTests);
    searchFor(RodsThenSpheres.scenario, RodsThenSpheres.infection,
              {groupOf(RodsThenSpheres.marked.first), RodsThenSpheres.marked.second,
               groupOf(RodsThenSpheres.other.first), RodsThenSpheres.other.second});
    openCandidates()->close();  // which reads tests.txt, as in the case below
    // The yardstick: the second case searched in a window where nothing was ever recorded.
    // withoutMadeAt is applied to each summary compared, since the time of copying may differ
    // between them.
    const QString otherCaseAlone = fromBytes(testing::withoutMadeAt(copiedCaseSummary().toStdString()));

    // A new window on the same folder starts the real sequence without anything remembered from
    // the yardstick.
    window_.reset();
    startIn(folder_->path());
    searchFor(RodsThenSpheres.scenario, RodsThenSpheres.infection,
              {groupOf(RodsThenSpheres.marked.first), RodsThenSpheres.marked.second});
    CandidatesWindow* candidates = openCandidates();
    QVERIFY(QTest::qWaitForWindowActive(candidates));
    recordInTestsList(RodsThenSpheres.test, RodsThenSpheres.positive ? Qt::Key_Plus : Qt::Key_Minus);
    // The first case's summary with its result, kept to be compared once the test has returned to
    // that case.
    const std::string withTheResult = testing::withoutMadeAt(copiedCaseSummary().toStdString());
    QTest::keyClick(candidates, Qt::Key_Escape);
    QTRY_VERIFY(!candidates->isVisible());

    choose(qPrintable(groupOf(RodsThenSpheres.other.first)), RodsThenSpheres.other.second);
    search();
    // The shortcut is sent to the main window, which must be active to receive it now that the
    // Candidates window is closed.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // The clipboard still holds the first case's summary from before, so a shortcut that copied
    // nothing would fail here too.
    QCOMPARE(fromBytes(testing::withoutMadeAt(QGuiApplication::clipboard()->text().toStdString())), otherCaseAlone);
    QTemporaryDir output;
    setCaseSummaryDialogs({[&](QWidget*, const QString&) { return output.filePath("case.pdf"); }, {}});
    find<QAction>("mFileSaveSummaryPdf")->trigger();
    QVERIFY(!pdfText(output.filePath("case.pdf")).contains(RodsThenSpheres.test));

    // With the first case's marking back, its summary must again be the same as before, recorded
    // result included: changing cases set the results aside and did not delete them.
    choose(qPrintable(groupOf(RodsThenSpheres.markedBack.first)), RodsThenSpheres.markedBack.second);
    search();
    QCOMPARE(testing::withoutMadeAt(copiedCaseSummary().toStdString()), withTheResult);
}

// Ctrl+Q, File > Exit and the close box ask before results that went into
// no summary are lost: No keeps the window, Yes closes it; once the summary
// is copied, they close at once.
void CandidatesTest::quittingWithResultsNotCopiedAsksFirst_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("copiedFirst");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Ctrl+Q, No") << "Ctrl+Q" << QMessageBox::No << false << true << false;
    QTest::newRow("Ctrl+Q, Yes") << "Ctrl+Q" << QMessageBox::Yes << false << true << true;
    QTest::newRow("File > Exit, No") << "exit" << QMessageBox::No << false << true << false;
    QTest::newRow("File > Exit, Yes") << "exit" << QMessageBox::Yes << false << true << true;
    QTest::newRow("close box, No") << "close" << QMessageBox::No << false << true << false;
    // The answer No shows that it is not asked for: were the question still put, No would keep the
    // window open and the row would fail.
    QTest::newRow("Ctrl+Q after the summary was copied") << "Ctrl+Q" << QMessageBox::No << true << false << true;
}

void CandidatesTest::quittingWithResultsNotCopiedAsksFirst()
{
    QFETCH(QString, how);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, copiedFirst);
    QFETCH(bool, asks);
    QFETCH(bool, closes);
    startWithTests(FixtureTests);
    searchFor("Respiratory infections", "Pneumonia", {"rgStain", "Gram-negative"});
    CandidatesWindow* candidates = openCandidates();
    recordInTestsList("Growth on MacConkey agar", Qt::Key_Minus);
    // Copying counts as taking the results into a summary, after which leaving loses nothing.
    if (copiedFirst)
        copiedCaseSummary();
    // Boxes from earlier steps are dropped, so that the number checked below is that of the
    // question on leaving.
    boxes_.clear();
    setMessageBoxAnswerer([&](const MessageBoxContent& content) {
        boxes_.push_back(content);
        return answer;
    });

    if (how == "Ctrl+Q") {
        // Sent to the Candidates window, where the user has just recorded. The other two ways go
        // through the main window.
        QTest::keyClick(candidates, Qt::Key_Q, Qt::ControlModifier);
    } else if (how == "exit") {
        find<QAction>("mFileExit")->trigger();
    } else {
        window_->close();
    }
    QCOMPARE(boxes_.size(), std::size_t(asks ? 1 : 0));
    if (asks) {
        QCOMPARE(boxes_[0].title, fromBytes(QuitQuestionTitle));
        // One result was recorded, hence the text for 1.
        QCOMPARE(boxes_[0].text, fromBytes(resultsNotTakenText(1)));
        QCOMPARE(boxes_[0].informativeText, fromBytes(QuitQuestion));
        QCOMPARE(boxes_[0].buttons, QMessageBox::Yes | QMessageBox::No);
        // No is both the default and the answer to Esc, so a hasty Enter or Esc keeps the results.
        QCOMPARE(boxes_[0].defaultButton, QMessageBox::No);
        QCOMPARE(boxes_[0].escapeButton, QMessageBox::No);
    }
    QCOMPARE(!window_->isVisible(), closes);
    candidates->close();
}

void CandidatesTest::theCaseSummaryHoldsTheResultsAndTheAnswerAfterThem()
{
    startWithTests(FixtureTests);
    searchFor("Respiratory infections", "Pneumonia", {"rgStain", "Gram-negative"});
    QVERIFY(!copiedCaseSummary().contains("Further tests"));
    CandidatesWindow* candidates = openCandidates();
    recordInTestsList("Growth on MacConkey agar", Qt::Key_Minus);

    const QStringList lines = copiedCaseSummary().split('\n');
    const qsizetype heading = lines.indexOf("Further tests:");
    // indexOf gives -1 for a line that is not there, so this checks that the heading exists as
    // well as that it follows the explanation.
    QVERIFY(heading > lines.indexOf("Explanation:"));
    QCOMPARE(lines.mid(heading, 2),
             QStringList({"Further tests:", "  Recorded results: growth on MacConkey agar negative"}));
    QVERIFY2(lines.at(heading + 2).startsWith("  After growth on MacConkey agar negative: Legionella pneumophila "),
             qPrintable(lines.at(heading + 2)));
    // Once tests.txt has been read it is listed among the reference files with its date, like the
    // other three.
    QVERIFY(lines.contains("  tests.txt, modified " + QFileInfo(folder_->path("tests.txt")).lastModified().toString(
                                                          "yyyy-MM-dd HH:mm")));

    // On paper too.
    QTemporaryDir output;
    setCaseSummaryDialogs({[&](QWidget*, const QString&) { return output.filePath("case.pdf"); }, {}});
    find<QAction>("mFileSaveSummaryPdf")->trigger();
    QVERIFY(pdfText(output.filePath("case.pdf")).contains("After growth on MacConkey agar negative: Legionella pneumophila"));
    candidates->close();
}

void CandidatesTest::testsFileIsReadWhenFirstNeeded()
{
    window_.reset();
    folder_ = std::make_unique<testing::ReferenceFolder>(Fixture);
    // The window starts while the folder has no tests.txt. Had the start looked for the file, the
    // window would go on to show the notice and not the list.
    startIn(folder_->path());
    // Written after the window started: the start did not read it.
    folder_->write("tests.txt", FixtureTests);
    searchFor("Respiratory infections", "Pneumonia", {"rgStain", "Gram-negative"});
    CandidatesWindow* candidates = openCandidates();
    QVERIFY(testsList()->isVisible());
    // One row for each of the five tests in FixtureTests.
    QCOMPARE(testsList()->topLevelItemCount(), 5);
    candidates->close();
}

void CandidatesTest::aMissingTestsFileSaysWhereToPutIt()
{
    searchFor("Respiratory infections", "Pneumonia", {"rgStain", "Gram-negative"});
    CandidatesWindow* candidates = openCandidates();
    QLabel* notice = find<QLabel>("furtherTestsNotice");
    QVERIFY(notice->isVisible());
    // The canonical path is used because the fixture's path from the build may contain links or
    // "..", while the notice names the resolved folder. The guide's place is a macro joined into
    // the literal at compile time.
    QCOMPARE(notice->text(), "Further tests are offered when tests.txt is in the folder of the other reference files, "
                                 + QDir::toNativeSeparators(QDir(Fixture).canonicalPath())
                                 + ". The reference guide, " VELMORAN_REFERENCE_GUIDE_PLACE ", describes it.");
    // Without tests there is nothing to record, so the list and its buttons give way to the
    // notice, while the candidates table stays as for any search.
    QVERIFY(!testsList()->isVisible());
    QVERIFY(!find<QPushButton>("furtherTestsPositive")->isVisible());
    QVERIFY(boxes_.empty());
    QCOMPARE(table()->model()->columnCount(), BaseColumnCount);
    candidates->close();
}

void CandidatesTest::aWrongTestsLineShowsANoticeAndNoBox()
{
    // Oxidase's fourth result is "x"; the other lines are offered.
    std::string tests = FixtureTests;
    // Bacterium n has its code in column 42 + 2n of a line, which is index 42 + 2n - 1. For the
    // fourth that is column 50, index 49, and the notice below reports the same place as ":1:50".
    // Oxidase is the first line, so no line offset is added.
    tests[42 + 2 * 4 - 1] = 'x';
    startWithTests(tests);
    searchFor("Respiratory infections", "Pneumonia", {"rgStain", "Gram-negative"});
    const QString causesBefore = causes();
    CandidatesWindow* candidates = openCandidates();
    QLabel* notice = find<QLabel>("furtherTestsNotice");
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), "A line of tests.txt is wrong and was left out; the other tests are offered.\n"
                                 + QDir(folder_->path()).filePath("tests.txt")
                                 + ":1:50: \"x\" in column 50 (bacterium 4) is no result code: write +, -, v, ? or a "
                                   "digit 1-9");
    QVERIFY(boxes_.empty());
    QVERIFY(!testsListColumn(0).contains("Oxidase"));
    // One of the five tests was left out, and its error must not take the other four with it.
    QCOMPARE(testsList()->topLevelItemCount(), 4);
    QCOMPARE(causes(), causesBefore);
    QCOMPARE(cause(), QStringLiteral("Legionella pneumophila, Escherichia coli, Pseudomonas aeruginosa"));
    candidates->close();
}

// Supplies main with a QApplication, which the widgets need. The .moc file is included after the
// class because Q_OBJECT is used in a source file and not in a header.
QTEST_MAIN(CandidatesTest)
#include "candidates_test.moc"
