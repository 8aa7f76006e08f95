<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="zh_CN">
<context>
    <name>AccountName</name>
    <message>
        <source>用户名不能为空！</source>
        <translation>The user name is empty.</translation>
    </message>
    <message>
        <source>用户名最多8个字符！</source>
        <translation>User names have at most 8 characters.</translation>
    </message>
    <message>
        <source>用户名不能包含“[”或“]”！</source>
        <translation>User names cannot contain &quot;[&quot; or &quot;]&quot;.</translation>
    </message>
    <message>
        <source>用户名不能包含“=”！</source>
        <translation>User names cannot contain &quot;=&quot;.</translation>
    </message>
    <message>
        <source>用户名不能以“;”或“#”开头！</source>
        <translation>User names cannot start with &quot;;&quot; or &quot;#&quot;.</translation>
    </message>
    <message>
        <source>用户名不能包含控制字符！</source>
        <translation>User names cannot contain control characters.</translation>
    </message>
    <message>
        <source>用户名首尾不能有空白字符！</source>
        <translation>User names cannot start or end with a blank.</translation>
    </message>
    <message>
        <source>用户名无效！</source>
        <translation>The user name is not valid.</translation>
    </message>
</context>
<context>
    <name>CActivityLogPage</name>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>接收</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>事件</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>时间格式应为 yyyy-MM-dd HH:mm:ss（可省略时间）</source>
        <translation>Times are written yyyy-MM-dd HH:mm:ss (the time of day may be left out).</translation>
    </message>
    <message>
        <source>已导出 %1 条记录</source>
        <translation>%1 entries exported</translation>
    </message>
    <message>
        <source>无法写入文件：%1</source>
        <translation>The file could not be written: %1</translation>
    </message>
    <message>
        <source>%1 / %2 条</source>
        <translation>%1 of the last %2 entries</translation>
    </message>
    <message>
        <source>  ·  日志文件无法写入：%1</source>
        <translation>  ·  the log file cannot be written: %1</translation>
    </message>
    <message>
        <source>文本 (*.txt);;所有文件 (*)</source>
        <translation>Text (*.txt);;All files (*)</translation>
    </message>
</context>
<context>
    <name>CAlarmBanner</name>
    <message>
        <source>确认</source>
        <translation>Acknowledge</translation>
    </message>
</context>
<context>
    <name>CCardTypePage</name>
    <message>
        <source>— 无板卡 —</source>
        <translation>— absent —</translation>
    </message>
</context>
<context>
    <name>CCommandConsole</name>
    <message>
        <source>设定的定时发送的时间不正确，请重新设置！</source>
        <translation>The repeat interval is not valid. Set it again.</translation>
    </message>
    <message>
        <source>十六进制数据不能超过100个字节，请减少后重新发送！</source>
        <translation>Hex data is limited to 100 bytes. Shorten it and send again.</translation>
    </message>
</context>
<context>
    <name>CConsoleSession</name>
    <message>
        <source>未选择输入源！</source>
        <translation>No input is chosen.</translation>
    </message>
    <message>
        <source>无权使用输入 %1，未发送！</source>
        <translation>Input %1 is not yours to use; nothing was sent.</translation>
    </message>
    <message>
        <source>无权使用输出 %1，未发送！</source>
        <translation>Outputs %1 are not yours to use; nothing was sent.</translation>
    </message>
    <message>
        <source>输入通道%1超出矩阵范围（1–%2），未发送！</source>
        <translation>Input %1 is outside the matrix (1–%2); nothing was sent.</translation>
    </message>
    <message>
        <source>输出通道%1超出矩阵范围（1–%2），未发送！</source>
        <translation>Output %1 is outside the matrix (1–%2); nothing was sent.</translation>
    </message>
</context>
<context>
    <name>CEdidCopy</name>
    <message>
        <source>EDID正在复制中，请等待复制完成或取消后再试！</source>
        <translation>An EDID copy is running. Wait until it ends, or cancel it, and try again.</translation>
    </message>
    <message>
        <source>将输出%1的EDID复制到全部%2个可用输入，约需%3，复制期间可以取消。是否继续？</source>
        <translation>Copy the EDID of output %1 to all %2 inputs that take one? This takes about %3 and can be cancelled meanwhile.</translation>
    </message>
    <message>
        <source>正在复制：输出 %1 → 输入 %2 · %3/%4 · 剩余约 %5</source>
        <translation>Copying: output %1 → input %2 · %3/%4 · about %5 left</translation>
    </message>
    <message>
        <source>正在取消 · %1/%2</source>
        <translation>Cancelling · %1/%2</translation>
    </message>
    <message>
        <source>EDID 复制完成 · %1/%2</source>
        <translation>EDID copy done · %1/%2</translation>
    </message>
    <message>
        <source>EDID 复制已取消 · %1/%2</source>
        <translation>EDID copy cancelled · %1/%2</translation>
    </message>
    <message>
        <source>%1 秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 分 %2 秒</source>
        <translation>%1 min %2 s</translation>
    </message>
