#pragma once

#include "uitext.h"

// Texts of the message boxes the login window shows.
namespace login::msg {

inline constexpr UiText kChooseType{QT_TRANSLATE_NOOP("xbar", "请选择矩阵类型！")};
inline constexpr UiText kWrongLogin{QT_TRANSLATE_NOOP("xbar", "用户名或密码不正确!")};
inline constexpr UiText kEnterName{QT_TRANSLATE_NOOP("xbar", "请输入用户名！ Please enter the user name.")};

} // namespace login::msg
