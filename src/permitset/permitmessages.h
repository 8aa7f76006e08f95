/*
 * Pairs each text with its translation context, so that the windows can name a message by
 * constant. QT_TRANSLATE_NOOP only marks the literal for Qt's translation tools and yields it
 * unchanged, which is why the context stands twice in an entry; the two have to agree.
 */
#pragma once

#include "commontexts.h"
#include "uitext.h"

// Texts the user accounts page and the permission window show.
namespace permitmsg {

inline constexpr UiText kMissingInfo{
    "CUserAccountsPage", QT_TRANSLATE_NOOP("CUserAccountsPage", "存在未输入的信息，请输入完整的信息！")};
// Shown on adding and on renaming, both for a name in the list and for one found only in the file.
inline constexpr UiText kNameTaken{
    "CUserAccountsPage",
    QT_TRANSLATE_NOOP("CUserAccountsPage", "您添加的用户已经存在了，请更换一个用户名！")};
// Also the answer to renaming an ordinary user to the administrator's name.
inline constexpr UiText kNoAdminAdd{
    "CUserAccountsPage", QT_TRANSLATE_NOOP("CUserAccountsPage", "不能添加管理员，只能添加普通用户")};
inline constexpr UiText kUsersFull{"CUserAccountsPage",
                                   QT_TRANSLATE_NOOP("CUserAccountsPage", "用户数量已经满了！")};
// The answer when adding; a changed password that differs from its repeat gets
// kPasswordsDifferRetype.
inline constexpr UiText kPasswordsDiffer{"CUserAccountsPage",
                                         QT_TRANSLATE_NOOP("CUserAccountsPage", "密码不一致！")};
inline constexpr UiText kChooseUserToDelete{
    "CUserAccountsPage", QT_TRANSLATE_NOOP("CUserAccountsPage", "请选择您需要删除的用户！")};
// Shown in the user form's fields until "edit_user" opens them.
inline constexpr UiText kPressEditFirst{"CUserAccountsPage",
                                        QT_TRANSLATE_NOOP("CUserAccountsPage", "先按 编辑")};
inline constexpr UiText kCannotDeleteAdmin{"CUserAccountsPage",
                                           QT_TRANSLATE_NOOP("CUserAccountsPage", "不能删除管理员用户！")};
inline constexpr UiText kChooseUserToChange{
    "CUserAccountsPage", QT_TRANSLATE_NOOP("CUserAccountsPage", "请选择您需要修改的用户！")};
inline constexpr UiText kPasswordsDifferRetype{
    "CUserAccountsPage", QT_TRANSLATE_NOOP("CUserAccountsPage", "密码不一致。请重新输入！")};
// Shown when an ordinary account is changed while "user_type" stands on another role.
inline constexpr UiText kMustBeUser{"CUserAccountsPage",
                                    QT_TRANSLATE_NOOP("CUserAccountsPage", "必须是普通用户！")};
inline constexpr UiText kCannotRenameAdmin{"CUserAccountsPage",
                                           QT_TRANSLATE_NOOP("CUserAccountsPage", "不能更管理员的用户名！")};
// No row is selected when the permission window is asked for; kChooseOrdinaryUser covers the
// administrator's row.
inline constexpr UiText kChooseUserToView{"CUserAccountsPage",
                                          QT_TRANSLATE_NOOP("CUserAccountsPage", "请选择您需要查看的用户！")};
inline constexpr UiText kChooseOrdinaryUser{"CUserAccountsPage",
                                            QT_TRANSLATE_NOOP("CUserAccountsPage", "请选择user用户")};
// The user list's second column.
inline constexpr UiText kAdminRole{"CUserAccountsPage", QT_TRANSLATE_NOOP("CUserAccountsPage", "Admin")};
inline constexpr UiText kUserRole{"CUserAccountsPage", QT_TRANSLATE_NOOP("CUserAccountsPage", "User")};
// The permission window: its title, and the user beside the channel figures.
inline constexpr UiText kPermitTitle{"CPermitSet",
                                     QT_TRANSLATE_NOOP("CPermitSet", "通道权限 %1 · XBAR_DESK")};
// Appended to the caption already on the label, hence the leading separator.
inline constexpr UiText kPermitUser{"CPermitSet", QT_TRANSLATE_NOOP("CPermitSet", " · 用户：%1")};

} // namespace permitmsg
