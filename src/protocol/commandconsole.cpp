#include "commandconsole.h"

#include "controls.h"
#include "hexbytes.h"
#include "ilinkops.h"
#include "leadingint.h"
#include "linkmessages.h"
#include "messages.h"
#include "skinwindow.h"
#include "uiservices.h"

using namespace protocol;

QString g_strTimedText;

namespace {
const QString kSendText = QStringLiteral("will_send_data");
const QString kAscii = QStringLiteral("ascii_send");
const QString kTimed = QStringLiteral("time_send");
} // namespace

CCommandConsole::CCommandConsole(CSkinWindow& wnd, ILinkOps& link) : m_wnd(wnd), m_link(link) {}

bool CCommandConsole::Claims(const QString& type, const QString& name) const {
    if (type == QLatin1StringView("selectchanged"))
        return name == kTimed;
    return type == QLatin1StringView("click") &&
           (name == QLatin1StringView("clear_cur_txt") || name == QLatin1StringView("send_cur_txt"));
}

void CCommandConsole::Handle(const QString& type, const QString& name, QWidget*) {
    if (type == QLatin1StringView("click"))
        OnClick(name);
    else
        OnSelectChanged(name);
}

bool CCommandConsole::OnClick(const QString& name) {
    if (name == QLatin1StringView("clear_cur_txt")) {
        ui::SetText(m_wnd.FindControl(QStringLiteral("recv_data")), QString());
        return true;
    }
    if (name == QLatin1StringView("send_cur_txt")) {
        Send();
        return true;
    }
    return false;
}

bool CCommandConsole::OnSelectChanged(const QString& name) {
    if (name != kTimed)
        return false;
    if (!ui::IsSelected(m_wnd.FindControl(kTimed)))
        CUiServices::Instance().KillTimer(&m_wnd, kTimerId);
    return true;
}

void CCommandConsole::Send() {
    CUiServices& services = CUiServices::Instance();
    const bool ascii = ui::IsSelected(m_wnd.FindControl(kAscii));
    const bool timed = ui::IsSelected(m_wnd.FindControl(kTimed));
    const QString text = ui::GetText(m_wnd.FindControl(kSendText));
    const int period = text::ReadLeadingInt(ui::GetText(m_wnd.FindControl(QStringLiteral("per_timer"))));

    if (timed) {
        if (ascii) {
            if (period < 1) {
                services.MessageBox(&m_wnd, msg::kBadPeriod, QString());
                return;
            }
            g_strTimedText = text;
        }
        StartTimer(period);
        return;
    }
    if (ascii) {
        if (!m_link.IsLinkOpen()) {
            services.MessageBox(&m_wnd, linkmsg::kNetSendFailed, linkmsg::kCaptionHint);
            return;
        }
        // Sent as typed, whatever it says: whether the link stays up is the
        // transport's to tell, so no text can leave it closed for good.
        m_link.SendCommand(text);
        return;
    }
    const auto bytes = HexPayload();
    if (!bytes) {
        services.MessageBox(&m_wnd, msg::kTooManyHexValues, QString());
        return;
    }
    if (!m_link.IsLinkOpen()) {
        services.MessageBox(&m_wnd, linkmsg::kNetSendFailed, linkmsg::kCaptionHint);
        return;
    }
    m_link.SendBytes(bytes->data(), bytes->size());
}

void CCommandConsole::StartTimer(int periodMs) {
    CUiServices::Instance().StartTimer(&m_wnd, kTimerId, periodMs < 1 ? kMinTimerPeriodMs : periodMs,
                                       [this] { ConsoleTimerProc(); });
}

void CCommandConsole::ConsoleTimerProc() {
    if (ui::IsSelected(m_wnd.FindControl(kAscii))) {
        m_link.SendCommand(g_strTimedText);
        return;
    }
    const auto bytes = HexPayload();
    if (!bytes) {
        // Stop first: a box raised on every period would pile up.
        CUiServices::Instance().KillTimer(&m_wnd, kTimerId);
        CUiServices::Instance().MessageBox(&m_wnd, msg::kTooManyHexValues, QString());
        return;
    }
    m_link.SendBytes(bytes->data(), bytes->size());
}

std::optional<std::vector<uint8_t>> CCommandConsole::HexPayload() const {
    return ParseHexBytes(ui::GetText(m_wnd.FindControl(kSendText)).toLocal8Bit().toStdString());
}
