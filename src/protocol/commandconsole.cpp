/*
 * Serves the command console page: Claims picks the notifications the page takes, and Handle
 * passes each to OnClick or OnSelectChanged. A click on "send_cur_txt" ends in Send, which either
 * sends once or starts a timer whose ticks run ConsoleTimerProc. Both paths read the controls
 * afresh, except that a timed ASCII send repeats the text held in g_strTimedText. The time setting
 * of the receive area is loaded from app_data.ini whenever the window is shown and written back
 * when "show_time" changes.
 */
#include "commandconsole.h"

#include <QEvent>
#include <functional>

#include "cinifile.h"
#include "controls.h"
#include "hexbytes.h"
#include "ilinkops.h"
#include "leadingint.h"
#include "linkmessages.h"
#include "messages.h"
#include "receivearea.h"
#include "settingsfiles.h"
#include "skinwindow.h"
#include "uiservices.h"

using namespace protocol;

// Edits to the field during a timed ASCII send change nothing until Send runs again; a hexadecimal
// one rereads the field on each tick.
QString g_strTimedText;

namespace {
const QString kSendText = QStringLiteral("will_send_data");
const QString kAscii = QStringLiteral("ascii_send");
const QString kTimed = QStringLiteral("time_send");
const QString kShowTime = QStringLiteral("show_time");
const QString kRecvData = QStringLiteral("recv_data");

// Runs its work whenever the watched window is shown: the stored choices are
// put on the page's controls then, whichever skin built them.
class CShowWatch : public QObject {
public:
    explicit CShowWatch(std::function<void()> work) : m_work(std::move(work)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show)
            m_work();
        // False lets the window go on to handle its own show event.
        return false;
    }

private:
    std::function<void()> m_work;
};
} // namespace

CCommandConsole::CCommandConsole(CSkinWindow& wnd, ILinkOps& link)
    : m_wnd(wnd), m_link(link), m_pShowWatch(std::make_unique<CShowWatch>([this] { ApplyRecvTime(); })) {
    m_wnd.installEventFilter(m_pShowWatch.get());
}

// Defined here because the header only forward-declares QObject, and deleting m_pShowWatch needs
// the complete type.
CCommandConsole::~CCommandConsole() = default;

void CCommandConsole::ApplyRecvTime() {
    const bool on = CIniFile(settingsfiles::kAppData).ReadInt(kRecvTimeSection, kRecvTimeKey) != 0;
    if (CReceiveArea* area = CReceiveArea::Of(m_wnd.FindControl(kRecvData)))
        area->SetStamped(on);
    // While this is set, a "show_time" change raised by SetSelected does not write the value just
    // read back to the file.
    m_bApplying = true;
    ui::SetSelected(m_wnd.FindControl(kShowTime), on);
    m_bApplying = false;
}

bool CCommandConsole::Claims(const QString& type, const QString& name) const {
    if (type == QLatin1StringView("selectchanged"))
        return name == kTimed || name == kShowTime;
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
        QWidget* widget = m_wnd.FindControl(kRecvData);
        // The area's own Clear also drops text still waiting to be appended, which would otherwise
        // turn up after the clearing. Of returns null when the control is no QPlainTextEdit, and
        // then plain SetText does.
        if (CReceiveArea* area = CReceiveArea::Of(widget))
            area->Clear();
        else
            ui::SetText(widget, QString());
        return true;
    }
    if (name == QLatin1StringView("send_cur_txt")) {
        Send();
        return true;
    }
    return false;
}

bool CCommandConsole::OnSelectChanged(const QString& name) {
    if (name == kShowTime) {
        const bool on = ui::IsSelected(m_wnd.FindControl(kShowTime));
        if (CReceiveArea* area = CReceiveArea::Of(m_wnd.FindControl(kRecvData)))
            area->SetStamped(on);
        // A failed write is only logged: the area keeps the new setting, but the next show of the
        // window applies the stored one again.
        if (!m_bApplying && !CIniFile(settingsfiles::kAppData, CIniFile::Access::OwnerOnly)
                                 .WriteInt(kRecvTimeSection, kRecvTimeKey, on ? 1 : 0))
            qWarning("the receive area's time setting could not be stored in app_data.ini");
        return true;
    }
    if (name != kTimed)
        return false;
    // Ticking the box starts nothing, as the timer begins in Send; unticking it ends a running
    // timed send.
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
            // Only ASCII refuses a bad period. With 0 typed, ASCII shows the message, while a
            // hexadecimal send goes on to StartTimer and runs every 10 ms.
            if (period < 1) {
                services.MessageBox(&m_wnd, msg::kBadPeriod, QString());
                return;
            }
            g_strTimedText = text;
        }
        // Nothing is sent here and the link is not tested; the sending is left to the ticks.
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
    // Parsed before the link is tested, so too many values are reported even while the link is
    // closed.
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
    // The mode is read on each tick, so changing "ascii_send" during a timed send switches what
    // the next tick sends.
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
