#include "app/bacterio.h"

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <exception>
#include <functional>
#include <utility>

#include "app/choice_tooltips.h"
#include "app/companion_placement.h"
#include "app/display_text.h"
#include "app/explain_commands.h"
#include "app/help_window.h"
#include "app/message_boxes.h"
#include "app/program_icon.h"
#include "data/captions.h"
#include "window/design.h"
#include "ui_bacterio.h"

using namespace velmoran;

TfBacterio* fBacterio = nullptr;

namespace {

// How long a confirmation stays in the status bar.
constexpr int StatusMessageTimeout = 10000;  // ms

// A list's own tooltip from the design, kept apart from the whole text of a
// cut entry that goes in front of it.
constexpr char DesignToolTip[] = "designToolTip";

// Where the design places the window; Qt counts in 96-ppi pixels and
// scales back.
QPoint storedPosition()
{
    return {scaled(design::WindowLeft, 96), scaled(design::WindowTop, 96)};
}

// Shows or hides `widget` only when that changes something: showing a
// widget that already shows still polishes it, which costs a fifth of the
// window's construction.
void setShown(QWidget* widget, bool shown)
{
    if (widget->isHidden() == shown)
        widget->setVisible(shown);
}

// Runs a task once its window has been drawn for the first time, after that
// drawing: what the user needs no sooner waits until then.
class AfterFirstDrawing : public QObject {
public:
    AfterFirstDrawing(QWindow* window, std::function<void()> task) : QObject(window), task_(std::move(task))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The window draws itself while it handles its first exposure; the
        // task is posted behind that.
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, std::move(task_));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> task_;
};

// The window's own filling of a list: its selecting is no choice of the user's.
class Filling {
public:
    explicit Filling(bool& flag) : flag_(flag) { flag_ = true; }
    ~Filling() { flag_ = false; }
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;

private:
    bool& flag_;
};

// The width the closed list gives the text of its entry.
int entryRoom(const QComboBox& list)
{
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = list.isEditable();
    option.frame = list.hasFrame();
    const QRect field = list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list);
    return field.width() - 2;  // the entry's text keeps a pixel clear at each side
}

// An entry as it reads: infection names keep the blanks that pad them to their field.
QString shownEntry(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    text.truncate(end);
    return text;
}

// The list's tooltip: the whole text of the chosen entry where the list
// cuts it off, before the design's tooltip. The list keeps the design's
// width; open, it is as wide as its longest entry, as Qt opens it, so only
// the closed list cuts an entry. Only the chosen entry is measured, so that
// filling a list of thousands of infections measures no text.
void showWholeChosenEntry(QComboBox* list)
{
    const QString design = list->property(DesignToolTip).toString();
    const QString entry = shownEntry(list->currentText());
    if (list->fontMetrics().horizontalAdvance(entry) <= entryRoom(*list))
        list->setToolTip(design);
    else
        list->setToolTip(design.isEmpty() ? entry : entry + QStringLiteral("\n\n") + design);
}

// The frame a window manager puts around the window, measured once the
// window shows; before, about a title bar's height above it.
QMargins windowFrame(const QWidget& window)
{
    if (window.isVisible()) {
        const QRect frame = window.frameGeometry();
        const QRect inner = window.geometry();
        return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                frame.bottom() - inner.bottom()};
    }
    return {0, window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), 0, 0};
}

// Where a frame of `size` at `place` lies inside `area`, as near to `place`
// as it can; its top left stays inside where it is larger than `area`.
QPoint placeInside(QPoint place, const QSize& size, const QRect& area)
{
    const Box placed = placedInside({place.x(), place.y(), size.width(), size.height()},
                                    {area.x(), area.y(), area.width(), area.height()});
    return {placed.left, placed.top};
}

}  // namespace

