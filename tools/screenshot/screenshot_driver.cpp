// Shows the main window in the states the documentation pictures, for
// scripts/screenshot. Started in a folder of reference files:
//
//   velmoran-screenshot-driver SCENE [PDF]
//     picks a case, searches, and opens what SCENE names; then prints the
//     place of each window the picture shows ("window WxH+X+Y") and waits
//     to be ended. SCENE is
//       candidates: the Candidates window beside the main window
//       further: the same with further tests recorded (oxidase positive,
//         X factor requirement negative)
//       tooltip: the tooltip of the "Clump" shape
//       cut-entry: the tooltip of an infection that its list cuts off
//     PDF: also saves the case summary there, and prints it on stdout.
//
//   velmoran-screenshot-driver states OUTPUT_FOLDER SUFFIX
//     saves the window as a user meets it beside the plain start, as
//     OUTPUT_FOLDER/screenshot-{stale,partial,help}SUFFIX.png: an answer that
//     no longer fits the choices, a partial load, and the guide.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHelpEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>

#include <cstdio>
#include <memory>

#include "app/bacterio.h"
#include "app/explain_commands.h"
#include "app/message_boxes.h"

using namespace velmoran;

namespace {

QRadioButton* choice(const TfBacterio& window, const char* group, const QString& caption)
{
    for (QRadioButton* button : window.findChild<QGroupBox*>(QString::fromLatin1(group))->findChildren<QRadioButton*>())
        if (button->text() == caption)
            return button;
    return nullptr;
}

// Community-acquired pneumonia, Gram-negative rods: several candidates match.
void searchTheCase(TfBacterio& window)
{
    window.findChild<QComboBox*>(QStringLiteral("cobActual"))->setCurrentIndex(0);
    choice(window, "rgStain", QStringLiteral("Gram-negative"))->setChecked(true);
    choice(window, "rgShape", QStringLiteral("Rod"))->setChecked(true);
    window.findChild<QPushButton*>(QStringLiteral("btSearch"))->click();
}

// Records `positive` for the test named `name` as a user does: chooses it
// in the further tests list and presses the button.
void record(QWidget& candidates, const QString& name, bool positive)
{
    auto* list = candidates.findChild<QTreeWidget*>(QStringLiteral("furtherTestsList"));
    const QList<QTreeWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return;
    list->setCurrentItem(found.first());
    candidates.findChild<QPushButton*>(positive ? QStringLiteral("furtherTestsPositive")
                                                : QStringLiteral("furtherTestsNegative"))
        ->click();
}

void saveSummary(TfBacterio& window, const QString& pdf)
{
    setCaseSummaryDialogs({[pdf](QWidget*, const QString&) { return pdf; }, {}});
    window.findChild<QAction*>(QStringLiteral("mFileSaveSummaryPdf"))->trigger();
    const QString summary = window.findChild<ExplainCommands*>()->caseSummary();
    std::fputs(summary.toUtf8().constData(), stdout);
}

// In the screen's own pixels, as a picture of the screen counts them.
void printPlace(const QWidget& window)
{
    const QRectF logical = window.frameGeometry();
    const qreal ratio = window.devicePixelRatioF();
    const QRect place(qRound(logical.x() * ratio), qRound(logical.y() * ratio), qRound(logical.width() * ratio),
                      qRound(logical.height() * ratio));
    std::printf("window %dx%d+%d+%d\n", place.width(), place.height(), place.x(), place.y());
    std::fflush(stdout);
}


QString outputFolder;
QString suffix;

bool save(QWidget* window, const char* name)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    QTest::qWait(300);  // let it paint
    const QString file = QStringLiteral("%1/screenshot-%2%3.png").arg(outputFolder, QLatin1String(name), suffix);
    if (!window->grab().save(file))
        return false;
    std::printf("saved %s\n", qPrintable(file));
    return true;
}

// Picks as the user does: the list's entry, then its handler.
void pick(TfBacterio& window, const char* listName, const QString& text)
{
    auto* list = window.findChild<QComboBox*>(listName);
    const int index = list->findText(text, Qt::MatchStartsWith);
    list->setCurrentIndex(index);
    emit list->activated(index);
}

void click(TfBacterio& window, const char* name)
{
    window.findChild<QAbstractButton*>(name)->click();
}

std::unique_ptr<TfBacterio> openIn(const QString& folder)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder);
    auto window = std::make_unique<TfBacterio>();
    QDir::setCurrent(previous);
    return window;
}

