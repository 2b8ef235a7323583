#include "app/choice_tooltips.h"

#include <QBuffer>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QToolTip>
#include <QWidget>

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "data/captions.h"
#include "window/choice_texts.h"

namespace velmoran {

namespace {

constexpr QSize PictureSize(88, 48);
constexpr int DescriptionWidth = 240;

struct Choice {
    ChoiceGroup group;
    const char* groupName;
};

constexpr std::array<Choice, 4> Groups = {{
    {ChoiceGroup::Stain, "rgStain"},
    {ChoiceGroup::Wall, "rgWall"},
    {ChoiceGroup::Shape, "rgShape"},
    {ChoiceGroup::Growth, "rgGrowth"},
}};

QString caption(ChoiceGroup group, int index)
{
    auto pick = [index](const auto& captions) {
        if (index < 0 || static_cast<std::size_t>(index) >= captions.size())
            return QString();
        const std::string_view text = captions[static_cast<std::size_t>(index)];
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    };
    switch (group) {
    case ChoiceGroup::Stain: return pick(StainCaptions);
    case ChoiceGroup::Wall: return pick(WallCaptions);
    case ChoiceGroup::Shape: return pick(ShapeCaptions);
    case ChoiceGroup::Growth: return pick(GrowthCaptions);
    }
    return {};
}

// The texts are written once, for both windows, by feature.
Feature featureOf(ChoiceGroup group)
{
    switch (group) {
    case ChoiceGroup::Stain: return Feature::Stain;
    case ChoiceGroup::Wall: return Feature::Wall;
    case ChoiceGroup::Shape: return Feature::Shape;
    case ChoiceGroup::Growth: return Feature::Growth;
    }
    return Feature::Stain;
}

// --- the pictures -------------------------------------------------------

const QColor Field(0xfb, 0xfa, 0xf5);
const QColor FieldEdge(0xc8, 0xc4, 0xb8);
const QColor Cell(0x3f, 0x5f, 0x8f);          // shapes: no stain implied
const QColor CellEdge(0x2a, 0x40, 0x65);
const QColor GramPositive(0x5b, 0x2a, 0x86);  // crystal violet
const QColor GramNegative(0xd9, 0x57, 0x7a);  // safranin
const QColor CarbolFuchsin(0xc8, 0x10, 0x2e);
const QColor MethyleneBlue(0xb4, 0xd0, 0xec);

// The same dots every time: a picture must not change between showings.
class FixedScatter {
public:
    double next()
    {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<double>((state_ >> 8) & 0xffff) / 65535.0;
    }

private:
    unsigned state_ = 7;
};

void drawField(QPainter& painter, const QColor& fill)
{
    painter.setPen(QPen(FieldEdge, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(0.5, 0.5, PictureSize.width() - 1, PictureSize.height() - 1), 5, 5);
}

void drawRod(QPainter& painter, QPointF centre, qreal length, qreal width, qreal degrees, const QColor& colour)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(degrees);
    painter.setPen(QPen(colour.darker(140), 1));
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(-length / 2, -width / 2, length, width), width / 2, width / 2);
    painter.restore();
}

void drawCoccus(QPainter& painter, QPointF centre, qreal radius, const QColor& colour)
{
    painter.setPen(QPen(colour.darker(140), 1));
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius, radius);
}

void drawRods(QPainter& painter, const QColor& colour, qreal width = 7)
{
    drawRod(painter, {22, 16}, 24, width, 18, colour);
    drawRod(painter, {48, 32}, 26, width, -22, colour);
    drawRod(painter, {70, 18}, 20, width, 72, colour);
    drawRod(painter, {72, 38}, 14, width, 8, colour);
}

void drawSpheres(QPainter& painter, const QColor& colour)
{
    for (const QPointF pair : {QPointF(18, 16), QPointF(46, 32), QPointF(68, 14)}) {
        drawCoccus(painter, pair, 5.5, colour);
        drawCoccus(painter, pair + QPointF(10, 2), 5.5, colour);
    }
    drawCoccus(painter, {22, 36}, 5.5, colour);
}

void drawClump(QPainter& painter, const QColor& colour)
{
    const std::array<QPointF, 11> grapes = {{{30, 14}, {40, 12}, {50, 15}, {25, 23}, {35, 23}, {45, 24}, {55, 24},
                                            {30, 32}, {40, 33}, {50, 33}, {62, 31}}};
    for (const QPointF centre : grapes)
        drawCoccus(painter, centre, 5.5, colour);
}

void drawChain(QPainter& painter, const QColor& colour)
{
    for (int i = 0; i < 8; ++i) {
        const qreal x = 10 + i * 9.5;
        drawCoccus(painter, {x, 24 + 9 * std::sin(i * 0.8)}, 4.6, colour);
    }
}