TfBacterio::TfBacterio(const std::filesystem::path& folder, QWidget* parent)
    // No maximise button: the design has a fixed size (unless it does not
    // fit the screen, see fitScreen). Setting the flags at construction
    // spares the native window being made twice.
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::TfBacterio>())
    , folder_(folder)
{
    fBacterio = this;
    ui->setupUi(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(storedPosition());
    captionFitter_.fitLabels(*ui->centralwidget);
    resultPalette_ = ui->edCauses->palette();
    causesDescription_ = ui->edCauses->accessibleDescription();
    causeDescription_ = ui->edCause->accessibleDescription();
    statusBar()->setSizeGripEnabled(false);
    for (QComboBox* list : {ui->cobSelection, ui->cobActual, ui->cobActual2})
        list->setProperty(DesignToolTip, list->toolTip());
    connectHandlers();
    runGuarded(&TfBacterio::FormCreate);
    showWholeChosenEntry(ui->cobSelection);
    showMode();
    showLoadNotice();
    installChoiceTooltips(*this);
    velmoran::ExplainCommands& commands
        = velmoran::installExplainCommands(*this, {*ui->mMenu, *ui->mFile, *ui->mFileExit, *ui->mHelp});
    connect(this, &TfBacterio::searched, &commands, &velmoran::ExplainCommands::searched);
    connect(this, &TfBacterio::answerStaleChanged, &commands, &velmoran::ExplainCommands::showAnswerStale);
    fitScreen();
    // A control reached by its Alt key or by Tab shows, also where the design scrolls.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (designScroll_ != nullptr && now != nullptr && ui->centralwidget->isAncestorOf(now))
            designScroll_->ensureWidgetVisible(now);
    });
}

TfBacterio::~TfBacterio()
{
    if (fBacterio == this)
        fBacterio = nullptr;
    // The focus moves while the widgets beneath go, when this is no window any more.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void TfBacterio::connectHandlers()
{
    // activated is the user's pick only; the program's own clearing, adding
    // and selecting must not run the handlers.
    connect(ui->cobSelection, &QComboBox::activated, this, [this] { runGuarded(&TfBacterio::cobSelectionChange); });
    connect(ui->cobActual, &QComboBox::activated, this, [this] { runGuarded(&TfBacterio::cobActualChange); });
    // The lists' choices, however they move, are what the next search reads.
    connect(ui->cobActual, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!filling_) {
            logic_.selectInfection(index);
            showAnswerStale();
        }
    });
    connect(ui->cobActual2, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!filling_) {
            logic_.pickCondition(index);
            showAnswerStale();
        }
    });
    for (QComboBox* list : {ui->cobSelection, ui->cobActual, ui->cobActual2})
        connect(list, &QComboBox::currentIndexChanged, list, [list] { showWholeChosenEntry(list); });
    connectFeatureGroups();
    connect(ui->btSearch, &QPushButton::clicked, this, [this] { runGuarded(&TfBacterio::btSearchClick); });
    connect(ui->mFileExit, &QAction::triggered, this, [this] { runGuarded(&TfBacterio::mFileExitClick); });
    connect(ui->mOptionsId1, &QAction::triggered, this, [this] { runGuarded(&TfBacterio::mOptionsId1Click); });
    connect(ui->mOptionsId2, &QAction::triggered, this, [this] { runGuarded(&TfBacterio::mOptionsId2Click); });
    connect(ui->mOptionsId3, &QAction::triggered, this, [this] { runGuarded(&TfBacterio::mOptionsId3Click); });
    connect(ui->mOptionsId4, &QAction::triggered, this, [this] { runGuarded(&TfBacterio::mOptionsId4Click); });
    connect(ui->mHelpUsing, &QAction::triggered, this, [this] { runGuarded(&TfBacterio::mHelpUsingClick); });
    connect(ui->mHelpAbout, &QAction::triggered, this, [this] { runGuarded(&TfBacterio::mHelpAboutClick); });
}

// Each radio item tells the logic when it becomes the group's choice. The
// items stand in the order the captions in data/captions.h list them.
void TfBacterio::connectFeatureGroups()
{
    const std::pair<QGroupBox*, Feature> groups[] = {{ui->rgStain, Feature::Stain},
                                                           {ui->rgWall, Feature::Wall},
                                                           {ui->rgShape, Feature::Shape},
                                                           {ui->rgGrowth, Feature::Growth}};
    for (const auto& [box, group] : groups) {
        const auto buttons = box->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        for (int item = 0; item < static_cast<int>(buttons.size()); ++item) {
            connect(buttons[item], &QRadioButton::toggled, this, [this, group, item](bool checked) {
                if (checked) {
                    logic_.selectFeature(group, item);
                    showAnswerStale();
                }
            });
        }
    }
}

void TfBacterio::runGuarded(void (TfBacterio::*handler)())
{
    try {
        (this->*handler)();
    } catch (const std::exception& error) {
        reportError(error, this);
    } catch (...) {
        reportError(std::runtime_error("Unknown error"), this);
    }
}

