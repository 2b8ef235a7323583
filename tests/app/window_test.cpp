// The main window, driven headless by objectName as a user would: start-up,
// the lists, the search in every mode, the menu, the boxes and the design.
//
// The fixture folder (tests/app/fixture) holds eight bacteria, six
// infections and four supplementary entries:
//   Respiratory:  "Pneumonia"  Staphylococcus aureus (After influenza),
//                 Streptococcus pneumoniae (shown as "S. pneumoniae"),
//                 Haemophilus influenzae, Mycobacterium tuberculosis
//                 (Uncommon), Pseudomonas aeruginosa (Cystic fibrosis,
//                 Ventilated); "Tuberculosis"
//   Urogenital:   "Urinary tract infection" (Pseudomonas uncommon), "Syphilis"
//   Gastrointestinal and Other: "Peritonitis" twice, with different causes
//   Emergencies:  none
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QtMath>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/bacterio.h"
#include "app/caption_fitting.h"
#include "app/message_boxes.h"
#include "data/captions.h"
#include "support/file_lines.h"
#include "support/window_driver.h"
#include "window/design.h"

using namespace velmoran;

namespace {

// The arguments that make this program the child of the abort test.
constexpr char AbortChildArgument[] = "--open-window-and-abort";

std::string lines(std::initializer_list<std::string> items)
{
    std::string out;
    for (const std::string& item : items)
        out += item + "\r\n";
    return out;
}

QStringList texts(const QComboBox* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

// A caption as the design writes it: the '&' that marks its Alt
// key is no part of it.
QString withoutMnemonic(QString caption)
{
    caption.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    return caption;
}

QString checkedCaption(const QGroupBox* group)
{
    for (const QRadioButton* button : group->findChildren<QRadioButton*>())
        if (button->isChecked())
            return button->text();
    return {};
}

// A missing file's error box names the file and says where the bundled files
// are: the working folder may simply not be the data folder.
void verifyMissingFileHint(const QString& informativeText, const QString& file)
{
    const QString place = "File: " + QFileInfo(file).absoluteFilePath() + "\n\n";
    QVERIFY2(informativeText.startsWith(place), qPrintable(informativeText));
    QVERIFY2(informativeText.contains("folder it is started in"), qPrintable(informativeText));
    const QString bundled = QString::fromStdString(startAdvice().bundledFolder);
    QVERIFY2(informativeText.contains(bundled + " for the bundled files"), qPrintable(informativeText));
    // A folder that is there: the source's reference folder for this program of the build tree.
    QVERIFY2(QFileInfo::exists(bundled + "/bacteria.txt"), qPrintable(bundled));
}

const QString Pneumonia = QStringLiteral("Pneumonia").leftJustified(40);
const QString Tuberculosis = QStringLiteral("Tuberculosis").leftJustified(40);
const QString PneumoniaCauses = QStringLiteral(
    "Common: Haemophilus influenzae, S. pneumoniae\n"
    "Uncommon: Mycobacterium tuberculosis, Pseudomonas aeruginosa, Staphylococcus aureus");

}  // namespace

class WindowTest : public QObject, private testing::WindowDriver {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsWithCompleteFiles();
    void startsAfterAMissingFile_data();
    void startsAfterAMissingFile();
    void startsAfterABadScenarioByte_data();
    void startsAfterABadScenarioByte();
    void picksRefillTheLists();
    void searchesInEachMode_data();
    void searchesInEachMode();
    void searchesTheChosenRowByItsBytes();
    void hiddenConditionListCountsAsBlank();
    void namelessInfectionLinesMakeNoEntry();
    void modeCommandsShowTheirGroups_data();
    void modeCommandsShowTheirGroups();
    void hiddenGroupsKeepTheirSelection();
    void aboutBox();
    void realBoxesShowTheirTextsAndButtons();
    void abortEndsTheProgramWithAFailureStatus();
    void exitClosesTheWindow();
    void layoutFollowsTheDesign_data();
    void layoutFollowsTheDesign();
    void designTextsFontsAndFrame();
    void buttonCaptionsShareOneStretch();
    void condensedLabelsPaintTheWholeCaption();
    void tabOrderAndFocus();
    void menuTree();
    void fitsTheScreen();

private:
    void open(const testing::ReferenceFolder& folder);
    QAction* action(const char* name) const { return find<QAction>(name); }

