#include "app/caption_fitting.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>

#include <algorithm>
#include <iterator>

namespace velmoran {

namespace {

// A caption as it shows, without the ampersand that marks its Alt key.
QString shownCaption(const QString& caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;  // "&&" shows one ampersand
        shown += caption[i];
    }
    return shown;
}

// The share of its natural width a caption takes at `stretch`: as measured
// there, or else as at the nearest stretch measured, in proportion. A
// caption narrows about in step with its stretch, and the nearest
// measurement already holds what the font does there (a condensed face,
// say, that the font switches to below some stretch).
qreal estimatedShare(const std::map<int, qreal>& shares, int stretch)
{
    const auto above = shares.lower_bound(stretch);
    if (above != shares.end() && above->first == stretch)
        return above->second;
    auto nearest = above;
    if (above == shares.end() || (above != shares.begin() && stretch - std::prev(above)->first < above->first - stretch))
        nearest = std::prev(above);
    return nearest->second * stretch / nearest->first;
}

// The stretch to measure next, between the widest known to fit and the
// narrowest known not to: the widest whose share is, or is estimated to be,
// at most `share`.
int nextTry(const std::map<int, qreal>& shares, qreal share, int fitting, int failing)
{
    for (int stretch = failing - 1; stretch > fitting + 1; --stretch) {
        if (estimatedShare(shares, stretch) <= share)
            return stretch;
    }
    return fitting + 1;
}

}  // namespace

int CaptionFitter::widestFittingStretch(const QFont& font, const QString& caption, qreal room)
{
    const qreal natural = QFontMetricsF(font).horizontalAdvance(caption);
    if (natural <= room)
        return QFont::Unstretched;
    std::map<int, qreal>& shares = shares_[font.key()];
    shares.emplace(int{QFont::Unstretched}, 1.0);
    // A caption is wider the wider its stretch: the answer lies where a
    // stretch that fits meets one that does not.
    int fitting = QFont::UltraCondensed - 1;  // none known yet
    int failing = QFont::Unstretched;
    QFont narrowed = font;
    while (failing - fitting > 1) {
        const int stretch = nextTry(shares, room / natural, fitting, failing);
        narrowed.setStretch(stretch);
        const qreal width = QFontMetricsF(narrowed).horizontalAdvance(caption);
        shares[stretch] = width / natural;
        (width <= room ? fitting : failing) = stretch;
    }
    return std::max(fitting, int{QFont::UltraCondensed});
}

void CaptionFitter::fit(QWidget& widget, const QString& caption, qreal room)
{
    widget.ensurePolished();
    const int stretch = widestFittingStretch(widget.font(), caption, room);
    if (stretch == QFont::Unstretched)
        return;
    QFont font = widget.font();
    font.setStretch(stretch);
    widget.setFont(font);
}

void CaptionFitter::fitLabels(QWidget& central)
{
    for (QLabel* label : central.findChildren<QLabel*>())
        fit(*label, shownCaption(label->text()), label->width());
}

void CaptionFitter::fitGroup(QGroupBox& group)
{
    if (fittedGroups_.contains(&group))
        return;
    fittedGroups_.insert(&group);
    group.ensurePolished();
    const QMargins margins = group.layout()->contentsMargins();
    const int room = group.contentsRect().width() - margins.left() - margins.right();
    for (QRadioButton* button : group.findChildren<QRadioButton*>()) {
        button->ensurePolished();
        // The round mark and its spacing take the rest of the button's width.
        const qreal mark = button->sizeHint().width() - QFontMetricsF(button->font()).horizontalAdvance(button->text());
        fit(*button, button->text(), room - mark - 1);
    }
}

}  // namespace velmoran
