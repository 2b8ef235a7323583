#include "app/bacterio.h"

#include <QAction>
#include <QByteArray>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <exception>

#include "app/display_text.h"
#include "app/explain_commands.h"
#include "app/message_boxes.h"
#include "data/captions.h"
#include "data/read_data.h"
#include "ident/lists.h"
#include "ui_bacterio.h"

using namespace velmoran;

TfBacterio* fBacterio = nullptr;

namespace {

// Item data of the list entries: the bytes an entry stands for.
constexpr int InfectionRowRole = Qt::UserRole;       // cobActual: the row in Infections
constexpr int BytesRole = Qt::UserRole + 1;          // cobActual, cobActual2: the raw text

// The design places the window at 273, 60 on a 120-ppi screen; Qt counts in
// 96-ppi pixels and scales back.
constexpr QPoint StoredPosition(218, 48);

QByteArray toByteArray(std::string_view bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string bytesOf(const QComboBox* list, int index)
{
    return list->itemData(index, BytesRole).toByteArray().toStdString();
}

// The position of the checked item among the group's buttons, as the
// captions in data/captions.h list them (the design gives them in that order).
template <std::size_t N>
std::string selectedCaption(const QGroupBox* group, const std::array<std::string_view, N>& captions)
{
    const auto buttons = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < buttons.size() && i < static_cast<qsizetype>(N); ++i) {
        if (buttons[i]->isChecked())
            return std::string(captions[static_cast<std::size_t>(i)]);
    }
    return {};
}

// The design's places fit captions in the narrow font it was drawn with. Where
// the platform's font is wider (DejaVu Sans on Linux), a caption would be cut
// off at its edge: its font is condensed instead, as little as will do, until
// the caption is at most `room` wide.
void condenseToFit(QWidget* widget, const QString& caption, qreal room)
{
    widget->ensurePolished();
    QFont font = widget->font();
    for (int stretch = QFont::Unstretched - 1;
         QFontMetricsF(font).horizontalAdvance(caption) > room && stretch >= QFont::UltraCondensed; --stretch)
        font.setStretch(stretch);
    widget->setFont(font);
}

void condenseCaptions(QWidget* central)
{
    for (QLabel* label : central->findChildren<QLabel*>())
        condenseToFit(label, label->text(), label->width());
    for (QGroupBox* group : central->findChildren<QGroupBox*>()) {
        group->ensurePolished();
        const QMargins margins = group->layout()->contentsMargins();
        const int room = group->contentsRect().width() - margins.left() - margins.right();
        for (QRadioButton* button : group->findChildren<QRadioButton*>()) {
            button->ensurePolished();
            // The round mark and its spacing take the rest of the button's width.
            const qreal mark = button->sizeHint().width() - QFontMetricsF(button->font()).horizontalAdvance(button->text());
            condenseToFit(button, button->text(), room - mark - 1);
        }
    }
}

}  // namespace

