// A user's session with a fresh home folder, run by
// tests/package/saves_only_the_pdf_test.sh, which checks afterwards that
// the PDF is the only file written: the window opens in the working
// directory, searches, copies the case summary, opens the Candidates
// window and the guide, and saves the summary as PDF through the real file
// dialog, which opens in the home folder (there is no Documents folder) and
// is accepted there as a user presses Enter.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "support/window_driver.h"

using namespace velmoran;

class SavesOnlyThePdf : public QObject, private testing::WindowDriver {
    Q_OBJECT

private slots:
    void initTestCase();
    void aSessionThatSavesAPdf();
    void cleanupTestCase();
};

void SavesOnlyThePdf::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY2(!QDir(QDir::homePath()).exists(QStringLiteral("Documents")), "the home folder is not fresh");
    answerBoxesWithOk();
    startIn(QDir::currentPath(), Shown::Active);
    QVERIFY(boxes_.empty());
}

void SavesOnlyThePdf::aSessionThatSavesAPdf()
{
    QTest::keyClick(window_.get(), Qt::Key_Return);
    QCOMPARE(cause(), QStringLiteral("???"));
    QTest::keyClick(window_.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Velmoran case summary")));
    find<QAction>("mViewCandidates")->trigger();
    find<QAction>("mHelpUsing")->trigger();

    QString openedIn;
    QString chosen;
    QTimer answer;
    answer.setInterval(50);
    connect(&answer, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || QApplication::activeWindow() != dialog)
            return;
        answer.stop();
        openedIn = dialog->directory().absolutePath();
        chosen = dialog->selectedFiles().value(0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    answer.start();
    find<QAction>("mFileSaveSummaryPdf")->trigger();

    QCOMPARE(openedIn, QDir::homePath());
    QVERIFY2(chosen.endsWith(QStringLiteral(".pdf")), qPrintable(chosen));
    QVERIFY2(QFileInfo(chosen).size() > 1000, qPrintable(chosen));
    QCOMPARE(find<QLabel>("statusMessage")->text(), QStringLiteral("Saved to ") + QDir::toNativeSeparators(chosen));
}

void SavesOnlyThePdf::cleanupTestCase()
{
    closeAndVerifyNothingLeftOpen();
}

QTEST_MAIN(SavesOnlyThePdf)
#include "saves_only_the_pdf.moc"
