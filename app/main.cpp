// Starts Velmoran: one window, read from the working directory's reference
// files, until it is closed. Started with arguments it opens no window: it
// answers --help or --version, or refuses the command line. Those are read
// before the GUI starts, so they work where there is no display as well.
// Without a display to show the window on, it says so in one line and ends
// with status 1.
#include <QApplication>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/bacterio.h"
#include "window/command_line.h"

namespace {

// The answer to a command line with arguments, as the Windows program gives
// it: 0 once help or the version is printed, 2 for anything else. The
// arguments are bytes, as the platform passed them; no display is needed.
int answerCommandLine(int argc, char* argv[])
{
    const velmoran::CommandLineAnswer answer =
        velmoran::answerCommandLine(std::vector<std::string>(argv + 1, argv + argc), VELMORAN_VERSION);
    std::fputs(answer.text.c_str(), answer.status == 0 ? stdout : stderr);
    return answer.status;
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
