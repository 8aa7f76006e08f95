// An ordinary user's run against the simulator program: the keyboard window
// is all they see, their switch reaches the matrix, and the matrix's status
// line selects the input in the window.
#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ckeycontrol.h"
#include "simulatormain.h"

namespace {

class KeyboardEndToEndTest : public SimulatorMainTest {
protected:
    void SetUp() override {
        SimulatorTest::SetUp();
        StartSimulator({"--size", "16"});
    }
};

TEST_F(KeyboardEndToEndTest, OrdinaryUsersSwitchReachesTheMatrixAndItsStatusComesBack) {
    // Inputs 1 to 4 and outputs 9 to 16 granted to bob.
    WriteFile("permit_set_in.ini", "[Per]\nbob=1111" + QByteArray(140, '0') + "\n");
    WriteFile("permit_set_out.ini", "[Per]\nbob=00000000" + QByteArray(136, '1') + "\n");
    ASSERT_TRUE(BuildMain("16*16", "bob"));
    m_main->ShowWindow(false);
    m_main->OpenKeyControlWindow();
    CKeyControl* keys = m_main->KeyControl();
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(keys->isVisible());
    EXPECT_FALSE(m_main->isVisible());
    ASSERT_TRUE(LinkUp());

    for (const char* name : {"input3", "output12", "sure_switch"}) {
        auto* b = keys->FindControlAs<QAbstractButton>(name);
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    // The switch cleared the selection; the simulator's "AV: 3->12" selects input 3 again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui::IsSelected(keys->FindControl("input3")); }, 5000));
    EXPECT_TRUE(ui::GetText(m_main->FindControl("recv_data")).contains("AV: 3->12"));
    EXPECT_FALSE(ui::IsSelected(keys->FindControl("output12")));
    EXPECT_TRUE(rec->boxes.empty()) << rec->BoxTexts().join(" | ").toStdString();

    auto* close = keys->FindControlAs<QAbstractButton>("close_keybord");
    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    EXPECT_EQ(rec->quitCodes, std::vector<int>{0});
    EXPECT_EQ(m_main->KeyControl(), nullptr);
}

} // namespace
