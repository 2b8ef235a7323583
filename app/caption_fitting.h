// The design's places fit captions in the narrow font it was drawn with.
// Where the platform's font is wider (DejaVu Sans on Linux), a caption would
// be cut off at its edge: its font is condensed instead, as little as will
// do, until the caption fits its place.
//
// Each stretch of a font that is measured costs a font engine of its own (a
// fontconfig match and the caption's glyphs), the larger part of the
// window's start beyond its design. The fitter therefore starts each search
// where the widths measured so far point, so that the captions, alike in
// length and room, share the stretches they try; and the captions of a group
// the mode hides are fitted when the group first shows.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <map>

class QFont;
class QGroupBox;
class QWidget;

namespace velmoran {

class CaptionFitter {
public:
    // Fits every label of `central`, hidden or not.
    void fitLabels(QWidget& central);
    // Fits the radio buttons of `group`, the first time only.
    void fitGroup(QGroupBox& group);

    // The widest stretch of `font` at which `caption` is at most `room`
    // wide; QFont::Unstretched when it fits as it is, and
    // QFont::UltraCondensed when it fits at none.
    int widestFittingStretch(const QFont& font, const QString& caption, qreal room);

private:
    void fit(QWidget& widget, const QString& caption, qreal room);

    // Per font: the share of its natural width that a caption took at each
    // stretch measured, the last one measured there.
    QHash<QString, std::map<int, qreal>> shares_;
    QSet<const QGroupBox*> fittedGroups_;
};

}  // namespace velmoran