void drawSpindle(QPainter& painter, const QColor& colour)
{
    // A spirochaete: a thin tight spiral.
    QPainterPath spiral;
    for (int i = 0; i <= 120; ++i) {
        const qreal x = 8 + i * 0.42;
        const QPointF point(x, 13 + 3.5 * std::sin(i * 0.55));
        i == 0 ? spiral.moveTo(point) : spiral.lineTo(point);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(spiral);
    // A curved "gull-wing" rod.
    QPainterPath wing;
    wing.moveTo(12, 38);
    wing.quadTo(20, 28, 28, 36);
    wing.quadTo(36, 44, 44, 34);
    painter.setPen(QPen(colour, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(wing);
    // A fusiform rod, pointed at both ends.
    QPainterPath fusiform;
    fusiform.moveTo(56, 40);
    fusiform.quadTo(66, 24, 80, 26);
    fusiform.quadTo(70, 42, 56, 40);
    painter.setPen(QPen(colour.darker(140), 1));
    painter.setBrush(colour);
    painter.drawPath(fusiform);
}

void drawCord(QPainter& painter, const QColor& colour)
{
    // Rods side by side, bent into a serpentine rope.
    for (int strand = -1; strand <= 1; ++strand) {
        for (int i = 0; i < 7; ++i) {
            const qreal x = 12 + i * 10 + (strand == 0 ? 5 : 0);
            const qreal slope = std::cos(x / 12.0) * 9 / 12.0;
            const qreal y = 24 + 9 * std::sin(x / 12.0) + strand * 5;
            drawRod(painter, {x, y}, 11, 3.6, std::atan(slope) * 180 / std::numbers::pi, colour);
        }
    }
}

void drawShape(QPainter& painter, int index)
{
    drawField(painter, Field);
    switch (index) {
    case 0: drawRods(painter, Cell); break;
    case 1: drawSpheres(painter, Cell); break;
    case 2: drawClump(painter, Cell); break;
    case 3: drawChain(painter, Cell); break;
    case 4: drawSpindle(painter, Cell); break;
    case 5: drawCord(painter, Cell); break;
    default: break;
    }
}

void drawStain(QPainter& painter, int index)
{
    switch (index) {
    case 0:
        drawField(painter, Field);
        drawClump(painter, GramPositive);
        drawRod(painter, {74, 14}, 16, 6, 60, GramPositive);
        break;
    case 1:
        drawField(painter, Field);
        drawRods(painter, GramNegative, 6);
        break;
    case 2:
        drawField(painter, MethyleneBlue);
        for (const auto& [x, y, angle] : std::array<std::array<qreal, 3>, 6>{
                 {{18, 14, 25}, {40, 30, -15}, {62, 16, 40}, {70, 36, -35}, {24, 36, 5}, {48, 12, 80}}})
            drawRod(painter, {x, y}, 18, 3.5, angle, CarbolFuchsin);
        break;
    default:
        break;
    }
}

// A strip of the cell's envelope, outside at the top, the cell inside at the bottom.
void drawBand(QPainter& painter, qreal top, qreal height, const QColor& fill, Qt::BrushStyle pattern = Qt::NoBrush)
{
    const QRectF band(1, top, PictureSize.width() - 2, height);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRect(band);
    if (pattern != Qt::NoBrush) {
        painter.setBrush(QBrush(fill.darker(125), pattern));
        painter.drawRect(band);
    }
}

void drawMembrane(QPainter& painter, qreal top)
{
    drawBand(painter, top, 6, QColor(0xf2, 0xdf, 0xb0));
    painter.setPen(QPen(QColor(0x6b, 0x5a, 0x3a), 1.2));
    painter.drawLine(QPointF(1, top + 0.6), QPointF(PictureSize.width() - 1, top + 0.6));
    painter.drawLine(QPointF(1, top + 5.4), QPointF(PictureSize.width() - 1, top + 5.4));
}

void drawWall(QPainter& painter, int index)
{
    drawField(painter, Field);
    const QColor peptidoglycan(0x9b, 0x7f, 0xc4);
    qreal y = 8;
    switch (index) {
    case 0:
        drawBand(painter, y, 18, peptidoglycan, Qt::BDiagPattern);
        y += 18;
        break;
    case 1:
        drawMembrane(painter, y);
        drawBand(painter, y + 6, 5, peptidoglycan, Qt::BDiagPattern);
        y += 11;
        break;
    case 2:
        drawBand(painter, y, 10, QColor(0xe8, 0xd3, 0x6a), Qt::Dense6Pattern);
        drawBand(painter, y + 10, 6, peptidoglycan, Qt::BDiagPattern);
        y += 16;
        break;
    default:
        break;
    }
    drawMembrane(painter, y);
    drawBand(painter, y + 6, PictureSize.height() - y - 7, QColor(0xe4, 0xec, 0xf5));
    drawField(painter, Qt::transparent);
}

void drawGrowth(QPainter& painter, int index)
{
    drawField(painter, Field);
    const QRectF tube(33, 4, 22, 41);
    QPainterPath glass;
    glass.moveTo(tube.left(), tube.top());
    glass.lineTo(tube.left(), tube.bottom() - tube.width() / 2);
    glass.arcTo(QRectF(tube.left(), tube.bottom() - tube.width(), tube.width(), tube.width()), 180, 180);
    glass.lineTo(tube.right(), tube.top());
    QPainterPath below;
    below.addRect(QRectF(tube.left(), tube.top() + 6, tube.width(), tube.height()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf4, 0xe9, 0xc4));
    painter.drawPath(glass.intersected(below));  // the medium, up to a little below the rim
    FixedScatter scatter;
    auto dots = [&](qreal from, qreal to, int count) {
        painter.setBrush(QColor(0x7a, 0x52, 0x30));
        for (int i = 0; i < count; ++i) {
            const qreal x = tube.left() + 4 + scatter.next() * (tube.width() - 8);
            const qreal y = from + scatter.next() * (to - from);
            painter.drawEllipse(QPointF(x, y), 1.3, 1.3);
        }
    };
    switch (index) {
    case 0: dots(11, 16, 22); break;
    case 1: dots(32, 39, 22); break;
    case 2:
        dots(11, 16, 16);
        dots(16, 39, 18);
        break;
    default: break;
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.4));
    painter.drawPath(glass);
}

}  // namespace

QString choiceDescription(ChoiceGroup group, int index)
{
    const std::string_view text = velmoran::choiceDescription(featureOf(group), index);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QImage choicePicture(ChoiceGroup group, int index, qreal devicePixelRatio)
{
    QImage image(PictureSize * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (group) {
    case ChoiceGroup::Stain: drawStain(painter, index); break;
    case ChoiceGroup::Wall: drawWall(painter, index); break;
    case ChoiceGroup::Shape: drawShape(painter, index); break;
    case ChoiceGroup::Growth: drawGrowth(painter, index); break;
    }
    return image;
}

QString choiceTooltipHtml(ChoiceGroup group, int index, qreal devicePixelRatio)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    choicePicture(group, index, devicePixelRatio).save(&buffer, "PNG");
    return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\"><tr>"
                          "<td valign=\"middle\"><img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%3\"></td>"
                          "<td valign=\"middle\" width=\"%4\" style=\"padding-left:8px\"><b>%5</b><br>%6</td>"
                          "</tr></table>")
        .arg(QString::fromLatin1(png.toBase64()))
        .arg(PictureSize.width())
        .arg(PictureSize.height())
        .arg(DescriptionWidth)
        .arg(caption(group, index).toHtmlEscaped(), choiceDescription(group, index).toHtmlEscaped());
}

namespace {

// Shows the rich tooltip of a choice in place of its plain one. The rich
// texts are made when first asked for, once per picture density.
class ChoiceTooltipFilter : public QObject {
public:
    using QObject::QObject;

    void watch(QWidget* button, ChoiceGroup group, int index)
    {
        choices_.insert(button, {group, index});
        button->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        const auto choice = choices_.constFind(watched);
        if (choice == choices_.constEnd())
            return false;
        auto* button = static_cast<QWidget*>(watched);
        const auto [group, index] = *choice;
        const qreal ratio = button->devicePixelRatioF();
        const QString key = QStringLiteral("%1/%2/%3").arg(static_cast<int>(group)).arg(index).arg(ratio);
        auto cached = html_.find(key);
        if (cached == html_.end())
            cached = html_.insert(key, choiceTooltipHtml(group, index, ratio));
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), *cached, button);
        return true;
    }

private:
    QHash<const QObject*, std::pair<ChoiceGroup, int>> choices_;
    QHash<QString, QString> html_;
};

}  // namespace

void installChoiceTooltips(QWidget& window)
{
    auto* filter = new ChoiceTooltipFilter(&window);
    filter->setObjectName(QStringLiteral("choiceTooltips"));
    for (const Choice& choice : Groups) {
        const auto* group = window.findChild<QGroupBox*>(QString::fromLatin1(choice.groupName));
        if (group == nullptr)
            continue;
        // The buttons stand in the order data/captions.h lists the captions.
        const auto buttons = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            const int index = static_cast<int>(i);
            buttons[i]->setToolTip(choiceDescription(choice.group, index));
            filter->watch(buttons[i], choice.group, index);
        }
    }
}

}  // namespace velmoran