    std::unique_ptr<testing::ReferenceFolder> folder_;
};

void WindowTest::initTestCase()
{
    // Exit closes the last window; the test program must go on after that.
    QApplication::setQuitOnLastWindowClosed(false);
}

void WindowTest::init()
{
    answerBoxesWithOk();
    folder_ = std::make_unique<testing::ReferenceFolder>(QStringLiteral(VELMORAN_APP_FIXTURE));
}

void WindowTest::cleanup()
{
    window_.reset();
    folder_.reset();
    closeAndVerifyNothingLeftOpen();
}

void WindowTest::open(const testing::ReferenceFolder& folder)
{
    startIn(folder.path());
    QCOMPARE(fBacterio, window_.get());
}

void WindowTest::startsWithCompleteFiles()
{
    open(*folder_);
    QVERIFY(boxes_.empty());
    QCOMPARE(window_->mode(), 1);

    const auto* scenarios = find<QComboBox>("cobSelection");
    QCOMPARE(scenarios->currentText(), QStringLiteral("Respiratory infections"));
    const auto* infections = find<QComboBox>("cobActual");
    QCOMPARE(texts(infections), QStringList({Pneumonia, Tuberculosis}));
    QCOMPARE(infections->currentIndex(), 0);
    const auto* conditions = find<QComboBox>("cobActual2");
    QVERIFY(conditions->isVisible());
    QCOMPARE(texts(conditions), QStringList({" ", "After influenza", "Cystic fibrosis", "Ventilated"}));
    QCOMPARE(conditions->currentIndex(), 0);

    QVERIFY(action("mOptionsId1")->isChecked());
    QVERIFY(find<QGroupBox>("rgStain")->isVisible());
    QVERIFY(find<QGroupBox>("rgShape")->isVisible());
    QVERIFY(!find<QGroupBox>("rgWall")->isVisible());
    QVERIFY(!find<QGroupBox>("rgGrowth")->isVisible());
    QCOMPARE(checkedCaption(find<QGroupBox>("rgStain")), QStringLiteral("Gram-positive"));
    QCOMPARE(checkedCaption(find<QGroupBox>("rgWall")), QStringLiteral("Thick"));
    QCOMPARE(checkedCaption(find<QGroupBox>("rgShape")), QStringLiteral("Rod"));
    QCOMPARE(checkedCaption(find<QGroupBox>("rgGrowth")), QStringLiteral("Facultative anaerobe"));
    QCOMPARE(causes(), QString());
    QCOMPARE(cause(), QString());
}

void WindowTest::startsAfterAMissingFile_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<int>("infectionsAfterPick");
    QTest::addColumn<QString>("causeAfterSearch");

    // Without suppl.txt the infections are loaded but not listed; once the
    // user picks a scenario, the search filters by stain and shape (mode 1).
    QTest::newRow("bacteria") << "bacteria.txt" << 0 << "";
    QTest::newRow("infections") << "infections.txt" << 0 << "";
    QTest::newRow("suppl") << "suppl.txt" << 2 << "Haemophilus influenzae, Pseudomonas aeruginosa";
}

void WindowTest::startsAfterAMissingFile()
{
    QFETCH(QString, missing);
    QFETCH(int, infectionsAfterPick);
    QFETCH(QString, causeAfterSearch);
    folder_->remove(qPrintable(missing));
    open(*folder_);

    QCOMPARE(boxes_.size(), std::size_t{1});
    const MessageBoxContent& box = boxes_.front();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.text, QStringLiteral("File not found.\n\n"
                                      "Press OK to ignore and risk data corruption.\n"
                                      "Press Abort to kill the program."));
    verifyMissingFileHint(box.informativeText, folder_->path(qPrintable(missing)));
    QCOMPARE(box.buttons, QMessageBox::Ok | QMessageBox::Abort);

    // After OK the window opens with empty lists and mode 1.
    QCOMPARE(find<QComboBox>("cobActual")->count(), 0);
    QCOMPARE(find<QComboBox>("cobActual2")->count(), 0);
    QCOMPARE(window_->mode(), 1);
    QVERIFY(action("mOptionsId1")->isChecked());

    pick("cobSelection", "Respiratory infections");
    QCOMPARE(find<QComboBox>("cobActual")->count(), infectionsAfterPick);
    choose("rgStain", "Gram-negative");
    search();
    QCOMPARE(cause(), causeAfterSearch);
}

void WindowTest::startsAfterABadScenarioByte_data()
{
    QTest::addColumn<char>("scenario");
    QTest::addColumn<QString>("message");

    QTest::newRow("letter") << 'x' << "\"x\" is an invalid integer.";
    QTest::newRow("zero") << '0' << "List index (-1) out of bounds.";
    QTest::newRow("past the last scenario") << '8' << "List index (7) out of bounds.";
}

void WindowTest::startsAfterABadScenarioByte()
{
    QFETCH(char, scenario);
    QFETCH(QString, message);
    // The bad line is the fourth line of the file: the blank line counts.
    folder_->write("infections.txt",
                   lines({testing::infectionLine('1', "Pneumonia", "--+"), "",
                          testing::infectionLine('3', "Cystitis", "--+"),
                          testing::infectionLine(scenario, "Broken", "--+"),
                          testing::infectionLine('1', "Never read", "--+")}));
    open(*folder_);

    QCOMPARE(boxes_.size(), std::size_t{1});
    QVERIFY(boxes_.front().text.startsWith(message + "\n\nPress OK"));
    QCOMPARE(boxes_.front().informativeText,
             "File: " + QFileInfo(folder_->path("infections.txt")).absoluteFilePath() + "\nLine: 4");

    // The bacteria are complete, the infections stop before the bad line
    // (no row for it), the supplementary entries were never read.
    QCOMPARE(window_->bacterias()[8].Name, std::string("Bacteroides fragilis"));
    QCOMPARE(window_->infections().size(), std::size_t{2});
    QCOMPARE(window_->suppls(), TSuppls{});
    QCOMPARE(find<QComboBox>("cobActual")->count(), 0);
    QCOMPARE(window_->mode(), 1);
}

