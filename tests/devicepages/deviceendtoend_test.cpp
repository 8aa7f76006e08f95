// The device pages against the simulator program, as a new user tries them.
#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>

#include "simulatormain.h"

namespace {

class DeviceEndToEndTest : public SimulatorMainTest {
protected:
    void SetUp() override {
        // The qualified call names SimulatorTest, so whatever SimulatorMainTest sets up itself is
        // bypassed and the simulator starts with the arguments below.
        SimulatorTest::SetUp();
        // Input 3 and outputs 2 and 4 are absent, which the test reads back as disabled card
        // combos.
        StartSimulator({"--size", "16", "--absent-inputs", "3", "--absent-outputs", "2,4"});
    }
    void Send(const char* text) {
        ui::SetText(m_main->FindControl("will_send_data"), text);
        QTest::mouseClick(m_main->FindControlAs<QAbstractButton>("send_cur_txt"), Qt::LeftButton);
    }
    QWidget* Control(const char* name) { return m_main->FindControl(name); }
};

TEST_F(DeviceEndToEndTest, PresenceQueryAndResolutionChange) {
    ASSERT_TRUE(OpenAdminWindow("16*16"));

    Send("QI.");
    // The reply is handled in the event loop, so the check polls for up to five seconds instead of
    // looking once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui::IsEnabled(Control("card_in3")); }, 5000));
    Send("QO.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui::IsEnabled(Control("card_out4")); }, 5000));
    EXPECT_FALSE(ui::IsEnabled(Control("card_out2")));
    for (const char* present : {"card_in1", "card_in2", "card_in4", "card_out1", "card_out3"})
        EXPECT_TRUE(ui::IsEnabled(Control(present))) << present;

    // Output card 1 is an HDMI card; 1280x720p@60Hz on output 3.
    ui::ComboSelectItem(Control("card_out1"), 0);
    ui::SetSelected(Control("sol"), true);
    // Checking the text first ties index 5 to this resolution; a reordered list fails here, not at
    // the simulator's answer.
    ASSERT_EQ(ui::ComboItemText(Control("res_3"), 5), "1280x720p@60Hz");
    ui::ComboSelectItem(Control("res_3"), 5);
    EXPECT_TRUE(Received("Output 3 Set 0804 OK"));

    // Audio on input 2 of the HDMI input card.
    ui::SetSelected(Control("card_style"), true);
    ui::ComboSelectItem(Control("card_in1"), 0);
    ui::SetSelected(Control("audio_title"), true);
    ui::SetSelected(Control("audio2"), true);
    EXPECT_TRUE(Received("Input 2 Set 0712 OK"));
    // No step of the whole test may raise a message box; a failure prints their texts.
    EXPECT_TRUE(rec->boxes.empty()) << rec->BoxTexts().join(" | ").toStdString();
}

} // namespace
