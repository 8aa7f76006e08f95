/*
 * Draws the indicators of the skin's check boxes and option buttons through a proxy style, from
 * values the widgets themselves carry. For the elements it handles, each override asks LookOf for
 * those values and passes the call to the base style when there are none. Measuring, layout and
 * painting share one indicatorSize: sizeFromContents reserves the room, subElementRect divides it,
 * and drawControl paints the parts into those rectangles, the indicator by way of drawPrimitive.
 * UseOptionStyle installs the style and acts only while the application has no style sheet.
 */
#include "optionlook.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include "optionhooks.h"

namespace ui {
namespace {

// Null, for a null widget or one of another class too, tells the callers to leave the work to the
// base style. The result points into the widget, so it must not be kept beyond the call.
// indicatorRadius and indicatorChecked are not required: without them a check box has square
// corners and a selected one keeps its background fill.
const OptionLook* LookOf(const QWidget* w) {
    const OptionLook* look = nullptr;
    if (auto* check = qobject_cast<const CSkinCheck*>(w))
        look = check;
    else if (auto* radio = qobject_cast<const CSkinRadio*>(w))
        look = radio;
    // Until the sheet has given every colour, the platform's look.
    if (!look || look->indicatorSize <= 0 || !look->indicatorBackground.isValid() ||
        !look->indicatorBorder.isValid() || !look->indicatorActiveBorder.isValid() ||
        !look->indicatorDisabledBackground.isValid() || !look->indicatorDisabledBorder.isValid())
        return nullptr;
    return look;
}

// A gradient given relative to a box (the sheet's form), laid over `r`.
QBrush SpreadOver(const QBrush& brush, const QRectF& r) {
    const QGradient* g = brush.gradient();
    if (!g || g->coordinateMode() != QGradient::ObjectBoundingMode)
        return brush;
    const auto at = [&r](const QPointF& p) {
        return QPointF(r.left() + p.x() * r.width(), r.top() + p.y() * r.height());
    };
    // The new gradient is in logical coordinates, so the painter does not stretch its points a
    // second time. With `r` at (1, 1) and 14 by 14, a start of (0, 0) becomes (1, 1) and a stop of
    // (0, 1) becomes (1, 15).
    QGradient spread;
    if (g->type() == QGradient::LinearGradient) {
        const auto* l = static_cast<const QLinearGradient*>(g);
        spread = QLinearGradient(at(l->start()), at(l->finalStop()));
    } else if (g->type() == QGradient::RadialGradient) {
        const auto* c = static_cast<const QRadialGradient*>(g);
        // The radius is scaled by the width alone, which is enough because the indicator's box is
        // square.
        spread = QRadialGradient(at(c->center()), c->radius() * r.width(), at(c->focalPoint()));
    } else {
        return brush;
    }
    spread.setStops(g->stops());
    spread.setSpread(g->spread());
    return QBrush(spread);
}

} // namespace

COptionStyle::COptionStyle(QStyle* base) : QProxyStyle(base) {}

int COptionStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        if (const OptionLook* look = LookOf(widget))
            return look->indicatorSize;
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize COptionStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                     const QWidget* widget) const {
    const OptionLook* look = type == CT_CheckBox || type == CT_RadioButton ? LookOf(widget) : nullptr;
    if (!look)
        return QProxyStyle::sizeFromContents(type, option, contents, widget);
    const PixelMetric spacing = type == CT_RadioButton ? PM_RadioButtonLabelSpacing : PM_CheckBoxLabelSpacing;
    // Must agree with the split in subElementRect, or the label is cut short. A 60 by 14 label
    // with a 16 pixel indicator and a spacing of 6 asks for 82 by 16.
    return {contents.width() + look->indicatorSize + pixelMetric(spacing, option, widget),
            qMax(contents.height(), look->indicatorSize)};
}

