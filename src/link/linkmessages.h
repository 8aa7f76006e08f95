/*
 * Holds the link's operator texts as compile-time constants: Chinese source strings that are
 * looked up in the current language when a caller asks for the words. Plain messages and state
 * captions are UiText; reasons pair one with fixed English words for the activity log. LinkReason
 * copies both forms when it is built, so a reason already stored keeps the language of that
 * moment. Editing a Chinese source changes its translation key and, for a reason, the log wording
 * too.
 */
#pragma once

#include <QString>

#include "commontexts.h"
#include "linkreasontext.h"
#include "uitext.h"

// Texts the link shows to the operator.
namespace linkmsg {

// A reference, so the shared text keeps its own translation context instead of being repeated
// under "Link".
inline constexpr const UiText& kCaptionHint = commontexts::kHint;
// The context is written twice because QT_TRANSLATE_NOOP expands to the text alone; lupdate files
// the text under the macro's context, so both must agree.
inline constexpr UiText kSerialSendFailed{"Link", QT_TRANSLATE_NOOP("Link", "串口连接失败，请检测串口连接")};
// The port is fine; the matrix has not taken the bytes sent before.
inline constexpr UiText kSerialQueueFull{
    "Link", QT_TRANSLATE_NOOP("Link", "串口发送队列已满，矩阵未及时接收，本次数据未发送！")};
inline constexpr UiText kNetSendFailed{"Link", QT_TRANSLATE_NOOP("Link", "网络异常，发送数据失败！")};
inline constexpr UiText kNetWriteFailed{"Link", QT_TRANSLATE_NOOP("Link", "网络出现异常，发送失败！")};
// Shown once the file is written and OpenLink() has been called; it does not say that the link is
// up.
inline constexpr const UiText& kSaved = commontexts::kSaved;
inline constexpr const UiText& kSaveFailed = commontexts::kSaveFailed;
// With the serial link chosen, a blank port passes, but a filled-in bad one still stops the save.
inline constexpr UiText kBadNetPort{"Link",
                                    QT_TRANSLATE_NOOP("Link", "网络端口号无效，请输入1到65535之间的数字！")};
inline constexpr UiText kBadNetIp{
    "Link",
    QT_TRANSLATE_NOOP("Link", "IP地址无效，请输入四个0到255之间的数字，以点分隔（例如 192.168.1.10）！")};
inline constexpr UiText kStoredNetPortBad{
    "Link", QT_TRANSLATE_NOOP("Link", "配置文件中的网络端口号无效（应为1到65535），未建立网络连接！")};

// The link's state in words: caption, lamp tooltip.
inline constexpr UiText kStateDown{"Link", QT_TRANSLATE_NOOP("Link", "未连接")};
// FitPill() does not measure this text, so a long reason is elided in the pill and stays whole in
// its tooltip.
inline constexpr UiText kStateDownBecause{"Link", QT_TRANSLATE_NOOP("Link", "未连接：%1")};
inline constexpr UiText kStateConnecting{"Link", QT_TRANSLATE_NOOP("Link", "正在连接…")};
// Open, but nothing received since: a port with nothing attached looks just like this.
inline constexpr UiText kStateOpen{"Link", QT_TRANSLATE_NOOP("Link", "已连接，矩阵未应答")};
inline constexpr UiText kStateAnswered{"Link", QT_TRANSLATE_NOOP("Link", "矩阵已应答")};
inline constexpr UiText kLastAnswer{"Link", QT_TRANSLATE_NOOP("Link", "最后应答：%1")};
inline constexpr UiText kMalformedCount{"Link", QT_TRANSLATE_NOOP("Link", "格式错误的状态行：%1")};

// Why the link is down.
inline constexpr LinkReasonText kReasonRefused{{"Link", QT_TRANSLATE_NOOP("Link", "连接被拒绝")},
                                               "connection refused"};
// LogText() joins both parts with a space: "连接被拒绝 connection refused".
inline constexpr LinkReasonText kReasonPeerClosed{{"Link", QT_TRANSLATE_NOOP("Link", "对方关闭了连接")},
                                                  "peer closed the connection"};
inline constexpr LinkReasonText kReasonTimedOut{{"Link", QT_TRANSLATE_NOOP("Link", "连接超时")}, "timed out"};
// Its log words also end in "timed out", so a search for that finds both timeouts; "connect timed
// out" finds only this one.
inline constexpr LinkReasonText kReasonConnectTimedOut{
    {"Link", QT_TRANSLATE_NOOP("Link", "连接超时，对方无响应")}, "connect timed out"};
inline constexpr LinkReasonText kReasonUnreachable{{"Link", QT_TRANSLATE_NOOP("Link", "网络不可达")},
                                                   "network unreachable"};
inline constexpr LinkReasonText kReasonNoPort{{"Link", QT_TRANSLATE_NOOP("Link", "未选择串口")},
                                              "no serial port chosen"};
inline constexpr LinkReasonText kReasonNoDevice{{"Link", QT_TRANSLATE_NOOP("Link", "没有该串口设备")},
                                                "no such serial device"};
inline constexpr LinkReasonText kReasonDeviceGone{{"Link", QT_TRANSLATE_NOOP("Link", "串口设备已断开")},
                                                  "serial device disconnected"};
inline constexpr LinkReasonText kReasonBadIp{{"Link", QT_TRANSLATE_NOOP("Link", "IP地址无效")},
                                             "invalid IP address"};
inline constexpr LinkReasonText kReasonBadPort{{"Link", QT_TRANSLATE_NOOP("Link", "网络端口号无效")},
                                               "invalid TCP port"};
// Any other failure, with the system's own words after it (kReasonDetail).
inline constexpr LinkReasonText kReasonOther{{"Link", QT_TRANSLATE_NOOP("Link", "链路错误")}, "link error"};
// A reason, then the detail.
inline constexpr UiText kReasonDetail{"Link", QT_TRANSLATE_NOOP("Link", "%1：%2")};

} // namespace linkmsg
