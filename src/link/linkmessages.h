#pragma once

#include <QString>

// Texts the link shows to the operator.
namespace linkmsg {

inline const QString kCaptionHint = QStringLiteral("提示");
inline const QString kSerialSendFailed = QStringLiteral("串口连接失败，请检测串口连接");
// The port is fine; the matrix has not taken the bytes sent before.
inline const QString kSerialQueueFull = QStringLiteral("串口发送队列已满，矩阵未及时接收，本次数据未发送！");
inline const QString kNetSendFailed = QStringLiteral("网络异常，发送数据失败！");
inline const QString kNetWriteFailed = QStringLiteral("网络出现异常，发送失败！");
inline const QString kSaved = QStringLiteral("保存成功！");
inline const QString kSaveFailed = QStringLiteral("保存失败，无法写入配置文件！");
inline const QString kBadNetPort = QStringLiteral("网络端口号无效，请输入1到65535之间的数字！");
inline const QString kStoredNetPortBad =
    QStringLiteral("配置文件中的网络端口号无效（应为1到65535），未建立网络连接！");

// The link's state in words: caption, lamp tooltip.
inline const QString kStateDown = QStringLiteral("未连接 Link down");
inline const QString kStateDownBecause = QStringLiteral("未连接 Link down：%1");
inline const QString kStateConnecting = QStringLiteral("正在连接… Connecting");
// Open, but nothing received since: a port with nothing attached looks just like this.
inline const QString kStateOpen = QStringLiteral("已连接，矩阵尚未应答 open, no answer from the matrix yet");
inline const QString kStateAnswered = QStringLiteral("矩阵已应答 matrix answered");
inline const QString kLastAnswer = QStringLiteral("最后应答 last answer: %1");
inline const QString kMalformedCount = QStringLiteral("格式错误的状态行：%1");

// Why the link is down.
inline const QString kReasonRefused = QStringLiteral("连接被拒绝 connection refused");
inline const QString kReasonPeerClosed = QStringLiteral("对方关闭了连接 peer closed the connection");
inline const QString kReasonTimedOut = QStringLiteral("连接超时 timed out");
inline const QString kReasonConnectTimedOut = QStringLiteral("连接超时，对方无响应 connect timed out");
inline const QString kReasonUnreachable = QStringLiteral("网络不可达 network unreachable");
inline const QString kReasonNoDevice = QStringLiteral("没有该串口设备 no such serial device");
inline const QString kReasonDeviceGone = QStringLiteral("串口设备已断开 serial device disconnected");
inline const QString kReasonBadIp = QStringLiteral("IP地址无效 invalid IP address");
inline const QString kReasonBadPort = QStringLiteral("网络端口号无效 invalid TCP port");
// Any other failure: the system's own words.
inline const QString kReasonOther = QStringLiteral("链路错误 link error: %1");

} // namespace linkmsg