QRect COptionStyle::subElementRect(SubElement element, const QStyleOption* option,
                                   const QWidget* widget) const {
    const bool indicator = element == SE_CheckBoxIndicator || element == SE_RadioButtonIndicator;
    const bool contents = element == SE_CheckBoxContents || element == SE_RadioButtonContents;
    // An option button answers a click anywhere on it, as it did.
    const bool radioClick = element == SE_RadioButtonClickRect;
    const OptionLook* look = indicator || contents || radioClick ? LookOf(widget) : nullptr;
    if (!look)
        return QProxyStyle::subElementRect(element, option, widget);
    const QRect& r = option->rect;
    if (radioClick)
        return r;
    const int size = look->indicatorSize;
    QRect rect;
    if (indicator) {
        // In a row 20 high, a 16 pixel indicator starts 2 below the top.
        rect = QRect(r.left(), r.top() + (r.height() - size) / 2, size, size);
    } else {
        const PixelMetric spacing =
            element == SE_RadioButtonContents ? PM_RadioButtonLabelSpacing : PM_CheckBoxLabelSpacing;
        const int start = size + pixelMetric(spacing, option, widget);
        rect = QRect(r.left() + start, r.top(), r.width() - start, r.height());
    }
    // The rectangles above are worked out for left-to-right text; this mirrors them within `r` for
    // right-to-left.
    return visualRect(option->direction, r, rect);
}

void COptionStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    const bool check = element == CE_CheckBox;
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (!(check || element == CE_RadioButton) || !button || !LookOf(widget)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The base style would place the parts by its own rectangles.
    QStyleOptionButton part = *button;
    // Only the copy's rectangle changes; `button` keeps the full one, from which each part is
    // worked out.
    part.rect = subElementRect(check ? SE_CheckBoxIndicator : SE_RadioButtonIndicator, button, widget);
    drawPrimitive(check ? PE_IndicatorCheckBox : PE_IndicatorRadioButton, &part, painter, widget);
    part.rect = subElementRect(check ? SE_CheckBoxContents : SE_RadioButtonContents, button, widget);
    proxy()->drawControl(check ? CE_CheckBoxLabel : CE_RadioButtonLabel, &part, painter, widget);
    if (button->state & State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Takes over the state, palette and direction of the button. The rectangle comes along as
        // well, so the focus one has to be set afterwards.
        focus.QStyleOption::operator=(*button);
        focus.rect = subElementRect(check ? SE_CheckBoxFocusRect : SE_RadioButtonFocusRect, button, widget);
        proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
}

void COptionStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    const OptionLook* look = nullptr;
    if (element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton)
        look = LookOf(widget);
    if (!look) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // As the sheet's rules stood: disabled over selected over pointed at.
    const bool enabled = option->state & State_Enabled;
    const bool on = option->state & State_On;
    const bool over = option->state & State_MouseOver;
    QColor border = look->indicatorBorder;
    QBrush fill = look->indicatorBackground;
    if (!enabled) {
        border = look->indicatorDisabledBorder;
        fill = look->indicatorDisabledBackground;
    } else if (on) {
        border = look->indicatorActiveBorder;
        // A sheet that gives no fill for the selected state still gets the active border, over the
        // normal background.
        if (look->indicatorChecked.style() != Qt::NoBrush)
            fill = look->indicatorChecked;
    } else if (over) {
        border = look->indicatorActiveBorder;
    }
    const int size = look->indicatorSize;
    const QRect box =
        QStyle::alignedRect(option->direction, Qt::AlignCenter, QSize(size, size), option->rect);
    // A one-pixel line on the box's edge, the fill inside it (a gradient spans
    // the inside, as the sheet's background did).
    const QRectF edge = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
    // The radius is that of the line's centre, half a pixel inside the box: 3 becomes 2.5, and 0
    // stays 0. For an option button of size 16 the edge is 15 wide, and a radius of 7.5 makes it a
    // circle.
    const qreal radius =
        element == PE_IndicatorRadioButton ? edge.width() / 2 : qMax<qreal>(0, look->indicatorRadius - 0.5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(border, 1));
    painter->setBrush(SpreadOver(fill, QRectF(box).adjusted(1, 1, -1, -1)));
    painter->drawRoundedRect(edge, radius, radius);
    painter->restore();
}

void UseOptionStyle() {
    // A second call changes nothing. Call this before the application's style sheet is set, as
    // with a sheet in place it returns without installing anything.
    if (qobject_cast<COptionStyle*>(QApplication::style()) || !qApp->styleSheet().isEmpty())
        return;
    // A fresh instance of the current style, since setStyle deletes the style it replaces and the
    // proxy takes ownership of its base. If the factory knows no such name, the null base makes
    // QProxyStyle use the platform's default.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    QApplication::setStyle(new COptionStyle(base));
}

} // namespace ui