</context>
<context>
    <name>CKeyControl</name>
    <message>
        <source>提示！</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>没有选择对应的通道</source>
        <translation>No channel is chosen.</translation>
    </message>
    <message>
        <source>保存标签不能为空</source>
        <translation>A label cannot be empty.</translation>
    </message>
    <message>
        <source>标签不能包含换行或控制字符</source>
        <translation>A label cannot contain line breaks or control characters.</translation>
    </message>
    <message>
        <source>标签最多%1个字符</source>
        <translation>A label holds at most %1 characters</translation>
    </message>
    <message>
        <source>权限文件无法读取，所有通道已禁用，请联系管理员。</source>
        <translation>The permission file cannot be read: every channel is withheld. Ask the administrator.</translation>
    </message>
    <message>
        <source>标签保存失败，请检查label_name.ini是否可写</source>
        <translation>The label was not saved. Check that label_name.ini can be written.</translation>
    </message>
    <message>
        <source>取消 (Esc)</source>
        <translation>Clear the selection (Esc)</translation>
    </message>
    <message>
        <source>上一页 (PgUp)</source>
        <translation>Previous page (PgUp)</translation>
    </message>
    <message>
        <source>下一页 (PgDn)</source>
        <translation>Next page (PgDn)</translation>
    </message>
</context>
<context>
    <name>CKeypadTally</name>
    <message>
        <source>已发送，矩阵尚未应答</source>
        <translation>sent, no answer yet</translation>
    </message>
</context>
<context>
    <name>CMainControl</name>
    <message>
        <source>设备参数保存失败，无法写入：%1</source>
        <translation>The device settings were not saved; these files cannot be written: %1</translation>
    </message>
    <message>
        <source>EDID正在复制，已完成%1/%2：停止复制并关闭？</source>
        <translation>EDID copy running, %1 of %2 done: stop it and close?</translation>
    </message>
    <message>
        <source>路由状态无法写入 %1，将在下次变化时重试。</source>
        <translation>The routing state cannot be written to %1; it is tried again at the next change.</translation>
    </message>
</context>
<context>
    <name>CPermitSet</name>
    <message>
        <source>通道权限 %1 · XBAR_DESK</source>
        <translation>Channel permissions %1 · XBAR_DESK</translation>
    </message>
    <message>
        <source> · 用户：%1</source>
        <translation> · User: %1</translation>
    </message>
</context>
<context>
    <name>CProtectedAlarm</name>
    <message>
        <source>输出 %1 受保护，但已被改为输入 %2</source>
        <translation>Protected output %1 was switched to input %2</translation>
    </message>
