#pragma once

#include "uitext.h"

// Texts the remote-control section of the link page shows.
namespace remotemsg {

inline constexpr UiText kTitle{QT_TRANSLATE_NOOP("xbar", "远程控制 Remote control (Videohub)")};
inline constexpr UiText kEnabled{QT_TRANSLATE_NOOP("xbar", "启用 Serve")};
inline constexpr UiText kBind{QT_TRANSLATE_NOOP("xbar", "监听地址 Bind")};
inline constexpr UiText kPort{QT_TRANSLATE_NOOP("xbar", "端口 Port")};
inline constexpr UiText kMaxClients{QT_TRANSLATE_NOOP("xbar", "最多客户端 Clients")};
inline constexpr UiText kAccount{QT_TRANSLATE_NOOP("xbar", "账户 Account")};
inline constexpr UiText kAccountHint{QT_TRANSLATE_NOOP("xbar", "空 = 只读 empty = read-only")};
inline constexpr UiText kAllowFrom{QT_TRANSLATE_NOOP("xbar", "允许来源 Allow from")};
inline constexpr UiText kAllowFromHint{QT_TRANSLATE_NOOP("xbar", "空 = 任意 any; 10.0.0.5, 10.1.0.0/16")};
inline constexpr UiText kSave{QT_TRANSLATE_NOOP("xbar", "保存并重启 Save and restart")};
inline constexpr UiText kClientAddress{QT_TRANSLATE_NOOP("xbar", "地址 Address")};
inline constexpr UiText kClientSince{QT_TRANSLATE_NOOP("xbar", "连接时间 Since")};
inline constexpr UiText kClientRequests{QT_TRANSLATE_NOOP("xbar", "请求 Requests")};
inline constexpr UiText kState{QT_TRANSLATE_NOOP("xbar", "状态：%1")};
inline constexpr UiText kOpenWarning{
    QT_TRANSLATE_NOOP("xbar", "警告：监听地址不是本机回环地址，其他计算机可以连接并控制矩阵。")};
inline constexpr UiText kBadBind{
    QT_TRANSLATE_NOOP("xbar", "监听地址无效，请输入IP地址（例如 127.0.0.1 或 0.0.0.0）！")};
inline constexpr UiText kBadPort{QT_TRANSLATE_NOOP("xbar", "远程控制端口号无效，请输入1到65535之间的数字！")};
inline constexpr UiText kBadMaxClients{
    QT_TRANSLATE_NOOP("xbar", "最多客户端数无效，请输入1到%1之间的数字！")};
inline constexpr UiText kBadAccount{
    QT_TRANSLATE_NOOP("xbar", "账户无效：请输入已有的普通用户账户（不能是管理员），或留空表示只读！")};
inline constexpr UiText kBadAllowFrom{QT_TRANSLATE_NOOP(
    "xbar", "允许来源无效：请输入以逗号分隔的IP地址或子网（例如 10.0.0.5, 10.1.0.0/16）！")};

} // namespace remotemsg