TfBacterio::TfBacterio(QWidget* parent)
    // No maximise button: the design has a fixed size. Setting the flags at
    // construction spares the native window being made twice.
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::TfBacterio>())
{
    fBacterio = this;
    ui->setupUi(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(StoredPosition);
    condenseCaptions(ui->centralwidget);
    connectHandlers();
    runGuarded(&TfBacterio::FormCreate);
    installExplainCommands(*this);
}

TfBacterio::~TfBacterio()
{
    if (fBacterio == this)
        fBacterio = nullptr;
}

void TfBacterio::connectHandlers()
{
    // activated is the user's pick only; the program's own clearing, adding
    // and selecting must not run the handlers.
    connect(ui->cobSelection, &QComboBox::activated, this, [this] { runGuarded(&TfBacterio::cobSelectionChange); });
    connect(ui->cobActual, &QComboBox::activated, this, [this] { runGuarded(&TfBacterio::cobActualChange); });
    connect(ui->btSearch, &QPushButton::clicked, this, [this] { runGuarded(&TfBacterio::btSearchClick); });
    connect(ui->mFileExit, &QAction::triggered, this, [this] { runGuarded(&TfBacterio::mFileExitClick); });
    connect(ui->mOptionsId1, &QAction::triggered, this, [this] { runGuarded(&TfBacterio::mOptionsId1Click); });
    connect(ui->mOptionsId2, &QAction::triggered, this, [this] { runGuarded(&TfBacterio::mOptionsId2Click); });
    connect(ui->mOptionsId3, &QAction::triggered, this, [this] { runGuarded(&TfBacterio::mOptionsId3Click); });
    connect(ui->mOptionsId4, &QAction::triggered, this, [this] { runGuarded(&TfBacterio::mOptionsId4Click); });
    connect(ui->mHelpAbout, &QAction::triggered, this, [this] { runGuarded(&TfBacterio::mHelpAboutClick); });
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
    Bacterias = {};
    Infections.clear();
    Suppls = {};
    // The menu shows "Stain + shape" checked from the start, so the mode is
    // set before loading: a loading error must not leave the search unfiltered.
    Mode = StainShape;
    ReadData(Bacterias, Infections, Suppls);
    fillInfections();
    fillConditions();
}

void TfBacterio::cobSelectionChange()
{
    fillInfections();
    fillConditions();
}

void TfBacterio::cobActualChange()
{
    fillConditions();
}

void TfBacterio::btSearchClick()
{
    const std::optional<std::string> condition = chosenCondition();
    const SearchResult result = Search(chosenInfection(), condition ? std::optional<std::string_view>(*condition) : std::nullopt,
                                       selectedFeatures(), Mode, Bacterias, Suppls);
    ui->edCauses->setPlainText(displayText(result.causes));
    ui->edCause->setText(fromBytes(result.cause));
    // A long answer is read from its start, not from where the cursor ends up.
    ui->edCause->setCursorPosition(0);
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

void TfBacterio::mHelpAboutClick()
{
    showMessageBox(aboutBox(), this);
}

void TfBacterio::fillInfections()
{
    const auto scenario = static_cast<std::size_t>(ui->cobSelection->currentIndex());
    const std::string_view caption = scenario < ScenarioCaptions.size() ? ScenarioCaptions[scenario] : std::string_view{};
    ui->cobActual->clear();
    for (const InfectionEntry& entry : ShowInfections(caption, Infections)) {
        ui->cobActual->addItem(fromBytes(entry.name), QVariant::fromValue(static_cast<qulonglong>(entry.row)));
        ui->cobActual->setItemData(ui->cobActual->count() - 1, toByteArray(entry.name), BytesRole);
    }
    ui->cobActual->setCurrentIndex(ui->cobActual->count() > 0 ? 0 : -1);
}

void TfBacterio::fillConditions()
{
    const auto entries = ShowConditions(chosenInfection(), Suppls);
    if (!entries) {
        // Hidden, the list keeps its entries and selection.
        ui->cobActual2->hide();
        return;
    }
    ui->cobActual2->clear();
    for (const std::string& label : *entries) {
        ui->cobActual2->addItem(fromBytes(label));
        ui->cobActual2->setItemData(ui->cobActual2->count() - 1, toByteArray(label), BytesRole);
    }
    ui->cobActual2->setCurrentIndex(0);
    // Showing a list that is not hidden changes nothing but costs a fifth of
    // the window's construction, so only a hidden list is shown again.
    if (ui->cobActual2->isHidden())
        ui->cobActual2->show();
}

void TfBacterio::chooseMode(int mode)
{
    const std::array<QAction*, 4> items = {ui->mOptionsId1, ui->mOptionsId2, ui->mOptionsId3, ui->mOptionsId4};
    for (int n = 1; n <= 4; ++n)
        items[static_cast<std::size_t>(n - 1)]->setChecked(n == mode);
    Mode = mode;
    const bool byWall = mode == WallShape || mode == WallShapeGrowth;
    const bool byGrowth = mode == StainShapeGrowth || mode == WallShapeGrowth;
    ui->rgStain->setVisible(!byWall);
    ui->rgWall->setVisible(byWall);
    ui->rgGrowth->setVisible(byGrowth);
}

const TInfection* TfBacterio::chosenInfection() const
{
    const int index = ui->cobActual->currentIndex();
    if (index < 0)
        return nullptr;
    return &Infections.at(ui->cobActual->itemData(index, InfectionRowRole).toULongLong());
}

std::optional<std::string> TfBacterio::chosenCondition() const
{
    // A hidden list counts as its blank entry, whatever it still holds.
    if (ui->cobActual2->isHidden())
        return std::nullopt;
    const int index = ui->cobActual2->currentIndex();
    if (index < 0)
        return std::string{};
    return bytesOf(ui->cobActual2, index);
}

SearchQuery TfBacterio::currentQuery() const
{
    return {chosenInfection(), chosenCondition(), selectedFeatures(), Mode};
}

FeatureSelection TfBacterio::selectedFeatures() const
{
    return {selectedCaption(ui->rgStain, StainCaptions), selectedCaption(ui->rgWall, WallCaptions),
            selectedCaption(ui->rgShape, ShapeCaptions), selectedCaption(ui->rgGrowth, GrowthCaptions)};
}
