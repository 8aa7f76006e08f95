#pragma once

#include <QPointer>
#include <QWidget>

#include "uitext.h"

class CProtectedAlarm;
class QPushButton;

// Shows the newest unacknowledged alarm of protected outputs, red, with the
// button that acknowledges them all; hidden while there is none. One in the
// main window's title bar and one on the routing page, over the same alarm.
// Where room is short (the title bar on a 1366 px screen) the text is cut
// short and whole in the tooltip, and a title bar's subtitle steps aside while
// the alarm shows: the window never grows for it.
class CAlarmBanner : public QWidget {
    Q_OBJECT
public:
    static constexpr UiText kAcknowledge{"CAlarmBanner", QT_TRANSLATE_NOOP("CAlarmBanner", "确认")};

    CAlarmBanner(CProtectedAlarm& alarm, QWidget* parent = nullptr);
    // A banner right after `neighbour` in its row (a title bar's link chip);
    // null when `neighbour` is not in a row.
    static CAlarmBanner* PlaceAfter(CProtectedAlarm& alarm, QWidget* neighbour);
    // The whole text shown; empty while hidden.
    QString Text() const { return isHidden() ? QString() : m_strText; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Show();
    QRect TextRect() const;

    QPointer<CProtectedAlarm> m_pAlarm;
    // The title bar's subtitle, hidden while the alarm takes its room.
    QPointer<QWidget> m_pGivesRoom;
    QString m_strText;
    QPushButton* m_pAcknowledge;
};
