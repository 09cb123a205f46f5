<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Traditional Chinese for the texts of Qt's own dialogs that the distribution's
     qtbase_zh_TW lacks (they show in English otherwise): the printer dialog's options page,
     the file dialogs' types, the page sizes of the printer properties, the text boxes'
     context menu. Loaded after Qt's translation, so that it is asked first. -->
<TS version="2.1" language="zh_TW">
<context>
    <name>QPrintSettingsOutput</name>
    <message>
        <source>Double Sided Printing</source>
        <translation>雙面列印</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Long side binding</source>
        <translation>長邊裝訂</translation>
    </message>
    <message>
        <source>Short side binding</source>
        <translation>短邊裝訂</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Drive</source>
        <translation>磁碟機</translation>
    </message>
    <message>
        <source>Folder</source>
        <comment>All other platforms</comment>
        <translation>資料夾</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <comment>All other platforms</comment>
        <translation>捷徑</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
</context>
<context>
    <name>QCupsJobWidget</name>
    <message>
        <source>Banner page at start</source>
        <translation>開頭的橫幅頁面</translation>
    </message>
    <message>
        <source>Banner page at end</source>
        <translation>結尾的橫幅頁面</translation>
    </message>
</context>
<context>
    <name>QUnicodeControlCharacterMenu</name>
    <message>
        <source>FSI First strong isolate</source>
        <translation>FSI 首個強方向分隔</translation>
    </message>
    <message>
        <source>PDI Pop directional isolate</source>
        <translation>PDI 彈出方向分隔</translation>
    </message>
</context>
<context>
    <name>QPageSize</name>
    <message>
        <source>Envelope Chou 3</source>
        <translation>信封型 Chou 3</translation>
    </message>
    <message>
        <source>Envelope Chou 4</source>
        <translation>信封型 Chou 4</translation>
    </message>
    <message>
        <source>Envelope Invite</source>
        <translation>信封型 Invite</translation>
    </message>
    <message>
        <source>Envelope Italian</source>
        <translation>信封型 Italian</translation>
    </message>
    <message>
        <source>Envelope Kaku 2</source>
        <translation>信封型 Kaku 2</translation>
    </message>
    <message>
        <source>Envelope Kaku 3</source>
        <translation>信封型 Kaku 3</translation>
    </message>
    <message>
        <source>Fan-fold US (14.875 x 11 in)</source>
        <translation>美式連續報表紙 (14.875 x 11 in)</translation>
    </message>
    <message>
        <source>Fan-fold German (8.5 x 12 in)</source>
        <translation>德式連續報表紙 (8.5 x 12 in)</translation>
    </message>
    <message>
        <source>Fan-fold German Legal (8.5 x 13 in)</source>
        <translation>德式 Legal 連續報表紙 (8.5 x 13 in)</translation>
    </message>
    <message>
        <source>Architect A</source>
        <translation>建築圖紙 A</translation>
    </message>
    <message>
        <source>Architect B</source>
        <translation>建築圖紙 B</translation>
    </message>
    <message>
        <source>Architect C</source>
        <translation>建築圖紙 C</translation>
    </message>
    <message>
        <source>Architect D</source>
        <translation>建築圖紙 D</translation>
    </message>
    <message>
        <source>Architect E</source>
        <translation>建築圖紙 E</translation>
    </message>
    <message>
        <source>PRC 32K Big</source>
        <translation>PRC 大 32K</translation>
    </message>
</context>
</TS>
