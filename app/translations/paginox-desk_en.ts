<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>paginox::BatchTableModel</name>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>フォルダ</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>リリース</source>
        <translation>Release</translation>
    </message>
    <message>
        <source>エディション</source>
        <translation>Edition</translation>
    </message>
    <message>
        <source>ビルド</source>
        <translation>Build</translation>
    </message>
    <message>
        <source>サイズ</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>変更日</source>
        <translation>Modified</translation>
    </message>
</context>
<context>
    <name>paginox::BatchWindow</name>
    <message>
        <source>絞り込み</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message numerus="yes">
        <source>書類 %1 / %2 件、読めなかったもの %3 / %4 件</source>
        <translation>
            <numerusform>%1 / %2 document, %3 / %4 could not be read</numerusform>
            <numerusform>%1 / %2 documents, %3 / %4 could not be read</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>書類 %1 件、読めなかったもの %2 件</source>
        <translation>
            <numerusform>%1 document, %2 could not be read</numerusform>
            <numerusform>%1 documents, %2 could not be read</numerusform>
        </translation>
    </message>
    <message>
        <source>中止：%1</source>
        <translation>Stopped: %1</translation>
    </message>
    <message>
        <source>%2 件中 %1 件で中止：%3</source>
        <translation>Stopped after %1 of %2: %3</translation>
    </message>
    <message>
        <source>CSV ファイルを書き出せませんでした：</source>
        <translation>The CSV file could not be written: </translation>
    </message>
</context>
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
