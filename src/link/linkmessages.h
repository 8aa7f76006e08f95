#pragma once

#include <QString>

#include "commontexts.h"
#include "uitext.h"

// Texts the link shows to the operator.
namespace linkmsg {

inline constexpr const UiText& kCaptionHint = commontexts::kHint;
inline constexpr UiText kSerialSendFailed{QT_TRANSLATE_NOOP("xbar", "串口连接失败，请检测串口连接")};
// The port is fine; the matrix has not taken the bytes sent before.
inline constexpr UiText kSerialQueueFull{QT_TRANSLATE_NOOP("xbar", "串口发送队列已满，矩阵未及时接收，本次数据未发送！")};
inline constexpr UiText kNetSendFailed{QT_TRANSLATE_NOOP("xbar", "网络异常，发送数据失败！")};
inline constexpr UiText kNetWriteFailed{QT_TRANSLATE_NOOP("xbar", "网络出现异常，发送失败！")};
inline constexpr const UiText& kSaved = commontexts::kSaved;
inline constexpr const UiText& kSaveFailed = commontexts::kSaveFailed;
inline constexpr UiText kBadNetPort{QT_TRANSLATE_NOOP("xbar", "网络端口号无效，请输入1到65535之间的数字！")};
inline constexpr UiText kBadNetIp{
    QT_TRANSLATE_NOOP("xbar", "IP地址无效，请输入四个0到255之间的数字，以点分隔（例如 192.168.1.10）！")};
inline constexpr UiText kStoredNetPortBad{QT_TRANSLATE_NOOP("xbar", "配置文件中的网络端口号无效（应为1到65535），未建立网络连接！")};

// The link's state in words: caption, lamp tooltip.
inline constexpr UiText kStateDown{QT_TRANSLATE_NOOP("xbar", "未连接 Link down")};
inline constexpr UiText kStateDownBecause{QT_TRANSLATE_NOOP("xbar", "未连接 Link down：%1")};
inline constexpr UiText kStateConnecting{QT_TRANSLATE_NOOP("xbar", "正在连接… Connecting")};
// Open, but nothing received since: a port with nothing attached looks just like this.
inline constexpr UiText kStateOpen{QT_TRANSLATE_NOOP("xbar", "已连接，矩阵未应答 open, no answer yet")};
inline constexpr UiText kStateAnswered{QT_TRANSLATE_NOOP("xbar", "矩阵已应答 matrix answered")};
inline constexpr UiText kLastAnswer{QT_TRANSLATE_NOOP("xbar", "最后应答 last answer: %1")};
inline constexpr UiText kMalformedCount{QT_TRANSLATE_NOOP("xbar", "格式错误的状态行：%1")};

// Why the link is down.
inline constexpr UiText kReasonRefused{QT_TRANSLATE_NOOP("xbar", "连接被拒绝 connection refused")};
inline constexpr UiText kReasonPeerClosed{QT_TRANSLATE_NOOP("xbar", "对方关闭了连接 peer closed the connection")};
inline constexpr UiText kReasonTimedOut{QT_TRANSLATE_NOOP("xbar", "连接超时 timed out")};
inline constexpr UiText kReasonConnectTimedOut{QT_TRANSLATE_NOOP("xbar", "连接超时，对方无响应 connect timed out")};
inline constexpr UiText kReasonUnreachable{QT_TRANSLATE_NOOP("xbar", "网络不可达 network unreachable")};
inline constexpr UiText kReasonNoPort{QT_TRANSLATE_NOOP("xbar", "未选择串口 no serial port chosen")};
inline constexpr UiText kReasonNoDevice{QT_TRANSLATE_NOOP("xbar", "没有该串口设备 no such serial device")};
inline constexpr UiText kReasonDeviceGone{QT_TRANSLATE_NOOP("xbar", "串口设备已断开 serial device disconnected")};
inline constexpr UiText kReasonBadIp{QT_TRANSLATE_NOOP("xbar", "IP地址无效 invalid IP address")};
inline constexpr UiText kReasonBadPort{QT_TRANSLATE_NOOP("xbar", "网络端口号无效 invalid TCP port")};
// Any other failure: the system's own words.
inline constexpr UiText kReasonOther{QT_TRANSLATE_NOOP("xbar", "链路错误 link error: %1")};

} // namespace linkmsg
