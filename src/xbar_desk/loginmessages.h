#pragma once

#include "uitext.h"

// Texts of the message boxes the login window shows.
namespace login::msg {

inline constexpr UiText kChooseType{"CFrameWindowWnd",
                                    QT_TRANSLATE_NOOP("CFrameWindowWnd", "请选择矩阵类型！")};
inline constexpr UiText kWrongLogin{"CFrameWindowWnd",
                                    QT_TRANSLATE_NOOP("CFrameWindowWnd", "用户名或密码不正确!")};
inline constexpr UiText kEnterName{"CFrameWindowWnd", QT_TRANSLATE_NOOP("CFrameWindowWnd", "请输入用户名！")};

} // namespace login::msg
