#include "linksettingspage.h"

#include <array>

#include "cinibatch.h"
#include "controls.h"
#include "linkfields.h"
#include "linkmessages.h"
#include "linktransport.h"
#include "settingsfiles.h"
#include "skinwindow.h"
#include "uiservices.h"

namespace {

constexpr std::array<const char*, 10> kPorts = {"COM1", "COM2", "COM3", "COM4", "COM5",
                                                "COM6", "COM7", "COM8", "COM9", "COM10"};
// "380400" is what the matrix documentation lists; kept as users know it.
constexpr std::array<const char*, 16> kRates = {"110",    "300",    "600",    "1200",  "2400",  "4800",
                                                "9600",   "14400",  "19200",  "38400", "57600", "115200",
                                                "230400", "380400", "460800", "921600"};
constexpr unsigned kWhite = 0xFFFFFF;

template <size_t N>
void FillCombo(QWidget* combo, const std::array<const char*, N>& items, bool addItems,
               const QString& current) {
    ui::SetTextColorAndPadding(combo, kWhite, 5, 0, 0, 0);
    if (addItems)
        for (const char* item : items)
            ui::ComboAddItem(combo, QString::fromLatin1(item));
    for (int i = 0; i < ui::ComboCount(combo); ++i)
        if (ui::ComboItemText(combo, i) == current) {
            ui::ComboSelectItem(combo, i);
            break;
        }
}

QString Name(const char* text) {
    return QString::fromLatin1(text);
}

} // namespace

CLinkSettingsPage::CLinkSettingsPage(CSkinWindow& wnd, CLinkTransport& link, QString iniPath)
    : m_wnd(wnd), m_link(link), m_strIniPath(std::move(iniPath)) {}

void CLinkSettingsPage::FillLinkSettings() {
    const bool net = m_link.m_strLinkStyle == Name("NET");
    ui::SetSelected(m_wnd.FindControl(Name("check_network")), net);
    ui::SetSelected(m_wnd.FindControl(Name("check_com")), !net);

    const bool addItems = !m_bItemsAdded;
    m_bItemsAdded = true;
    FillCombo(m_wnd.FindControl(Name("com_select")), kPorts, addItems, m_link.m_strComPort);
    FillCombo(m_wnd.FindControl(Name("bt")), kRates, addItems, m_link.m_strComRate);

    QWidget* ip = m_wnd.FindControl(Name("ini_ip"));
    ui::SetText(ip, m_link.m_strNetIp);
    ui::SetTextColor(ip, kWhite);
    QWidget* port = m_wnd.FindControl(Name("ini_port"));
    ui::SetText(port, m_link.m_strNetPort);
    ui::SetTextColor(port, kWhite);
    ShowChosenLinkFields();
}

// Only the fields of the chosen link are used: the others are kept, but
// cannot be edited as if they counted.
void CLinkSettingsPage::ShowChosenLinkFields() {
    const bool net = ui::IsSelected(m_wnd.FindControl(Name("check_network")));
    for (const char* name : {"com_select", "bt"})
        ui::SetEnabled(m_wnd.FindControl(Name(name)), !net);
    for (const char* name : {"ini_ip", "ini_port"})
        ui::SetEnabled(m_wnd.FindControl(Name(name)), net);
}

void CLinkSettingsPage::SaveLinkSettings() {
    const bool net = ui::IsSelected(m_wnd.FindControl(Name("check_network")));
    const QString style = net ? Name("NET") : Name("COM");
    // The link's own fields change only through the reopen below, once the file holds the new values.
    const QString values[] = {
        style,
        ui::GetText(m_wnd.FindControl(Name("com_select"))),
        ui::GetText(m_wnd.FindControl(Name("bt"))),
        ui::GetText(m_wnd.FindControl(Name("ini_ip"))),
        ui::GetText(m_wnd.FindControl(Name("ini_port"))),
    };
    using namespace settingsfiles;
    const QLatin1String kKeys[] = {kLinkStyleKey, kComPortKey, kComRateKey, kIpKey, kPortKey};

    // Refused before anything is stored: a port outside 1 ... 65535, or with
    // more than digits, and an address the link cannot parse would be saved
    // as "Saved." and fail only at the reopen.
    const QString& port = values[4];
    if ((net || !port.trimmed().isEmpty()) && CLinkTransport::NetPortNumber(port) == 0) {
        CUiServices::Instance().MessageBox(&m_wnd, linkmsg::kBadNetPort, linkmsg::kCaptionHint);
        return;
    }
    const QString& ip = values[3];
    if ((net || !ip.trimmed().isEmpty()) && !linkfields::IsIpv4Address(ip)) {
        CUiServices::Instance().MessageBox(&m_wnd, linkmsg::kBadNetIp, linkmsg::kCaptionHint);
        return;
    }

    // The five keys go to the file together: all of them or none. The file
    // also holds the password hashes.
    CIniBatch batch(m_strIniPath, CIniBatch::Access::OwnerOnly);
    bool saved = batch.IsLoaded();
    for (size_t i = 0; saved && i < std::size(kKeys); ++i) {
        // A value that is empty must still be written, not taken for a deletion.
        const QString value = values[i].isNull() ? QStringLiteral("") : values[i];
        saved = batch.WriteString(kLinkSection, kKeys[i], value);
    }
    const QString summary = QStringList(std::begin(values), std::end(values)).join(QLatin1Char(' '));
    if (!saved || !batch.Save()) {
        emit settingsSaved(false, summary);
        // Reopening now would read stale values back; the link in use stays as it
        // is, and the page shows it again rather than settings that were not kept.
        CUiServices::Instance().MessageBox(&m_wnd, linkmsg::kSaveFailed, QString());
        FillLinkSettings();
        return;
    }
    emit settingsSaved(true, summary);
    m_link.OpenLink();
    CUiServices::Instance().MessageBox(&m_wnd, linkmsg::kSaved, QString());
}

bool CLinkSettingsPage::Claims(const QString& type, const QString& name) const {
    if (type == QLatin1String("selectchanged"))
        return name == Name("check_network") || name == Name("check_com");
    return type == QLatin1String("click") && (name == Name("save_link_data") || name == Name("cancel_link"));
}

void CLinkSettingsPage::Handle(const QString& type, const QString& name, QWidget*) {
    if (type == QLatin1String("selectchanged"))
        ShowChosenLinkFields();
    else
        OnClick(name);
}

bool CLinkSettingsPage::OnClick(const QString& name) {
    if (name == Name("save_link_data")) {
        SaveLinkSettings();
        return true;
    }
    if (name == Name("cancel_link")) {
        FillLinkSettings();
        return true;
    }
    return false;
}
