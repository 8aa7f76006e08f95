#pragma once

#include <QString>

// Texts of the message boxes the protocol classes show.
namespace protocol::msg {

inline const QString kCaptionHint = QStringLiteral("提示");
inline const QString kLinkDown = QStringLiteral("网络异常，发送数据失败！");
inline const QString kSceneTooLarge = QStringLiteral("场景的编号不能大于20，请重新输入场景编号!");
inline const QString kStatusMalformed = QStringLiteral("切换状态数据格式不正确,->前后缺少通道号！");
inline const QString kStatusNoInput = QStringLiteral("切换状态格式不正确,->键盘控制没有找到对应的输入通道！");
inline const QString kChooseOutput = QStringLiteral("请选择对应的输出端口");
inline const QString kBadPeriod = QStringLiteral("设定的定时发送的时间不正确，请重新设置！");
// The console's byte buffer holds 100 values; a longer text is refused whole.
inline const QString kTooManyHexValues = QStringLiteral("十六进制数据不能超过100个字节，请减少后重新发送！");

} // namespace protocol::msg