void WindowTest::picksRefillTheLists()
{
    open(*folder_);
    auto* infections = find<QComboBox>("cobActual");
    auto* conditions = find<QComboBox>("cobActual2");

    // The program's own selecting runs no handler: only a user's pick does.
    find<QComboBox>("cobSelection")->setCurrentIndex(2);
    QCOMPARE(texts(infections), QStringList({Pneumonia, Tuberculosis}));

    pick("cobSelection", "Urogenital infections");
    QCOMPARE(texts(infections), QStringList({QStringLiteral("Urinary tract infection").leftJustified(40),
                                             QStringLiteral("Syphilis").leftJustified(40)}));
    QCOMPARE(infections->currentIndex(), 0);
    // Only "Uncommon" among its causes: the condition list hides and keeps
    // what it held.
    QVERIFY(conditions->isHidden());
    QCOMPARE(conditions->count(), 4);

    pick("cobSelection", "Respiratory infections");
    QVERIFY(!conditions->isHidden());
    pick("cobActual", Tuberculosis);
    QVERIFY(conditions->isHidden());
    pick("cobActual", Pneumonia);
    QVERIFY(!conditions->isHidden());
    QCOMPARE(conditions->currentIndex(), 0);

    pick("cobSelection", "Emergencies");
    QCOMPARE(infections->count(), 0);
    QCOMPARE(infections->currentText(), QString());
    QVERIFY(conditions->isHidden());
    search();
    QCOMPARE(causes(), QString());
    QCOMPARE(cause(), QString());
}

void WindowTest::searchesInEachMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("choices");  // group, caption, group, caption, ...
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("expectedCauses");
    QTest::addColumn<QString>("expectedCause");

    const QString ventilated = "Common: Haemophilus influenzae, Pseudomonas aeruginosa, S. pneumoniae\n"
                               "Uncommon: Mycobacterium tuberculosis, Staphylococcus aureus";
    QTest::newRow("stain + shape") << "mOptionsId1" << QStringList{"rgShape", "Sphere"} << " "
                                   << PneumoniaCauses << "Staphylococcus aureus";
    QTest::newRow("stain + shape, common before uncommon")
        << "mOptionsId1" << QStringList{"rgStain", "Gram-negative"} << " " << PneumoniaCauses
        << "Haemophilus influenzae, Pseudomonas aeruginosa";
    QTest::newRow("stain + shape, none") << "mOptionsId1" << QStringList{} << " " << PneumoniaCauses << "???";
    QTest::newRow("stain + shape + growth")
        << "mOptionsId2" << QStringList{"rgStain", "Gram-negative", "rgGrowth", "Aerobical"} << " "
        << PneumoniaCauses << "Pseudomonas aeruginosa";
    // The hidden stain group (Gram-positive) plays no part.
    QTest::newRow("cell wall + shape") << "mOptionsId3" << QStringList{"rgWall", "Contains mycolic acid"} << " "
                                       << PneumoniaCauses << "Mycobacterium tuberculosis";
    QTest::newRow("cell wall + shape + growth")
        << "mOptionsId4" << QStringList{"rgShape", "Chain", "rgGrowth", "Facultative anaerobe"} << " "
        << PneumoniaCauses << "S. pneumoniae";
    // Staphylococcus aureus goes with another condition, and an "Uncommon"
    // cause stays uncommon whatever the condition.
    QTest::newRow("a condition chosen: only its causes common")
        << "mOptionsId1" << QStringList{"rgStain", "Gram-negative"} << "Ventilated" << ventilated
        << "Haemophilus influenzae, Pseudomonas aeruginosa";
}

void WindowTest::searchesInEachMode()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, choices);
    QFETCH(QString, condition);
    QFETCH(QString, expectedCauses);
    QFETCH(QString, expectedCause);
    open(*folder_);

    action(qPrintable(mode))->trigger();
    for (qsizetype i = 0; i + 1 < choices.size(); i += 2)
        choose(qPrintable(choices[i]), choices[i + 1]);
    pick("cobActual2", condition);
    search();

    QCOMPARE(causes(), expectedCauses);
    QCOMPARE(find<QPlainTextEdit>("edCauses")->document()->blockCount(),
             static_cast<int>(expectedCauses.count(u'\n')) + 1);
    QCOMPARE(cause(), expectedCause);
    QCOMPARE(find<QLineEdit>("edCause")->cursorPosition(), 0);  // a long answer shows from its start
}

// The entries stand for their rows: a name shared by two scenarios, or one
// that is not valid UTF-8, still finds the row the user chose.
void WindowTest::searchesTheChosenRowByItsBytes()
{
    open(*folder_);
    pick("cobSelection", "Gastrointestinal infections");
    search();
    QCOMPARE(causes(), QStringLiteral("Common: Bacteroides fragilis, Escherichia coli"));
    pick("cobSelection", "Other infections");
    search();
    QCOMPARE(causes(), QStringLiteral("Common: Bacteroides fragilis"));

    window_.reset();
    folder_->write("infections.txt", lines({testing::infectionLine('1', "Fi\xE8vre", "--+"),
                                            testing::infectionLine('1', "Fi\xE9vre", "-------+")}));
    open(*folder_);
    QCOMPARE(find<QComboBox>("cobActual")->count(), 2);
    search();
    QCOMPARE(causes(), QStringLiteral("Common: Escherichia coli"));
    find<QComboBox>("cobActual")->setCurrentIndex(1);
    search();
    QCOMPARE(causes(), QStringLiteral("Common: Bacteroides fragilis"));
}

