#include "linkstateview.h"

#include <QLabel>
#include <QStyle>
#include <QVariant>
#include <QWidget>

#include "linkmessages.h"

namespace {

struct LampLook {
    const char* property; // for style sheets that want to tell the states apart
    const char* light;
    const char* mid;
    const char* dark;
};

LampLook LookOf(LinkStatus status) {
    switch (status) {
    case LinkStatus::Answered:
        return {"up", "#b8ffd2", "#3ee07a", "#1f7a44"};
    case LinkStatus::Connected:
        return {"open", "#c4e4ff", "#3f9be6", "#1d4f80"};
    case LinkStatus::Connecting:
        return {"connecting", "#ffeab0", "#f2b431", "#8a5a10"};
    case LinkStatus::Down:
        break;
    }
    return {"down", "#ffc4c4", "#e6453f", "#7a1f1f"};
}

const char kBaseTitle[] = "linkBaseTitle";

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
        tip += QStringLiteral(" — ") + linkmsg::kLastAnswer.arg(lastAnswer.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    if (malformedLines > 0)
        tip += QStringLiteral(" — ") + linkmsg::kMalformedCount.arg(malformedLines);
    return tip;
}

void ApplyLinkState(QWidget* lamp, QWidget* caption, const LinkState& state, int malformedLines,
                    const QDateTime& lastAnswer) {
    const QString text = LinkStateText(state);
    if (lamp) {
        const LampLook look = LookOf(state.status);
        const QString property = QString::fromLatin1(look.property);
        // Restyling is costly; the tooltip follows every answer, the colour only the state.
        if (lamp->property("linkState").toString() != property) {
            lamp->setProperty("linkState", property);
            // The lamp's own sheet wins over the skin's fixed green.
            lamp->setStyleSheet(QStringLiteral("background: qradialgradient(cx:0.5, cy:0.5, radius:0.6, fx:0.4, "
                                               "fy:0.4, stop:0 %1, stop:0.5 %2, stop:1 %3); border-radius: 5px;")
                                    .arg(QLatin1StringView(look.light), QLatin1StringView(look.mid),
                                         QLatin1StringView(look.dark)));
            lamp->style()->unpolish(lamp);
            lamp->style()->polish(lamp);
        }
        lamp->setToolTip(LinkStateTooltip(state, malformedLines, lastAnswer));
    }
    if (!caption)
        return;
    if (auto* label = qobject_cast<QLabel*>(caption)) {
        // The pill beside the lamp is coloured like it by the skin.
        const QString look = QString::fromLatin1(LookOf(state.status).property);
        if (label->property("linkState").toString() != look) {
            label->setProperty("linkState", look);
            label->style()->unpolish(label);
            label->style()->polish(label);
        }
        if (label->property("linkText").toString() == text)
            return;
        label->setProperty("linkText", text);
        // A reason or the open-but-silent words would widen the title bar, and
        // with it the window, past a small screen: the pill keeps its width.
        label->setMaximumWidth(kLinkCaptionMaxWidth);
        const QMargins margins = label->contentsMargins();
        const int room = kLinkCaptionMaxWidth - margins.left() - margins.right() - 2 * label->frameWidth() - 24;
        label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, room));
        label->setToolTip(text);
        return;
    }
    if (!caption->property(kBaseTitle).isValid())
        caption->setProperty(kBaseTitle, caption->windowTitle());
    const QString base = caption->property(kBaseTitle).toString();
    caption->setWindowTitle(base.isEmpty() ? text : base + QStringLiteral(" — ") + text);
}
