#pragma once

#include <QString>

// Texts of the message boxes the keyboard window shows.
namespace keypad::msg {

inline const QString kCaptionLabel = QStringLiteral("提示！");
inline const QString kNoInput = QStringLiteral("未选择输入源！");
inline const QString kNoChannel = QStringLiteral("没有选择对应的通道");
inline const QString kEmptyLabel = QStringLiteral("保存标签不能为空");
// A label is one line of the label file: line breaks and other control
// characters would add lines of their own.
inline const QString kBadLabel = QStringLiteral("标签不能包含换行或控制字符");
// A permission file that cannot be read withholds every channel from an
// ordinary user rather than grant them all.
inline const QString kPermitUnreadable =
    QStringLiteral("权限文件无法读取，所有通道已禁用，请联系管理员。\n"
                   "The permission file cannot be read: every channel is withheld. Ask the administrator.");
// Protected outputs, listed as "5、7": refused by every way of switching.
inline const QString kOutputProtected =
    QStringLiteral("输出 %1 已锁定保护，未发送！\nOutput %1 is protected; nothing was sent.");
// Beside a protected output wherever it is shown.
inline const QString kProtectedTip = QStringLiteral("已锁定保护 Protected: 本控制台不切换此输出");
inline const QString kLabelNotSaved = QStringLiteral("标签保存失败，请检查label_name.ini是否可写");

} // namespace keypad::msg
