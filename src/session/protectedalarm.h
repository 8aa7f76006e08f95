#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>

#include "uitext.h"

class CProtectedOutputs;
class CRoutingState;

// A protected output that the matrix reports on a new input it was not sent
// from here (another controller, the front panel) raises an alarm that stays
// until the operator acknowledges it. Nothing is switched back: the operator
// decides. No widget code here; the banners show it.
class CProtectedAlarm : public QObject {
    Q_OBJECT
public:
    struct Alarm {
        int output = 0;
        int input = 0;
        std::int64_t atMs = 0;
    };

    CProtectedAlarm(const CRoutingState& state, const CProtectedOutputs& outputs, QObject* parent = nullptr);

    // Alarms not yet acknowledged, oldest first.
    const QList<Alarm>& Pending() const { return m_pending; }
    void Acknowledge();
    // "输出 12 受保护，但已被改为输入 9", shown in the operator's language.
    static QString Text(const Alarm& alarm);
    // The same in the log's words, which do not follow the language.
    static QString LogText(const Alarm& alarm);

    static constexpr UiText kText{"CProtectedAlarm",
                                  QT_TRANSLATE_NOOP("CProtectedAlarm", "输出 %1 受保护，但已被改为输入 %2")};

signals:
    void raised(const CProtectedAlarm::Alarm& alarm);
    // Raised or acknowledged: the banners show Pending() again.
    void pendingChanged();
    void acknowledged(int count);

private:
    void OnOutputsChanged(const QList<int>& outputs);
    void OnProtectionChanged(int output, bool isProtected);

    const CRoutingState& m_state;
    QPointer<const CProtectedOutputs> m_pOutputs;
    QHash<int, int> m_lastInput; // per protected output, the input it was last seen on
    QList<Alarm> m_pending;
};