void TfBacterio::FormCreate()
{
    ui->rgWall->move(ui->rgStain->x(), ui->rgWall->y());
    logic_.load(folder_, velmoran::WindowLogic::Checks::Later);
    logic_.fillInfections();
    showInfections();
    logic_.fillConditions();
    showConditions();
}

void TfBacterio::cobSelectionChange()
{
    logic_.pickScenario(ui->cobSelection->currentIndex());
    showInfections();
    showConditions();
    showAnswerStale();
}

void TfBacterio::cobActualChange()
{
    logic_.pickInfection(ui->cobActual->currentIndex());
    showConditions();
    showAnswerStale();
}

void TfBacterio::btSearchClick()
{
    const SearchResult result = logic_.search();
    ui->edCauses->setPlainText(displayText(result.causes));
    ui->edCause->setText(fromBytes(result.cause));
    // A long answer is read from its start, not from where the cursor ends up.
    ui->edCause->setCursorPosition(0);
    if (designScroll_ != nullptr) {
        designScroll_->ensureWidgetVisible(ui->edCauses);
        designScroll_->ensureWidgetVisible(ui->edCause);
    }
    showAnswerStale();
    emit searched();
}

void TfBacterio::mFileExitClick()
{
    close();
}

void TfBacterio::mOptionsId1Click() { chooseMode(StainShape); }
void TfBacterio::mOptionsId2Click() { chooseMode(StainShapeGrowth); }
void TfBacterio::mOptionsId3Click() { chooseMode(WallShape); }
void TfBacterio::mOptionsId4Click() { chooseMode(WallShapeGrowth); }

