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
inline const QString kLabelNotSaved = QStringLiteral("标签保存失败，请检查label_name.ini是否可写");

} // namespace keypad::msg
