<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="zh_CN">
<context>
    <name>CFrameWindowWnd</name>
    <message>
        <source>该文件夹中没有界面文件，皮肤未更换：%1</source>
        <translation>No layouts in this folder; the skin stays: %1</translation>
    </message>
    <message>
        <source>请选择矩阵类型！</source>
        <translation>Please choose the matrix type!</translation>
    </message>
    <message>
        <source>用户名或密码不正确!</source>
        <translation>Wrong user name or password!</translation>
    </message>
    <message>
        <source>请输入用户名！</source>
        <translation>Please enter the user name.</translation>
    </message>
</context>
<context>
    <name>CSkinWindow</name>
    <message>
        <source>界面文件无法载入，窗口不能打开：%1</source>
        <translation>The layout cannot be loaded: %1</translation>
    </message>
</context>
<context>
    <name>CUiServices</name>
    <message>
        <source>图片 (%1);;所有文件 (*)</source>
        <translation>Pictures (%1);;All files (*)</translation>
    </message>
</context>
<context>
    <name>__keyboard_window</name>
    <message>
        <source>键盘控制</source>
        <translation>Keypad</translation>
    </message>
    <message>
        <source>输入 INPUT</source>
        <translation>INPUT</translation>
    </message>
    <message>
        <source>选一个输入源 · pick one source</source>
        <translation>pick one source</translation>
    </message>
    <message>
        <source>‹ 上一页</source>
        <translation>‹ Previous</translation>
    </message>
    <message>
        <source>第</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>页</source>
        <translation> </translation>
    </message>
    <message>
        <source>跳转 Go</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>下一页 ›</source>
        <translation>Next ›</translation>
    </message>
    <message>
        <source>输出 OUTPUT</source>
        <translation>OUTPUT</translation>
    </message>
    <message>
        <source>可选多个输出 · pick any outputs</source>
        <translation>pick any outputs</translation>
    </message>
    <message>
        <source>通道标签 Label</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>最多 9 字 · 9 chars</source>
        <translation>9 chars</translation>
    </message>
    <message>
        <source>保存标签 Save label</source>
        <translation>Save label</translation>
    </message>
    <message>
        <source>取消 Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>切换  TAKE</source>
        <translation>TAKE</translation>
    </message>
    <message>
        <source>Keypad · 144 通道</source>
        <translation>Keypad · 144 channels</translation>
    </message>
    <message>
        <source>共 5 页</source>
        <translation>5 pages</translation>
    </message>
    <message>
        <source>Keypad · 16 通道</source>
        <translation>Keypad · 16 channels</translation>
    </message>
    <message>
        <source>共 1 页</source>
        <translation>1 page</translation>
    </message>
    <message>
        <source>Keypad · 8 通道</source>
        <translation>Keypad · 8 channels</translation>
    </message>
</context>
<context>
    <name>__login_window</name>
    <message>
        <source>视频矩阵控制台</source>
        <translation>Video matrix console</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>登录矩阵控制台</source>
        <translation>Sign in to the matrix console</translation>
    </message>
    <message>
        <source>矩阵规格 Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>请选择 Select…</source>
        <translation>Select…</translation>
    </message>
    <message>
        <source>用户名 User</source>
        <translation>User</translation>
    </message>
    <message>
        <source>密码 Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>登录  Sign in</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>备注 Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>换肤 Skin</source>
        <translation>Skin</translation>
    </message>
    <message>
        <source>退出 Exit</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>__main_window</name>
    <message>
        <source>视频矩阵控制台 · Video Matrix Console</source>
        <translation>Video Matrix Console</translation>
    </message>
    <message>
        <source>矩阵 128 × 128</source>
        <translation>Matrix 128 × 128</translation>
    </message>
    <message>
        <source>键盘控制 Keypad</source>
        <translation>Keypad</translation>
    </message>
    <message>
        <source>刷新板卡 Refresh cards</source>
        <translation>Refresh cards</translation>
    </message>
    <message>
        <source>背景 Background</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>切换控制  Switching</source>
        <translation>Switching</translation>
    </message>
    <message>
        <source>路由  Routing</source>
        <translation>Routing</translation>
    </message>
    <message>
        <source>连接与用户  Link / Users</source>
        <translation>Link / Users</translation>
    </message>
    <message>
        <source>板卡类型  Cards</source>
        <translation>Cards</translation>
    </message>
    <message>
        <source>输出分辨率  Resolution</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>音频  Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>VGA 输出  VGA Out</source>
        <translation>VGA Out</translation>
    </message>
    <message>
        <source>VGA 输入  VGA In</source>
        <translation>VGA In</translation>
    </message>
    <message>
        <source>日志  Log</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>切换面板 · Control Panel</source>
        <translation>Control Panel</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>IN</translation>
    </message>
    <message>
        <source>INPUT</source>
        <translation>number</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>OUT</translation>
    </message>
    <message>
        <source>OUTPUT</source>
        <translation>number</translation>
    </message>
    <message>
        <source>切换
