<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>paginox::Class1</name>
    <message>
        <source>エラーが起こりましたので
終了します</source>
        <translation>An error occurred.
The program will quit.</translation>
    </message>
</context>
<context>
    <name>paginox::FileTypes</name>
    <message>
        <source>すべてのファイル</source>
        <translation>All files</translation>
    </message>
</context>
<context>
    <name>paginox::Menu</name>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>フォルダを開く…</source>
        <translation>Open Folder…</translation>
    </message>
    <message>
        <source>書き出す…</source>
        <translation>Export…</translation>
    </message>
</context>
<context>
    <name>paginox::ResultText</name>
    <message>
        <source>不明</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>サブバージョン不明</source>
        <translation>Build unknown</translation>
    </message>
    <message>
        <source>バージョン不明</source>
        <translation>Version unknown</translation>
    </message>
    <message>
        <source>InDesign書類ではありません</source>
        <translation>Not an InDesign document</translation>
    </message>
    <message>
        <source>InDesign CSより下位</source>
        <translation>Older than InDesign CS</translation>
    </message>
    <message>
        <source>読み込み中…</source>
        <translation>Reading…</translation>
    </message>
</context>
<context>
    <name>paginox::StartWindow</name>
    <message>
        <source>InDesign 書類をここにドロップしてください。
または File ▸ %1 (%2) で選んでください。</source>
        <translation>Drop InDesign documents here,
or choose them with File ▸ %1 (%2).</translation>
    </message>
</context>
<context>
    <name>paginox::UpdateOutcome</name>
    <message>
        <source>最新版を使用しています。</source>
        <translation>You are using the latest version.</translation>
    </message>
    <message>
        <source>通信に障害があり、確認できませんでした。</source>
        <translation>The check failed: the service could not be reached.</translation>
    </message>
</context>
<context>
    <name>paginox::UpdateWin</name>
    <message>
        <source>新しいバージョンが公開されています。</source>
        <translation>A new version is available.</translation>
    </message>
    <message>
        <source>また後で</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>サイトを見に行く</source>
        <translation>Visit the website</translation>
    </message>
    <message>
        <source>ヴァージョンアップ情報</source>
        <translation>Update information</translation>
    </message>
</context>
<context>
    <name>paginox::Window1</name>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>ファイル名</source>
        <translation>File name</translation>
    </message>
</context>
</TS>
