#pragma once

#include "uitext.h"

// Texts of the first start: the working folder and the administrator's
// password asked before the login.
namespace install::msg {

inline constexpr UiText kCaption{"FirstStart", QT_TRANSLATE_NOOP("FirstStart", "设置管理员密码")};
inline constexpr UiText kIntro{
    "FirstStart",
    QT_TRANSLATE_NOOP("FirstStart", "首次启动：请为管理员账户 \"admin\" 设置密码（最多 8 个字符）。")};
inline constexpr UiText kPassword{"FirstStart", QT_TRANSLATE_NOOP("FirstStart", "密码")};
inline constexpr UiText kAgain{"FirstStart", QT_TRANSLATE_NOOP("FirstStart", "再次输入")};
inline constexpr UiText kOk{"FirstStart", QT_TRANSLATE_NOOP("FirstStart", "确定")};
inline constexpr UiText kCancel{"FirstStart", QT_TRANSLATE_NOOP("FirstStart", "取消")};
inline constexpr UiText kEmpty{"FirstStart", QT_TRANSLATE_NOOP("FirstStart", "密码不能为空！")};
inline constexpr UiText kTooLong{"FirstStart", QT_TRANSLATE_NOOP("FirstStart", "密码最多 8 个字符！")};
inline constexpr UiText kMismatch{"FirstStart", QT_TRANSLATE_NOOP("FirstStart", "两次输入的密码不一致！")};
// %1: the settings file.
inline constexpr UiText kNotStored{"FirstStart", QT_TRANSLATE_NOOP("FirstStart", "无法保存密码到 %1！")};
// %1: the settings file, which exists but is not a readable settings file.
inline constexpr UiText kUnreadable{
    "FirstStart",
    QT_TRANSLATE_NOOP(
        "FirstStart",
        "无法读取设置文件 %1（不是文件、过大或不是文本）。程序将退出，请修复或移走该文件后再启动。")};
// %1: the folder, %2: why (from the system, in English).
inline constexpr UiText kNoWorkFolder{"FirstStart",
                                      QT_TRANSLATE_NOOP("FirstStart", "无法使用工作文件夹 %1：%2")};

} // namespace install::msg
