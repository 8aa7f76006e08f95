#pragma once

#include <QString>

// Texts the link shows to the operator.
namespace linkmsg {

inline const QString kCaptionHint = QStringLiteral("提示");
inline const QString kSerialSendFailed = QStringLiteral("串口连接失败，请检测串口连接");
inline const QString kNetSendFailed = QStringLiteral("网络异常，发送数据失败！");
inline const QString kNetWriteFailed = QStringLiteral("网络出现异常，发送失败！");
inline const QString kSaved = QStringLiteral("保存成功！");
inline const QString kSaveFailed = QStringLiteral("保存失败，无法写入配置文件！");
inline const QString kBadNetPort = QStringLiteral("网络端口号无效，请输入1到65535之间的数字！");
inline const QString kStoredNetPortBad =
    QStringLiteral("配置文件中的网络端口号无效（应为1到65535），未建立网络连接！");

} // namespace linkmsg
