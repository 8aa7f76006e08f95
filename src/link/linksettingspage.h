#pragma once

#include <QObject>
#include <QString>

#include "inotifypage.h"

class CSkinWindow;
class CLinkTransport;

// The link settings page of the main window: shows the settings in use,
// saves edited ones to section "Link" and reopens the link from them.
class CLinkSettingsPage : public QObject, public INotifyPage {
    Q_OBJECT
public:
    CLinkSettingsPage(CSkinWindow& wnd, CLinkTransport& link, QString iniPath);

    void FillLinkSettings();
    void SaveLinkSettings();
    // "save_link_data" and "cancel_link"; false for any other control.
    bool OnClick(const QString& name);
    bool Claims(const QString& type, const QString& name) const override;
    void Handle(const QString& type, const QString& name, QWidget* sender) override;

signals:
    // The settings were written (true) or could not be (false).
    void settingsSaved(bool ok, const QString& summary);

private:
    void ShowChosenLinkFields();

    CSkinWindow& m_wnd;
    CLinkTransport& m_link;
    QString m_strIniPath;
    bool m_bItemsAdded = false; // the combo items are added by the first fill only
};
