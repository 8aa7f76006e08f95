#pragma once

#include <QString>

// Texts of the message boxes the protocol classes show.
namespace protocol::msg {

inline const QString kSceneTooLarge = QStringLiteral("场景的编号不能大于20，请重新输入场景编号!");
// Switching keypad: channel typed, matrix size.
inline const QString kInputOutOfRange = QStringLiteral(
    "输入通道%1超出矩阵范围（1–%2），未发送！ Input %1 is outside the matrix (1–%2); nothing was sent.");
inline const QString kOutputOutOfRange = QStringLiteral(
    "输出通道%1超出矩阵范围（1–%2），未发送！ Output %1 is outside the matrix (1–%2); nothing was sent.");
// Questions before what re-routes every output or loses a stored scene.
// The channel as "3" or "3 CAM-3", then the matrix size.
inline const QString kConfirmAll =
    QStringLiteral("确定将输入 %1 切换到全部 %2 个输出？\nSwitch input %1 to all %2 outputs?");
inline const QString kConfirmOneToOne = QStringLiteral(
    "确定将全部 %1 个输出一对一切换（输入 n → 输出 n）？\nRoute all %1 outputs one to one (input n to output n)?");
inline const QString kConfirmSaveOver =
    QStringLiteral("场景 %1 已有存储，确定覆盖？\nScene %1 is stored: save over it?");
inline const QString kConfirmClearScene =
    QStringLiteral("确定清除已存储的场景 %1？\nClear stored scene %1?");
// Protected outputs: the list as "5、7".
inline const QString kProtectedLeftOut =
    QStringLiteral("受保护的输出 %1 不切换。\nProtected outputs %1 are left out.");
inline const QString kEveryOutputProtected =
    QStringLiteral("全部输出都已锁定保护，未发送！\nEvery output is protected; nothing was sent.");
inline const QString kProtectNeedsOutput =
    QStringLiteral("请先在输出栏键入要锁定或解锁的输出号。\nKey the output to protect or release first.");
inline const QString kOutputNowProtected = QStringLiteral("输出 %1 已锁定保护。\nOutput %1 is protected.");
inline const QString kOutputReleased = QStringLiteral("输出 %1 已解锁。\nOutput %1 is released.");
inline const QString kProtectNotSaved =
    QStringLiteral("锁定状态保存失败，请检查protected_outputs.ini是否可写。\nThe protection could not be saved.");
inline const QString kStatusMalformed = QStringLiteral("切换状态数据格式不正确,->前后缺少通道号！");
inline const QString kStatusNoInput = QStringLiteral("切换状态格式不正确,->键盘控制没有找到对应的输入通道！");
inline const QString kChooseOutput = QStringLiteral("请选择对应的输出端口");
inline const QString kBadPeriod = QStringLiteral("设定的定时发送的时间不正确，请重新设置！");
// EDID page: a copy runs on a timer while the window stays usable.
inline const QString kEdidCopyRunning = QStringLiteral("EDID正在复制中，请等待复制完成或取消后再试！");
// Output, number of inputs, duration.
inline const QString kEdidCopyAllConfirm =
    QStringLiteral("将输出%1的EDID复制到全部%2个可用输入，约需%3，复制期间可以取消。是否继续？");
// Output, input, done, total, time left.
inline const QString kEdidProgress =
    QStringLiteral("正在复制 Copying: 输出 %1 → 输入 %2 · %3/%4 · 剩余约 %5");
inline const QString kEdidCancelling = QStringLiteral("正在取消 Cancelling · %1/%2");
inline const QString kEdidDone = QStringLiteral("EDID 复制完成 Done · %1/%2");
inline const QString kEdidCancelled = QStringLiteral("EDID 复制已取消 Cancelled · %1/%2");
// The console's byte buffer holds 100 values; a longer text is refused whole.
inline const QString kTooManyHexValues = QStringLiteral("十六进制数据不能超过100个字节，请减少后重新发送！");

} // namespace protocol::msg