TAKE</source>
        <translation>TAKE</translation>
    </message>
    <message>
        <source>全切
ALL</source>
        <translation>ALL</translation>
    </message>
    <message>
        <source>一对一
1 : 1</source>
        <translation>1 : 1</translation>
    </message>
    <message>
        <source>撤销
UNDO</source>
        <translation>UNDO</translation>
    </message>
    <message>
        <source>删除
DEL</source>
        <translation>DEL</translation>
    </message>
    <message>
        <source>存储
SAVE</source>
        <translation>SAVE</translation>
    </message>
    <message>
        <source>调用
RECALL</source>
        <translation>RECALL</translation>
    </message>
    <message>
        <source>清除场景
CLEAR SCENE</source>
        <translation>CLEAR SCENE</translation>
    </message>
    <message>
        <source>锁定
LOCK</source>
        <translation>LOCK</translation>
    </message>
    <message>
        <source>解锁
UNLOCK</source>
        <translation>UNLOCK</translation>
    </message>
    <message>
        <source>① 按输入号  key the input</source>
        <translation>① key the input</translation>
    </message>
    <message>
        <source>② 按输出号  key the output</source>
        <translation>② key the output</translation>
    </message>
    <message>
        <source>③ 按 切换 TAKE</source>
        <translation>③ press TAKE</translation>
    </message>
    <message>
        <source>场景 1–20：在输入栏键入场景号，再按 存储 / 调用 / 清除场景。  Scenes 1–20: key the number on INPUT, then SAVE / RECALL / CLEAR SCENE.</source>
        <translation>Scenes 1–20: key the scene number on IN, then SAVE / RECALL / CLEAR SCENE.</translation>
    </message>
    <message>
        <source>命令控制台</source>
        <translation>Command console</translation>
    </message>
    <message>
        <source>Command Console</source>
        <translation>raw text or hexadecimal bytes</translation>
    </message>
    <message>
        <source>接收 Received</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>时间与发送 Time + sent</source>
        <translation>Time + sent</translation>
    </message>
    <message>
        <source>每行显示时间，并显示本机发送的命令 · Each line with its time, and the commands sent</source>
        <translation>Each line with its time, and the commands sent</translation>
    </message>
    <message>
        <source>清空 Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>矩阵的回复显示在这里 · Replies from the matrix appear here</source>
        <translation>Replies from the matrix appear here</translation>
    </message>
    <message>
        <source>发送 Command</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>例如 QI.   或十六进制 01 A0 FF</source>
        <translation>e.g. QI.   or hexadecimal 01 A0 FF</translation>
    </message>
    <message>
        <source>ASCII 文本</source>
        <translation>ASCII text</translation>
    </message>
    <message>
        <source>定时发送 Timed</source>
        <translation>Timed</translation>
    </message>
    <message>
        <source>周期 ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>发送 Send</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>连接设置</source>
        <translation>Link settings</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>serial port or TCP/IP</translation>
    </message>
    <message>
        <source>串口 Serial</source>
        <translation>Serial</translation>
    </message>
    <message>
        <source>网络 TCP/IP</source>
        <translation>TCP/IP</translation>
    </message>
    <message>
        <source>串口 Port</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>波特率 Baud</source>
        <translation>Baud</translation>
    </message>
    <message>
        <source>IP 地址 Address</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>TCP 端口 Port</source>
        <translation>TCP port</translation>
    </message>
    <message>
        <source>还原 Revert</source>
        <translation>Revert</translation>
    </message>
    <message>
        <source>保存并连接 Save and connect</source>
        <translation>Save and connect</translation>
    </message>
    <message>
        <source>用户管理</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>accounts and roles</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>User</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>Access</translation>
    </message>
    <message>
        <source>用户名 User</source>
        <translation>User</translation>
    </message>
    <message>
        <source>密码 Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>确认 Repeat</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>角色 Role</source>
        <translation>Role</translation>
    </message>
    <message>
        <source>用户名与密码最多 8 个字符 · User name and password: 8 characters at most</source>
        <translation>User name and password: 8 characters at most</translation>
    </message>
    <message>
        <source>添加 Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>编辑 Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>修改 Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>删除 Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>通道权限 Permissions</source>
        <translation>Permissions</translation>
    </message>
    <message>
        <source>保存用户 Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>板卡类型</source>
        <translation>Card types</translation>
    </message>
    <message>
        <source>Card types — 选择每个卡槽插入的板卡 · choose the card in each slot</source>
        <translation>choose the card in each slot</translation>
    </message>
    <message>
        <source>输入通道 Input ch.</source>
        <translation>Input ch.</translation>
    </message>
    <message>
        <source>输入卡 Input card</source>
        <translation>Input card</translation>
    </message>
    <message>
        <source>输出通道 Output ch.</source>
        <translation>Output ch.</translation>
    </message>
    <message>
        <source>输出卡 Output card</source>
        <translation>Output card</translation>
    </message>
    <message>
        <source>每页 8 个卡槽，每卡 4 通道 · 8 slots per page</source>
        <translation>8 slots per page</translation>
    </message>
    <message>
        <source>‹ 上一页</source>
        <translation>‹ Previous</translation>
    </message>
    <message>
        <source>第</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>页</source>
        <translation> </translation>
    </message>
    <message>
        <source>跳转 Go</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>下一页 ›</source>
        <translation>Next ›</translation>
    </message>
    <message>
        <source>板卡类型请先在「板卡类型」页选择 · Choose the card types on the card page first</source>
        <translation>Choose the card types on the card page first</translation>
    </message>
    <message>
        <source>输出分辨率</source>
        <translation>Output resolution</translation>
    </message>
    <message>
        <source>Output resolution — 按板卡类型提供 · offered by card type</source>
        <translation>offered by card type</translation>
    </message>
    <message>
        <source>每页 32 个输出通道 · 32 outputs per page</source>
        <translation>32 outputs per page</translation>
    </message>
    <message>
        <source>EDID 源输出</source>
        <translation>EDID source output</translation>
    </message>
    <message>
        <source>Source output — 选择一个 · pick one</source>
        <translation>pick one</translation>
    </message>
    <message>
        <source>目标输入</source>
        <translation>Target inputs</translation>
    </message>
    <message>
        <source>Target inputs — 可多选 · tick any</source>
        <translation>tick any</translation>
    </message>
    <message>
        <source>每个输入复制约需 2 秒 · Each input takes about 2 s to copy</source>
        <translation>Each input takes about 2 s to copy</translation>
    </message>
    <message>
        <source>取消复制 Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>全部复制 Copy all</source>
        <translation>Copy all</translation>
    </message>
    <message>
        <source>复制 EDID  Copy</source>
        <translation>Copy EDID</translation>
    </message>
    <message>
        <source>输入音频</source>
        <translation>Input audio</translation>
    </message>
    <message>
        <source>Input audio — 勾选 = 开 · ticked = on</source>
        <translation>ticked = on</translation>
    </message>
    <message>
        <source>输出音频</source>
        <translation>Output audio</translation>
    </message>
    <message>
        <source>Output audio — 勾选 = 开 · ticked = on</source>
        <translation>ticked = on</translation>
    </message>
    <message>
        <source>每页 32 个通道 · 32 channels per page</source>
        <translation>32 channels per page</translation>
    </message>
    <message>
        <source>VGA 输出模式</source>
        <translation>VGA output modes</translation>
    </message>
    <message>
        <source>VGA output modes — 仅 VGA 板卡可设置；输出模式 3 只提供 480i / 576i · VGA cards only</source>
        <translation>VGA cards only; output mode 3 offers only 480i / 576i</translation>
    </message>
    <message>
        <source>模式1</source>
        <translation>Mode 1</translation>
    </message>
    <message>
        <source>模式2</source>
        <translation>Mode 2</translation>
    </message>
    <message>
        <source>模式3</source>
        <translation>Mode 3</translation>
    </message>
    <message>
        <source>VGA 输入模式</source>
        <translation>VGA input modes</translation>
    </message>
    <message>
        <source>VGA input modes — 仅 VGA 板卡可设置 · VGA cards only</source>
        <translation>VGA cards only</translation>
    </message>
    <message>
        <source>操作日志</source>
        <translation>Activity log</translation>
    </message>
    <message>
        <source>Activity log — 最近的记录 · the recent entries</source>
        <translation>the recent entries</translation>
    </message>
    <message>
        <source>筛选 Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>文本或用户 · text or user</source>
        <translation>text or user</translation>
    </message>
    <message>
        <source>方向 Direction</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>用户 User</source>
        <translation>User</translation>
    </message>
    <message>
        <source>刷新 Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>从 From</source>
        <translation>From</translation>
    </message>
    <message>
        <source>到 To</source>
        <translation>To</translation>
    </message>
    <message>
        <source>导出 Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>矩阵 144 × 144</source>
        <translation>Matrix 144 × 144</translation>
    </message>
    <message>
        <source>矩阵 16 × 16</source>
        <translation>Matrix 16 × 16</translation>
    </message>
    <message>
        <source>每页 4 个卡槽，每卡 4 通道 · 4 slots per page</source>
        <translation>4 slots per page</translation>
    </message>
    <message>
        <source>每页 16 个输出通道 · 16 outputs per page</source>
        <translation>16 outputs per page</translation>
    </message>
    <message>
        <source>每页 16 个通道 · 16 channels per page</source>
        <translation>16 channels per page</translation>
    </message>
    <message>
        <source>矩阵 32 × 32</source>
        <translation>Matrix 32 × 32</translation>
    </message>
    <message>
        <source>矩阵 64 × 64</source>
        <translation>Matrix 64 × 64</translation>
    </message>
    <message>
        <source>矩阵 8 × 8</source>
        <translation>Matrix 8 × 8</translation>
    </message>
    <message>
        <source>每页 2 个卡槽，每卡 4 通道 · 2 slots per page</source>
        <translation>2 slots per page</translation>
    </message>
    <message>
        <source>每页 8 个输出通道 · 8 outputs per page</source>
        <translation>8 outputs per page</translation>
    </message>
    <message>
        <source>每页 8 个通道 · 8 channels per page</source>
        <translation>8 channels per page</translation>
    </message>
    <message>
        <source>矩阵 96 × 96</source>
        <translation>Matrix 96 × 96</translation>
    </message>
