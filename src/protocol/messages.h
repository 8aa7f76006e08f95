#pragma once

#include <QString>

#include "takemessages.h"
#include "uitext.h"

// Texts of the message boxes the protocol classes show.
namespace protocol::msg {

inline constexpr UiText kSceneTooLarge{
    "CSwitchPanel", QT_TRANSLATE_NOOP("CSwitchPanel", "场景的编号不能大于20，请重新输入场景编号!")};
// Switching keypad: channel typed, matrix size.
using take::msg::kInputOutOfRange;
using take::msg::kOutputOutOfRange;
// Questions before what re-routes every output or loses a stored scene.
// The channel as "3" or "3 CAM-3", then the matrix size.
inline constexpr UiText kConfirmAll{
    "CSwitchPanel", QT_TRANSLATE_NOOP("CSwitchPanel", "确定将输入 %1 切换到全部 %2 个输出？")};
inline constexpr UiText kConfirmOneToOne{
    "CSwitchPanel", QT_TRANSLATE_NOOP("CSwitchPanel", "确定将全部 %1 个输出一对一切换（输入 n → 输出 n）？")};
inline constexpr UiText kConfirmSaveOver{"CSwitchPanel",
                                         QT_TRANSLATE_NOOP("CSwitchPanel", "场景 %1 已有存储，确定覆盖？")};
inline constexpr UiText kConfirmClearScene{"CSwitchPanel",
                                           QT_TRANSLATE_NOOP("CSwitchPanel", "确定清除已存储的场景 %1？")};
inline constexpr UiText kConfirmClearUnseenScene{
    "CSwitchPanel",
    QT_TRANSLATE_NOOP("CSwitchPanel",
                      "确定清除矩阵中的场景 %1？本机未见过它的存储，矩阵中仍可能存有该场景。")};
inline constexpr UiText kConfirmRecall{
    "CSwitchPanel", QT_TRANSLATE_NOOP("CSwitchPanel", "确定调用场景 %1？将按场景改变多个输出的切换。")};
// Protected outputs: the list as "5、7".
inline constexpr UiText kProtectedLeftOut{
    "CSwitchPanel", QT_TRANSLATE_NOOP3("CSwitchPanel", "受保护的输出 %1 不切换。", "several outputs")};
inline constexpr UiText kProtectedOneLeftOut{
    "CSwitchPanel", QT_TRANSLATE_NOOP3("CSwitchPanel", "受保护的输出 %1 不切换。", "one output")};
inline constexpr UiText kEveryOutputProtected{
    "CSwitchPanel", QT_TRANSLATE_NOOP("CSwitchPanel", "全部输出都已锁定保护，未发送！")};
inline constexpr UiText kProtectNeedsOutput{
    "CSwitchPanel", QT_TRANSLATE_NOOP("CSwitchPanel", "请先在输出栏键入要锁定或解锁的输出号。")};
inline constexpr UiText kOutputNowProtected{"CSwitchPanel",
                                            QT_TRANSLATE_NOOP("CSwitchPanel", "输出 %1 已锁定保护。")};
inline constexpr UiText kOutputReleased{"CSwitchPanel",
                                        QT_TRANSLATE_NOOP("CSwitchPanel", "输出 %1 已解锁。")};
inline constexpr UiText kProtectNotSaved{
    "CSwitchPanel",
    QT_TRANSLATE_NOOP("CSwitchPanel", "锁定状态保存失败，请检查protected_outputs.ini是否可写。")};
inline constexpr UiText kStatusMalformed{
    "CReplyParser", QT_TRANSLATE_NOOP("CReplyParser", "切换状态数据格式不正确,->前后缺少通道号！")};
inline constexpr UiText kStatusNoInput{
    "CReplyParser",
    QT_TRANSLATE_NOOP("CReplyParser", "切换状态格式不正确,->键盘控制没有找到对应的输入通道！")};
inline constexpr UiText kChooseOutput{"Common", QT_TRANSLATE_NOOP("Common", "请选择对应的输出端口")};
inline constexpr UiText kBadPeriod{
    "CCommandConsole", QT_TRANSLATE_NOOP("CCommandConsole", "设定的定时发送的时间不正确，请重新设置！")};
// EDID page: a copy runs on a timer while the window stays usable.
inline constexpr UiText kEdidCopyRunning{
    "CEdidCopy", QT_TRANSLATE_NOOP("CEdidCopy", "EDID正在复制中，请等待复制完成或取消后再试！")};
// Output, number of inputs, duration.
inline constexpr UiText kEdidCopyAllConfirm{
    "CEdidCopy",
    QT_TRANSLATE_NOOP("CEdidCopy",
                      "将输出%1的EDID复制到全部%2个可用输入，约需%3，复制期间可以取消。是否继续？")};
// Output, input, done, total, time left.
inline constexpr UiText kEdidProgress{
    "CEdidCopy", QT_TRANSLATE_NOOP("CEdidCopy", "正在复制：输出 %1 → 输入 %2 · %3/%4 · 剩余约 %5")};
inline constexpr UiText kEdidCancelling{"CEdidCopy", QT_TRANSLATE_NOOP("CEdidCopy", "正在取消 · %1/%2")};
inline constexpr UiText kEdidDone{"CEdidCopy", QT_TRANSLATE_NOOP("CEdidCopy", "EDID 复制完成 · %1/%2")};
inline constexpr UiText kEdidCancelled{"CEdidCopy",
                                       QT_TRANSLATE_NOOP("CEdidCopy", "EDID 复制已取消 · %1/%2")};
// The console's byte buffer holds 100 values; a longer text is refused whole.
inline constexpr UiText kTooManyHexValues{
    "CCommandConsole",
    QT_TRANSLATE_NOOP("CCommandConsole", "十六进制数据不能超过100个字节，请减少后重新发送！")};

// The switching keypad's tooltips.
inline constexpr UiText kClearSceneTip{
    "CSwitchPanel", QT_TRANSLATE_NOOP("CSwitchPanel", "清除矩阵中存储的场景（场景号键入输入栏）")};
inline constexpr UiText kClearFieldsTip{"CSwitchPanel",
                                        QT_TRANSLATE_NOOP("CSwitchPanel", "删除 清空两栏 (Esc)")};
inline constexpr UiText kInFieldTip{"CSwitchPanel",
                                    QT_TRANSLATE_NOOP("CSwitchPanel", "键入输入号；Tab 或 → 转到输出")};
inline constexpr UiText kOutFieldTip{"CSwitchPanel",
                                     QT_TRANSLATE_NOOP("CSwitchPanel", "键入输出号；Enter 切换")};
// The key's digit.
inline constexpr UiText kInputKeyTip{"CSwitchPanel", QT_TRANSLATE_NOOP("CSwitchPanel", "输入 %1 (键 %1)")};
inline constexpr UiText kOutputKeyTip{"CSwitchPanel", QT_TRANSLATE_NOOP("CSwitchPanel", "输出 %1 (键 %1)")};
// How long an EDID copy takes: seconds; minutes and seconds.
inline constexpr UiText kSeconds{"CEdidCopy", QT_TRANSLATE_NOOP("CEdidCopy", "%1 秒")};
inline constexpr UiText kMinutesSeconds{"CEdidCopy", QT_TRANSLATE_NOOP("CEdidCopy", "%1 分 %2 秒")};

} // namespace protocol::msg
