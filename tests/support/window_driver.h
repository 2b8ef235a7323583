// Drives the main window headless as a user would, for the QtTest programs
// of the window: by objectName, through its lists, radio buttons and Search,
// with every message box answered and noted. A test class derives from
// WindowDriver beside QObject and keeps its own folders and checks.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/bacterio.h"
#include "app/message_boxes.h"

namespace velmoran::testing {

// A temporary copy of a folder of reference files that a test may break.
class ReferenceFolder {
public:
    explicit ReferenceFolder(const QString& from)
    {
        for (const char* name : {"bacteria.txt", "infections.txt", "suppl.txt"})
            QFile::copy(from + "/" + name, path(name));
    }
    QString path() const { return dir_.path(); }
    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    void remove(const char* name) const { QFile::remove(path(name)); }
    void write(const char* name, const std::string& bytes) const
    {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write the fixture file");
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

private:
    QTemporaryDir dir_;
};

class WindowDriver {
protected:
    // How far startIn() brings the window: keyboard tests need it active,
    // not only on screen.
    enum class Shown { No, Exposed, Active };

    void startIn(const QString& folder, Shown shown = Shown::Exposed)
    {
        window_ = std::make_unique<TfBacterio>(std::filesystem::path(QFile::encodeName(folder).toStdString()));
        if (shown == Shown::No)
            return;
        window_->show();
        if (shown == Shown::Exposed) {
            QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        } else {
            window_->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        }
    }

    // Every box is answered with OK; boxes_ holds what each one showed.
    void answerBoxesWithOk()
    {
        boxes_.clear();
        setMessageBoxAnswerer([this](const MessageBoxContent& content) {
            boxes_.push_back(content);
            return QMessageBox::Ok;
        });
    }

    void closeAndVerifyNothingLeftOpen()
    {
        window_.reset();
        setMessageBoxAnswerer({});
        // A box or window left open would hang the next test.
        for (QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY2(!widget->isVisible(), qPrintable(widget->objectName() + " was left open"));
    }

    template <typename T>
    T* find(const char* name) const
    {
        T* found = window_->findChild<T*>(QString::fromLatin1(name));
        if (found == nullptr)
            throw std::logic_error(std::string("no ") + name + " in the window");
        return found;
    }

    // Opens the drop-down list and takes the entry with the keyboard, as a
    // user does; this picks the entry even when it is already selected.
    // The window pads infection names: Qt::MatchStartsWith names them unpadded.
    void pick(const char* listName, const QString& text, Qt::MatchFlags match = Qt::MatchExactly)
    {
        auto* list = find<QComboBox>(listName);
        const int index = list->findText(text, match);
        QVERIFY2(index >= 0, qPrintable(text + " is not in " + listName));
        list->showPopup();
        QAbstractItemView* view = list->view();
        QTRY_VERIFY(view->isVisible());
        view->setCurrentIndex(list->model()->index(index, 0));
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(list->currentIndex(), index);
    }

    void choose(const char* groupName, const QString& caption)
    {
        auto* group = find<QGroupBox>(groupName);
        for (QRadioButton* button : group->findChildren<QRadioButton*>()) {
            if (button->text() == caption) {
                // On the round mark, where the style draws it: the button's
                // right part, past its caption, takes no click.
                QStyleOptionButton option;
                option.initFrom(button);
                const QRect mark = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
                QTest::mouseClick(button, Qt::LeftButton, {}, mark.center());
                QVERIFY(button->isChecked());
                return;
            }
        }
        QFAIL(qPrintable(caption + " is not in " + groupName));
    }

    void search() { QTest::mouseClick(find<QPushButton>("btSearch"), Qt::LeftButton); }
    QString causes() const { return find<QPlainTextEdit>("edCauses")->toPlainText(); }
    QString cause() const { return find<QLineEdit>("edCause")->text(); }

    std::unique_ptr<TfBacterio> window_;
    std::vector<MessageBoxContent> boxes_;
};

}  // namespace velmoran::testing
