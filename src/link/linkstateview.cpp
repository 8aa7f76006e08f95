#include "linkstateview.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStyle>
#include <QVariant>
#include <QWidget>
#include <algorithm>

#include "linkmessages.h"

namespace {

// The colours of a state: the lamp's radial gradient (light centre, rim) and
// the pill's background, words and border, which take the lamp's hue.
struct StateLook {
    const char* property; // kept on both widgets, for whoever wants to tell the states apart
    const char* light;
    const char* mid;
    const char* dark;
    const char* pillBackground;
    const char* pillText;
    const char* pillBorder;
};

StateLook LookOf(LinkStatus status) {
    switch (status) {
    case LinkStatus::Answered:
        return {"up", "#b8ffd2", "#3ee07a", "#1f7a44", "#12301f", "#8ff0b4", "#1f7a44"};
    case LinkStatus::Connected:
        return {"open", "#c4e4ff", "#3f9be6", "#1d4f80", "#16263a", "#8fc3ff", "#1d4f80"};
    case LinkStatus::Connecting:
        return {"connecting", "#ffeab0", "#f2b431", "#8a5a10", "#33270c", "#ffd27a", "#8a5a10"};
    case LinkStatus::Down:
        break;
    }
    return {"down", "#ffc4c4", "#e6453f", "#7a1f1f", "#3a1618", "#ffaaa6", "#7a1f1f"};
}

LinkStatus StatusOf(const QString& property) {
    for (LinkStatus s : {LinkStatus::Answered, LinkStatus::Connected, LinkStatus::Connecting})
        if (property == QLatin1String(LookOf(s).property))
            return s;
    return LinkStatus::Down;
}

const char kBaseTitle[] = "linkBaseTitle";
const char kStateProperty[] = "linkState";
const char kPainted[] = "__linkStatePainted";
constexpr qreal kLampRadius = 5;
constexpr qreal kPillRadius = 11;
const char kLinkText[] = "linkText";

void FitPill(QLabel* label);

// Paints the lamp or the pill in the colours of the state its widget holds.
// A style sheet per state made every change restyle both widgets (unpolish and
// polish, several million instructions at each start); painting them is a
// repaint. The skin's sheet still gives the pill its font and padding.
class CLinkStatePainter : public QObject {
public:
    enum Kind { kLamp, kPill };
    CLinkStatePainter(QWidget* w, Kind kind) : QObject(w), m_kind(kind) {
        w->installEventFilter(this);
        // The skin's background for the widget's role would be drawn under ours.
        w->setAttribute(Qt::WA_NoSystemBackground);
    }

    // Whether it was attached now (false: it was there already).
    static bool Attach(QWidget* w, Kind kind) {
        if (w->property(kPainted).toBool())
            return false;
        w->setProperty(kPainted, true);
        new CLinkStatePainter(w, kind);
        return true;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = static_cast<QWidget*>(o);
        // A pill styled anew (another font) is measured anew.
        if (m_kind == kPill && (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange))
            FitPill(static_cast<QLabel*>(w));
        if (e->type() != QEvent::Paint)
            return false;
        const StateLook look = LookOf(StatusOf(w->property(kStateProperty).toString()));
        QPainter p(w);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_kind == kLamp)
            PaintLamp(p, w, look);
        else
            PaintPill(p, w, look);
        return true;
    }

private:
    static void PaintLamp(QPainter& p, QWidget* w, const StateLook& look) {
        QRadialGradient g(0.5, 0.5, 0.6, 0.4, 0.4);
        g.setCoordinateMode(QGradient::ObjectBoundingMode);
        g.setColorAt(0, QColor(QLatin1StringView(look.light)));
        g.setColorAt(0.5, QColor(QLatin1StringView(look.mid)));
        g.setColorAt(1, QColor(QLatin1StringView(look.dark)));
        QPainterPath round;
        round.addRoundedRect(QRectF(w->rect()), kLampRadius, kLampRadius);
        p.fillPath(round, g);
    }

