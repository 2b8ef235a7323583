// A user's session with a fresh home folder, run by
// tests/package/saves_only_the_pdf_test.sh, which checks afterwards that
// the PDF is the only file written: the window opens in the working
// directory, searches, copies the case summary, opens the Candidates
// window and the guide, and saves the summary as PDF through the real file
// dialog, which opens in the home folder (there is no Documents folder) and
// is accepted there as a user presses Enter. Then the user saves again and
// types that PDF's name without its suffix: the dialog asks before it
// replaces the PDF, which No keeps as it was and Yes replaces.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "support/window_driver.h"

using namespace velmoran;

class SavesOnlyThePdf : public QObject, private testing::WindowDriver {
    Q_OBJECT

private slots:
    void initTestCase();
    void aSessionThatSavesAPdf();
    void aNameWithoutSuffixAsksBeforeReplacingThePdf();
    void cleanupTestCase();

private:
    // Saves the case summary as PDF; `answer` acts on each dialog or box
    // as it becomes the active window, until it returns false.
    void save(const std::function<bool(QWidget& active)>& answer);
    QString savedPdf_;
};

void SavesOnlyThePdf::save(const std::function<bool(QWidget& active)>& answer)
{
    QWidget* answered = nullptr;
    QTimer poll;
    poll.setInterval(50);
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget* active = QApplication::activeModalWidget();
        if (active == nullptr || active == answered)
            return;
        // Keys go to the active window; a dialog back from its box may
        // wait to be activated again.
        if (QApplication::activeWindow() != active) {
            active->activateWindow();
            return;
        }
        answered = active;
        // Queued: an answer that opens a box of its own waits in the box's
        // event loop, where this timer must go on.
        QMetaObject::invokeMethod(
            active, [&answer, &poll, active] {
                if (!answer(*active))
                    poll.stop();
            },
            Qt::QueuedConnection);
    });
    poll.start();
    find<QAction>("mFileSaveSummaryPdf")->trigger();
}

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
    save([&](QWidget& active) {
        auto* dialog = qobject_cast<QFileDialog*>(&active);
        if (dialog == nullptr)
            return true;
        openedIn = dialog->directory().absolutePath();
        chosen = dialog->selectedFiles().value(0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return false;
    });

    QCOMPARE(openedIn, QDir::homePath());
    QVERIFY2(chosen.endsWith(QStringLiteral(".pdf")), qPrintable(chosen));
    QVERIFY2(QFileInfo(chosen).size() > 1000, qPrintable(chosen));
    QCOMPARE(find<QLabel>("statusMessage")->text(), QStringLiteral("Saved to ") + QDir::toNativeSeparators(chosen));
    savedPdf_ = chosen;
}

void SavesOnlyThePdf::aNameWithoutSuffixAsksBeforeReplacingThePdf()
{
    QVERIFY(!savedPdf_.isEmpty());
    const QFileInfo pdf(savedPdf_);
    const auto contents = [&] {
        QFile file(savedPdf_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Another file of that name, for the user's own.
    const QByteArray theUsers = "%PDF-1.4 the user's own summary\n";
    {
        QFile file(savedPdf_);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(theUsers);
    }
    const QString replaceQuestion = pdf.fileName() + QStringLiteral(" already exists.\nDo you want to replace it?");

    for (const QMessageBox::StandardButton reply : {QMessageBox::No, QMessageBox::Yes}) {
        const QString name = reply == QMessageBox::No ? QStringLiteral("No") : QStringLiteral("Yes");
        QString asked;
        bool askedAgain = false;
        save([&](QWidget& active) {
            if (auto* box = qobject_cast<QMessageBox*>(&active)) {
                asked = box->text();
                box->button(reply)->click();
                return reply == QMessageBox::No;  // after No the dialog is back
            }
            auto* dialog = qobject_cast<QFileDialog*>(&active);
            if (dialog == nullptr)
                return true;
            if (!asked.isEmpty()) {
                askedAgain = true;
                dialog->reject();
                return false;
            }
            auto* typed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            typed->setText(pdf.completeBaseName());
            QTest::keyClick(typed, Qt::Key_Return);
            return true;
        });
        QVERIFY2(asked == replaceQuestion, qPrintable(name + ": " + asked));
        QVERIFY2(!QFileInfo::exists(pdf.absolutePath() + "/" + pdf.completeBaseName()), qPrintable(name));
        if (reply == QMessageBox::No) {
            QVERIFY(askedAgain);
            QCOMPARE(contents(), theUsers);
        } else {
            QVERIFY(contents().size() > 1000);
            QCOMPARE(find<QLabel>("statusMessage")->text(),
                     QStringLiteral("Saved to ") + QDir::toNativeSeparators(savedPdf_));
        }
    }
}

void SavesOnlyThePdf::cleanupTestCase()
{
    closeAndVerifyNothingLeftOpen();
}

QTEST_MAIN(SavesOnlyThePdf)
#include "saves_only_the_pdf.moc"
