// Starts Velmoran: one window, read from the working directory's reference
// files, until it is closed. Started with arguments it opens no window: it
// answers --help or --version, or refuses the command line. Those are read
// before the GUI starts, so they work where there is no display as well.
// Without a display to show the window on, it says so in one line and ends
// with status 1.
#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/bacterio.h"

namespace {

constexpr char HelpText[] = R"(Usage: velmoran [--help | --version]

Opens the Velmoran window for basic bacterial identification: pick a clinical
scenario and an infection, mark the stain or cell wall, the shape and the
growth seen, and press Search for the possible causes and the most likely one.

The window reads bacteria.txt, infections.txt and suppl.txt from the folder
it is started in, and writes nothing. Check edited files with velmoran-check.

Options:
  -h, --help  show this text and exit
  --version   show the version and exit
)";

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

int refuse(const QString& problem)
{
    print(stderr, "velmoran: " + problem + " Try 'velmoran --help'.\n");
    return 2;
}

// The answer to a command line with arguments: 0 once help or the version is
// printed, 2 for anything else. A core application, which needs no display,
// gives the arguments as the platform passed them.
int answerCommandLine(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{"h", "help"});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    const QStringList arguments = QCoreApplication::arguments();
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty())
        return refuse("Unexpected argument '" + extra.first() + "'.");
    if (parser.isSet(help)) {
        std::fputs(HelpText, stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::fputs("velmoran " VELMORAN_VERSION "\n", stdout);
        return 0;
    }
    return refuse("Unexpected argument '" + arguments.value(1) + "'.");  // a lone "--"
}

constexpr char NoDisplayText[] = "velmoran: there is no display to show the window on; it needs a desktop session."
                                 " Without one, start it on a virtual display: xvfb-run -a velmoran\n";

// While the application object starts the platform. A platform that cannot
// reach a display is fatal to Qt, which would abort the program with a core
// dump: the program says what it needs instead and ends with status 1. The
// platform's warnings before that only repeat the problem in Qt's terms, so
// they are held back; once the platform has started, they are passed on.
struct HeldMessage {
    QtMsgType type;
    const char* file;  // the context's texts are literals, which live as long as the program
    int line;
    const char* function;
    const char* category;
    QString text;
};

std::vector<HeldMessage> heldMessages;
QtMessageHandler passOn = nullptr;

void holdOrRefuse(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs(NoDisplayText, stderr);
        std::_Exit(1);
    }
    heldMessages.push_back({type, context.file, context.line, context.function, context.category, text});
}

void holdMessagesWhilePlatformStarts()
{
    passOn = qInstallMessageHandler(&holdOrRefuse);
}

void passOnHeldMessages()
{
    qInstallMessageHandler(passOn);
    for (const HeldMessage& held : heldMessages)
        passOn(held.type, QMessageLogContext(held.file, held.line, held.function, held.category), held.text);
    heldMessages.clear();
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc > 1)
        return answerCommandLine(argc, argv);
    holdMessagesWhilePlatformStarts();
    QApplication app(argc, argv);
    passOnHeldMessages();
    TfBacterio window;  // becomes fBacterio, then loads the reference files
    window.show();
    return app.exec();
}
