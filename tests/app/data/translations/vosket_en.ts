<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Duplicate</name>
    <message>
        <source>複製するファイルが開かれていません。</source>
        <translation>No file is open to duplicate.</translation>
    </message>
</context>
</TS>
