// The window for a user without a mouse, with a screen reader, or new to
// it: Alt keys, arrows and Enter alone; accessible names; an answer that no
// longer fits the choices; a notice of what a failed load left out; the
// guide on F1. Driven by key events and objectName, headless.
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolTip>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/bacterio.h"
#include "app/message_boxes.h"
#include "support/file_lines.h"
#include "support/window_driver.h"

using namespace velmoran;

namespace {

const QString Fixture = QStringLiteral(VELMORAN_APP_FIXTURE);
const QString Bundled = QStringLiteral(VELMORAN_REFERENCE_DIR);
const QString StaleNote = QString::fromUtf8(StaleAnswerNote.data(), static_cast<qsizetype>(StaleAnswerNote.size()));

std::string bundledBytes(const char* name)
{
    QFile file(Bundled + "/" + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the bundled file");
    const QByteArray bytes = file.readAll();
    return bytes.toStdString();
}

// The bundled file `name` with line `number` (from 1) changed by `edit`.
template <typename Edit>
std::string bundledWithLine(const char* name, int number, Edit edit)
{
    return testing::withLine(bundledBytes(name), number, edit);
}

QString accessibleText(QWidget* widget, QAccessible::Text kind)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(kind) : QString();
}

}  // namespace

class UsabilityTest : public QObject, private testing::WindowDriver {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void altKeysFocusTheirControls_data();
    void altKeysFocusTheirControls();
    void arrowsPickEntriesAndItems();
    void wholeCaseByKeyboard();
    void enterSearchesUnlessAnOpenListTakesIt();
    void menusByAltKeys();
    void ctrlQExits();
    void conditionListHasALabelThatFollowsIt();
    void everyControlHasAnAccessibleName();
    void resultFieldsReadTheirText();
    void aChangeAfterASearchDimsTheAnswer_data();
    void aChangeAfterASearchDimsTheAnswer();
    void theAnswerDimsAfterTheFocusWasElsewhere_data();
    void theAnswerDimsAfterTheFocusWasElsewhere();
    void aFailedLoadLeavesANotice_data();
    void aFailedLoadLeavesANotice();
    void wrongFilesLeaveANotice_data();
    void wrongFilesLeaveANotice();
    void f1OpensTheGuide();
    void aCutEntryShowsWholeInItsTooltip();

private:
    void open(const QString& from);
    // A key as the user presses it: to whatever has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QWidget* focused() const { return QApplication::focusWidget(); }
    bool answerDimmed() const;

    std::unique_ptr<testing::ReferenceFolder> folder_;
};

void UsabilityTest::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void UsabilityTest::init()
{
    answerBoxesWithOk();
}

void UsabilityTest::cleanup()
{
    window_.reset();
    folder_.reset();
    closeAndVerifyNothingLeftOpen();
}

// Opens the window in a copy of `from`, or in the folder made before.
void UsabilityTest::open(const QString& from)
{
    if (!folder_)
        folder_ = std::make_unique<testing::ReferenceFolder>(from);
    startIn(folder_->path(), Shown::Active);
}

void UsabilityTest::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : window_.get(), key, modifiers);
}

bool UsabilityTest::answerDimmed() const
{
    auto* field = find<QLineEdit>("edCause");
    auto* causesField = find<QPlainTextEdit>("edCauses");
    const bool dimmed = field->palette().color(QPalette::Text) != window_->palette().color(QPalette::Text);
    const auto* note = window_->findChild<QLabel*>("staleNote");
    const bool noted = note != nullptr && note->text() == StaleNote && field->toolTip() == StaleNote
        && causesField->toolTip() == StaleNote;
    if (dimmed != noted)
        throw std::logic_error("the answer is dimmed without its note, or the other way round");
    // Both answers look alike, dimmed or not: the background each paints
    // inside its frame, beyond its text.
    const auto background = [](QWidget* widget) {
        const QImage painted = widget->grab().toImage();
        return painted.pixel(painted.width() - 6, painted.height() - 6);
    };
    if (background(causesField) != background(field))
        throw std::logic_error("Possible causes and Most likely cause are not dimmed alike");
    return dimmed;
}

