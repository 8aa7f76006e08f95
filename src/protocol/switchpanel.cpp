#include "switchpanel.h"

#include "controls.h"
#include "ilinkops.h"
#include "linkmessages.h"
#include "messages.h"
#include "skinwindow.h"
#include "switchcommand.h"
#include "uiservices.h"

using namespace protocol;

namespace {
const QString kInField = QStringLiteral("choose_in_txt");
const QString kOutField = QStringLiteral("choose_out_txt");
} // namespace

CSwitchPanel::CSwitchPanel(CSkinWindow& wnd, ILinkOps& link, std::function<int()> matrixSize)
    : m_wnd(wnd), m_link(link), m_matrixSize(std::move(matrixSize)) {}

bool CSwitchPanel::Claims(const QString& type, const QString& name) const {
    if (type != QLatin1StringView("click"))
        return false;
    if (KeyIndex(kInputDigitKeys, name) >= 0 || KeyIndex(kOutputDigitKeys, name) >= 0)
        return true;
    for (const auto& f : kSwitchFunctions)
        if (name == QLatin1StringView(f.key.data(), f.key.size()))
            return true;
    return false;
}

void CSwitchPanel::Handle(const QString&, const QString& name, QWidget*) {
    OnClick(name);
}

bool CSwitchPanel::OnClick(const QString& name) {
    for (const auto& [table, field] :
         {std::pair{&kInputDigitKeys, &kInField}, {&kOutputDigitKeys, &kOutField}}) {
        if (const int pos = KeyIndex(*table, name); pos >= 0) {
            QWidget* edit = m_wnd.FindControl(*field);
            ui::SetText(edit, AppendDigit(ui::GetText(edit), DigitAt(pos)));
            return true;
        }
    }
    for (int f = 0; f < kKeyCount; ++f) {
        if (name != QLatin1StringView(kSwitchFunctions[f].key.data(), kSwitchFunctions[f].key.size()))
            continue;
        m_nSwitchFunction = f;
        if (f != kDeleteFunction)
            BuildAndSend();
        ui::SetText(m_wnd.FindControl(kInField), QString());
        ui::SetText(m_wnd.FindControl(kOutField), QString());
        return true;
    }
    return false;
}

void CSwitchPanel::BuildAndSend() {
    if (!m_link.IsLinkOpen()) {
        CUiServices::Instance().MessageBox(&m_wnd, linkmsg::kNetSendFailed, linkmsg::kCaptionHint);
        return;
    }
    const int size = m_matrixSize ? m_matrixSize() : 0;
    const SwitchCommand cmd = BuildSwitchCommand(m_nSwitchFunction, ui::GetText(m_wnd.FindControl(kInField)),
                                                 ui::GetText(m_wnd.FindControl(kOutField)), size);
    switch (cmd.result) {
    case SwitchCommand::Result::Send:
        m_link.SendCommand(cmd.text);
        break;
    case SwitchCommand::Result::SceneTooLarge:
        CUiServices::Instance().MessageBox(&m_wnd, msg::kSceneTooLarge, QString());
        break;
    case SwitchCommand::Result::InputOutOfRange:
    case SwitchCommand::Result::OutputOutOfRange: {
        const QString& text = cmd.result == SwitchCommand::Result::InputOutOfRange ? msg::kInputOutOfRange
                                                                                   : msg::kOutputOutOfRange;
        CUiServices::Instance().MessageBox(&m_wnd, text.arg(cmd.channel).arg(size), QString());
        break;
    }
    case SwitchCommand::Result::NoCommand:
        break;
    }
}
