#pragma once

#include <QPointer>
#include <QWidget>

#include "uitext.h"

class CProtectedAlarm;
class QLabel;
class QPushButton;

// Shows the newest unacknowledged alarm of protected outputs, red, with the
// button that acknowledges them all; hidden while there is none. One in the
// main window's title bar and one on the routing page, over the same alarm.
class CAlarmBanner : public QWidget {
    Q_OBJECT
public:
    static constexpr UiText kAcknowledge{QT_TRANSLATE_NOOP("xbar", "确认")};

    CAlarmBanner(CProtectedAlarm& alarm, QWidget* parent = nullptr);
    QString Text() const;

private:
    void Show();

    QPointer<CProtectedAlarm> m_pAlarm;
    QLabel* m_pText;
    QPushButton* m_pAcknowledge;
};