    static void PaintPill(QPainter& p, QWidget* w, const StateLook& look) {
        const QRectF edge = QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(QColor(QLatin1StringView(look.pillBorder)), 1));
        p.setBrush(QColor(QLatin1StringView(look.pillBackground)));
        p.drawRoundedRect(edge, kPillRadius - 0.5, kPillRadius - 0.5);
        if (auto* label = qobject_cast<QLabel*>(w)) {
            p.setPen(QColor(QLatin1StringView(look.pillText)));
            p.setFont(label->font());
            p.drawText(label->contentsRect(), Qt::AlignCenter, label->text());
        }
    }

    Kind m_kind;
};

// The pill's width: its longest words without a reason, whichever state it
// shows, so that the title bar and the window keep their width. Longer words
// (a reason) are cut to it, measured as the width was.
void FitPill(QLabel* label) {
    label->ensurePolished(); // the skin's font and padding
    // Measured as the label measures itself (its words, the skin's padding
    // and border), with no width set.
    label->setMinimumWidth(0);
    label->setMaximumWidth(QWIDGETSIZE_MAX);
    int width = 0;
    for (const UiText& words :
         {linkmsg::kStateDown, linkmsg::kStateConnecting, linkmsg::kStateOpen, linkmsg::kStateAnswered}) {
        label->setText(words.Str());
        width = std::max(width, label->sizeHint().width());
    }
    width = std::min(kLinkCaptionMaxWidth, width);
    const QString text = label->property(kLinkText).toString();
    label->setText(text);
    const int needed = label->sizeHint().width();
    label->setFixedWidth(width);
    if (needed > width) {
        const QFontMetrics fm = label->fontMetrics();
        const int room = width - (needed - fm.horizontalAdvance(text));
        label->setText(fm.elidedText(text, Qt::ElideRight, room));
    }
}

} // namespace

QString LinkStateText(const LinkState& state) {
    switch (state.status) {
    case LinkStatus::Answered:
        return linkmsg::kStateAnswered;
    case LinkStatus::Connected:
        return linkmsg::kStateOpen;
    case LinkStatus::Connecting:
        return linkmsg::kStateConnecting;
    case LinkStatus::Down:
        break;
    }
    if (state.reason.isEmpty())
        return linkmsg::kStateDown;
    return linkmsg::kStateDownBecause.arg(state.reason);
}

QString LinkStateTooltip(const LinkState& state, int malformedLines, const QDateTime& lastAnswer) {
    QString tip = state.reason.isEmpty() ? LinkStateText(state) : state.reason;
    if (lastAnswer.isValid())
        tip += QStringLiteral(" — ") +
               linkmsg::kLastAnswer.arg(lastAnswer.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    if (malformedLines > 0)
        tip += QStringLiteral(" — ") + linkmsg::kMalformedCount.arg(malformedLines);
    return tip;
}

void ApplyLinkState(QWidget* lamp, QWidget* caption, const LinkState& state, int malformedLines,
                    const QDateTime& lastAnswer) {
    const QString text = LinkStateText(state);
    const QString look = QString::fromLatin1(LookOf(state.status).property);
    if (lamp) {
        CLinkStatePainter::Attach(lamp, CLinkStatePainter::kLamp);
        // The tooltip follows every answer, the colour only the state.
        if (lamp->property(kStateProperty).toString() != look) {
            lamp->setProperty(kStateProperty, look);
            lamp->update();
        }
        lamp->setToolTip(LinkStateTooltip(state, malformedLines, lastAnswer));
    }
    if (!caption)
        return;
    if (auto* label = qobject_cast<QLabel*>(caption)) {
        const bool attached = CLinkStatePainter::Attach(label, CLinkStatePainter::kPill);
        // The pill beside the lamp is coloured like it.
        if (label->property(kStateProperty).toString() != look) {
            label->setProperty(kStateProperty, look);
            label->update();
        }
        if (!attached && label->property(kLinkText).toString() == text)
            return;
        // The whole words are its tooltip.
        label->setProperty(kLinkText, text);
        label->setToolTip(text);
        FitPill(label);
        return;
    }
    if (!caption->property(kBaseTitle).isValid())
        caption->setProperty(kBaseTitle, caption->windowTitle());
    const QString base = caption->property(kBaseTitle).toString();
    caption->setWindowTitle(base.isEmpty() ? text : base + QStringLiteral(" — ") + text);
}