void UsabilityTest::altKeysFocusTheirControls_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("control");  // the focused control, or the group it lies in

    QTest::newRow("Scenario selection") << int(Qt::Key_S) << "mOptionsId1" << "cobSelection";
    QTest::newRow("Actual scenario") << int(Qt::Key_A) << "mOptionsId1" << "cobActual";
    QTest::newRow("Patient condition") << int(Qt::Key_P) << "mOptionsId1" << "cobActual2";
    QTest::newRow("Stain") << int(Qt::Key_T) << "mOptionsId1" << "rgStain";
    QTest::newRow("Cell wall") << int(Qt::Key_W) << "mOptionsId3" << "rgWall";
    QTest::newRow("Shape") << int(Qt::Key_E) << "mOptionsId1" << "rgShape";
    QTest::newRow("Growth requirements") << int(Qt::Key_G) << "mOptionsId2" << "rgGrowth";
    QTest::newRow("Possible causes") << int(Qt::Key_C) << "mOptionsId1" << "edCauses";
    QTest::newRow("Most likely cause") << int(Qt::Key_M) << "mOptionsId1" << "edCause";
}

void UsabilityTest::altKeysFocusTheirControls()
{
    QFETCH(int, key);
    QFETCH(QString, mode);
    QFETCH(QString, control);
    open(Fixture);
    window_->findChild<QAction*>(mode)->trigger();

    press(static_cast<Qt::Key>(key), Qt::AltModifier);
    QVERIFY(focused() != nullptr);
    const QString where = focused()->objectName() + " in " + focused()->parentWidget()->objectName();
    QVERIFY2(focused()->objectName() == control || focused()->parentWidget()->objectName() == control,
             qPrintable(where));
    // A group hands the focus to its chosen item, which the arrows then move.
    if (auto* item = qobject_cast<QRadioButton*>(focused()))
        QVERIFY(item->isChecked());
}

// The lists take the arrows as a pick of the user's: the dependent lists
// follow. A group's arrows move its choice.
void UsabilityTest::arrowsPickEntriesAndItems()
{
    open(Fixture);
    auto* infections = find<QComboBox>("cobActual");
    auto* conditions = find<QComboBox>("cobActual2");

    press(Qt::Key_S, Qt::AltModifier);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    QCOMPARE(find<QComboBox>("cobSelection")->currentText(), QStringLiteral("Urogenital infections"));
    QCOMPARE(infections->currentText().trimmed(), QStringLiteral("Urinary tract infection"));
    QVERIFY(conditions->isHidden());

    press(Qt::Key_S, Qt::AltModifier);
    press(Qt::Key_Home);
    press(Qt::Key_A, Qt::AltModifier);
    press(Qt::Key_Down);
    QCOMPARE(infections->currentText().trimmed(), QStringLiteral("Tuberculosis"));
    QVERIFY(conditions->isHidden());
    press(Qt::Key_Up);
    QVERIFY(!conditions->isHidden());
    press(Qt::Key_P, Qt::AltModifier);
    press(Qt::Key_End);
    QCOMPARE(conditions->currentText(), QStringLiteral("Ventilated"));

    press(Qt::Key_E, Qt::AltModifier);
    press(Qt::Key_Down);
    QVERIFY(find<QRadioButton>("rgShape1")->isChecked());
    QCOMPARE(focused(), find<QRadioButton>("rgShape1"));
    QCOMPARE(window_->logic().selectedFeatures().shape, std::string("Sphere"));
}

// Urogenital, Urethritis / cervicitis, Gram-negative spheres: a whole case
// on the bundled files, by keys alone.
void UsabilityTest::wholeCaseByKeyboard()
{
    open(Bundled);
    QVERIFY(boxes_.empty());
    press(Qt::Key_S, Qt::AltModifier);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    auto* infections = find<QComboBox>("cobActual");
    const int urethritis = infections->findText(QStringLiteral("Urethritis / cervicitis").leftJustified(40));
    QVERIFY(urethritis > 0);
    press(Qt::Key_A, Qt::AltModifier);
    for (int i = 0; i < urethritis; ++i)
        press(Qt::Key_Down);
    QCOMPARE(infections->currentIndex(), urethritis);
    press(Qt::Key_T, Qt::AltModifier);
    press(Qt::Key_Down);
    press(Qt::Key_E, Qt::AltModifier);
    press(Qt::Key_Down);
    press(Qt::Key_Return);

    QVERIFY2(causes().startsWith(QStringLiteral("Common: ")), qPrintable(causes()));
    QCOMPARE(cause(), QStringLiteral("Neisseria gonorrhoeae"));
}

