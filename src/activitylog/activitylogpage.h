#pragma once

#include <QObject>
#include <QString>

#include "activityline.h"
#include "inotifypage.h"

class CActivityLog;
class CSkinWindow;

// The main window's log page, for the administrator: the recent entries of
// the activity log, filtered by text, direction and user, and the export of
// a time range of the log files to a text file. The view is filled when the
// page is shown or the filter changes, not on every entry, so that a
// flooding matrix costs the window nothing while the page is open.
class CActivityLogPage : public QObject, public INotifyPage {
    Q_OBJECT
public:
    static constexpr const char* kOption = "log";

    explicit CActivityLogPage(CSkinWindow& wnd);

    // The log the page shows; null shows nothing.
    void SetLog(CActivityLog* log) { m_pLog = log; }

    bool Claims(const QString& type, const QString& name) const override;
    void Handle(const QString& type, const QString& name, QWidget* sender) override;

    // Brings the page to the front with the entries as they are now.
    void Show();
    // Fills the view from the recent entries through the filter.
    void Refresh();
    // Writes the entries of the range in the "log_from"/"log_to" fields to a
    // file chosen by the operator. False when nothing was written.
    bool Export();

    // The filter as the controls set it.
    activity::Filter CurrentFilter() const;

private:
    void Prepare();
    void FillUsers();

    CSkinWindow& m_wnd;
    CActivityLog* m_pLog = nullptr;
    bool m_bPrepared = false;
    bool m_bFilling = false; // the page's own combo changes are not the operator's
};
