#include "linkstateview.h"

#include <QLabel>
#include <QStyle>
#include <QVariant>
#include <QWidget>

namespace {

struct LampLook {
    const char* property; // for style sheets that want to tell the states apart
    const char* light;
    const char* mid;
    const char* dark;
};

LampLook LookOf(LinkStatus status) {
    switch (status) {
    case LinkStatus::Connected:
        return {"up", "#b8ffd2", "#3ee07a", "#1f7a44"};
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
    case LinkStatus::Connected:
        return QStringLiteral("已连接 Link up");
    case LinkStatus::Connecting:
        return QStringLiteral("正在连接… Connecting");
    case LinkStatus::Down:
        break;
    }
    if (state.reason.isEmpty())
        return QStringLiteral("未连接 Link down");
    return QStringLiteral("未连接 Link down：%1").arg(state.reason);
}

void ApplyLinkState(QWidget* lamp, QWidget* caption, const LinkState& state, int malformedLines) {
    const QString text = LinkStateText(state);
    if (lamp) {
        const LampLook look = LookOf(state.status);
        lamp->setProperty("linkState", QString::fromLatin1(look.property));
        // The lamp's own sheet wins over the skin's fixed green.
        lamp->setStyleSheet(QStringLiteral("background: qradialgradient(cx:0.5, cy:0.5, radius:0.6, fx:0.4, "
                                           "fy:0.4, stop:0 %1, stop:0.5 %2, stop:1 %3); border-radius: 5px;")
                                .arg(QLatin1StringView(look.light), QLatin1StringView(look.mid),
                                     QLatin1StringView(look.dark)));
        lamp->style()->unpolish(lamp);
        lamp->style()->polish(lamp);
        QString tip = state.reason.isEmpty() ? text : state.reason;
        if (malformedLines > 0)
            tip += QStringLiteral(" — 格式错误的状态行：%1").arg(malformedLines);
        lamp->setToolTip(tip);
    }
    if (!caption)
        return;
    if (auto* label = qobject_cast<QLabel*>(caption)) {
        label->setText(text);
        // The pill beside the lamp is coloured like it by the skin.
        const QString look = QString::fromLatin1(LookOf(state.status).property);
        if (label->property("linkState").toString() != look) {
            label->setProperty("linkState", look);
            label->style()->unpolish(label);
            label->style()->polish(label);
        }
        return;
    }
    if (!caption->property(kBaseTitle).isValid())
        caption->setProperty(kBaseTitle, caption->windowTitle());
    const QString base = caption->property(kBaseTitle).toString();
    caption->setWindowTitle(base.isEmpty() ? text : base + QStringLiteral(" — ") + text);
}
