#pragma once

#include <QString>

#include "takemessages.h"
#include "uitext.h"

// Texts of the message boxes the protocol classes show.
namespace protocol::msg {

inline constexpr UiText kSceneTooLarge{QT_TRANSLATE_NOOP("xbar", "场景的编号不能大于20，请重新输入场景编号!")};
// Switching keypad: channel typed, matrix size.
using take::msg::kInputOutOfRange;
using take::msg::kOutputOutOfRange;
// Questions before what re-routes every output or loses a stored scene.
// The channel as "3" or "3 CAM-3", then the matrix size.
inline constexpr UiText kConfirmAll{QT_TRANSLATE_NOOP("xbar", "确定将输入 %1 切换到全部 %2 个输出？\nSwitch input %1 to all %2 outputs?")};
inline constexpr UiText kConfirmOneToOne{QT_TRANSLATE_NOOP("xbar", "确定将全部 %1 个输出一对一切换（输入 n → 输出 n）？\nRoute all %1 outputs one to one (input n to output n)?")};
inline constexpr UiText kConfirmSaveOver{QT_TRANSLATE_NOOP("xbar", "场景 %1 已有存储，确定覆盖？\nScene %1 is already stored. Replace it?")};
inline constexpr UiText kConfirmClearScene{QT_TRANSLATE_NOOP("xbar", "确定清除已存储的场景 %1？\nClear stored scene %1?")};
inline constexpr UiText kConfirmClearUnseenScene{QT_TRANSLATE_NOOP("xbar", "确定清除矩阵中的场景 %1？本机未见过它的存储，矩阵中仍可能存有该场景。\nClear scene %1 in the matrix? This console has not seen it stored, but the matrix may hold it.")};
inline constexpr UiText kConfirmRecall{QT_TRANSLATE_NOOP("xbar", "确定调用场景 %1？将按场景改变多个输出的切换。\nRecall scene %1? Every output the scene holds is switched.")};
// Protected outputs: the list as "5、7".
inline constexpr UiText kProtectedLeftOut{QT_TRANSLATE_NOOP("xbar", "受保护的输出 %1 不切换。\nProtected outputs %1 are left out.")};
inline constexpr UiText kProtectedOneLeftOut{
    QT_TRANSLATE_NOOP("xbar", "受保护的输出 %1 不切换。\nProtected output %1 is left out.")};
inline constexpr UiText kEveryOutputProtected{QT_TRANSLATE_NOOP("xbar", "全部输出都已锁定保护，未发送！\nEvery output is protected; nothing was sent.")};
inline constexpr UiText kProtectNeedsOutput{QT_TRANSLATE_NOOP("xbar", "请先在输出栏键入要锁定或解锁的输出号。\nKey the output to protect or release first.")};
inline constexpr UiText kOutputNowProtected{QT_TRANSLATE_NOOP("xbar", "输出 %1 已锁定保护。\nOutput %1 is protected.")};
inline constexpr UiText kOutputReleased{QT_TRANSLATE_NOOP("xbar", "输出 %1 已解锁。\nOutput %1 is released.")};
inline constexpr UiText kProtectNotSaved{QT_TRANSLATE_NOOP("xbar", "锁定状态保存失败，请检查protected_outputs.ini是否可写。\nThe protection could not be saved.")};
inline constexpr UiText kStatusMalformed{QT_TRANSLATE_NOOP("xbar", "切换状态数据格式不正确,->前后缺少通道号！")};
inline constexpr UiText kStatusNoInput{QT_TRANSLATE_NOOP("xbar", "切换状态格式不正确,->键盘控制没有找到对应的输入通道！")};
inline constexpr UiText kChooseOutput{QT_TRANSLATE_NOOP("xbar", "请选择对应的输出端口")};
inline constexpr UiText kBadPeriod{QT_TRANSLATE_NOOP("xbar", "设定的定时发送的时间不正确，请重新设置！")};
// EDID page: a copy runs on a timer while the window stays usable.
inline constexpr UiText kEdidCopyRunning{QT_TRANSLATE_NOOP("xbar", "EDID正在复制中，请等待复制完成或取消后再试！")};
// Output, number of inputs, duration.
inline constexpr UiText kEdidCopyAllConfirm{QT_TRANSLATE_NOOP("xbar", "将输出%1的EDID复制到全部%2个可用输入，约需%3，复制期间可以取消。是否继续？")};
// Output, input, done, total, time left.
inline constexpr UiText kEdidProgress{QT_TRANSLATE_NOOP("xbar", "正在复制 Copying: 输出 %1 → 输入 %2 · %3/%4 · 剩余约 %5")};
inline constexpr UiText kEdidCancelling{QT_TRANSLATE_NOOP("xbar", "正在取消 Cancelling · %1/%2")};
inline constexpr UiText kEdidDone{QT_TRANSLATE_NOOP("xbar", "EDID 复制完成 Done · %1/%2")};
inline constexpr UiText kEdidCancelled{QT_TRANSLATE_NOOP("xbar", "EDID 复制已取消 Cancelled · %1/%2")};
// The console's byte buffer holds 100 values; a longer text is refused whole.
inline constexpr UiText kTooManyHexValues{QT_TRANSLATE_NOOP("xbar", "十六进制数据不能超过100个字节，请减少后重新发送！")};

// The switching keypad's tooltips.
inline constexpr UiText kClearSceneTip{QT_TRANSLATE_NOOP("xbar", "清除矩阵中存储的场景（场景号键入输入栏）  Clear a scene stored in the matrix (its number on the input)")};
inline constexpr UiText kClearFieldsTip{QT_TRANSLATE_NOOP("xbar", "删除 清空两栏 Clear both fields (Esc)")};
inline constexpr UiText kInFieldTip{
    QT_TRANSLATE_NOOP("xbar", "键入输入号；Tab 或 → 转到输出  Type the input; Tab or → for the output")};
inline constexpr UiText kOutFieldTip{QT_TRANSLATE_NOOP("xbar", "键入输出号；Enter 切换  Type the output; Enter takes")};
// The key's digit.
inline constexpr UiText kInputKeyTip{QT_TRANSLATE_NOOP("xbar", "输入 %1 (键 %1 Key %1)")};
inline constexpr UiText kOutputKeyTip{QT_TRANSLATE_NOOP("xbar", "输出 %1 (键 %1 Key %1)")};
// How long an EDID copy takes: seconds; minutes and seconds.
inline constexpr UiText kSeconds{QT_TRANSLATE_NOOP("xbar", "%1 秒")};
inline constexpr UiText kMinutesSeconds{QT_TRANSLATE_NOOP("xbar", "%1 分 %2 秒")};

} // namespace protocol::msg
