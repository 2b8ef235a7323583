// Pictures of the window for the documentation, in the states a user meets
// beside the plain start: an answer that no longer fits the choices, a
// partial load, and the guide. scripts/screenshot runs it on Xvfb.
//   window_shots REFERENCE_FOLDER OUTPUT_FOLDER SUFFIX
// writes OUTPUT_FOLDER/screenshot-{stale,partial,help}SUFFIX.png.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <cstdio>

#include "app/bacterio.h"
#include "app/message_boxes.h"

using namespace velmoran;

namespace {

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

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fputs("usage: window_shots REFERENCE_FOLDER OUTPUT_FOLDER SUFFIX\n", stderr);
        return 2;
    }
    const QString reference = QString::fromLocal8Bit(argv[1]);
    outputFolder = QString::fromLocal8Bit(argv[2]);
    suffix = QString::fromLocal8Bit(argv[3]);
    return staleAnswer(reference) && partialLoad(reference) && guide(reference) ? 0 : 1;
}