// A hidden condition list counts as its blank entry, whatever it still shows.
void WindowTest::hiddenConditionListCountsAsBlank()
{
    open(*folder_);
    pick("cobActual2", "Ventilated");
    pick("cobSelection", "Urogenital infections");
    const auto* conditions = find<QComboBox>("cobActual2");
    QVERIFY(conditions->isHidden());
    QCOMPARE(conditions->currentText(), QStringLiteral("Ventilated"));
    search();
    QCOMPARE(causes(), QStringLiteral("Common: Escherichia coli\nUncommon: Pseudomonas aeruginosa"));
}

// A line that holds only its scenario digit, perhaps with blanks, is a row
// without a name: it makes no entry, and the entries still stand for the
// rows they were made from.
void WindowTest::namelessInfectionLinesMakeNoEntry()
{
    folder_->write("infections.txt",
                   lines({"1", testing::infectionLine('1', "Pneumonia", "--+"), "1  ",
                          testing::infectionLine('1', "Tuberculosis", "----+"), "1 ",
                          testing::infectionLine('3', "Cystitis", "--+"), "1"}));
    open(*folder_);
    QVERIFY(boxes_.empty());
    QCOMPARE(window_->infections().size(), std::size_t{7});
    const auto* infections = find<QComboBox>("cobActual");
    QCOMPARE(texts(infections), QStringList({Pneumonia, Tuberculosis}));
    QCOMPARE(infections->currentIndex(), 0);

    search();
    QCOMPARE(causes(), QStringLiteral("Common: Escherichia coli"));
    pick("cobActual", Tuberculosis);
    search();
    QCOMPARE(causes(), QStringLiteral("Common: Mycobacterium tuberculosis"));
    pick("cobActual", Pneumonia);
    search();
    QCOMPARE(causes(), QStringLiteral("Common: Escherichia coli"));
}

void WindowTest::modeCommandsShowTheirGroups_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("stain");
    QTest::addColumn<bool>("wall");
    QTest::addColumn<bool>("growth");

    QTest::newRow("1") << 1 << true << false << false;
    QTest::newRow("2") << 2 << true << false << true;
    QTest::newRow("3") << 3 << false << true << false;
    QTest::newRow("4") << 4 << false << true << true;
}

void WindowTest::modeCommandsShowTheirGroups()
{
    QFETCH(int, mode);
    QFETCH(bool, stain);
    QFETCH(bool, wall);
    QFETCH(bool, growth);
    open(*folder_);

    const QString name = QStringLiteral("mOptionsId%1").arg(mode);
    // Choosing the mode that is already set changes nothing.
    for (int again = 0; again < 2; ++again) {
        action(qPrintable(name))->trigger();
        QCOMPARE(window_->mode(), mode);
        for (int n = 1; n <= 4; ++n)
            QCOMPARE(action(qPrintable(QStringLiteral("mOptionsId%1").arg(n)))->isChecked(), n == mode);
        QCOMPARE(find<QGroupBox>("rgStain")->isVisible(), stain);
        QCOMPARE(find<QGroupBox>("rgWall")->isVisible(), wall);
        QCOMPARE(find<QGroupBox>("rgGrowth")->isVisible(), growth);
        QVERIFY(find<QGroupBox>("rgShape")->isVisible());
    }
    // The cell-wall group shows in the stain group's place.
    QCOMPARE(find<QGroupBox>("rgWall")->pos(), find<QGroupBox>("rgStain")->pos());
}

void WindowTest::hiddenGroupsKeepTheirSelection()
{
    open(*folder_);
    action("mOptionsId4")->trigger();
    choose("rgWall", "None");
    choose("rgGrowth", "Anaerobical");
    action("mOptionsId1")->trigger();
    choose("rgStain", "Acid-fast");
    action("mOptionsId4")->trigger();
    QCOMPARE(checkedCaption(find<QGroupBox>("rgWall")), QStringLiteral("None"));
    QCOMPARE(checkedCaption(find<QGroupBox>("rgGrowth")), QStringLiteral("Anaerobical"));
    action("mOptionsId1")->trigger();
    QCOMPARE(checkedCaption(find<QGroupBox>("rgStain")), QStringLiteral("Acid-fast"));
}

void WindowTest::aboutBox()
{
    open(*folder_);
    action("mHelpAbout")->trigger();
    QCOMPARE(boxes_.size(), std::size_t{1});
    const MessageBoxContent& box = boxes_.front();
    QCOMPARE(box.icon, QMessageBox::Information);
    QCOMPARE(box.title, QStringLiteral("About \"Velmoran\""));
    QCOMPARE(box.text, QStringLiteral("Basic bacterial identification.\n\nVersion 1.0, released 15 December 2026"));
    QCOMPARE(box.buttons, QMessageBox::Ok);
    QVERIFY(AboutText.find("identification.\r\n\r\nVersion 1.0") != std::string_view::npos);
}

// What a real box showed, noted before it is answered.
struct ShownBox {
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    QString informativeText;
    QMessageBox::StandardButtons buttons;
    bool okIsDefault = false;
};

// Starts a timer that finds the next real box as the modal widget, notes
// what it shows into `shown`, and answers it with `answer`.
static void answerNextRealBox(QObject* owner, ShownBox& shown, std::function<void(QMessageBox*)> answer)
{
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, owner, [timer, &shown, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        timer->stop();
        timer->deleteLater();
        shown = {box->windowTitle(), box->icon(), box->text(), box->informativeText(), box->standardButtons(),
                 box->defaultButton() == box->button(QMessageBox::Ok)};
        answer(box);
    });
    timer->start(10);
}

