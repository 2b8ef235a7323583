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

// How a caption narrows with its font's stretch depends on the faces the
// machine has. Without a condensed face the font engine scales the regular
// one, and a caption narrows in step with the stretch. With one (DejaVu Sans
// Condensed, from fonts-dejavu-extra) a stretch below the regular face's
// takes the condensed face, scaled from its own stretch: its captions are a
// few per cent wider than in step, and at the stretch where it takes over
// a caption may even be wider than at the one above. So a stretch is only
// known to fit once measured, and the search below keeps the widest stretch
// measured to fit and the narrowest measured not to.
struct StretchBounds {
    int fitting = 0;  // the widest stretch at which every caption fits; 0: none measured
    int tooWide;      // the narrowest stretch at which one does not
};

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
    // The captions already fitted in this font fit at its stretch in use and
    // would not at a wider one.
    const int inUse = stretches_.value(key, 0);
    StretchBounds bounds{0, inUse != 0 ? inUse + 1 : int{QFont::Unstretched}};
    // A caption narrows about in step with its stretch: the first estimate
    // is the share of its natural width the most pressed caption may take.
    int stretch = inUse;
    if (stretch == 0) {
        qreal share = 1;
        for (const Caption& caption : captions)
            share = std::min(share, caption.room / caption.natural);
        stretch = boundedStretch(int{QFont::Unstretched} * share);
    }
    QFont narrowed = font;
    for (;;) {
        narrowed.setStretch(stretch);
        const QFontMetricsF metrics(narrowed);
        // The stretch at which the most pressed caption would take its room
        // exactly, in proportion to what it takes at this one.
        qreal inStep = int{QFont::Unstretched};
        for (const Caption& caption : captions)
            inStep = std::min(inStep, stretch * caption.room / metrics.horizontalAdvance(caption.text));
        int next = 0;
        if (inStep >= stretch) {
            bounds.fitting = stretch;
            next = std::min(static_cast<int>(std::floor(inStep)), bounds.tooWide - 1);
            if (next <= stretch)
                break;
        } else {
            bounds.tooWide = stretch;
            next = std::max({boundedStretch(inStep), bounds.fitting + 1});
            if (next >= stretch)
                break;
        }
        stretch = next;
    }
    const int shared = bounds.fitting != 0 ? bounds.fitting : int{QFont::UltraCondensed};
    stretches_.insert(key, shared);
    return shared;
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