void UsabilityTest::enterSearchesUnlessAnOpenListTakesIt()
{
    open(Fixture);
    // An open list takes Enter as the choice of its entry.
    auto* infections = find<QComboBox>("cobActual");
    press(Qt::Key_A, Qt::AltModifier);
    press(Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(infections->view()->isVisible());
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    QTRY_VERIFY(!infections->view()->isVisible());
    QCOMPARE(infections->currentIndex(), 1);
    QCOMPARE(cause(), QString());

    // Anywhere else Enter and the keypad's Enter search.
    const char* const places[] = {"cobActual", "rgStain0", "edCauses", "edCause", "btSearch"};
    for (const char* place : places) {
        find<QLineEdit>("edCause")->clear();
        find<QWidget>(place)->setFocus();
        press(Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY2(cause() == QStringLiteral("???"), place);
    }
    find<QLineEdit>("edCause")->clear();
    press(Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(cause(), QStringLiteral("???"));
}

// Alt and a menu's letter opens it; an item's letter chooses it.
void UsabilityTest::menusByAltKeys()
{
    open(Fixture);
    auto typeInMenu = [](Qt::Key key) {
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QTest::keyClick(QApplication::activePopupWidget(), key);
    };
    press(Qt::Key_O, Qt::AltModifier);
    typeInMenu(Qt::Key_I);
    typeInMenu(Qt::Key_W);  // Cell wall + shape + growth
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QCOMPARE(window_->mode(), 4);
    QVERIFY(find<QGroupBox>("rgWall")->isVisible());
    QVERIFY(find<QGroupBox>("rgGrowth")->isVisible());

    press(Qt::Key_H, Qt::AltModifier);
    typeInMenu(Qt::Key_U);
    QTRY_VERIFY(window_->findChild<QWidget*>("HelpWindow") != nullptr);
    QTRY_VERIFY(window_->findChild<QWidget*>("HelpWindow")->isVisible());
    window_->findChild<QWidget*>("HelpWindow")->close();
}

void UsabilityTest::ctrlQExits()
{
    open(Fixture);
    press(Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!window_->isVisible());
}

// The label says what the list is, shows and hides with it, and its tip says
// what the blank entry and a chosen condition mean.
void UsabilityTest::conditionListHasALabelThatFollowsIt()
{
    open(Fixture);
    auto* label = find<QLabel>("labelCondition");
    auto* conditions = find<QComboBox>("cobActual2");
    QCOMPARE(label->buddy(), conditions);
    QVERIFY(label->isVisible());
    QVERIFY(conditions->toolTip().contains("blank entry means no particular condition"));
    QVERIFY(conditions->toolTip().contains("as common"));
    QCOMPARE(label->toolTip(), conditions->toolTip());

    press(Qt::Key_A, Qt::AltModifier);
    press(Qt::Key_Down);
    QVERIFY(!label->isVisible());
    QVERIFY(!conditions->isVisible());
    press(Qt::Key_Up);
    QVERIFY(label->isVisible());

    const std::pair<const char*, const char*> buddies[] = {{"Label1", "cobSelection"}, {"Label2", "cobActual"},
                                                           {"Label4", "edCauses"}, {"Label5", "edCause"}};
    for (const auto& [name, control] : buddies)
        QCOMPARE(find<QLabel>(name)->buddy(), find<QWidget>(control));
}

// What a screen reader says of each control: a name for each, and for a
// list its name, its role and its entry.
void UsabilityTest::everyControlHasAnAccessibleName()
{
    open(Fixture);
    window_->findChild<QAction*>("mOptionsId4")->trigger();  // the wall and growth groups show too
    int controls = 0;
    for (QWidget* widget : window_->centralWidget()->findChildren<QWidget*>()) {
        // The design's controls and the groups' items, not the parts Qt makes of them.
        const bool control = widget->parentWidget() == window_->centralWidget()
            || qobject_cast<QGroupBox*>(widget->parentWidget()) != nullptr;
        const bool interactive = widget->focusPolicy() != Qt::NoFocus || qobject_cast<QGroupBox*>(widget);
        if (!control || !interactive)
            continue;
        ++controls;
        QVERIFY2(!accessibleText(widget, QAccessible::Name).isEmpty(), qPrintable(widget->objectName()));
        // Windows and macOS read a list's own name; Linux reads its label and its entry.
        if (!qobject_cast<QRadioButton*>(widget))
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
    }
    QCOMPARE(controls, 28);  // 3 lists, 4 groups with 17 items, 3 text fields and Search

    // "Scenario selection, combo box, Respiratory infections"
    auto* scenarios = find<QComboBox>("cobSelection");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(scenarios);
    QCOMPARE(scenarios->accessibleName(), QStringLiteral("Scenario selection"));
    QStringList labels;
    for (const auto& [label, relation] : face->relations(QAccessible::Label))
        labels << label->text(QAccessible::Name);
    QCOMPARE(labels, QStringList{"Scenario selection"});
    QCOMPARE(face->role(), QAccessible::ComboBox);
    QCOMPARE(face->text(QAccessible::Value), QStringLiteral("Respiratory infections"));

    auto* conditions = find<QComboBox>("cobActual2");
    QCOMPARE(conditions->accessibleName(), QStringLiteral("Patient condition"));
    QCOMPARE(QAccessible::queryAccessibleInterface(conditions)->relations(QAccessible::Label).size(), 1);
    QVERIFY(!accessibleText(conditions, QAccessible::Description).isEmpty());
}

void UsabilityTest::resultFieldsReadTheirText()
{
    open(Fixture);
    press(Qt::Key_Return);
    press(Qt::Key_M, Qt::AltModifier);
    QCOMPARE(focused(), find<QWidget>("edCause"));
    QCOMPARE(accessibleText(focused(), QAccessible::Name), QStringLiteral("Most likely cause"));
    QCOMPARE(accessibleText(focused(), QAccessible::Value), QStringLiteral("???"));

    press(Qt::Key_C, Qt::AltModifier);
    QCOMPARE(focused(), find<QWidget>("edCauses"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(focused());
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Possible causes"));
    QVERIFY(face->textInterface() != nullptr);
    const int length = face->textInterface()->characterCount();
    QCOMPARE(face->textInterface()->text(0, length).replace(QChar::ParagraphSeparator, u'\n'), causes());
    // Reached by their keys, the fields stay out of the Tab order.
    QCOMPARE(focused()->focusPolicy(), Qt::ClickFocus);
}

void UsabilityTest::aChangeAfterASearchDimsTheAnswer_data()
{
    QTest::addColumn<QList<int>>("keys");  // pressed in turn, an Alt key before each arrow

    QTest::newRow("scenario") << QList<int>{Qt::Key_S, Qt::Key_Down};
    QTest::newRow("infection") << QList<int>{Qt::Key_A, Qt::Key_Down};
    QTest::newRow("condition") << QList<int>{Qt::Key_P, Qt::Key_Down};
    QTest::newRow("stain") << QList<int>{Qt::Key_T, Qt::Key_Down};
    QTest::newRow("shape") << QList<int>{Qt::Key_E, Qt::Key_Down};
}

void UsabilityTest::aChangeAfterASearchDimsTheAnswer()
{
    QFETCH(QList<int>, keys);
    open(Fixture);
    QVERIFY(!answerDimmed());
    press(Qt::Key_Return);
    const QString before = causes() + cause();
    QVERIFY(!answerDimmed());

    press(static_cast<Qt::Key>(keys[0]), Qt::AltModifier);
    press(static_cast<Qt::Key>(keys[1]));
    QVERIFY(answerDimmed());
    QCOMPARE(causes() + cause(), before);
    QVERIFY(find<QLineEdit>("edCause")->isEnabled());  // still selectable
    QVERIFY(accessibleText(find<QWidget>("edCause"), QAccessible::Description).startsWith(StaleNote));

    press(Qt::Key_Return);
    QVERIFY(!answerDimmed());
    QVERIFY(!accessibleText(find<QWidget>("edCause"), QAccessible::Description).startsWith(StaleNote));

    // A mode command changes what the search compares, too.
    window_->findChild<QAction*>("mOptionsId2")->trigger();
    QVERIFY(answerDimmed());
}

void UsabilityTest::theAnswerDimsAfterTheFocusWasElsewhere_data()
{
    QTest::addColumn<QString>("holder");  // what has the focus when the user leaves the window
    QTest::addColumn<int>("key");         // then, back in it, the key that changes a choice

    QTest::newRow("scenario list") << "cobSelection" << int(Qt::Key_Down);
    QTest::newRow("infection list") << "cobActual" << int(Qt::Key_Down);
    QTest::newRow("stain item") << "rgStain0" << int(Qt::Key_Down);
    QTest::newRow("shape item") << "rgShape0" << int(Qt::Key_Down);
    QTest::newRow("most likely cause") << "edCause" << int(Qt::Key_E);
    QTest::newRow("Search") << "btSearch" << int(Qt::Key_T);
}

// The focus goes to the Candidates window and the guide and comes back to
// where it was; a choice changed then dims the answer, in both windows, and
// it stays dimmed while the focus comes and goes.
void UsabilityTest::theAnswerDimsAfterTheFocusWasElsewhere()
{
    QFETCH(QString, holder);
    QFETCH(int, key);
    open(Fixture);
    press(Qt::Key_Return);
    auto* control = find<QWidget>(qPrintable(holder));
    control->setFocus();
    QCOMPARE(focused(), control);

    press(Qt::Key_K, Qt::ControlModifier);
    auto* candidates = window_->findChild<QWidget*>("candidatesWindow");
    QVERIFY(candidates != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(candidates));
    press(Qt::Key_F1);  // the main window's keys work there too
    auto* guide = window_->findChild<QWidget*>("HelpWindow");
    QVERIFY(guide != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(guide));
    const auto backToTheWindow = [&] {
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QCOMPARE(focused(), control);
    };
    backToTheWindow();
    QVERIFY(!answerDimmed());
    const auto* candidatesNote = find<QLabel>("candidatesStaleNote");
    QVERIFY(candidatesNote->isHidden());

    // A letter is an Alt key to a group, whose arrow then changes its choice.
    if (key != Qt::Key_Down)
        press(static_cast<Qt::Key>(key), Qt::AltModifier);
    press(Qt::Key_Down);
    control = focused();
    QVERIFY(answerDimmed());
    QVERIFY(!candidatesNote->isHidden());

    candidates->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(candidates));
    guide->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(guide));
    backToTheWindow();
    QVERIFY(answerDimmed());
    QVERIFY(!candidatesNote->isHidden());
    guide->close();
    candidates->close();
}

void UsabilityTest::aFailedLoadLeavesANotice_data()
{
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<bool>("badInfectionsLine");
    QTest::addColumn<QString>("notice");  // how the notice begins
    QTest::addColumn<QString>("file");    // the file it names, "" for none
    QTest::addColumn<bool>("startAdvice");

    // The loader rejects no line of bacteria.txt or suppl.txt: for them, a
    // missing file is the failure.
    QTest::newRow("bacteria.txt missing") << QStringList{"bacteria.txt"} << false
                                          << "bacteria.txt was not read (File not found), nor were infections.txt"
                                          << "bacteria.txt" << true;
    QTest::newRow("infections.txt missing") << QStringList{"infections.txt"} << false
                                            << "infections.txt was not read (File not found), nor was suppl.txt"
                                            << "infections.txt" << true;
    QTest::newRow("suppl.txt missing") << QStringList{"suppl.txt"} << false
                                       << "suppl.txt was not read (File not found): conditions and name "
                                          "substitutions are missing, so every cause counts as common."
                                       << "suppl.txt" << true;
    QTest::newRow("bad infections line") << QStringList{} << true
                                         << "infections.txt was read only up to line 2, which is wrong"
                                         << "infections.txt" << false;
    QTest::newRow("no files") << QStringList{"bacteria.txt", "infections.txt", "suppl.txt"} << false
                              << "No reference files: bacteria.txt, infections.txt and suppl.txt are not in "
                              << "" << true;
}

void UsabilityTest::aFailedLoadLeavesANotice()
{
    QFETCH(QStringList, missing);
    QFETCH(bool, badInfectionsLine);
    QFETCH(QString, notice);
    QFETCH(QString, file);
    QFETCH(bool, startAdvice);
    folder_ = std::make_unique<testing::ReferenceFolder>(Fixture);
    for (const QString& name : missing)
        folder_->remove(qPrintable(name));
    if (badInfectionsLine)
        folder_->write("infections.txt", testing::infectionLine('1', "Pneumonia", "--+") + "\n"
                                             + testing::infectionLine('x', "Broken", "--+") + "\n");
    open(Fixture);

    QCOMPARE(boxes_.size(), std::size_t{1});
    const auto* label = find<QLabel>("loadNotice");
    QVERIFY(label->isVisible());
    QVERIFY2(label->text().startsWith(notice), qPrintable(label->text()));
    if (!file.isEmpty())
        QVERIFY2(label->text().contains("File: " + QFileInfo(folder_->path(qPrintable(file))).absoluteFilePath()),
                 qPrintable(label->text()));
    else
        QVERIFY2(label->text().contains(QFileInfo(folder_->path()).absoluteFilePath()), qPrintable(label->text()));
    const QString bundled = QString::fromStdString(velmoran::startAdvice().bundledFolder) + " for the bundled files";
    QCOMPARE(label->text().contains(bundled), startAdvice);
    QCOMPARE(boxes_.front().informativeText.contains(bundled), startAdvice);

    // The notice lies below the design's controls and keeps the window's width.
    QCOMPARE(window_->width(), window_->centralWidget()->width());
    QVERIFY(label->mapTo(window_.get(), QPoint()).y() >= window_->centralWidget()->geometry().bottom());
    QVERIFY(label->geometry().height() >= label->heightForWidth(label->width()));
}

void UsabilityTest::wrongFilesLeaveANotice_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("place");  // "" for the correct files: no notice

    const auto row = [](const char* label, const char* file, const std::string& bytes, const char* place) {
        QTest::newRow(label) << QString::fromLatin1(file) << QByteArray::fromStdString(bytes)
                             << QString::fromLatin1(place);
    };
    row("binary junk bacteria.txt", "bacteria.txt", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\x03\0>\0\n", 16),
        "bacteria.txt:1:8: ");
    row("empty bacteria.txt", "bacteria.txt", "", "bacteria.txt: ");
    row("truncated Listeria line", "bacteria.txt",
        bundledWithLine("bacteria.txt", 8, [](std::string& line) { line.resize(30); }), "bacteria.txt:8:23: ");
    row("tab in infections.txt", "infections.txt",
        bundledWithLine("infections.txt", 5, [](std::string& line) { line[8] = '\t'; }), "infections.txt:5:9: ");
    row("shifted codes in infections.txt", "infections.txt",
        bundledWithLine("infections.txt", 12, [](std::string& line) { line.insert(3, " "); }),
        "infections.txt:12:45: ");
    row("the bundled files", "suppl.txt", bundledBytes("suppl.txt"), "");
}

// Files that load without an error box but change answers: the notice under
// the controls says so, where, and how to list everything.
void UsabilityTest::wrongFilesLeaveANotice()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, place);
    folder_ = std::make_unique<testing::ReferenceFolder>(Bundled);
    folder_->write(qPrintable(file), bytes.toStdString());
    open(Bundled);
    // The checks run once the window has been drawn.
    QTRY_VERIFY(window_->logic().loadedFilesChecked());

    QCOMPARE(boxes_.size(), std::size_t{0});
    const auto* label = window_->findChild<QLabel*>("loadNotice");
    if (place.isEmpty()) {
        QVERIFY2(label == nullptr, qPrintable(label ? label->text() : QString()));
        return;
    }
    QVERIFY(label != nullptr);
    QVERIFY(label->isVisible());
    QVERIFY2(label->text().contains(" in the reference files change"), qPrintable(label->text()));
    QVERIFY2(label->text().contains("\n" + place), qPrintable(label->text()));
    const QString run = "Run velmoran-check " + QFileInfo(folder_->path()).absoluteFilePath() + " for the full list.";
    QVERIFY2(label->text().endsWith(run), qPrintable(label->text()));
    QCOMPARE(label->accessibleName(), QStringLiteral("Reference data wrong"));
    QVERIFY(label->geometry().height() >= label->heightForWidth(label->width()));
    // The notice asks nothing: the window goes on answering.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    press(Qt::Key_Return);
    QCOMPARE(boxes_.size(), std::size_t{0});
}

