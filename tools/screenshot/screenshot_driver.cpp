// Shows the main window as a user leaves it after a search, for the
// documentation's pictures: started in a folder of reference files, it
// picks a case, searches, and opens what SCENE names; then it prints the
// place of each window the picture shows ("window WxH+X+Y") and waits to be
// ended.
//
//   velmoran-screenshot-driver SCENE [PDF]
//     SCENE  candidates: the Candidates window beside the main window
//            tooltip: the tooltip of the "Clump" shape
//     PDF    also saves the case summary there, and prints it on stdout
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolTip>

#include <cstdio>

#include "app/bacterio.h"
#include "app/explain_commands.h"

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

void saveSummary(TfBacterio& window, const QString& pdf)
{
    velmoran::setCaseSummaryDialogs({[pdf](QWidget*, const QString&) { return pdf; }, {}});
    window.findChild<QAction*>(QStringLiteral("mFileSaveSummaryPdf"))->trigger();
    const QString summary = window.findChild<velmoran::ExplainCommands*>()->caseSummary();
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

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString scene = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (scene != QStringLiteral("candidates") && scene != QStringLiteral("tooltip")) {
        std::fputs("usage: velmoran-screenshot-driver candidates|tooltip [PDF]\n", stderr);
        return 2;
    }
    TfBacterio window;
    window.show();
    searchTheCase(window);
    if (argc > 2)
        saveSummary(window, QString::fromLocal8Bit(argv[2]));

    QTimer::singleShot(800, &window, [&] {
        if (scene == QStringLiteral("candidates")) {
            window.findChild<QAction*>(QStringLiteral("mViewCandidates"))->trigger();
            QTimer::singleShot(800, &window, [&] {
                printPlace(window);
                printPlace(*window.findChild<QWidget*>(QStringLiteral("candidatesWindow")));
                std::puts("ready");
                std::fflush(stdout);
            });
            return;
        }
        QRadioButton* clump = choice(window, "rgShape", QStringLiteral("Clump"));
        const QPoint at(clump->width() / 3, clump->height() / 2);
        QHelpEvent hover(QEvent::ToolTip, at, clump->mapToGlobal(at));
        QApplication::sendEvent(clump, &hover);
        QTimer::singleShot(800, &window, [&] {
            printPlace(window);
            std::puts("ready");
            std::fflush(stdout);
        });
    });
    return app.exec();
}
