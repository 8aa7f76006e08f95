/*
 * Runs the main window against a local TCP peer and gives tests short calls to operate it by
 * control name. SetUp starts the peer and stores its port in the link settings, which Make's new
 * window then uses to connect. Input helpers act on the widgets, SentBy collects what reaches the
 * peer, and Receive feeds a reply straight into the window. Make has to come before any helper
 * that uses main, which is null until then and again after Destroy.
 */
#include "devicewindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include "cinifile.h"
#include "cmaincontrol.h"
#include "controls.h"

void DeviceWindowTest::SetUp() {
    TempDirTest::SetUp();
    peer = std::make_unique<CTcpPeer>();
    CIniFile ini("./app_data.ini");
    ini.WriteString("Link", "LinkStyle", "NET");
    ini.WriteString("Link", "IP", "127.0.0.1");
    ini.WriteString("Link", "PORT", QString::number(peer->Port()));
}

// The window goes first: ending it can still write the device files, which needs the temporary
// folder, and its link uses the peer.
void DeviceWindowTest::TearDown() {
    Destroy();
    peer.reset();
    TempDirTest::TearDown();
}

void DeviceWindowTest::Make(const QString& matrixType) {
    // Ending the previous window first lets it write its files before the new one reads them, so
    // calling Make twice acts as a restart.
    Destroy();
    main = new CMainControl();
    main->Session().SetMatrixType(matrixType);
    main->Session().SignIn("admin");
    ASSERT_TRUE(main->CreateWindow());
    main->SendWindowInit();
    // Drops the previous run's connection so that Accept takes the new window's.
    peer->CloseConnection();
    ASSERT_TRUE(peer->Accept());
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->IsLinkOpen(); }, 5000));
}

void DeviceWindowTest::Store(const char* file, const char* key, const QString& value) {
    CIniFile(QString::fromLatin1(file)).WriteString("Device", QString::fromLatin1(key), value);
}

void DeviceWindowTest::Destroy() {
    delete main;
    // Clearing the pointer makes a second call harmless, such as TearDown after a test that
    // already destroyed the window.
    main = nullptr;
}

QString DeviceWindowTest::SentBy(const std::function<void()>& action) {
    action();
    // A marker after the action: everything before it came from the action.
    const std::string marker = "<end>";
    main->SendCommand(QString::fromStdString(marker));
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (got.find(marker) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        // The window's socket works in this same thread's event loop, so events must run between
        // the short reads.
        QCoreApplication::processEvents();
        got += peer->Read(1, std::chrono::milliseconds(20));
    }
    EXPECT_NE(got.find(marker), std::string::npos) << "the link sent nothing back: " << got;
    // With "QI.<end>" received, this returns "QI."; after a timeout it returns all that came.
    return QString::fromStdString(got.substr(0, got.find(marker)));
}

QWidget* DeviceWindowTest::Control(const QString& name) const {
    return main->FindControl(name);
}

void DeviceWindowTest::Click(const QString& name) {
    auto* button = qobject_cast<QAbstractButton*>(Control(name));
    ASSERT_NE(button, nullptr) << name.toStdString();
    // Climbs through the parents and brings forward the page holding the button in every stack on
    // the way, nested ones included.
    for (QWidget* page = button; page && page->parentWidget(); page = page->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget()))
            stack->setCurrentWidget(page);
    // Options take clicks on their indicator, at the left.
    const bool option = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
    // An option 100 wide is clicked at x = 8, one only 10 wide at x = 5.
    const QPoint at =
        option ? QPoint(qMin(8, button->width() / 2), button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

void DeviceWindowTest::Pick(const QString& combo, int index) {
    auto* cb = qobject_cast<QComboBox*>(Control(combo));
    ASSERT_NE(cb, nullptr) << combo.toStdString();
    // setCurrentIndex also works on a disabled combo, which an operator could not change, so this
    // is checked first.
    ASSERT_TRUE(cb->isEnabled()) << combo.toStdString();
    cb->setCurrentIndex(index);
}

void DeviceWindowTest::TypeInto(const QString& edit, const QString& text) {
    ui::SetText(Control(edit), text);
}
bool DeviceWindowTest::Enabled(const QString& name) const {
    return ui::IsEnabled(Control(name));
}
bool DeviceWindowTest::Visible(const QString& name) const {
    // Looks at the control's own hidden state, so a control on a page that is not in front still
    // counts as visible.
    return !Control(name)->isHidden();
}
bool DeviceWindowTest::Selected(const QString& name) const {
    return ui::IsSelected(Control(name));
}
int DeviceWindowTest::CurSel(const QString& combo) const {
    return ui::ComboCurSel(Control(combo));
}
QString DeviceWindowTest::Text(const QString& name) const {
    return ui::GetText(Control(name));
}

QStringList DeviceWindowTest::TakeBoxes() {
    const QStringList texts = rec->BoxTexts();
    rec->boxes.clear();
    return texts;
}

void DeviceWindowTest::Receive(const std::string& line) {
    main->OnLinkData(line + "\r\n");
}
