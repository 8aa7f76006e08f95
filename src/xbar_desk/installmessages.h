#pragma once

#include "uitext.h"

// Texts of the first start: the working folder and the administrator's
// password asked before the login.
namespace install::msg {

inline constexpr UiText kCaption{QT_TRANSLATE_NOOP("xbar", "设置管理员密码 Set the administrator's password")};
inline constexpr UiText kIntro{QT_TRANSLATE_NOOP(
    "xbar", "首次启动：请为管理员账户 \"admin\" 设置密码（最多 8 个字符）。")};
inline constexpr UiText kPassword{QT_TRANSLATE_NOOP("xbar", "密码")};
inline constexpr UiText kAgain{QT_TRANSLATE_NOOP("xbar", "再次输入")};
inline constexpr UiText kOk{QT_TRANSLATE_NOOP("xbar", "确定")};
inline constexpr UiText kCancel{QT_TRANSLATE_NOOP("xbar", "取消")};
inline constexpr UiText kEmpty{QT_TRANSLATE_NOOP("xbar", "密码不能为空！")};
inline constexpr UiText kTooLong{QT_TRANSLATE_NOOP("xbar", "密码最多 8 个字符！")};
inline constexpr UiText kMismatch{QT_TRANSLATE_NOOP("xbar", "两次输入的密码不一致！")};
// %1: the settings file.
inline constexpr UiText kNotStored{QT_TRANSLATE_NOOP("xbar", "无法保存密码到 %1！")};
// %1: the settings file, which exists but is not a readable settings file.
inline constexpr UiText kUnreadable{QT_TRANSLATE_NOOP(
    "xbar", "无法读取设置文件 %1（不是文件、过大或不是文本）。程序将退出，请修复或移走该文件后再启动。")};
// %1: the folder, %2: why (from the system, in English).
inline constexpr UiText kNoWorkFolder{QT_TRANSLATE_NOOP("xbar", "无法使用工作文件夹 %1：%2")};

} // namespace install::msg
