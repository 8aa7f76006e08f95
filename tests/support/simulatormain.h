#pragma once

#include <QString>
#include <QTest>

#include "cmaincontrol.h"
#include "controls.h"
#include "recorders.h"
#include "simulatortest.h"

// The console's main window against the simulator program. Header only: the
// suites that use it link the main window, the support library does not.
class SimulatorMainTest : public SimulatorTest {
protected:
    void TearDown() override {
        delete m_main; // before the simulator goes
        m_main = nullptr;
        SimulatorTest::TearDown();
    }

    // The main window of `type` built for `user`, its link to the simulator
    // opening; not shown.
    CMainControl* BuildMain(const char* type, const char* user) {
        m_main = new CMainControl();
        m_main->Session().SetMatrixType(QString::fromLatin1(type));
        m_main->Session().SignIn(QString::fromLatin1(user));
        return m_main->CreateWindow() ? m_main : nullptr;
    }
    // The administrator's window shown, once its link is up.
    bool OpenAdminWindow(const char* type) {
        if (!BuildMain(type, "admin"))
            return false;
        m_main->ShowWindow(true);
        return LinkUp();
    }
    bool LinkUp() {
        return QTest::qWaitFor([&] { return m_main->IsLinkOpen(); }, 5000);
    }
    // True once the console's receive pane shows `text`.
    bool Received(const QString& text) {
        return QTest::qWaitFor([&] { return ui::GetText(m_main->FindControl("recv_data")).contains(text); },
                               5000);
    }

    ScopedRecorder rec;
    CMainControl* m_main = nullptr;
};
