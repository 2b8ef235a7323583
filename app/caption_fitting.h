// The design's places fit captions in the narrow font it was drawn with.
// Where the platform's font is wider (DejaVu Sans on Linux), a caption would
// be cut off at its edge: it is condensed instead, until it fits its place.
//
// A label paints its caption scaled across to its room, in its own font:
// a condensed font would cost a font engine of its own (a fontconfig match,
// a shaper and the captions' glyphs), the larger part of the window's start
// beyond its design, where the scale costs one measurement per caption,
// taken when the label is first painted and has its font engine anyway.
// A radio button paints its round mark too, which must keep its shape: its
// caption takes a condensed font, one stretch shared by every button of
// that font that needs it, the widest at which all of them fit as far as
// the measurements show. The buttons of a group the mode hides are fitted
// when the group first shows.
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class QFont;
class QGroupBox;
class QWidget;

namespace velmoran {

// The horizontal scale a condensed label paints its caption at.
inline constexpr char CaptionScaleProperty[] = "captionScale";

class CaptionFitter {
public:
    struct Caption {
        QString text;  // as shown, without the Alt key's ampersand
        qreal room;
        qreal natural;  // its width unstretched, more than `room`
    };

    // Fits every label of `central`, hidden or not: when first painted, one
    // whose caption does not fit paints it condensed from then on, at the
    // scale it keeps in the property CaptionScaleProperty.
    void fitLabels(QWidget& central);
    // Fits the radio buttons of `group`, the first time only.
    void fitGroup(QGroupBox& group);

    // The stretch of `font` that `captions`, none of which fits at its
    // natural width, share: the one this fitter already uses for the font
    // where all fit at it, else the widest the measurements point to at
    // which all do; QFont::UltraCondensed when none will do.
    int sharedStretch(const QFont& font, const QList<Caption>& captions);

private:
    struct Place {
        QWidget* widget;
        Caption caption;
    };
    void fit(const QList<Place>& places);

    // Per font (underlining aside): the stretch its narrowed captions share.
    QHash<QString, int> stretches_;
    QSet<const QGroupBox*> fittedGroups_;
};

}  // namespace velmoran
