<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="zh_CN">
<context>
    <name>xbar</name>
    <message>
        <source>设置管理员密码 Set the administrator&apos;s password</source>
        <translation>Set the administrator&apos;s password</translation>
    </message>
    <message>
        <source>首次启动：请为管理员账户 &quot;admin&quot; 设置密码（最多 8 个字符）。</source>
        <translation>First start: choose the password of the administrator account &quot;admin&quot; (at most 8 characters).</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>再次输入</source>
        <translation>Again</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>密码不能为空！</source>
        <translation>The password cannot be empty!</translation>
    </message>
    <message>
        <source>密码最多 8 个字符！</source>
        <translation>Passwords are at most 8 characters!</translation>
    </message>
    <message>
        <source>两次输入的密码不一致！</source>
        <translation>The two passwords do not match!</translation>
    </message>
    <message>
        <source>无法保存密码到 %1！</source>
        <translation>Cannot save the password in %1!</translation>
    </message>
    <message>
        <source>无法使用工作文件夹 %1：%2</source>
        <translation>Cannot use the working folder %1: %2</translation>
    </message>
</context>
</TS>
