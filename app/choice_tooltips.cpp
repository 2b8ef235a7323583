/*
 * Replays a picture recipe through a QPainter-backed surface onto a QImage, then embeds the image
 * as PNG data in an HTML table beside the caption and description. installChoiceTooltips ties each
 * radio button it finds to a feature and an index, and registers the pair with one event filter
 * that the window owns. When a tooltip event reaches a watched button, the filter looks up its
 * pair, takes the HTML from its cache or builds it, and shows it.
 */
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
#include <optional>
#include <utility>

#include "app/display_text.h"
#include "window/choice_pictures.h"
#include "window/choice_texts.h"

namespace velmoran {

namespace {

constexpr QSize PictureSize(static_cast<int>(ChoicePictureWidth), static_cast<int>(ChoicePictureHeight));
constexpr int DescriptionWidth = 240;

// The feature groups by the objectName the design gives them.
struct Choice {
    Feature group;
    const char* groupName;
};

constexpr std::array<Choice, 4> Groups = {{
    {Feature::Stain, "rgStain"},
    {Feature::Wall, "rgWall"},
    {Feature::Shape, "rgShape"},
    {Feature::Growth, "rgGrowth"},
}};

// The texts are written once, for both windows, by feature.
QString captionText(Feature group, int index)
{
    return fromBytes(captionOf(group, index));
}

QString descriptionText(Feature group, int index)
{
    return fromBytes(choiceDescription(group, index));
}

// --- the pictures: the recipes of window/choice_pictures.h on a QPainter ---

QColor toQColor(PictureColour colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

QPainterPath toQPath(const PicturePath& path)
{
    QPainterPath result(QPointF(path.start().x, path.start().y));
    for (const PicturePath::Step& step : path.steps()) {
        switch (step.kind) {
        case PicturePath::Step::Kind::Line: result.lineTo(step.to.x, step.to.y); break;
        case PicturePath::Step::Kind::Quad: result.quadTo(step.control.x, step.control.y, step.to.x, step.to.y); break;
        case PicturePath::Step::Kind::Arc:
            // Here control is the centre of the circle, and arcTo wants the square around it:
            // centre (10, 10) with radius 4 gives left 6, top 6 and sides of 8. If the path's
            // current point is not the arc's start, Qt joins the two with a straight line.
            result.arcTo(QRectF(step.control.x - step.radius, step.control.y - step.radius, 2 * step.radius,
                                2 * step.radius),
                         step.fromDegrees, step.sweepDegrees);
            break;
        }
    }
    return result;
}

// Each method sets the pen, and the brush where the shape has an inside, before it draws, so
// nothing depends on what the previous call left. The painter is held by reference and must
// outlive the surface.
class PainterSurface : public PictureSurface {
public:
    explicit PainterSurface(QPainter& painter) : painter_(painter) {}

    void frame(std::optional<PictureColour> fill, PictureColour edge) override
    {
        painter_.setPen(QPen(toQColor(edge), 1));
        painter_.setBrush(fill ? QBrush(toQColor(*fill)) : QBrush(Qt::NoBrush));
        // A pen one wide straddles the outline, half on either side, so moving the outline in by
        // 0.5 keeps the whole edge inside the picture instead of clipping its outer half.
        painter_.drawRoundedRect(QRectF(0.5, 0.5, ChoicePictureWidth - 1, ChoicePictureHeight - 1),
                                 ChoicePictureCorner, ChoicePictureCorner);
    }
    void rectangle(double left, double top, double width, double height, PictureColour fill) override
    {
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(toQColor(fill));
        painter_.drawRect(QRectF(left, top, width, height));
    }
    void pattern(double left, double top, double width, double height, PicturePattern pattern,
                 PictureColour colour) override
    {
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(QBrush(toQColor(colour), pattern == PicturePattern::Hatched ? Qt::BDiagPattern
                                                                                      : Qt::Dense6Pattern));
        painter_.drawRect(QRectF(left, top, width, height));
    }
    void line(PicturePoint from, PicturePoint to, PictureColour colour, double width) override
    {
        painter_.setPen(QPen(toQColor(colour), width));
        painter_.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
    }
    void rod(PicturePoint centre, double length, double width, double degrees, PictureColour fill,
             PictureColour edge) override
    {
        // The rod is drawn flat about an origin moved to its centre and turned; without save and
        // restore, later shapes would be moved and turned too. Length 20 and width 6 give a
        // rectangle from (-10, -3) with corner radius 3, so the ends are half circles.
        painter_.save();
        painter_.translate(centre.x, centre.y);
        painter_.rotate(degrees);
        painter_.setPen(QPen(toQColor(edge), 1));
        painter_.setBrush(toQColor(fill));
        painter_.drawRoundedRect(QRectF(-length / 2, -width / 2, length, width), width / 2, width / 2);
        painter_.restore();
    }
    void circle(PicturePoint centre, double radius, PictureColour fill, std::optional<PictureColour> edge) override
    {
        painter_.setPen(edge ? QPen(toQColor(*edge), 1) : QPen(Qt::NoPen));
        painter_.setBrush(toQColor(fill));
        painter_.drawEllipse(QPointF(centre.x, centre.y), radius, radius);
    }
    void fill(const PicturePath& path, PictureColour fill, std::optional<PictureColour> edge) override
    {
        painter_.setPen(edge ? QPen(toQColor(*edge), 1) : QPen(Qt::NoPen));
        painter_.setBrush(toQColor(fill));
        painter_.drawPath(toQPath(path));
    }
    void stroke(const PicturePath& path, PictureColour colour, double width) override
    {
        painter_.setPen(QPen(toQColor(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // drawPath also fills, closing an open path implicitly, so a brush left by an earlier
        // shape would colour the inside of the curve.
        painter_.setBrush(Qt::NoBrush);
        painter_.drawPath(toQPath(path));
    }

private:
    QPainter& painter_;
};

}  // namespace

QImage choicePicture(Feature group, int index, qreal devicePixelRatio)
{
    QImage image(PictureSize * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set before painting starts, the painter scales by it, and the recipe's
    // coordinates stay the same at every density.
    image.setDevicePixelRatio(devicePixelRatio);
    // A new QImage holds undefined pixels; clearing them also leaves the corners outside the
    // rounded frame see-through.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    PainterSurface surface(painter);
    drawChoicePicture(surface, group, index);
    return image;
}

QString choiceTooltipHtml(Feature group, int index, qreal devicePixelRatio)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    choicePicture(group, index, devicePixelRatio).save(&buffer, "PNG");
    // The last arg call fills %5 and %6 in one pass, so a percent sign and digit in the caption
    // cannot be taken for the description's place. The values put in earlier are Base64 and
    // numbers, which hold no percent sign.
    return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\"><tr>"
                          "<td valign=\"middle\"><img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%3\"></td>"
                          "<td valign=\"middle\" width=\"%4\" style=\"padding-left:8px\"><b>%5</b><br>%6</td>"
                          "</tr></table>")
        .arg(QString::fromLatin1(png.toBase64()))
        .arg(PictureSize.width())
        .arg(PictureSize.height())
        .arg(DescriptionWidth)
        .arg(captionText(group, index).toHtmlEscaped(), descriptionText(group, index).toHtmlEscaped());
}

namespace {

// Shows the rich tooltip of a choice in place of its plain one. The rich
// texts are made when first asked for, once per picture density.
class ChoiceTooltipFilter : public QObject {
public:
    using QObject::QObject;

    void watch(QWidget* button, Feature group, int index)
    {
        choices_.insert(button, {group, index});
        button->installEventFilter(this);
    }

    // Returning false passes the event on to the button as usual; returning true after showing the
    // rich text keeps the button from showing its plain tooltip instead.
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
        // The key names the choice and the density, not the button: index 2 at ratio 1.5 ends in
        // 2/1.5. A window moved to a screen of another ratio gets a second entry.
        const QString key = QStringLiteral("%1/%2/%3").arg(static_cast<int>(group)).arg(index).arg(ratio);
        auto cached = html_.find(key);
        if (cached == html_.end())
            cached = html_.insert(key, choiceTooltipHtml(group, index, ratio));
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), *cached, button);
        return true;
    }

private:
    QHash<const QObject*, std::pair<Feature, int>> choices_;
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
        // Position becomes index: the third button takes caption and picture 2. Only direct
        // children are counted, so a radio button nested deeper in the box would not shift the
        // numbers.
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            const int index = static_cast<int>(i);
            buttons[i]->setToolTip(descriptionText(choice.group, index));
            filter->watch(buttons[i], choice.group, index);
        }
    }
}

}  // namespace velmoran