// The real QMessageBox shows the texts and buttons the seam was given.
void WindowTest::realBoxesShowTheirTextsAndButtons()
{
    setMessageBoxAnswerer({});

    folder_->remove("bacteria.txt");
    ShownBox error;
    // Closing the box counts as OK.
    answerNextRealBox(this, error, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    open(*folder_);
    QCOMPARE(error.title, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    QCOMPARE(error.icon, QMessageBox::Critical);
    QCOMPARE(error.text, QStringLiteral("File not found.\n\nPress OK to ignore and risk data corruption.\n"
                                        "Press Abort to kill the program."));
    verifyMissingFileHint(error.informativeText, folder_->path("bacteria.txt"));
    QCOMPARE(error.buttons, QMessageBox::Ok | QMessageBox::Abort);
    QVERIFY(error.okIsDefault);
    QCOMPARE(window_->mode(), 1);

    ShownBox about;
    answerNextRealBox(this, about, [](QMessageBox* box) {
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    action("mHelpAbout")->trigger();
    QCOMPARE(about.title, QStringLiteral("About \"Velmoran\""));
    QCOMPARE(about.icon, QMessageBox::Information);
    QCOMPARE(about.text, QStringLiteral("Basic bacterial identification.\n\nVersion 1.0, released 15 December 2026"));
    QCOMPARE(about.buttons, QMessageBox::Ok);
}

// Abort ends the program at once, before the window shows, with a failure
// status. It runs in a child process, as it ends the program.
void WindowTest::abortEndsTheProgramWithAFailureStatus()
{
    folder_->remove("bacteria.txt");
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {AbortChildArgument, folder_->path()});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), AbortedExitStatus);
    QCOMPARE(child.readAllStandardOutput(), QByteArray("error box shown\n"));
}

// File > Exit closes the window, and that ends the event loop with success.
void WindowTest::exitClosesTheWindow()
{
    open(*folder_);
    QApplication::setQuitOnLastWindowClosed(true);
    QTimer exit;
    exit.setSingleShot(true);
    connect(&exit, &QTimer::timeout, this, [this] { action("mFileExit")->trigger(); });
    exit.start(0);
    QTimer stuck;
    stuck.setSingleShot(true);
    connect(&stuck, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    stuck.start(20000);

    const int status = QApplication::exec();
    QApplication::setQuitOnLastWindowClosed(false);
    QCOMPARE(status, 0);
    QVERIFY(!window_->isVisible());
    QVERIFY(boxes_.empty());
}

namespace {

// The design's 120-ppi pixels times 0.8: Qt's 96-ppi pixels, from the one
// table the Windows window is placed from, so that the two cannot drift.
constexpr unsigned QtDpi = 96;

QRect atQtPixels(const DesignRect& place)
{
    return {scaled(place.left, QtDpi), scaled(place.top, QtDpi), scaled(place.width, QtDpi),
            scaled(place.height, QtDpi)};
}

}  // namespace

void WindowTest::layoutFollowsTheDesign_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    const std::pair<const char*, DesignRect> places[] = {
        {"StaticText1", design::StaticText1},
        {"Memo1", design::Memo1},
        {"Label1", design::Label1},
        {"cobSelection", design::cobSelection},
        {"Label2", design::Label2},
        {"cobActual", design::cobActual},
        {"Label3", design::Label3},
        {"rgStain", design::rgStain},
        {"rgShape", design::rgShape},
        {"rgGrowth", design::rgGrowth},
        {"Label4", design::Label4},
        {"Label5", design::Label5},
        {"edCause", design::edCause},
        {"btSearch", design::btSearch},
        {"cobActual2", design::cobActual2},
        {"labelCondition", design::conditionLabel},
        {"edCauses", design::edCauses},
        // Designed right of the stain group, moved onto it at start-up.
        {"rgWall", {design::rgStain.left, design::rgWall.top, design::rgWall.width, design::rgWall.height}},
    };
    for (const auto& [name, place] : places)
        QTest::newRow(name) << QString::fromLatin1(name) << atQtPixels(place);
}

void WindowTest::layoutFollowsTheDesign()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    open(*folder_);
    QCOMPARE(find<QWidget>(qPrintable(name))->geometry(), geometry);
}

