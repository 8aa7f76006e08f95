#pragma once

#include <QBrush>
#include <QColor>
#include <QProxyStyle>

namespace ui {

// How a check box or option button of the skin draws its indicator, as the
// style sheet gives it ("qproperty-indicator..."). Drawn by the sheet itself
// ("::indicator" rules), an indicator costs Qt's style some 15 KB of cached
// rules per button for as long as the button lives, and the EDID page alone
// has 288 of them; drawn by COptionStyle from these values it costs nothing.
struct OptionLook {
    int indicatorSize = 0; // the box, border included; 0: the base style draws it
    int indicatorRadius = 0;
    QColor indicatorBackground;
    QColor indicatorBorder;
    QColor indicatorActiveBorder; // pointed at or selected
    QColor indicatorDisabledBackground;
    QColor indicatorDisabledBorder;
    QBrush indicatorChecked; // the fill of a selected one
};

// The application's style under the sheets: draws the indicators of the
// skin's options from their OptionLook, and leaves everything else to the
// platform's style.
class COptionStyle : public QProxyStyle {
    Q_OBJECT

public:
    explicit COptionStyle(QStyle* base);

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    // Laid out as the sheet laid them out: the indicator at the start, centred
    // in the height, then the label spacing, then the text; no margins.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};

// Makes COptionStyle the application's style, once, around the style it had.
void UseOptionStyle();

} // namespace ui
