/*
 * Measures the main window, its named controls and the screen in global coordinates, hands them to
 * besidePlace as plain boxes, and applies the two frames it returns.
 */
#include "app/companion_placement.h"

#include <QScreen>
#include <QWidget>

namespace velmoran {

namespace {

Box boxOf(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QRect screenPlaceOf(const QWidget& mainWindow, std::initializer_list<const char*> names)
{
    QRect kept;
    for (const char* name : names) {
        // A name the window lacks adds nothing, and a null rectangle comes back if none is found.
        // The result is one rectangle around all the widgets, gaps between them included.
        if (const auto* widget = mainWindow.findChild<QWidget*>(QLatin1String(name)))
            kept |= QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    }
    return kept;
}

}  // namespace

QRect keptClear(const QWidget& mainWindow)
{
    return screenPlaceOf(mainWindow, {"edCauses", "edCause", "btSearch", "rgStain", "rgWall", "rgShape", "rgGrowth"});
}

QRect essentialClear(const QWidget& mainWindow)
{
    return screenPlaceOf(mainWindow, {"edCauses", "edCause", "btSearch"});
}

void placeCompanion(QWidget& companion, QWidget& mainWindow, Extent preferred, Extent minimum, int narrowest)
{
    const QScreen* screen = mainWindow.screen();
    const QRect mainFrame = mainWindow.frameGeometry();
    const QRect available = screen ? screen->availableGeometry() : mainFrame;
    // Not yet shown, the companion has no frame: its frame is counted as what
    // the main window's adds.
    const QSize frame = companion.isVisible() ? companion.frameGeometry().size() - companion.size()
                                              : mainFrame.size() - mainWindow.size();
    const CompanionPlace place =
        besidePlace(boxOf(mainFrame), boxOf(keptClear(mainWindow)), boxOf(essentialClear(mainWindow)), preferred,
                    minimum, narrowest, boxOf(available), CompanionGap);
    if (place.main.left != mainFrame.x() || place.main.top != mainFrame.y())
        mainWindow.move(place.main.left, place.main.top);
    // The place is that of the whole frame, while resize sets the size inside it: a 400 by 300
    // frame whose borders add 2 by 30 leaves 398 by 270. The move below does take the frame's
    // corner.
    companion.resize(QSize(place.companion.width, place.companion.height) - frame);
    companion.move(place.companion.left, place.companion.top);
}

}  // namespace velmoran
