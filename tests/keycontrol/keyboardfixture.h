#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "ckeycontrol.h"
#include "consolesession.h"
#include "matrixtypes.h"
#include "controls.h"
#include "linktransport.h"
#include "recorders.h"
#include "pacedsender.h"
#include "tcppeer.h"
#include "testdir.h"

// A keyboard window whose commands go over a real loopback TCP link to a peer
// that stands in for the matrix.
class KeyboardTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        WriteFile(
            "app_data.ini",
            QStringLiteral("[Link]\nLinkStyle=NET\nIP=127.0.0.1\nPORT=%1\n").arg(m_peer.Port()).toUtf8());
        m_transport = std::make_unique<CLinkTransport>(Path("app_data.ini"));
        m_transport->OpenLink();
        ASSERT_TRUE(m_peer.Accept());
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_transport->IsLinkOpen(); }, 5000));
    }
    void TearDown() override {
        delete m_window;
        m_session.reset();
        m_transport->Shutdown([] { QCoreApplication::processEvents(); }, std::chrono::seconds(2));
        TempDirTest::TearDown();
    }

    CKeyControl& Open(int matrixSize, const QString& user) {
        delete m_window;
        m_window = nullptr;
        // A session of the window's size and account, sending over the test's link.
        m_session = std::make_unique<CConsoleSession>(Path("app_data.ini"));
        m_session->UseLink(*m_transport);
        m_session->SignIn(user);
        m_session->SetMatrixType(matrix::TypeForSize(matrixSize));
        m_window = new CKeyControl(*m_session);
        EXPECT_TRUE(m_window->CreateWindow());
        m_window->CenterWindow();
        m_window->ShowWindow(true);
        return *m_window;
    }

    QWidget* Control(const QString& name) const { return m_window->FindControl(name); }

    // Clicks with the mouse, first showing the page that holds the control.
    void Click(const QString& name) {
        auto* button = m_window->FindControlAs<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        for (QWidget* page = button; page && page->parentWidget(); page = page->parentWidget())
            if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget()))
                stack->setCurrentWidget(page);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    }

    // Names of the selected channel buttons, inputs first.
    QStringList Selected() const {
        QStringList names;
        for (const char* side : {"input", "output"})
            for (int k = 1; k <= m_window->ButtonCount(); ++k) {
                const QString name = QString::fromLatin1(side) + QString::number(k);
                if (ui::IsSelected(Control(name)))
                    names << name;
            }
        return names;
    }

    void ExpectWire(const std::string& text) { EXPECT_EQ(m_peer.Read(text.size()), text); }
    // Nothing more arrives within a short look.
    bool WireQuiet() { return m_peer.Read(1, std::chrono::milliseconds(150)).empty(); }

    // The transport writes on its own thread: once the wire has taken the
    // group, the sender's poll gives way to its rest between groups.
    void AwaitRest() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_transport->IsAllWritten(); }, 5000));
        while (m_rec->TimerRunning(CPacedSender::kTimerId) &&
               m_rec->timers[CPacedSender::kTimerId].periodMs == CPacedSender::kWirePollMs)
            m_rec->FireTimer(CPacedSender::kTimerId);
    }
    void EndRest() {
        AwaitRest();
        m_rec->FireTimer(CPacedSender::kTimerId);
    }

    ScopedRecorder m_rec;
    CTcpPeer m_peer;
    std::unique_ptr<CLinkTransport> m_transport;
    std::unique_ptr<CConsoleSession> m_session;
    CKeyControl* m_window = nullptr;
};
