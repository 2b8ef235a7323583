// Starts Velmoran: one window, read from the working directory's reference
// files, until it is closed. Started with arguments it opens no window: it
// answers --help or --version, or refuses the command line. Those are read
// before the GUI starts, so they work where there is no display as well.
#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

#include "app/bacterio.h"
#include "window/command_line.h"

namespace {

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
        std::fwrite(velmoran::CommandLineHelp.data(), 1, velmoran::CommandLineHelp.size(), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::fputs(velmoran::versionText(VELMORAN_VERSION).c_str(), stdout);
        return 0;
    }
    return refuse("Unexpected argument '" + arguments.value(1) + "'.");  // a lone "--"
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc > 1)
        return answerCommandLine(argc, argv);
    QApplication app(argc, argv);
    TfBacterio window;  // becomes fBacterio, then loads the reference files
    window.show();
    return app.exec();
}
