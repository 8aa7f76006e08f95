/*
 * Holds the Chinese source texts of the remote-control section as constants: labels, field hints,
 * the state line, the warning and the refusals. Each pairs a translation context with its text,
 * and the page turns them into strings where it builds widgets or message boxes.
 */
#pragma once

#include "uitext.h"

// Texts the remote-control section of the link page shows.
namespace remotemsg {

// QT_TRANSLATE_NOOP only marks the literal for lupdate and yields it unchanged, so the context is
// written twice; both must agree or a translation filed under one is not found under the other.
inline constexpr UiText kTitle{"CRemotePage", QT_TRANSLATE_NOOP("CRemotePage", "远程控制")};
inline constexpr UiText kEnabled{"CRemotePage", QT_TRANSLATE_NOOP("CRemotePage", "启用")};
inline constexpr UiText kBind{"CRemotePage", QT_TRANSLATE_NOOP("CRemotePage", "监听地址")};
inline constexpr UiText kPort{"CRemotePage", QT_TRANSLATE_NOOP("CRemotePage", "端口")};
inline constexpr UiText kMaxClients{"CRemotePage", QT_TRANSLATE_NOOP("CRemotePage", "最多客户端")};
inline constexpr UiText kAccount{"CRemotePage", QT_TRANSLATE_NOOP("CRemotePage", "账户")};
inline constexpr UiText kAccountHint{"CRemotePage", QT_TRANSLATE_NOOP("CRemotePage", "空 = 只读")};
inline constexpr UiText kAllowFrom{"CRemotePage", QT_TRANSLATE_NOOP("CRemotePage", "允许来源")};
inline constexpr UiText kAllowFromHint{"CRemotePage",
                                       QT_TRANSLATE_NOOP("CRemotePage", "空 = 任意；10.0.0.5, 10.1.0.0/16")};
inline constexpr UiText kSave{"CRemotePage", QT_TRANSLATE_NOOP("CRemotePage", "保存并重启")};
inline constexpr UiText kClientAddress{"CRemotePage", QT_TRANSLATE_NOOP("CRemotePage", "地址")};
inline constexpr UiText kClientSince{"CRemotePage", QT_TRANSLATE_NOOP("CRemotePage", "连接时间")};
inline constexpr UiText kClientRequests{"CRemotePage", QT_TRANSLATE_NOOP("CRemotePage", "请求")};
// The page puts the server's own state text in place of %1; a translation has to keep the mark.
inline constexpr UiText kState{"CRemotePage", QT_TRANSLATE_NOOP("CRemotePage", "状态：%1")};
inline constexpr UiText kOpenWarning{
    "CRemotePage",
    QT_TRANSLATE_NOOP("CRemotePage", "警告：监听地址不是本机回环地址，其他计算机可以连接并控制矩阵。")};
inline constexpr UiText kBadBind{
    "CRemotePage",
    QT_TRANSLATE_NOOP("CRemotePage", "监听地址无效，请输入IP地址（例如 127.0.0.1 或 0.0.0.0）！")};
inline constexpr UiText kBadPort{
    "CRemotePage", QT_TRANSLATE_NOOP("CRemotePage", "远程控制端口号无效，请输入1到65535之间的数字！")};
// %1 takes RemoteSettings::kMostClients, so the text follows the limit when that constant changes.
inline constexpr UiText kBadMaxClients{
    "CRemotePage", QT_TRANSLATE_NOOP("CRemotePage", "最多客户端数无效，请输入1到%1之间的数字！")};
inline constexpr UiText kBadAccount{
    "CRemotePage",
    QT_TRANSLATE_NOOP("CRemotePage", "账户无效：请输入已有的普通用户账户（不能是管理员），或留空表示只读！")};
inline constexpr UiText kBadAllowFrom{
    "CRemotePage",
    QT_TRANSLATE_NOOP("CRemotePage",
                      "允许来源无效：请输入以逗号分隔的IP地址或子网（例如 10.0.0.5, 10.1.0.0/16）！")};

} // namespace remotemsg