</context>
<context>
    <name>CRemotePage</name>
    <message>
        <source>远程控制</source>
        <translation>Remote control (Videohub)</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>Serve</translation>
    </message>
    <message>
        <source>监听地址</source>
        <translation>Bind</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>最多客户端</source>
        <translation>Clients</translation>
    </message>
    <message>
        <source>账户</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>空 = 只读</source>
        <translation>empty = read-only</translation>
    </message>
    <message>
        <source>允许来源</source>
        <translation>Allow from</translation>
    </message>
    <message>
        <source>空 = 任意；10.0.0.5, 10.1.0.0/16</source>
        <translation>empty = any; 10.0.0.5, 10.1.0.0/16</translation>
    </message>
    <message>
        <source>保存并重启</source>
        <translation>Save and restart</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>连接时间</source>
        <translation>Since</translation>
    </message>
    <message>
        <source>请求</source>
        <translation>Requests</translation>
    </message>
    <message>
        <source>状态：%1</source>
        <translation>State: %1</translation>
    </message>
    <message>
        <source>警告：监听地址不是本机回环地址，其他计算机可以连接并控制矩阵。</source>
        <translation>Warning: the bind address is not this machine&apos;s loopback address; other computers can connect and control the matrix.</translation>
    </message>
    <message>
        <source>监听地址无效，请输入IP地址（例如 127.0.0.1 或 0.0.0.0）！</source>
        <translation>The bind address is not valid. Enter an IP address (for example 127.0.0.1 or 0.0.0.0).</translation>
    </message>
    <message>
        <source>远程控制端口号无效，请输入1到65535之间的数字！</source>
        <translation>The remote-control port is not valid. Enter a number from 1 to 65535.</translation>
    </message>
    <message>
        <source>最多客户端数无效，请输入1到%1之间的数字！</source>
        <translation>The number of clients is not valid. Enter a number from 1 to %1.</translation>
    </message>
    <message>
        <source>账户无效：请输入已有的普通用户账户（不能是管理员），或留空表示只读！</source>
        <translation>The account is not valid. Enter an existing ordinary account (not the administrator), or leave it empty for read-only.</translation>
    </message>
    <message>
        <source>允许来源无效：请输入以逗号分隔的IP地址或子网（例如 10.0.0.5, 10.1.0.0/16）！</source>
        <translation>Allow from is not valid. Enter IP addresses or subnets separated by commas (for example 10.0.0.5, 10.1.0.0/16).</translation>
    </message>
</context>
<context>
    <name>CReplyParser</name>
    <message>
        <source>切换状态数据格式不正确,-&gt;前后缺少通道号！</source>
        <translation>The routing status is malformed: a channel number is missing around &quot;-&gt;&quot;.</translation>
    </message>
    <message>
        <source>切换状态格式不正确,-&gt;键盘控制没有找到对应的输入通道！</source>
        <translation>The routing status is malformed: the keyboard window found no input for &quot;-&gt;&quot;.</translation>
    </message>
</context>
<context>
    <name>CRoutingPage</name>
    <message>
        <source>输入</source>
        <comment>side of a channel</comment>
        <translation>input</translation>
    </message>
    <message>
        <source>输出</source>
        <comment>side of a channel</comment>
        <translation>output</translation>
    </message>
    <message>
        <source>筛选：通道号或标签</source>
        <translation>Filter: number or label</translation>
    </message>
    <message>
        <source>TAKE</source>
        <translation>TAKE</translation>
    </message>
    <message>
        <source>导入标签</source>
        <translation>Import labels</translation>
    </message>
    <message>
        <source>CSV: channel, side (input/output), label</source>
        <translation>CSV: channel, side (input/output), label</translation>
    </message>
    <message>
        <source>导出标签</source>
        <translation>Export labels</translation>
    </message>
    <message>
        <source>输入</source>
        <comment>caption</comment>
        <translation>Input</translation>
    </message>
    <message>
        <source>输出：%1   输入：%2</source>
        <translation>Outputs: %1   Input: %2</translation>
    </message>
    <message>
        <source>无法读取该文件：
%1</source>
        <translation>The file cannot be read as a label list:
%1</translation>
    </message>
    <message>
        <source>未导入任何标签，%1 行有误
%2</source>
        <translation>Nothing was imported. Rows refused: %1
%2</translation>
    </message>
    <message>
        <source>标签没有变化</source>
        <translation>The file changes no label.</translation>
    </message>
    <message>
        <source>导入将修改 %1 个标签
%2</source>
        <translation>Labels the import changes: %1
%2</translation>
    </message>
    <message>
        <source>标签文件无法写入</source>
        <translation>The labels file could not be written.</translation>
    </message>
    <message>
        <source>无法写入：
%1</source>
        <translation>Could not write:
%1</translation>
    </message>
</context>
<context>
    <name>CRoutingTableModel</name>
    <message>
        <source>输出</source>
        <translation>Out</translation>
    </message>
    <message>
        <source>输出标签</source>
        <translation>Output label</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>In</translation>
    </message>
    <message>
        <source>输入标签</source>
        <translation>Input label</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>When</translation>
    </message>
    <message>
        <source>来源</source>
        <translation>By</translation>
    </message>
