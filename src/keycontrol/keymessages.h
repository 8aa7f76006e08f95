#pragma once

#include <QString>

// Texts of the message boxes the keyboard window shows.
namespace keypad::msg {

inline const QString kCaptionHint = QStringLiteral("提示");
inline const QString kCaptionLabel = QStringLiteral("提示！");
inline const QString kNoInput = QStringLiteral("未选择输入源！");
inline const QString kNoChannel = QStringLiteral("没有选择对应的通道");
inline const QString kEmptyLabel = QStringLiteral("保存标签不能为空");
// A label is one line of the label file: line breaks and other control
// characters would add lines of their own.
inline const QString kBadLabel = QStringLiteral("标签不能包含换行或控制字符");
inline const QString kLabelNotSaved = QStringLiteral("标签保存失败，请检查label_name.ini是否可写");

// Paging of the channel views.
inline const QString kFirstPage = QStringLiteral("已经到了第一页！");
inline const QString kLastPage = QStringLiteral("已经到了最后一页！");
inline const QString kEmptyPage = QStringLiteral("输入页面不能为空！");
inline const QString kPageOutOfRange = QStringLiteral("跳转页面不在正常范围！");

} // namespace keypad::msg
