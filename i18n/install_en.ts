<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="zh_CN">
<context>
    <name>FirstStart</name>
    <message>
        <source>设置管理员密码</source>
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
        <source>无法读取设置文件 %1（不是文件、过大或不是文本）。程序将退出，请修复或移走该文件后再启动。</source>
        <translation>The settings file %1 cannot be read (not a file, too large, or not text). The program ends: repair the file or move it away, then start again.</translation>
    </message>
    <message>
        <source>无法使用工作文件夹 %1：%2</source>
        <translation>Cannot use the working folder %1: %2</translation>
    </message>
</context>
</TS>