</context>
<context>
    <name>CSwitchPanel</name>
    <message>
        <source>场景的编号不能大于20，请重新输入场景编号!</source>
        <translation>Scene numbers go up to 20. Enter the scene number again.</translation>
    </message>
    <message>
        <source>确定将输入 %1 切换到全部 %2 个输出？</source>
        <translation>Switch input %1 to all %2 outputs?</translation>
    </message>
    <message>
        <source>确定将全部 %1 个输出一对一切换（输入 n → 输出 n）？</source>
        <translation>Route all %1 outputs one to one (input n to output n)?</translation>
    </message>
    <message>
        <source>场景 %1 已有存储，确定覆盖？</source>
        <translation>Scene %1 is already stored. Replace it?</translation>
    </message>
    <message>
        <source>确定清除已存储的场景 %1？</source>
        <translation>Clear stored scene %1?</translation>
    </message>
    <message>
        <source>确定清除矩阵中的场景 %1？本机未见过它的存储，矩阵中仍可能存有该场景。</source>
        <translation>Clear scene %1 in the matrix? This console has not seen it stored, but the matrix may hold it.</translation>
    </message>
    <message>
        <source>确定调用场景 %1？将按场景改变多个输出的切换。</source>
        <translation>Recall scene %1? Every output the scene holds is switched.</translation>
    </message>
    <message>
        <source>受保护的输出 %1 不切换。</source>
        <comment>several outputs</comment>
        <translation>Protected outputs %1 are left out.</translation>
    </message>
    <message>
        <source>受保护的输出 %1 不切换。</source>
        <comment>one output</comment>
        <translation>Protected output %1 is left out.</translation>
    </message>
    <message>
        <source>全部输出都已锁定保护，未发送！</source>
        <translation>Every output is protected; nothing was sent.</translation>
    </message>
    <message>
        <source>请先在输出栏键入要锁定或解锁的输出号。</source>
        <translation>Key the output to protect or release first.</translation>
    </message>
    <message>
        <source>输出 %1 已锁定保护。</source>
        <translation>Output %1 is protected.</translation>
    </message>
    <message>
        <source>输出 %1 已解锁。</source>
        <translation>Output %1 is released.</translation>
    </message>
    <message>
        <source>锁定状态保存失败，请检查protected_outputs.ini是否可写。</source>
        <translation>The protection could not be saved. Check that protected_outputs.ini can be written.</translation>
    </message>
    <message>
        <source>清除矩阵中存储的场景（场景号键入输入栏）</source>
        <translation>Clear a scene stored in the matrix (its number on the input)</translation>
    </message>
    <message>
        <source>删除 清空两栏 (Esc)</source>
        <translation>Clear both fields (Esc)</translation>
    </message>
    <message>
        <source>键入输入号；Tab 或 → 转到输出</source>
        <translation>Type the input; Tab or → for the output</translation>
    </message>
    <message>
        <source>键入输出号；Enter 切换</source>
        <translation>Type the output; Enter takes</translation>
    </message>
    <message>
        <source>输入 %1 (键 %1)</source>
        <translation>Input %1 (key %1)</translation>
    </message>
    <message>
        <source>输出 %1 (键 %1)</source>
        <translation>Output %1 (key %1)</translation>
    </message>
</context>
<context>
    <name>CUserAccountsPage</name>
    <message>
        <source>存在未输入的信息，请输入完整的信息！</source>
        <translation>Some fields are empty. Fill in every field.</translation>
    </message>
    <message>
        <source>您添加的用户已经存在了，请更换一个用户名！</source>
        <translation>That user already exists. Choose another user name.</translation>
    </message>
    <message>
        <source>不能添加管理员，只能添加普通用户</source>
        <translation>An administrator cannot be added; only ordinary users can.</translation>
    </message>
    <message>
        <source>用户数量已经满了！</source>
        <translation>The user list is full.</translation>
    </message>
    <message>
        <source>密码不一致！</source>
        <translation>The passwords do not match.</translation>
    </message>
    <message>
        <source>请选择您需要删除的用户！</source>
        <translation>Choose the user to delete.</translation>
    </message>
    <message>
        <source>先按 编辑</source>
        <translation>Press Edit first</translation>
    </message>
    <message>
        <source>不能删除管理员用户！</source>
        <translation>The administrator cannot be deleted.</translation>
    </message>
    <message>
        <source>请选择您需要修改的用户！</source>
        <translation>Choose the user to change.</translation>
    </message>
    <message>
        <source>密码不一致。请重新输入！</source>
        <translation>The passwords do not match. Type them again.</translation>
    </message>
    <message>
        <source>必须是普通用户！</source>
        <translation>The user must be an ordinary user.</translation>
    </message>
    <message>
        <source>不能更管理员的用户名！</source>
        <translation>The administrator&apos;s user name cannot be changed.</translation>
    </message>
    <message>
        <source>请选择您需要查看的用户！</source>
        <translation>Choose the user to view.</translation>
    </message>
    <message>
        <source>请选择user用户</source>
        <translation>Choose an ordinary user.</translation>
    </message>
    <message>
        <source>Admin</source>
        <translation>Admin</translation>
    </message>
    <message>
        <source>User</source>
        <translation>User</translation>
    </message>
