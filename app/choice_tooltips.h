// Teaching aids on the feature choices: each stain, cell-wall, shape and
// growth button says, in its tooltip, what the user sees under the
// microscope or in the tube for it, beside a small picture drawn here.
//
// The plain description is set at once (screen readers and tests read it);
// the picture is drawn only when a tooltip first shows, so the window opens
// no slower.
#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace velmoran {

// The feature groups by their objectName, as the design names them.
enum class ChoiceGroup { Stain, Wall, Shape, Growth };

// What the user sees for item `index` of `group` (as data/captions.h lists
// the captions); empty for an index outside the group.
QString choiceDescription(ChoiceGroup group, int index);

// The picture of that item, a few device-independent pixels wide, drawn for
// a screen of `devicePixelRatio`.
QImage choicePicture(ChoiceGroup group, int index, qreal devicePixelRatio);

// The rich tooltip: the picture beside the caption and the description.
QString choiceTooltipHtml(ChoiceGroup group, int index, qreal devicePixelRatio);

// Gives each radio button of rgStain, rgWall, rgShape and rgGrowth in
// `window` its description as tooltip, and shows the rich tooltip with the
// picture in its place.
void installChoiceTooltips(QWidget& window);

}  // namespace velmoran
