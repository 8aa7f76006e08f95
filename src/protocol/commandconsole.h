#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "inotifypage.h"
#include "settingsfiles.h"

class CSkinWindow;
class ILinkOps;
class QObject;

// Text of "will_send_data" captured when an ASCII timed send starts.
extern QString g_strTimedText;

// The command console page: one-shot and timed sends of ASCII or hexadecimal
// text, clearing the receive area, and its time and sent lines ("show_time",
// remembered as RecvTime in [Setting] of app_data.ini).
class CCommandConsole : public INotifyPage {
public:
    CCommandConsole(CSkinWindow& wnd, ILinkOps& link);
    ~CCommandConsole() override;

    bool OnClick(const QString& name);
    bool OnSelectChanged(const QString& name);
    bool Claims(const QString& type, const QString& name) const override;
    void Handle(const QString& type, const QString& name, QWidget* sender) override;
    void ConsoleTimerProc();

    static constexpr int kTimerId = 1;
    // A hexadecimal timed send takes its period unchecked; one below 1 would
    // make the timer fire on every idle pass of the event loop, so it runs at
    // this period instead.
    static constexpr int kMinTimerPeriodMs = 10;
    static inline const QString kRecvTimeSection = settingsfiles::kSettingSection;
    static inline const QString kRecvTimeKey = QStringLiteral("RecvTime");

private:
    void Send();
    void StartTimer(int periodMs);
    // The bytes of "will_send_data"; nothing when it holds too many values.
    std::optional<std::vector<uint8_t>> HexPayload() const;
    // Shows the stored time and sent lines choice on "show_time" and in the area.
    void ApplyRecvTime();

    CSkinWindow& m_wnd;
    ILinkOps& m_link;
    std::unique_ptr<QObject> m_pShowWatch;
    bool m_bApplying = false;
};
