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

#include "ident/search.h"

class QWidget;

namespace velmoran {

// The picture of item `index` of `group` (in the order captionsOf(group)
// lists the captions), a few device-independent pixels wide, drawn for a
// screen of `devicePixelRatio`.
QImage choicePicture(Feature group, int index, qreal devicePixelRatio);

// The rich tooltip: the picture beside the caption and the description
// (window/choice_texts.h).
QString choiceTooltipHtml(Feature group, int index, qreal devicePixelRatio);

// Gives each radio button of rgStain, rgWall, rgShape and rgGrowth in
// `window` its description as tooltip, and shows the rich tooltip with the
// picture in its place.
void installChoiceTooltips(QWidget& window);

}  // namespace velmoran