</context>
<context>
    <name>CardTypes</name>
    <message>
        <source>HDMI/无缝</source>
        <translation>HDMI/seamless</translation>
    </message>
    <message>
        <source>DVI/无缝</source>
        <translation>DVI/seamless</translation>
    </message>
    <message>
        <source>SDI/无缝</source>
        <translation>SDI/seamless</translation>
    </message>
    <message>
        <source>CVBS/无缝</source>
        <translation>CVBS/seamless</translation>
    </message>
    <message>
        <source>HDBT/4K</source>
        <translation>HDBT/4K</translation>
    </message>
    <message>
        <source>OPTICAL/4K</source>
        <translation>OPTICAL/4K</translation>
    </message>
    <message>
        <source>VGA/无缝</source>
        <translation>VGA/seamless</translation>
    </message>
    <message>
        <source>HDMI/4K</source>
        <translation>HDMI/4K</translation>
    </message>
</context>
<context>
    <name>ChannelFigures</name>
    <message>
        <source>Keypad</source>
        <translation>Keypad</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Permissions</translation>
    </message>
    <message>
        <source>%1 · %2 通道</source>
        <translation>%1 · %2 channels</translation>
    </message>
    <message>
        <source>共 %1 页</source>
        <comment>several pages</comment>
        <translation>%1 pages</translation>
    </message>
    <message>
        <source>共 %1 页</source>
        <comment>one page</comment>
        <translation>%1 page</translation>
    </message>
</context>
<context>
    <name>ChannelPaging</name>
    <message>
        <source>已经到了第一页！</source>
        <translation>This is the first page.</translation>
    </message>
    <message>
        <source>已经到了最后一页！</source>
        <translation>This is the last page.</translation>
    </message>
    <message>
        <source>输入页面不能为空！</source>
        <translation>Enter a page number.</translation>
    </message>
    <message>
        <source>跳转页面不在正常范围！</source>
        <translation>That page does not exist.</translation>
    </message>
</context>
<context>
    <name>Common</name>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>保存成功！</source>
        <translation>Saved.</translation>
    </message>
    <message>
        <source>保存失败，无法写入配置文件！</source>
        <translation>Not saved: the settings file cannot be written.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>请选择对应的输出端口</source>
        <translation>Choose the output.</translation>
    </message>
    <message>
        <source>切换 (Enter)</source>
        <translation>TAKE (Enter)</translation>
    </message>
</context>
<context>
    <name>LabelCsv</name>
    <message>
        <source>第%1行：%2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>文件不是UTF-8文本</source>
        <translation>The file is not UTF-8 text.</translation>
    </message>
    <message>
        <source>第一行应为表头 channel,side,label</source>
        <translation>the first line must be the heading channel,side,label</translation>
    </message>
    <message>
        <source>应有3列：channel,side,label</source>
        <translation>three fields expected: channel,side,label</translation>
    </message>
    <message>
        <source>方向“%1”不是 input 或 output</source>
        <translation>side &quot;%1&quot; is not input or output</translation>
    </message>
    <message>
        <source>通道“%1”不在1到%2之间</source>
        <translation>channel &quot;%1&quot; is not between 1 and %2</translation>
    </message>
    <message>
        <source>通道“%1”不是数字</source>
        <translation>channel &quot;%1&quot; is not a number</translation>
    </message>
    <message>
        <source>标签“%1”超过%2个字符</source>
        <translation>label &quot;%1&quot; is longer than %2 characters</translation>
    </message>
    <message>
        <source>标签不能包含换行或控制字符</source>
        <translation>A label cannot contain line breaks or control characters.</translation>
    </message>
    <message>
        <source>%1 %2 与第%3行重复</source>
        <translation>%1 %2 repeats line %3</translation>
    </message>
    <message>
        <source>引号没有闭合</source>
        <translation>a quote is not closed</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