void WindowTest::designTextsFontsAndFrame()
{
    open(*folder_);
    QCOMPARE(window_->windowTitle(), QStringLiteral("Basic Bacterial Identification"));
    QCOMPARE(window_->pos(), QPoint(scaled(design::WindowLeft, QtDpi), scaled(design::WindowTop, QtDpi)));
    QCOMPARE(window_->centralWidget()->size(), QSize(scaled(design::ClientWidth, QtDpi), scaled(design::ClientHeight, QtDpi)));
    QCOMPARE(window_->minimumSize(), window_->maximumSize());
    QVERIFY(!(window_->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window_->windowFlags() & Qt::WindowMinimizeButtonHint);

    const QByteArray intro =
        "A given clinical infection scenario may be associated with a certain number of bacteria, that may be "
        "considered as the most probable cause of the infection. A basic bacterial identification, based on the "
        "staining method, the shape of the microorganism and the microorganisms growth requirements can give "
        "precious information, that allows a doctor to  eliminate those microorganisms, that haven't the features "
        "observed, in order to identify the most likely cause of the infection. ";
    const auto* memo = find<QPlainTextEdit>("Memo1");
    QCOMPARE(memo->toPlainText().toUtf8(), intro);
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->palette().color(QPalette::Base), QColor(255, 251, 240));

    const std::vector<std::pair<const char*, const char*>> captions = {
        {"StaticText1", "Basic Bacterial Identification."}, {"Label1", "Scenario selection"},
        {"Label2", "Actual scenario"}, {"Label3", "Bacteria features:"}, {"Label4", "Possible causes"},
        {"Label5", "Most likely cause"}, {"labelCondition", "Patient condition"}};
    for (const auto& [name, caption] : captions)
        QCOMPARE(withoutMnemonic(find<QLabel>(name)->text()), QString::fromLatin1(caption));
    QCOMPARE(withoutMnemonic(find<QPushButton>("btSearch")->text()), QStringLiteral("Search"));
    QVERIFY(find<QLineEdit>("edCause")->isReadOnly());
    QVERIFY(find<QPlainTextEdit>("edCauses")->isReadOnly());

    // The captions are data: the search compares them with the files' texts.
    auto compareCaptions = [&](const char* group, const QString& title, auto expected) {
        QCOMPARE(withoutMnemonic(find<QGroupBox>(group)->title()), title);
        QStringList shown;
        for (const QRadioButton* button : find<QGroupBox>(group)->findChildren<QRadioButton*>())
            shown << button->text();
        QStringList wanted;
        for (std::string_view caption : expected)
            wanted << QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
        QCOMPARE(shown, wanted);
    };
    compareCaptions("rgStain", "Stain", StainCaptions);
    compareCaptions("rgWall", "Cell wall", WallCaptions);
    compareCaptions("rgShape", "Shape", ShapeCaptions);
    compareCaptions("rgGrowth", "Growth requirements", GrowthCaptions);
    QStringList scenarios;
    for (std::string_view caption : ScenarioCaptions)
        scenarios << QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
    QCOMPARE(texts(find<QComboBox>("cobSelection")), scenarios);

    // 17 and 20 design pixels at 120 ppi.
    QCOMPARE(find<QLabel>("Label1")->font().pointSizeF(), 10.2);
    QCOMPARE(find<QComboBox>("cobActual")->font().pointSizeF(), 10.2);
    QCOMPARE(find<QRadioButton>("rgShape0")->font().pointSizeF(), 10.2);
    const QFont title = find<QLabel>("StaticText1")->font();
    QCOMPARE(title.pointSizeF(), 12.0);
    QVERIFY(title.bold());
    QCOMPARE(find<QLabel>("StaticText1")->alignment(), Qt::AlignCenter);
    const QFont features = find<QLabel>("Label3")->font();
    QCOMPARE(features.pointSizeF(), 10.2);
    QVERIFY(features.underline());

    // Every caption is whole in the font this platform gives it, at the
    // scale a condensed label paints it.
    for (QLabel* label : window_->centralWidget()->findChildren<QLabel*>()) {
        label->grab();  // a label measures its caption when first painted
        const qreal scale = label->property(CaptionScaleProperty).toReal();
        const qreal natural = QFontMetricsF(label->font()).horizontalAdvance(withoutMnemonic(label->text()));
        QVERIFY2(natural * (scale > 0 ? scale : 1) <= label->width() + 0.01,
                 qPrintable(label->objectName() + " is cut off"));
    }
    // Modes 2 and 3 between them show every group.
    for (const char* mode : {"mOptionsId2", "mOptionsId3"}) {
        action(mode)->trigger();
        for (const QRadioButton* button : window_->centralWidget()->findChildren<QRadioButton*>())
            if (button->isVisible())
                QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->objectName() + " is cut off"));
    }
    const auto* searchButton = find<QPushButton>("btSearch");
    QVERIFY(QFontMetricsF(searchButton->font()).horizontalAdvance(searchButton->text()) < searchButton->width() - 8);
}

