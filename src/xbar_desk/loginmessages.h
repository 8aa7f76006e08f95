#pragma once

#include <QString>

// Texts of the message boxes the login window shows.
namespace login::msg {

inline const QString kChooseType = QStringLiteral("请选择矩阵类型！");
inline const QString kWrongLogin = QStringLiteral("用户名或密码不正确!");
inline const QString kEnterName = QStringLiteral("请输入用户名！ Please enter the user name.");

} // namespace login::msg