void UsabilityTest::f1OpensTheGuide()
{
    open(Fixture);
    // The icon comes right after the window's first drawing.
    QTRY_VERIFY(!window_->windowIcon().isNull());
    press(Qt::Key_F1);
    auto* guide = window_->findChild<QTextBrowser*>("HelpWindow");
    QVERIFY(guide != nullptr);
    QTRY_VERIFY(guide->isVisible());
    QVERIFY(guide->isWindow());
    QVERIFY(!guide->isModal());
    QCOMPARE(guide->windowTitle(), QStringLiteral("Using Velmoran"));
    QVERIFY(!guide->windowIcon().isNull());
    const QString text = guide->toPlainText();
    for (const char* part : {"Stain + shape + growth", "Cell wall + shape + growth", "uncommon", "Patient condition",
                             "???", "bacteria.txt", "your own",
                             "supports teaching and clinical decisions. It does not replace a microbiology laboratory."})
        QVERIFY2(text.contains(QString::fromUtf8(part)), part);
    // Every shortcut of the window's commands, and every Alt letter of its
    // controls and menus, is in the guide.
    QStringList keys;
    for (const QAction* action : window_->findChildren<QAction*>()) {
        if (!action->shortcut().isEmpty())
            keys << action->shortcut().toString(QKeySequence::PortableText);
    }
    QStringList captions;
    for (const QLabel* label : window_->centralWidget()->findChildren<QLabel*>())
        captions << label->text();
    for (const QAbstractButton* button : window_->centralWidget()->findChildren<QAbstractButton*>())
        captions << button->text();
    for (const QGroupBox* group : window_->centralWidget()->findChildren<QGroupBox*>())
        captions << group->title();
    for (const QAction* menu : window_->menuBar()->actions())
        captions << menu->text();
    for (const QString& caption : captions) {
        const qsizetype mark = caption.indexOf('&');
        if (mark >= 0 && mark + 1 < caption.size() && caption[mark + 1] != '&')
            keys << "Alt+" + caption.mid(mark + 1, 1).toUpper();
    }
    QVERIFY(keys.size() > 15);
    for (const QString& key : keys)
        QVERIFY2(text.contains(key), qPrintable(key));
    QVERIFY(text.contains("Open the Candidates window next (View > Candidates, Ctrl+K)"));

    // The main window goes on working beside it.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    press(Qt::Key_Return);
    QCOMPARE(cause(), QStringLiteral("???"));
    guide->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(guide));
    QTest::keyClick(guide, Qt::Key_Escape);
    QVERIFY(!guide->isVisible());
}

