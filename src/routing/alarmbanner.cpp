#include "alarmbanner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include "protectedalarm.h"

CAlarmBanner::CAlarmBanner(CProtectedAlarm& alarm, QWidget* parent) : QWidget(parent), m_pAlarm(&alarm) {
    setObjectName(QStringLiteral("protect_alarm"));
    setAttribute(Qt::WA_StyledBackground);
    // Red in both skins, white text on it (6.5:1): an alarm looks the same everywhere.
    setStyleSheet(
        QStringLiteral("#protect_alarm { background: #b3261e; border-radius: 4px; }"
                       "#protect_alarm QLabel { color: #ffffff; font-weight: bold; background: transparent; }"
                       "#protect_alarm QPushButton { color: #b3261e; background: #ffffff; border: none;"
                       " border-radius: 3px; padding: 2px 10px; }"));
    m_pText = new QLabel(this);
    m_pText->setObjectName(QStringLiteral("protect_alarm_text"));
    m_pAcknowledge = new QPushButton(kAcknowledge, this);
    m_pAcknowledge->setObjectName(QStringLiteral("protect_alarm_ack"));
    m_pAcknowledge->setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 4, 2);
    layout->setSpacing(8);
    layout->addWidget(m_pText, 1);
    layout->addWidget(m_pAcknowledge);
    connect(m_pAcknowledge, &QPushButton::clicked, this, [this] {
        if (m_pAlarm)
            m_pAlarm->Acknowledge();
    });
    connect(&alarm, &CProtectedAlarm::pendingChanged, this, &CAlarmBanner::Show);
    Show();
}

QString CAlarmBanner::Text() const {
    return isHidden() ? QString() : m_pText->text();
}

void CAlarmBanner::Show() {
    const QList<CProtectedAlarm::Alarm> pending =
        m_pAlarm ? m_pAlarm->Pending() : QList<CProtectedAlarm::Alarm>{};
    if (pending.isEmpty()) {
        hide();
        return;
    }
    QString text = CProtectedAlarm::Text(pending.back());
    if (pending.size() > 1)
        text += QStringLiteral(" (+%1)").arg(pending.size() - 1);
    m_pText->setText(text);
    QStringList all;
    for (const CProtectedAlarm::Alarm& alarm : pending)
        all << CProtectedAlarm::Text(alarm);
    setToolTip(all.join(QLatin1Char('\n')));
    show();
}
