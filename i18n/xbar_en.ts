<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="zh_CN">
<context>
    <name>xbar</name>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
</context>
</TS>
