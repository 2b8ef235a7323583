// The design's places fit captions in the narrow font it was drawn with.
// Where the platform's font is wider (DejaVu Sans on Linux), a caption would
// be cut off at its edge: its font is condensed instead, until the caption
// fits its place.
//
// The captions that need it share one stretch per font, the widest at which
// all of them fit as far as the measurements show: the window's captions
// then look alike, and each stretch measured costs a font engine of its own
// (a fontconfig match and the captions' glyphs), the larger part of the
// window's start beyond its design. One engine, or two where the first
// estimate falls short, is all the fitting costs. The captions of a group
// the mode hides are fitted when the group first shows, at the stretch the
// others share where it will do.
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class QFont;
class QGroupBox;
class QWidget;

namespace velmoran {

class CaptionFitter {
public:
    struct Caption {
        QString text;  // as shown, without the Alt key's ampersand
        qreal room;
        qreal natural;  // its width unstretched, more than `room`
    };

    // Fits every label of `central`, hidden or not.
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