</context>
<context>
    <name>__permit_window</name>
    <message>
        <source>通道权限</source>
        <translation>Channel permissions</translation>
    </message>
    <message>
        <source>输入 INPUT</source>
        <translation>INPUT</translation>
    </message>
    <message>
        <source>高亮 = 禁止使用 · highlighted = withheld</source>
        <translation>highlighted = withheld</translation>
    </message>
    <message>
        <source>‹ 上一页</source>
        <translation>‹ Previous</translation>
    </message>
    <message>
        <source>第</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>页</source>
        <translation> </translation>
    </message>
    <message>
        <source>跳转 Go</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>下一页 ›</source>
        <translation>Next ›</translation>
    </message>
    <message>
        <source>输出 OUTPUT</source>
        <translation>OUTPUT</translation>
    </message>
    <message>
        <source>保存后在该用户下次打开键盘时生效 · applies when the user next opens the keypad</source>
        <translation>applies when the user next opens the keypad</translation>
    </message>
    <message>
        <source>还原 Revert</source>
        <translation>Revert</translation>
    </message>
    <message>
        <source>保存 Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>全部允许 All allowed</source>
        <translation>All allowed</translation>
    </message>
    <message>
        <source>全部禁止 All withheld</source>
        <translation>All withheld</translation>
    </message>
    <message>
        <source>本页允许 Page allowed</source>
        <translation>Page allowed</translation>
    </message>
    <message>
        <source>本页禁止 Page withheld</source>
        <translation>Page withheld</translation>
    </message>
    <message>
        <source>Permissions · 144 通道</source>
        <translation>Permissions · 144 channels</translation>
    </message>
    <message>
        <source>共 5 页</source>
        <translation>5 pages</translation>
    </message>
    <message>
        <source>Permissions · 16 通道</source>
        <translation>Permissions · 16 channels</translation>
    </message>
    <message>
        <source>共 1 页</source>
        <translation>1 page</translation>
    </message>
    <message>
        <source>Permissions · 8 通道</source>
        <translation>Permissions · 8 channels</translation>
    </message>
</context>
</TS>
