#include "app/caption_fitting.h"

#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace velmoran {

namespace {

// A synthesised stretch measures a little wider than its share of the
// natural width: DejaVu Sans at 10 points, 1 % at a stretch of 98 and 3 to
// 4 % from 85 down. The first stretch tried allows for that, so that it
// mostly fits at once.
qreal firstStretchToTry(qreal share)
{
    return int{QFont::Unstretched} * share * (1 - std::min(0.04, (1 - share) / 4));
}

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

// Lines drawn under, over or through the text change no glyph: fonts that
// differ only there share a font engine, and so a stretch.
QString engineKey(QFont font)
{
    font.setUnderline(false);
    font.setOverline(false);
    font.setStrikeOut(false);
    return font.key();
}

// A stretch between the narrowest and the natural one, `stretch` rounded down.
int boundedStretch(qreal stretch)
{
    return std::clamp(static_cast<int>(std::floor(stretch)), int{QFont::UltraCondensed}, QFont::Unstretched - 1);
}

// Measures a label's caption when the label is first painted, which needs
// its font engine anyway, and from then on paints a caption wider than the
// label in the label's own font, condensed by a horizontal scale, as the
// label would paint it otherwise. A caption that fits is left to the label.
class CondensedCaption : public QObject {
public:
    explicit CondensedCaption(QLabel& label) : QObject(&label), label_(label) { label.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &label_ || event->type() != QEvent::Paint)
            return false;
        if (scale_ == 0)
            scale_ = measuredScale();
        if (scale_ >= 1) {
            label_.removeEventFilter(this);
            deleteLater();
            return false;
        }
        paint();
        return true;
    }

private:
    qreal measuredScale()
    {
        const qreal natural = QFontMetricsF(label_.font()).horizontalAdvance(shownCaption(label_.text()));
        const qreal room = label_.contentsRect().width();
        if (natural <= room)
            return 1;
        label_.setProperty(CaptionScaleProperty, room / natural);
        return room / natural;
    }

    void paint()
    {
        QPainter painter(&label_);
        QStyleOption option;
        option.initFrom(&label_);
        QStyle* style = label_.style();
        int flags = QStyle::visualAlignment(label_.layoutDirection(), label_.alignment());
        // A label shows its Alt key's mark where it has a control to give
        // the focus to, as the label itself does.
        if (label_.buddy() != nullptr && label_.text().contains(u'&')) {
            flags |= Qt::TextShowMnemonic;
            if (!style->styleHint(QStyle::SH_UnderlineShortcut, &option, &label_))
                flags |= Qt::TextHideMnemonic;
        }
        const QRect room = label_.contentsRect();
        painter.scale(scale_, 1);
        const QRect condensed(qFloor(room.x() / scale_), room.y(), qCeil(room.width() / scale_), room.height());
        style->drawItemText(&painter, condensed, flags, option.palette, label_.isEnabled(), label_.text(),
                            label_.foregroundRole());
    }

    QLabel& label_;
    qreal scale_ = 0;  // not measured yet
};

}  // namespace

int CaptionFitter::sharedStretch(const QFont& font, const QList<Caption>& captions)
{
    const QString key = engineKey(font);
    QFont narrowed = font;
    // A caption narrows about in step with its stretch: the first estimate
    // is the share of its natural width the most pressed caption may take.
    int stretch = stretches_.value(key, 0);
    if (stretch == 0) {
        qreal share = 1;
        for (const Caption& caption : captions)
            share = std::min(share, caption.room / caption.natural);
        stretch = boundedStretch(firstStretchToTry(share));
    }
    for (;;) {
        narrowed.setStretch(stretch);
        const QFontMetricsF metrics(narrowed);
        // Where a caption is still too wide, the stretch at which it would
        // take its room, in proportion to what it takes at this one.
        qreal next = stretch;
        for (const Caption& caption : captions) {
            const qreal width = metrics.horizontalAdvance(caption.text);
            if (width > caption.room)
                next = std::min(next, stretch * caption.room / width);
        }
        if (next == stretch || stretch == QFont::UltraCondensed)
            break;
        stretch = std::min(boundedStretch(next), stretch - 1);
    }
    stretches_.insert(key, stretch);
    return stretch;
}

void CaptionFitter::fit(const QList<Place>& places)
{
    // The places whose captions do not fit, by the font they would share.
    QHash<QString, QList<Place>> pressed;
    for (Place place : places) {
        place.widget->ensurePolished();
        place.caption.natural = QFontMetricsF(place.widget->font()).horizontalAdvance(place.caption.text);
        if (place.caption.natural > place.caption.room)
            pressed[engineKey(place.widget->font())].append(place);
    }
    for (const QList<Place>& sharing : std::as_const(pressed)) {
        QList<Caption> captions;
        for (const Place& place : sharing)
            captions.append(place.caption);
        const int stretch = sharedStretch(sharing.front().widget->font(), captions);
        for (const Place& place : sharing) {
            QFont font = place.widget->font();
            font.setStretch(stretch);
            place.widget->setFont(font);
        }
    }
}

void CaptionFitter::fitLabels(QWidget& central)
{
    for (QLabel* label : central.findChildren<QLabel*>())
        new CondensedCaption(*label);
}

void CaptionFitter::fitGroup(QGroupBox& group)
{
    if (fittedGroups_.contains(&group))
        return;
    fittedGroups_.insert(&group);
    group.ensurePolished();
    const QMargins margins = group.layout()->contentsMargins();
    const int room = group.contentsRect().width() - margins.left() - margins.right();
    QList<Place> places;
    for (QRadioButton* button : group.findChildren<QRadioButton*>()) {
        button->ensurePolished();
        // The layout asks for the size hint anyway; only a button it shows
        // too wide has its caption measured on its own.
        const int wanted = button->sizeHint().width();
        if (wanted < room)
            continue;
        // The round mark and its spacing take the rest of the button's width.
        const qreal mark = wanted - QFontMetricsF(button->font()).horizontalAdvance(button->text());
        places.append({button, {button->text(), room - mark - 1, 0}});
    }
    fit(places);
}

}  // namespace velmoran