void TfBacterio::mHelpUsingClick()
{
    if (help_ == nullptr) {
        help_ = new HelpWindow(this);
        help_->setWindowIcon(windowIcon());
        placeCompanion(*help_, *this, GuideSizes.preferred, GuideSizes.minimum, GuideSizes.narrowest);
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void TfBacterio::mHelpAboutClick()
{
    showMessageBox(aboutBox(), this);
}

void TfBacterio::chooseMode(int mode)
{
    logic_.chooseMode(mode);
    showMode();
    showAnswerStale();
}

void TfBacterio::showInfections()
{
    const Filling filling(filling_);
    ui->cobActual->clear();
    for (const InfectionEntry& entry : logic_.infectionEntries())
        ui->cobActual->addItem(fromBytes(entry.name));
    ui->cobActual->setCurrentIndex(logic_.infectionIndex());
}

void TfBacterio::showConditions()
{
    // Hidden, the list keeps its entries and selection.
    if (!logic_.conditionsVisible()) {
        setShown(ui->cobActual2, false);
        setShown(ui->labelCondition, false);
        return;
    }
    const Filling filling(filling_);
    ui->cobActual2->clear();
    for (const std::string& label : logic_.conditionEntries())
        ui->cobActual2->addItem(fromBytes(label));
    ui->cobActual2->setCurrentIndex(logic_.conditionIndex());
    setShown(ui->cobActual2, true);
    setShown(ui->labelCondition, true);
}

void TfBacterio::showMode()
{
    // The items are plain check items: each is set explicitly, 1 to 4.
    const std::array<QAction*, 4> items = {ui->mOptionsId1, ui->mOptionsId2, ui->mOptionsId3, ui->mOptionsId4};
    const std::array<bool, 4> marks = modeCheckMarks(logic_.mode());
    for (std::size_t n = 0; n < items.size(); ++n)
        items[n]->setChecked(marks[n]);
    const GroupVisibility groups = visibleGroups(logic_.mode());
    showGroup(*ui->rgStain, groups.stain);
    showGroup(*ui->rgWall, groups.wall);
    showGroup(*ui->rgShape, groups.shape);
    showGroup(*ui->rgGrowth, groups.growth);
}

void TfBacterio::showGroup(QGroupBox& group, bool shown)
{
    // The captions of a group the mode hides need no fitting until it shows.
    if (shown)
        captionFitter_.fitGroup(group);
    setShown(&group, shown);
}

void TfBacterio::showAnswerStale()
{
    const bool stale = logic_.answerIsStale();
    if (stale == answerStaleShown_)
        return;
    answerStaleShown_ = stale;
    // The texts stay as the search wrote them, selectable; only their look
    // and the note say that they belong to earlier choices.
    const QString note = stale ? fromBytes(StaleAnswerNote) : QString();
    const QPalette palette = stale ? dimmed(resultPalette_) : resultPalette_;
    ui->edCauses->setPalette(palette);
    // The window's style sheet gives the scrolled box's viewport a palette of
    // its own, which the box's no longer reaches: it would keep its white.
    ui->edCauses->viewport()->setPalette(palette);
    ui->edCause->setPalette(palette);
    ui->edCauses->setToolTip(note);
    ui->edCause->setToolTip(note);
    ui->edCauses->setAccessibleDescription(stale ? note + ". " + causesDescription_ : causesDescription_);
    ui->edCause->setAccessibleDescription(stale ? note + ". " + causeDescription_ : causeDescription_);
    if (staleNote_ == nullptr) {
        staleNote_ = new QLabel(noteLine());
        staleNote_->setObjectName(QStringLiteral("staleNote"));
        static_cast<QHBoxLayout*>(noteLine()->layout())->insertWidget(0, staleNote_, 1);
    }
    staleNote_->setText(note);
    emit answerStaleChanged(stale);
}

void TfBacterio::showStatusMessage(const QString& message)
{
    if (statusMessage_ == nullptr) {
        statusMessage_ = new QLabel(noteLine());
        statusMessage_->setObjectName(QStringLiteral("statusMessage"));
        statusMessage_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        statusMessage_->setTextFormat(Qt::PlainText);
        noteLine()->layout()->addWidget(statusMessage_);
        statusMessageTimer_ = new QTimer(this);
        statusMessageTimer_->setSingleShot(true);
        connect(statusMessageTimer_, &QTimer::timeout, this, [this] { showSearchNote(searchNote_); });
    }
    // A long path keeps its start and its file name.
    const int room = statusPanel()->width() * 2 / 3;
    statusMessage_->setText(statusMessage_->fontMetrics().elidedText(message, Qt::ElideMiddle, room));
    statusMessage_->setToolTip(message);
    statusMessageTimer_->start(StatusMessageTimeout);
}

void TfBacterio::showSearchNote(const QString& note)
{
    searchNote_ = note;
    if (statusMessage_ == nullptr && note.isEmpty())
        return;
    showStatusMessage(note);
    statusMessageTimer_->stop();
}

void TfBacterio::showLoadNotice()
{
    // What a failed load left out, and what the checks found wrong in what
    // was loaded.
    const std::string notice = referenceNotice(logic_, startAdvice());
    if (notice.empty())
        return;
    if (loadNotice_ == nullptr) {
        loadNotice_ = new QLabel(statusPanel());
        loadNotice_->setObjectName(QStringLiteral("loadNotice"));
        loadNotice_->setWordWrap(true);
        loadNotice_->setStyleSheet(noticeStyleSheet(loadNotice_->objectName()));
        loadNotice_->ensurePolished();
        static_cast<QVBoxLayout*>(statusPanel()->layout())->insertWidget(0, loadNotice_);
        // Once the window shows, a layout shows a new control only later.
        loadNotice_->show();
    }
    loadNotice_->setText(fromBytes(notice));
    loadNotice_->setAccessibleName(logic_.loadProblem() ? QStringLiteral("Reference data incomplete")
                                                        : QStringLiteral("Reference data wrong"));
    // The window keeps its width; the notice takes the lines it needs, with
    // the padding its style gives it.
    const int width = statusPanel()->width();
    loadNotice_->setFixedSize(width, loadNotice_->heightForWidth(width));
    // The window grew by the notice.
    if (isVisible())
        fitScreen();
}

void TfBacterio::checkLoadedFiles()
{
    if (logic_.loadedFilesChecked())
        return;
    logic_.checkLoadedFiles();
    if (!logic_.answerProblems().empty())
        showLoadNotice();
}

QSize TfBacterio::designWindowSize() const
{
    const QSize design = ui->centralwidget->size();
    return {design.width(), menuBar()->sizeHint().height() + design.height() + statusBar()->sizeHint().height()};
}

void TfBacterio::fitScreen()
{
    const QScreen* screen = this->screen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = windowFrame(*this);
    const QSize room = area.size().shrunkBy(frame);
    const QSize design = designWindowSize();
    const bool fits = design.width() <= room.width() && design.height() <= room.height();
    scrollDesign(!fits);
    QSize size = design;
    if (!fits) {
        // Room for the scroll bar across the way that does not fit, so that
        // the other way needs none.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        QSize whole = design;
        if (design.height() > room.height())
            whole.rwidth() += bar;
        if (design.width() > room.width())
            whole.rheight() += bar;
        setMaximumSize(whole);
        size = whole.boundedTo(room);
        resize(size);
    }
    move(placeInside(pos(), size.grownBy(frame), area));
}

void TfBacterio::scrollDesign(bool scroll)
{
    if (scroll == (designScroll_ != nullptr))
        return;
    const bool shown = isVisible();
    if (scroll) {
        designScroll_ = new QScrollArea(this);
        designScroll_->setObjectName(QStringLiteral("designScroll"));
        designScroll_->setFrameShape(QFrame::NoFrame);
        designScroll_->setWidget(takeCentralWidget());
        setCentralWidget(designScroll_);
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        setMinimumSize(0, 0);
    } else {
        setCentralWidget(designScroll_->takeWidget());  // the scroll area goes
        designScroll_ = nullptr;
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
    // A window whose size may change may be maximised; changing its
    // buttons hides a shown window.
    setWindowFlag(Qt::WindowMaximizeButtonHint, scroll);
    if (shown)
        show();
}

// The notes under the design's controls: the load notice over the stale
// note, as wide as the design.
QWidget* TfBacterio::statusPanel()
{
    if (statusPanel_ == nullptr) {
        statusPanel_ = new QWidget(statusBar());
        statusPanel_->setObjectName(QStringLiteral("statusPanel"));
        auto* layout = new QVBoxLayout(statusPanel_);
        layout->setContentsMargins(0, 2, 0, 2);
        layout->setSpacing(2);
        statusPanel_->setFixedWidth(ui->centralwidget->width() - 12);
        statusBar()->addWidget(statusPanel_, 1);
    }
    return statusPanel_;
}

QWidget* TfBacterio::noteLine()
{
    if (noteLine_ == nullptr) {
        noteLine_ = new QWidget(statusPanel());
        noteLine_->setObjectName(QStringLiteral("noteLine"));
        auto* layout = new QHBoxLayout(noteLine_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        statusPanel()->layout()->addWidget(noteLine_);
    }
    return noteLine_;
}

void TfBacterio::keyPressEvent(QKeyEvent* event)
{
    // Enter that no control took, an open list's popup being one, searches,
    // as a dialog's default button would.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        ui->btSearch->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool TfBacterio::takeKeyFromBeside(const QKeyEvent& key)
{
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (enter && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        ui->btSearch->click();
        return true;
    }
    QWidget* target = mnemonicTarget(key);
    if (target == nullptr)
        return false;
    raise();
    activateWindow();
    target->setFocus(Qt::ShortcutFocusReason);
    if (auto* button = qobject_cast<QPushButton*>(target))
        button->click();
    return true;
}

QWidget* TfBacterio::mnemonicTarget(const QKeyEvent& key) const
{
    if (key.modifiers() != Qt::AltModifier || key.key() < Qt::Key_A || key.key() > Qt::Key_Z)
        return nullptr;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(key.key())));
    const auto matches = [&pressed](const QString& caption) { return QKeySequence::mnemonic(caption) == pressed; };
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->buddy() != nullptr && label->buddy()->isVisibleTo(this) && matches(label->text()))
            return label->buddy();
    }
    for (QGroupBox* group : findChildren<QGroupBox*>()) {
        if (!group->isVisibleTo(this) || !matches(group->title()))
            continue;
        for (QRadioButton* choice : group->findChildren<QRadioButton*>()) {
            if (choice->isChecked())
                return choice;
        }
        return group;
    }
    return matches(ui->btSearch->text()) ? ui->btSearch : nullptr;
}

void TfBacterio::showEvent(QShowEvent* event)
{
    // The checks of the reference files and the icon's images wait until
    // the window has been drawn: the checks' notice, where there is one,
    // follows at once, a desktop takes the icon whenever it comes, and doing
    // either sooner would only keep the window from showing.
    if (!iconArranged_) {
        connect(windowHandle(), &QWindow::screenChanged, this, [this] { fitScreen(); });
        new AfterFirstDrawing(windowHandle(), [this] {
            // The frame is known now.
            fitScreen();
            checkLoadedFiles();
            setWindowIcon(programIcon());
        });
        iconArranged_ = true;
    }
    QMainWindow::showEvent(event);
}
