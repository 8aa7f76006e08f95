#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <cstdint>
#include <ostream>
#include <functional>
#include <vector>

#include "commandconsole.h"
#include "consolesession.h"
#include "controls.h"
#include "edidcopy.h"
#include "matrixtypes.h"
#include "ilinkops.h"
#include "replyparser.h"
#include "replyview.h"
#include "skinwindow.h"
#include "switchpanel.h"

// Stands in for the main window's link: records what would go on the wire.
// Like the real link, a closed link sends nothing.
class CRecordingLink : public ILinkOps {
public:
    bool IsLinkOpen() const override { return open; }
    void SendCommand(const QString& text) override {
        if (open)
            commands << text;
    }
    void SendBytes(const uint8_t* data, size_t length) override {
        if (open)
            byteSends.emplace_back(data, data + length);
    }

    bool open = true;
    QStringList commands;
    std::vector<std::vector<uint8_t>> byteSends;
};

// A main window reduced to the protocol pages: routes notifications the way
// the main window does for these controls.
class CProtocolWindow : public CSkinWindow {
public:
    // The panel switches through a session of its own that sends over `link`.
    // Its size is set before the first click, in the test's folder.
    explicit CProtocolWindow(ILinkOps& link) : m_link(link) {
        session.UseLink(link);
        session.SignIn(QStringLiteral("admin"));
    }
    // Channels per side, as the login's matrix type sets them.
    void SetMatrixSize(int size) { session.SetMatrixType(matrix::TypeForSize(size)); }

    // Clicks a button with the mouse, first showing the page that holds it.
    void Click(const QString& name) {
        auto* button = FindControlAs<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        ShowPageOf(button);
        // Option buttons take clicks on their indicator and label only, at the left.
        const bool option = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
        const QPoint at = option ? QPoint(qMin(8, button->width() / 2), button->height() / 2) : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
    }
    void ShowPageOf(QWidget* w) {
        for (QWidget* page = w; page && page->parentWidget(); page = page->parentWidget())
            if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget()))
                stack->setCurrentWidget(page);
    }
    QString Text(const QString& name) const { return ui::GetText(FindControl(name)); }
    bool Selected(const QString& name) const { return ui::IsSelected(FindControl(name)); }

    ILinkOps& m_link;
    CConsoleSession session;
    CSwitchPanel panel{*this, session};
    CReplyParser parser;
    CReplyView view{*this, parser};
    CEdidCopy edid{*this, m_link, session};
    CCommandConsole console{*this, m_link};

protected:
    void Notify(const QString& type, QWidget* sender) override {
        const QString name = sender->objectName();
        if (type == QLatin1StringView("click"))
            panel.OnClick(name) || edid.OnClick(name) || console.OnClick(name);
        else if (type == QLatin1StringView("selectchanged"))
            edid.OnSelectChanged(name) || console.OnSelectChanged(name);
    }
};

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