// Radio button captions that would be cut off share one condensed stretch
// per font: one at which each of them fits, and hardly narrower than the
// most pressed of them needs (a wider stretch would cut it off), whatever
// rooms they have.
void WindowTest::buttonCaptionsShareOneStretch()
{
    open(*folder_);
    QFont font = find<QLabel>("Label1")->font();
    font.setStretch(QFont::AnyStretch);
    // ctest runs this once in DejaVu Sans alone and once with its condensed
    // face as well (tests/app/fonts): the font engine narrows a caption
    // differently with one, and the stretch must be right either way.
    if (const QByteArray condensedFace = qgetenv("VELMORAN_TEST_CONDENSED_FACE"); !condensedFace.isEmpty()) {
        QFont condensed = font;
        condensed.setStretch(QFont::SemiCondensed);
        QCOMPARE(QFontInfo(condensed).styleName().contains(QStringLiteral("Condensed")), condensedFace == "1");
    }
    const auto width = [&](const QString& caption, int stretch) {
        QFont narrowed = font;
        narrowed.setStretch(stretch);
        return QFontMetricsF(narrowed).horizontalAdvance(caption);
    };
    // The widest stretch at which `caption` fits `room`, step by step.
    const auto neededStretch = [&](const QString& caption, qreal room) {
        int stretch = QFont::Unstretched - 1;
        while (stretch > QFont::UltraCondensed && width(caption, stretch) > room)
            --stretch;
        return stretch;
    };
    const QString longer = QStringLiteral("Contains mycolic acid");
    const QString shorter = QStringLiteral("Patient condition");
    const struct {
        qreal longerShare, shorterShare;
    } cases[] = {{0.99, 0.99}, {0.95, 0.8}, {0.8, 0.95}, {0.93, 0.99}, {0.91, 0.97}, {0.88, 0.88}, {0.7, 0.85},
                 {0.55, 0.9}, {0.3, 0.3}};
    for (const auto& c : cases) {
        const QString name = QString("%1/%2").arg(c.longerShare).arg(c.shorterShare);
        const qreal longerRoom = width(longer, QFont::Unstretched) * c.longerShare;
        const qreal shorterRoom = width(shorter, QFont::Unstretched) * c.shorterShare;
        CaptionFitter fitter;
        const int stretch = fitter.sharedStretch(
            font, {{longer, longerRoom, width(longer, QFont::Unstretched)}, {shorter, shorterRoom, width(shorter, QFont::Unstretched)}});
        const int needed = std::min(neededStretch(longer, longerRoom), neededStretch(shorter, shorterRoom));
        if (needed == QFont::UltraCondensed && width(longer, needed) > longerRoom) {
            QVERIFY2(stretch == QFont::UltraCondensed, qPrintable(name));  // none fits: the narrowest
            continue;
        }
        QVERIFY2(width(longer, stretch) <= longerRoom && width(shorter, stretch) <= shorterRoom, qPrintable(name));
        QVERIFY2(stretch >= needed - 2, qPrintable(name + QString(": %1, needed %2").arg(stretch).arg(needed)));
        // Fitting more captions in that font starts from the stretch in use.
        const qreal shorterWidth = width(shorter, QFont::Unstretched);
        QCOMPARE(fitter.sharedStretch(font, {{shorter, shorterWidth * 0.999, shorterWidth}}), stretch);
    }

}