// Urethritis with Gram-negative spheres answered, then the shape changed to rods.
bool staleAnswer(const QString& reference)
{
    auto window = openIn(reference);
    pick(*window, "cobSelection", "Urogenital infections");
    pick(*window, "cobActual", "Urethritis");
    click(*window, "rgStain1");
    click(*window, "rgShape1");
    click(*window, "btSearch");
    click(*window, "rgShape0");
    return save(window.get(), "stale");
}

// A wrong scenario digit on line 20 of infections.txt: suppl.txt is never read.
bool partialLoad(const QString& reference)
{
    QTemporaryDir folder;
    for (const char* name : {"bacteria.txt", "suppl.txt"})
        QFile::copy(reference + "/" + name, folder.filePath(QLatin1String(name)));
    QFile original(reference + "/infections.txt");
    QFile broken(folder.filePath(QStringLiteral("infections.txt")));
    if (!original.open(QIODevice::ReadOnly) || !broken.open(QIODevice::WriteOnly))
        return false;
    QList<QByteArray> lines = original.readAll().split('\n');
    lines[19][0] = 'x';
    broken.write(lines.join('\n'));
    broken.close();

    setMessageBoxAnswerer([](const MessageBoxContent&) { return QMessageBox::Ok; });
    auto window = openIn(folder.path());
    setMessageBoxAnswerer({});
    pick(*window, "cobSelection", "Respiratory infections");
    return save(window.get(), "partial");
}

bool guide(const QString& reference)
{
    auto window = openIn(reference);
    window->show();
    window->findChild<QAction*>("mHelpUsing")->trigger();
    return save(window->findChild<QTextBrowser*>("HelpWindow"), "help");
}

// The pictures of the states, each from a window of its own.
int saveStates(const QString& output, const QString& nameSuffix)
{
    outputFolder = output;
    suffix = nameSuffix;
    const QString reference = QDir::currentPath();
    return staleAnswer(reference) && partialLoad(reference) && guide(reference) ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString scene = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (scene == QStringLiteral("states") && argc == 4)
        return saveStates(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    const bool candidatesScene = scene == QStringLiteral("candidates") || scene == QStringLiteral("further");
    if (!candidatesScene && scene != QStringLiteral("tooltip") && scene != QStringLiteral("cut-entry")) {
        std::fputs("usage: velmoran-screenshot-driver candidates|further|tooltip|cut-entry [PDF]\n"
                   "       velmoran-screenshot-driver states OUTPUT_FOLDER SUFFIX\n",
                   stderr);
        return 2;
    }
    TfBacterio window;
    window.show();
    searchTheCase(window);
    if (argc > 2)
        saveSummary(window, QString::fromLocal8Bit(argv[2]));

    QTimer::singleShot(800, &window, [&] {
        if (candidatesScene) {
            window.findChild<QAction*>(QStringLiteral("mViewCandidates"))->trigger();
            if (scene == QStringLiteral("further")) {
                auto* candidates = window.findChild<QWidget*>(QStringLiteral("candidatesWindow"));
                record(*candidates, QStringLiteral("Oxidase"), true);
                record(*candidates, QStringLiteral("X factor requirement"), false);
            }
            QTimer::singleShot(800, &window, [&] {
                printPlace(window);
                printPlace(*window.findChild<QWidget*>(QStringLiteral("candidatesWindow")));
                std::puts("ready");
                std::fflush(stdout);
            });
            return;
        }
        QWidget* hovered = choice(window, "rgShape", QStringLiteral("Clump"));
        if (scene == QStringLiteral("cut-entry")) {
            pick(window, "cobActual", QStringLiteral("Hospital-acquired"));
            click(window, "btSearch");
            hovered = window.findChild<QComboBox*>(QStringLiteral("cobActual"));
        }
        const QPoint at(hovered->width() / 3, hovered->height() / 2);
        QHelpEvent hover(QEvent::ToolTip, at, hovered->mapToGlobal(at));
        QApplication::sendEvent(hovered, &hover);
        QTimer::singleShot(800, &window, [&] {
            printPlace(window);
            for (QWidget* tip : QApplication::topLevelWidgets())
                if (tip->inherits("QTipLabel") && tip->isVisible())
                    printPlace(*tip);
            std::puts("ready");
            std::fflush(stdout);
        });
    });
    return app.exec();
}