// The design's lists keep their width; a chosen entry they cut off shows
// whole in the list's tooltip, and the open list is as wide as its longest
// entry, which it shows whole.
void UsabilityTest::aCutEntryShowsWholeInItsTooltip()
{
    const QString longName = QStringLiteral("Post-neurosurgical / shunt meningitis");
    const QString longLabel = QStringLiteral("Immunocompromised on long-term corticosteroids");
    folder_ = std::make_unique<testing::ReferenceFolder>(Fixture);
    folder_->write("infections.txt", testing::infectionLine('1', "Pneumonia", "--2") + "\n"
                                         + testing::infectionLine('1', longName.toStdString(), "---") + "\n");
    folder_->write("suppl.txt", testing::supplLine("Uncommon", "---") + "\n"
                                    + testing::supplLine(longLabel.toStdString(), "---") + "\n");
    open(Fixture);
    auto* infections = find<QComboBox>("cobActual");
    auto* conditions = find<QComboBox>("cobActual2");
    QCOMPARE(infections->width(), 268);  // as designed: 335 at 120 ppi
    QCOMPARE(conditions->width(), 268);
    const QString designTip = conditions->toolTip();

    QCOMPARE(infections->toolTip(), QString());  // "Pneumonia" fits
    press(Qt::Key_P, Qt::AltModifier);
    press(Qt::Key_Down);
    QCOMPARE(conditions->toolTip(), longLabel + "\n\n" + designTip);
    press(Qt::Key_Up);
    QCOMPARE(conditions->toolTip(), designTip);

    press(Qt::Key_A, Qt::AltModifier);
    press(Qt::Key_Down);
    QCOMPARE(infections->toolTip(), longName);
    QHelpEvent onList(QEvent::ToolTip, QPoint(20, 8), infections->mapToGlobal(QPoint(20, 8)));
    QApplication::sendEvent(infections, &onList);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), longName);
    QToolTip::hideText();

    infections->showPopup();
    QAbstractItemView* view = infections->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex longEntry = view->model()->index(1, 0);
    const QRect entry = view->visualRect(longEntry);
    // As wide as the view itself says the entry needs, padding included.
    QVERIFY2(entry.width() >= view->sizeHintForIndex(longEntry).width(),
             qPrintable(QString::number(entry.width())));
    QVERIFY(view->width() > infections->width());
    infections->hidePopup();
    QTRY_VERIFY(!view->isVisible());
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    UsabilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "usability_test.moc"
