/*
 * Paints a one-line alarm strip with an acknowledge button and keeps it in step with the pending
 * alarms. Every change of the pending list runs Show, which rebuilds text and tooltip or hides the
 * strip. The button only tells the alarm object; the strip goes away when that object reports an
 * empty list. The text is painted by hand, so the size hints, TextRect and the layout margins must
 * agree on the same widths.
 */
#include "alarmbanner.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <QStyleOption>

#include "protectedalarm.h"

namespace {
constexpr int kMargin = 8;
constexpr int kMinTextWidth = 100;
} // namespace

CAlarmBanner::CAlarmBanner(CProtectedAlarm& alarm, QWidget* parent) : QWidget(parent), m_pAlarm(&alarm) {
    setObjectName(QStringLiteral("protect_alarm"));
    // Without this attribute a plain QWidget does not get its background from the style sheet.
    setAttribute(Qt::WA_StyledBackground);
    // Red in both skins, white text on it (6.5:1): an alarm looks the same everywhere.
    setStyleSheet(
        QStringLiteral("#protect_alarm { background: #b3261e; border-radius: 4px; color: #ffffff; }"
                       "#protect_alarm QPushButton { color: #b3261e; background: #ffffff; border: none;"
                       " border-radius: 3px; padding: 2px 10px; }"));
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    m_pAcknowledge = new QPushButton(kAcknowledge, this);
    m_pAcknowledge->setObjectName(QStringLiteral("protect_alarm_ack"));
    m_pAcknowledge->setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kMargin, 2, 4, 2);
    layout->addStretch(1); // the text is painted there
    layout->addWidget(m_pAcknowledge);
    connect(m_pAcknowledge, &QPushButton::clicked, this, [this] {
        // The alarm object may be destroyed before the banner; the QPointer is then null and the
        // click does nothing.
        if (m_pAlarm)
            m_pAlarm->Acknowledge();
    });
    connect(&alarm, &CProtectedAlarm::pendingChanged, this, &CAlarmBanner::Show);
    Show();
}

CAlarmBanner* CAlarmBanner::PlaceAfter(CProtectedAlarm& alarm, QWidget* neighbour) {
    QWidget* row = neighbour ? neighbour->parentWidget() : nullptr;
    auto* layout = row ? qobject_cast<QBoxLayout*>(row->layout()) : nullptr;
    // The neighbour must sit directly in the row's own box layout, since its index decides where
    // the banner goes.
    if (!layout || layout->indexOf(neighbour) < 0)
        return nullptr;
    auto* banner = new CAlarmBanner(alarm, row);
    // A title bar has no spare width for the alarm: its subtitle gives way.
    for (QWidget* sibling : row->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (sibling->property("role").toString() == QLatin1String("brandsub"))
            banner->m_pGivesRoom = sibling;
    // The constructor's Show ran before m_pGivesRoom was set; this second call hides the subtitle
    // when an alarm is already pending.
    banner->Show();
    // As tall as the chips beside it, not the whole bar.
    banner->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->insertWidget(layout->indexOf(neighbour) + 1, banner, 0, Qt::AlignVCenter);
    return banner;
}

QSize CAlarmBanner::sizeHint() const {
    // The 4 is the layout's top and bottom margin of 2 each; the 4 in the width is its right
    // margin.
    const int height = std::max(fontMetrics().height(), m_pAcknowledge->sizeHint().height()) + 4;
    return {kMargin + fontMetrics().horizontalAdvance(m_strText) + kMargin +
                m_pAcknowledge->sizeHint().width() + 4,
            height};
}

QSize CAlarmBanner::minimumSizeHint() const {
    return {kMargin + kMinTextWidth + kMargin + m_pAcknowledge->sizeHint().width() + 4, sizeHint().height()};
}

QRect CAlarmBanner::TextRect() const {
    // Leaves kMargin on both sides of the text: with the button at x = 216 the text gets 200
    // pixels, from 8 to 208.
    return QRect(kMargin, 0, std::max(0, m_pAcknowledge->geometry().left() - 2 * kMargin), height());
}

void CAlarmBanner::paintEvent(QPaintEvent*) {
    QStyleOption option;
    option.initFrom(this);
    QPainter p(this);
    // Draws the style sheet's background and rounded corners, which a custom paintEvent has to ask
    // for itself.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &p, this);
    p.setPen(Qt::white);
    const QRect area = TextRect();
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
               fontMetrics().elidedText(m_strText, Qt::ElideRight, area.width()));
}

void CAlarmBanner::Show() {
    const QList<CProtectedAlarm::Alarm> pending =
        m_pAlarm ? m_pAlarm->Pending() : QList<CProtectedAlarm::Alarm>{};
    if (pending.isEmpty()) {
        hide();
        if (m_pGivesRoom)
            m_pGivesRoom->show();
        return;
    }
    if (m_pGivesRoom)
        m_pGivesRoom->hide();
    m_strText = CProtectedAlarm::Text(pending.back());
    // Three pending alarms show the last one followed by " (+2)"; the tooltip lists all three, one
    // per line.
    if (pending.size() > 1)
        m_strText += QStringLiteral(" (+%1)").arg(pending.size() - 1);
    QStringList all;
    for (const CProtectedAlarm::Alarm& alarm : pending)
        all << CProtectedAlarm::Text(alarm);
    setToolTip(all.join(QLatin1Char('\n')));
    // The width hint depends on the text, so the layout has to ask for it again.
    updateGeometry();
    update();
    show();
}
