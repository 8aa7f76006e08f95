#pragma once

#include "commontexts.h"
#include "uitext.h"

// Texts the user accounts page and the permission window show.
namespace permitmsg {

inline constexpr UiText kMissingInfo{QT_TRANSLATE_NOOP("xbar", "存在未输入的信息，请输入完整的信息！")};
inline constexpr UiText kNameTaken{QT_TRANSLATE_NOOP("xbar", "您添加的用户已经存在了，请更换一个用户名！")};
inline constexpr UiText kNoAdminAdd{QT_TRANSLATE_NOOP("xbar", "不能添加管理员，只能添加普通用户")};
inline constexpr UiText kUsersFull{QT_TRANSLATE_NOOP("xbar", "用户数量已经满了！")};
inline constexpr UiText kPasswordsDiffer{QT_TRANSLATE_NOOP("xbar", "密码不一致！")};
inline constexpr UiText kChooseUserToDelete{QT_TRANSLATE_NOOP("xbar", "请选择您需要删除的用户！")};
// Shown in the user form's fields until "edit_user" opens them.
inline constexpr UiText kPressEditFirst{QT_TRANSLATE_NOOP("xbar", "先按 编辑 Edit")};
inline constexpr UiText kCannotDeleteAdmin{QT_TRANSLATE_NOOP("xbar", "不能删除管理员用户！")};
inline constexpr UiText kChooseUserToChange{QT_TRANSLATE_NOOP("xbar", "请选择您需要修改的用户！")};
inline constexpr UiText kPasswordsDifferRetype{QT_TRANSLATE_NOOP("xbar", "密码不一致。请重新输入！")};
inline constexpr UiText kMustBeUser{QT_TRANSLATE_NOOP("xbar", "必须是普通用户！")};
inline constexpr UiText kCannotRenameAdmin{QT_TRANSLATE_NOOP("xbar", "不能更管理员的用户名！")};
inline constexpr UiText kChooseUserToView{QT_TRANSLATE_NOOP("xbar", "请选择您需要查看的用户！")};
inline constexpr UiText kChooseOrdinaryUser{QT_TRANSLATE_NOOP("xbar", "请选择user用户")};
// The user list's second column.
inline constexpr UiText kAdminRole{QT_TRANSLATE_NOOP("xbar", "Admin")};
inline constexpr UiText kUserRole{QT_TRANSLATE_NOOP("xbar", "User")};
// The permission window: its title, and the user beside the channel figures.
inline constexpr UiText kPermitTitle{QT_TRANSLATE_NOOP("xbar", "通道权限 %1 · XBAR_DESK")};
inline constexpr UiText kPermitUser{QT_TRANSLATE_NOOP("xbar", " · 用户 User: %1")};

} // namespace permitmsg