namespace {

// The leftmost and rightmost columns of `widget` painted darker than its
// background, as painted now.
std::pair<int, int> inkColumns(QWidget& widget)
{
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

// How many columns of two pictures of one size differ clearly somewhere.
int differingColumns(const QImage& a, const QImage& b)
{
    const QImage left = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage right = b.convertToFormat(QImage::Format_Grayscale8);
    int differing = 0;
    for (int x = 0; x < left.width(); ++x) {
        for (int y = 0; y < left.height(); ++y) {
            if (std::abs(left.constScanLine(y)[x] - right.constScanLine(y)[x]) > 64) {
                ++differing;
                break;
            }
        }
    }
    return differing;
}

}  // namespace

// A label whose caption is wider than its place paints the whole caption
// condensed to fill the place, no narrower than that: its ink spans what the
// caption spans uncut, times the scale.
void WindowTest::condensedLabelsPaintTheWholeCaption()
{
    open(*folder_);
    int condensed = 0;
    for (QLabel* label : window_->centralWidget()->findChildren<QLabel*>()) {
        const QImage painted = label->grab().toImage();
        const qreal scale = label->property(CaptionScaleProperty).toReal();
        if (scale == 0)
            continue;
        ++condensed;
        const QString name = label->objectName();
        const qreal natural = QFontMetricsF(label->font()).horizontalAdvance(withoutMnemonic(label->text()));
        QVERIFY2(scale < 1 && natural * scale >= label->width() - 1, qPrintable(name));

        // The same caption as a plain label paints it: cut off at the
        // label's width, and whole on a wider one.
        QLabel plain(label->text());
        plain.setFont(label->font());
        plain.setAlignment(label->alignment());
        plain.setBuddy(label->buddy());
        plain.resize(label->size());
        const QImage cut = plain.grab().toImage();
        plain.resize(qCeil(natural) + 8, label->height());
        const auto [uncutFirst, uncutLast] = inkColumns(plain);

        const auto [first, last] = inkColumns(*label);
        QVERIFY2(last < label->width(), qPrintable(name));
        QVERIFY2(std::abs((last - first) - (uncutLast - uncutFirst) * scale) <= 2,
                 qPrintable(name + QString(": ink %1 wide, uncut %2 at scale %3")
                                      .arg(last - first).arg(uncutLast - uncutFirst).arg(scale)));
        QVERIFY2(differingColumns(painted, cut) > label->width() / 2,
                 qPrintable(name + " paints its caption cut off"));
    }
    QVERIFY(condensed > 0);  // DejaVu Sans is wider than the design's font
}

void WindowTest::tabOrderAndFocus()
{
    open(*folder_);
    const QStringList expected = {
        "Memo1", "cobActual2", "cobActual", "cobSelection", "rgStain0", "rgStain1", "rgStain2",
        "rgShape0", "rgShape1", "rgShape2", "rgShape3", "rgShape4", "rgShape5",
        "rgGrowth0", "rgGrowth1", "rgGrowth2", "rgGrowth3", "edCause", "btSearch", "edCauses",
        "rgWall0", "rgWall1", "rgWall2", "rgWall3"};
    QStringList chain;
    QWidget* start = find<QWidget>("StaticText1");
    for (QWidget* w = start->nextInFocusChain(); w != start; w = w->nextInFocusChain())
        if (expected.contains(w->objectName()))
            chain << w->objectName();
    QCOMPARE(chain, expected);

    // Lists and text fields take focus by a click only, never by Tab.
    for (const char* name : {"Memo1", "cobSelection", "cobActual", "cobActual2", "edCause", "edCauses"})
        QCOMPARE(find<QWidget>(name)->focusPolicy(), Qt::ClickFocus);
    QVERIFY(find<QWidget>("btSearch")->focusPolicy() & Qt::TabFocus);
    QVERIFY(find<QWidget>("rgStain0")->focusPolicy() & Qt::TabFocus);
}

void WindowTest::menuTree()
{
    open(*folder_);
    // Each entry as name=caption; a submenu's entry is named after its menu.
    auto titles = [](const QWidget* menu) {
        QStringList out;
        for (const QAction* item : menu->actions())
            out << (item->menu() ? item->menu()->objectName() : item->objectName()) + "=" + withoutMnemonic(item->text());
        return out;
    };
    QCOMPARE(titles(find<QMenuBar>("mMenu")),
             QStringList({"mFile=File", "mOptions=Options", "mView=View", "mHelp=Help"}));
    QCOMPARE(titles(find<QMenu>("mFile")),
             QStringList({"mFileCopySummary=Copy case summary", "mFileSaveSummaryPdf=Save case summary as PDF\u2026",
                          "mFilePrintSummary=Print case summary\u2026", "mFileSummarySeparator=", "mFileExit=Exit"}));
    QCOMPARE(titles(find<QMenu>("mView")), QStringList({"mViewCandidates=Candidates"}));
    QCOMPARE(titles(find<QMenu>("mOptions")), QStringList({"mOptionsId=Identification"}));
    QCOMPARE(titles(find<QMenu>("mOptionsId")),
             QStringList({"mOptionsId1=Stain + shape", "mOptionsId2=Stain + shape + growth",
                          "mOptionsId3=Cell wall + shape", "mOptionsId4=Cell wall + shape + growth"}));
    QCOMPARE(titles(find<QMenu>("mHelp")), QStringList({"mHelpUsing=Using Velmoran", "mHelpAbout=About"}));
    for (int n = 1; n <= 4; ++n) {
        const QAction* item = action(qPrintable(QStringLiteral("mOptionsId%1").arg(n)));
        QVERIFY(item->isCheckable());
        QCOMPARE(item->isChecked(), n == 1);
    }
}

// The main window on the screen the offscreen platform gives: ctest runs
// this on the screens and scales of tests/app/screens and says whether the
// design fits there. Where it fits, the window is the design, at its
// place; where it does not, it lies inside the work area and scrolls the
// design, unchanged, and Search and both answers come into view when the
// keyboard reaches them and after a search.
void WindowTest::fitsTheScreen()
{
    open(*folder_);
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    // Once drawn, with its frame known, the window fits itself again.
    QTest::qWait(0);
    const QRect area = window_->screen()->availableGeometry();
    qInfo("work area %dx%d logical pixels", area.width(), area.height());
    auto* scroll = window_->findChild<QScrollArea*>(QStringLiteral("designScroll"));
    if (const QByteArray design = qgetenv("VELMORAN_TEST_DESIGN"); !design.isEmpty())
        QCOMPARE(scroll != nullptr ? "scrolls" : "fits", design);
    QVERIFY(area.contains(window_->frameGeometry()));
    const auto onScreen = [&](const char* name) {
        const auto* widget = find<QWidget>(name);
        QRect shown(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        if (scroll != nullptr)
            shown &= QRect(scroll->viewport()->mapToGlobal(QPoint(0, 0)), scroll->viewport()->size());
        return shown.size() == widget->size() && area.contains(shown);
    };
    const char* const reachable[] = {"btSearch", "edCauses", "edCause"};

    if (scroll == nullptr) {
        QCOMPARE(window_->pos(), QPoint(218, 48));
        QCOMPARE(window_->centralWidget()->size(), QSize(786, 598));
        QCOMPARE(window_->minimumSize(), window_->maximumSize());
        QVERIFY(!(window_->windowFlags() & Qt::WindowMaximizeButtonHint));
        for (const char* name : reachable)
            QVERIFY2(onScreen(name), name);
        return;
    }
    QCOMPARE(scroll->widget()->objectName(), QStringLiteral("centralwidget"));
    QCOMPARE(scroll->widget()->size(), QSize(786, 598));
    QVERIFY(window_->minimumSize() != window_->maximumSize());
    QVERIFY(window_->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Only the way that does not fit scrolls.
    QCOMPARE(scroll->horizontalScrollBar()->maximum() > 0, area.width() < window_->maximumWidth());
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    for (const char* name : reachable) {
        scroll->verticalScrollBar()->setValue(0);
        find<QWidget>(name)->setFocus(Qt::TabFocusReason);
        QVERIFY2(onScreen(name), name);
    }
    scroll->verticalScrollBar()->setValue(0);
    search();
    QVERIFY(!cause().isEmpty());
    QVERIFY(onScreen("edCauses") && onScreen("edCause"));
}

// The child of the abort test: opens the window on a broken folder and
// answers Abort. Reaching the end means Abort did not end the program.
static int openWindowAndAbort(const char* folder)
{
    setMessageBoxAnswerer([](const MessageBoxContent&) {
        std::fputs("error box shown\n", stdout);
        std::fflush(stdout);
        return QMessageBox::Abort;
    });
    QDir::setCurrent(QString::fromLocal8Bit(folder));
    TfBacterio window;
    std::fputs("window created\n", stdout);
    return 0;
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc == 3 && std::string_view(argv[1]) == AbortChildArgument)
        return openWindowAndAbort(argv[2]);
    WindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_test.moc"