</context>
<context>
    <name>Link</name>
    <message>
        <source>串口连接失败，请检测串口连接</source>
        <translation>The serial link failed. Check the serial connection.</translation>
    </message>
    <message>
        <source>串口发送队列已满，矩阵未及时接收，本次数据未发送！</source>
        <translation>The serial send queue is full: the matrix has not taken the earlier data. Nothing was sent.</translation>
    </message>
    <message>
        <source>网络异常，发送数据失败！</source>
        <translation>Network fault: the data was not sent.</translation>
    </message>
    <message>
        <source>网络出现异常，发送失败！</source>
        <translation>Network fault: sending failed.</translation>
    </message>
    <message>
        <source>网络端口号无效，请输入1到65535之间的数字！</source>
        <translation>The network port is not valid. Enter a number from 1 to 65535.</translation>
    </message>
    <message>
        <source>IP地址无效，请输入四个0到255之间的数字，以点分隔（例如 192.168.1.10）！</source>
        <translation>The IP address is not valid. Enter four numbers from 0 to 255 joined by dots (for example 192.168.1.10).</translation>
    </message>
    <message>
        <source>配置文件中的网络端口号无效（应为1到65535），未建立网络连接！</source>
        <translation>The network port in the settings file is not valid (1 to 65535); no network link was opened.</translation>
    </message>
    <message>
        <source>未连接</source>
        <translation>Link down</translation>
    </message>
    <message>
        <source>未连接：%1</source>
        <translation>Link down: %1</translation>
    </message>
    <message>
        <source>正在连接…</source>
        <translation>Connecting…</translation>
    </message>
    <message>
        <source>已连接，矩阵未应答</source>
        <translation>Open, no answer from the matrix yet</translation>
    </message>
    <message>
        <source>矩阵已应答</source>
        <translation>Matrix answered</translation>
    </message>
    <message>
        <source>最后应答：%1</source>
        <translation>Last answer: %1</translation>
    </message>
    <message>
        <source>格式错误的状态行：%1</source>
        <translation>Malformed status lines: %1</translation>
    </message>
    <message>
        <source>连接被拒绝</source>
        <translation>connection refused</translation>
    </message>
    <message>
        <source>对方关闭了连接</source>
        <translation>peer closed the connection</translation>
    </message>
    <message>
        <source>连接超时</source>
        <translation>timed out</translation>
    </message>
    <message>
        <source>连接超时，对方无响应</source>
        <translation>connect timed out</translation>
    </message>
    <message>
        <source>网络不可达</source>
        <translation>network unreachable</translation>
    </message>
    <message>
        <source>未选择串口</source>
        <translation>no serial port chosen</translation>
    </message>
    <message>
        <source>没有该串口设备</source>
        <translation>no such serial device</translation>
    </message>
    <message>
        <source>串口设备已断开</source>
        <translation>serial device disconnected</translation>
    </message>
    <message>
        <source>IP地址无效</source>
        <translation>invalid IP address</translation>
    </message>
    <message>
        <source>网络端口号无效</source>
        <translation>invalid TCP port</translation>
    </message>
    <message>
        <source>链路错误</source>
        <translation>link error</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>ProtectedOutputs</name>
    <message>
        <source>锁定保护文件 protected_outputs.ini 无法读取，所有输出均按已锁定保护处理，请联系管理员。</source>
        <translation>protected_outputs.ini cannot be read: every output is treated as protected until it can be read. The administrator can release outputs (UNLOCK).</translation>
    </message>
    <message>
        <source>输出 %1 已锁定保护，未发送！</source>
        <comment>one output</comment>
        <translation>Output %1 is protected; nothing was sent.</translation>
    </message>
    <message>
        <source>输出 %1 已锁定保护，未发送！</source>
        <comment>several outputs</comment>
        <translation>Outputs %1 are protected; nothing was sent.</translation>
    </message>
    <message>
        <source>已锁定保护：本控制台不切换此输出</source>
        <translation>Protected: this console does not switch this output</translation>
    </message>
</context>
<context>
    <name>Routing</name>
    <message>
        <source>unknown</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>last known</source>
        <translation>last known</translation>
    </message>
    <message>
        <source>after undo</source>
        <translation>after undo</translation>
    </message>
    <message>
        <source>锁定</source>
        <translation>protected</translation>
    </message>
    <message>
        <source>锁</source>
        <translation>P</translation>
    </message>
    <message>
        <source>matrix</source>
        <translation>matrix</translation>
    </message>
</context>
</TS>
