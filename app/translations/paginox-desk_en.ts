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
    <message>
        <source>種類</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>印刷前チェック</source>
        <translation>Preflight</translation>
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
    <message>
        <source>この文字をどれかの列に含む行だけを表に示します</source>
        <translation>Shows only the rows where a column holds this text</translation>
    </message>
    <message>
        <source>書類</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>フォルダ内の書類のリリース、エディション、ビルド。Return で書類の結果ウィンドウを開きます</source>
        <translation>The release, edition and build of the folder&apos;s documents. Return opens a document&apos;s result window</translation>
    </message>
    <message>
        <source>読み込んだ書類</source>
        <translation>Documents read</translation>
    </message>
    <message>
        <source>フォルダの読み込みを中止します</source>
        <translation>Stops reading the folder</translation>
    </message>
    <message>
        <source>詳細パネル</source>
        <translation>Details Pane</translation>
    </message>
    <message>
        <source>選んだ行の詳細を表示するパネルを開閉します（%1）</source>
        <translation>Opens or closes the pane with the chosen row&apos;s details (%1)</translation>
    </message>
    <message numerus="yes">
        <source>読めなかったもの %1 件</source>
        <translation>
            <numerusform>%1 could not be read</numerusform>
            <numerusform>%1 could not be read</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>InDesign 書類でないもの %1 件</source>
        <translation>
            <numerusform>%1 not an InDesign document</numerusform>
            <numerusform>%1 not InDesign documents</numerusform>
        </translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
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
    <name>paginox::DetailsPane</name>
    <message>
        <source>開けるリリース: %1</source>
        <translation>Opens in: %1</translation>
    </message>
    <message>
        <source>詳細パネル</source>
        <translation>Details Pane</translation>
    </message>
    <message>
        <source>行を選ぶと詳細が表示されます</source>
        <translation>Select a row to see its details</translation>
    </message>
</context>
<context>
    <name>paginox::DetailsWindow</name>
    <message>
        <source>%1 の詳細</source>
        <translation>Details of %1</translation>
    </message>
    <message>
        <source>保存の履歴</source>
        <translation>Save history</translation>
    </message>
    <message>
        <source>一覧</source>
        <translation>Lists</translation>
    </message>
    <message>
        <source>プレビューと情報</source>
        <translation>Preview and facts</translation>
    </message>
</context>
<context>
    <name>paginox::DetailsWords</name>
    <message>
        <source>記録なし</source>
        <translation>Not recorded</translation>
    </message>
    <message>
        <source>見つかりません</source>
        <translation>Missing</translation>
    </message>
    <message>
        <source>ビルド記録による保存の履歴</source>
        <translation>Saved by (from the build records)</translation>
    </message>
    <message>
        <source>ビルド</source>
        <translation>Build</translation>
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
        <source>ビルド記録がありません</source>
        <translation>No build records</translation>
    </message>
    <message>
        <source>XMP の履歴</source>
        <translation>XMP history</translation>
    </message>
    <message>
        <source>日時</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>ソフトウェア</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>フォント</source>
        <translation>Fonts</translation>
    </message>
    <message>
        <source>ファミリーとスタイル</source>
        <translation>Family and style</translation>
    </message>
    <message>
        <source>種類</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>この機械で</source>
        <translation>On this machine</translation>
    </message>
    <message>
        <source>インストール済み</source>
        <translation>Installed</translation>
    </message>
    <message>
        <source>リンク</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>ファイル名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>記録された場所</source>
        <translation>Recorded location</translation>
    </message>
    <message>
        <source>%1 以降</source>
        <translation>%1 or later</translation>
    </message>
    <message>
        <source>見つからないフォントやリンクはありません</source>
        <translation>No font or link is missing</translation>
    </message>
    <message numerus="yes">
        <source>リンク %n 件が見つかりません</source>
        <translation>
            <numerusform>%n link missing</numerusform>
            <numerusform>%n links missing</numerusform>
        </translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>ファイルが、書類自身の記録する長さより短くなっています。送信やコピーが途中で止まったのかもしれません。</source>
        <translation>The file is shorter than the document itself records; sending or copying it may have stopped part way.</translation>
    </message>
    <message>
        <source>ファイルが書類のデータの途中で終わっています。送信やコピーが途中で止まったのかもしれません。</source>
        <translation>The file ends in the middle of the document&apos;s data; sending or copying it may have stopped part way.</translation>
    </message>
    <message>
        <source>ファイルを読めないため、XMP メタデータを読めませんでした。</source>
        <translation>The file cannot be read, so its XMP metadata could not be read.</translation>
    </message>
    <message>
        <source>InDesign 書類ではないため、XMP メタデータはありません。</source>
        <translation>This is not an InDesign document, so it has no XMP metadata.</translation>
    </message>
    <message>
        <source>この書類には XMP メタデータがありません。フォント、リンク、プレビューと XMP の履歴は分かりません。</source>
        <translation>This document holds no XMP metadata: its fonts, links, previews and XMP history are not known.</translation>
    </message>
    <message>
        <source>XMP メタデータが 64 MiB を超えるため、読みませんでした。</source>
        <translation>The XMP metadata is larger than 64 MiB and was not read.</translation>
    </message>
    <message>
        <source>XMP メタデータが途中で切れているため、読めませんでした。</source>
        <translation>The XMP metadata is cut short and could not be read.</translation>
    </message>
    <message>
        <source>この書類は途中で切れているため、XMP を読めません</source>
        <translation>This document is cut short, so its XMP cannot be read</translation>
    </message>
    <message>
        <source>XMP メタデータが壊れているため、読めませんでした。</source>
        <translation>The XMP metadata is damaged and could not be read.</translation>
    </message>
    <message>
        <source>開けるリリース</source>
        <translation>Opens in</translation>
    </message>
    <message>
        <source>作成ツール</source>
        <translation>Creator tool</translation>
    </message>
    <message>
        <source>作成日</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>更新日</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>この書類は途中で切れています</source>
        <translation>This document is cut short</translation>
    </message>
    <message>
        <source>同梱</source>
        <translation>In the package</translation>
    </message>
    <message>
        <source>探した場所:</source>
        <translation>Looked in:</translation>
    </message>
    <message>
        <source>送り主に %1 の書き出しを頼んでください（%2 以降で開けます）</source>
        <translation>Ask the sender for an %1 export (it opens in %2 and later)</translation>
    </message>
    <message>
        <source>古いリリースで開くには</source>
        <translation>To open in an older release</translation>
    </message>
    <message>
        <source>代替</source>
        <translation>Substituted</translation>
    </message>
    <message>
        <source>送り主の機械で</source>
        <translation>At the sender</translation>
    </message>
    <message>
        <source>ブックとライブラリは XMP メタデータを持たないため、フォント、リンクとプレビューは分かりません。</source>
        <translation>Books and libraries hold no XMP metadata, so their fonts, links and previews are not known.</translation>
    </message>
    <message numerus="yes">
        <source>%n ページ</source>
        <translation>
            <numerusform>%n page</numerusform>
            <numerusform>%n pages</numerusform>
        </translation>
    </message>
    <message>
        <source>種類</source>
        <comment>the kind of file</comment>
        <translation>Kind</translation>
    </message>
    <message>
        <source>ページ数</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>作成ツール、作成日、更新日と XMP の履歴は書類を最後に保存したときの記録で、このファイルを書き出したリリースのものではありません。</source>
        <translation>The creator tool, the dates and the XMP history were recorded when the document was last saved; they do not name the release that exported this file.</translation>
    </message>
    <message>
        <source>送り主の機械で: %1</source>
        <translation>At the sender: %1</translation>
    </message>
    <message>
        <source>一部のみインストール済み</source>
        <translation>Partly installed</translation>
    </message>
    <message numerus="yes">
        <source>一部のみ（%n スタイルが見つかりません）</source>
        <translation>
            <numerusform>Partly (%n face missing)</numerusform>
            <numerusform>Partly (%n faces missing)</numerusform>
        </translation>
    </message>
    <message>
        <source>このファイルはこのファミリーのスタイルを記録していません</source>
        <translation>This file does not list the faces of this family</translation>
    </message>
    <message>
        <source>見つからないスタイル: %1</source>
        <translation>Faces missing: %1</translation>
    </message>
    <message>
        <source>送り主の機械でインストールされていなかったスタイル: %1</source>
        <translation>Faces not installed at the sender: %1</translation>
    </message>
    <message>
        <source>PostScript 名</source>
        <translation>PostScript name</translation>
    </message>
    <message numerus="yes">
        <source>フォントファミリー %n 件が見つかりません（%1）</source>
        <translation>
            <numerusform>%n font family missing (%1)</numerusform>
            <numerusform>%n font families missing (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>フォントファミリー %n 件のスタイルの一部が見つかりません（%1）</source>
        <translation>
            <numerusform>%n font family partly missing (%1)</numerusform>
            <numerusform>%n font families partly missing (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ファミリーが代替</source>
        <comment>the first count</comment>
        <translation>
            <numerusform>%n family substituted</numerusform>
            <numerusform>%n families substituted</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ファミリーが見つかりません</source>
        <comment>the first count</comment>
        <translation>
            <numerusform>%n family missing</numerusform>
            <numerusform>%n families missing</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ファミリーが見つかりません</source>
        <comment>after another count</comment>
        <translation>
            <numerusform>%n missing</numerusform>
            <numerusform>%n missing</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ファミリーが一部のみ</source>
        <comment>the first count</comment>
        <translation>
            <numerusform>%n family partly installed</numerusform>
            <numerusform>%n families partly installed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ファミリーが一部のみ</source>
        <comment>after another count</comment>
        <translation>
            <numerusform>%n partly installed</numerusform>
            <numerusform>%n partly installed</numerusform>
        </translation>
    </message>
    <message>
        <source>埋め込み</source>
        <translation>Embedded</translation>
    </message>
    <message>
        <source>不明</source>
        <comment>whether a linked file changed</comment>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>変更されています</source>
        <translation>Changed</translation>
    </message>
    <message>
        <source>変更なし</source>
        <translation>Not changed</translation>
    </message>
    <message>
        <source>配置後の変更</source>
        <translation>Changed since placed</translation>
    </message>
    <message numerus="yes">
        <source>%n 件は配置後に変更されています</source>
        <translation>
            <numerusform>%n changed since placed</numerusform>
            <numerusform>%n changed since placed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>リンク %n 件が配置後に変更されています</source>
        <translation>
            <numerusform>%n link changed since placed</numerusform>
            <numerusform>%n links changed since placed</numerusform>
        </translation>
    </message>
    <message>
        <source>この保存の IDML 書き出し: %1</source>
        <translation>IDML export of this save: %1</translation>
    </message>
    <message>
        <source>前の保存の IDML 書き出し: %1</source>
        <translation>IDML export of an earlier save: %1</translation>
    </message>
    <message>
        <source>後の保存の IDML 書き出し: %1</source>
        <translation>IDML export of a later save: %1</translation>
    </message>
    <message>
        <source>別の保存の IDML 書き出し: %1</source>
        <translation>IDML export of another save: %1</translation>
    </message>
    <message>
        <source>別の保存の書類: %1</source>
        <translation>The document, another save: %1</translation>
    </message>
    <message>
        <source>この書き出しと同じ保存の書類: %1</source>
        <translation>The document of this save: %1</translation>
    </message>
    <message>
        <source>この書き出しより前の保存の書類: %1</source>
        <translation>The document, an earlier save: %1</translation>
    </message>
    <message>
        <source>この書き出しの後に保存し直された書類: %1</source>
        <translation>The document, saved again after this export: %1</translation>
    </message>
</context>
<context>
    <name>paginox::FileTypes</name>
    <message>
        <source>すべてのファイル</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>InDesign のファイル</source>
        <translation>InDesign files</translation>
    </message>
</context>
<context>
    <name>paginox::KindWords</name>
    <message numerus="yes">
        <source>テンプレート %1 件</source>
        <translation>
            <numerusform>%1 template</numerusform>
            <numerusform>%1 templates</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>IDML パッケージ %1 件</source>
        <translation>
            <numerusform>%1 IDML package</numerusform>
            <numerusform>%1 IDML packages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>スニペット %1 件</source>
        <translation>
            <numerusform>%1 snippet</numerusform>
            <numerusform>%1 snippets</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>InCopy ストーリー %1 件</source>
        <translation>
            <numerusform>%1 InCopy story</numerusform>
            <numerusform>%1 InCopy stories</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>INX ファイル %1 件</source>
        <translation>
            <numerusform>%1 INX file</numerusform>
            <numerusform>%1 INX files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>ブック %1 件</source>
        <translation>
            <numerusform>%1 book</numerusform>
            <numerusform>%1 books</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>ライブラリ %1 件</source>
        <translation>
            <numerusform>%1 library</numerusform>
            <numerusform>%1 libraries</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>書類 %1 件</source>
        <translation>
            <numerusform>%1 document</numerusform>
            <numerusform>%1 documents</numerusform>
        </translation>
    </message>
    <message>
        <source>書類</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>テンプレート</source>
        <translation>Template</translation>
    </message>
    <message>
        <source>IDML</source>
        <translation>IDML</translation>
    </message>
    <message>
        <source>スニペット</source>
        <translation>Snippet</translation>
    </message>
    <message>
        <source>InCopy ストーリー</source>
        <translation>InCopy story</translation>
    </message>
    <message>
        <source>INX</source>
        <translation>INX</translation>
    </message>
    <message>
        <source>ブック</source>
        <translation>Book</translation>
    </message>
    <message>
        <source>ライブラリ</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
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
    <message>
        <source>詳細を見る…</source>
        <translation>Show Details…</translation>
    </message>
    <message>
        <source>詳細パネル</source>
        <translation>Details Pane</translation>
    </message>
    <message>
        <source>レポートを保存…</source>
        <translation>Save Report…</translation>
    </message>
    <message>
        <source>環境設定…</source>
        <translation>Preferences…</translation>
    </message>
</context>
<context>
    <name>paginox::PagePreviewView</name>
    <message>
        <source>%1 ページ</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>ページのプレビュー</source>
        <translation>Page preview</translation>
    </message>
    <message>
        <source>ページ</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>プレビューするページを選びます</source>
        <translation>Chooses the page to preview</translation>
    </message>
</context>
<context>
    <name>paginox::PreferencesDialog</name>
    <message>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>確認しない</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>環境設定</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>画像の最低解像度</source>
        <translation>Minimum picture resolution</translation>
    </message>
    <message>
        <source>エラーとする解像度</source>
        <translation>Error below</translation>
    </message>
    <message>
        <source>モノクロ2階調画像の最低解像度</source>
        <translation>Minimum line-art resolution</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>特色の上限</source>
        <translation>Maximum spot inks</translation>
    </message>
    <message>
        <source>裁ち落としの最小幅</source>
        <translation>Minimum bleed</translation>
    </message>
    <message>
        <source>ページサイズの混在</source>
        <translation>Mixed page sizes</translation>
    </message>
    <message>
        <source>標準に戻す</source>
        <translation>Restore Defaults</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>paginox::PreflightWords</name>
    <message>
        <source>%1 ppi</source>
        <translation>%1 ppi</translation>
    </message>
    <message>
        <source>%1 mm</source>
        <translation>%1 mm</translation>
    </message>
    <message>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>画像の解像度</source>
        <translation>Picture resolution</translation>
    </message>
    <message>
        <source>画像のカラー</source>
        <translation>Picture colour</translation>
    </message>
    <message>
        <source>カラー</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>特色の数</source>
        <translation>Spot inks</translation>
    </message>
    <message>
        <source>裁ち落とし</source>
        <translation>Bleed</translation>
    </message>
    <message>
        <source>ページサイズ</source>
        <translation>Page sizes</translation>
    </message>
    <message numerus="yes">
        <source>エラー %n 件</source>
        <translation>
            <numerusform>%n error</numerusform>
            <numerusform>%n errors</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>警告 %n 件</source>
        <translation>
            <numerusform>%n warning</numerusform>
            <numerusform>%n warnings</numerusform>
        </translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>重大度</source>
        <translation>Severity</translation>
    </message>
    <message>
        <source>ページ</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>対象</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>このファイルで</source>
        <translation>In the file</translation>
    </message>
    <message>
        <source>基準</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>確かめられなかった項目: %1</source>
        <translation>Not checked, as the file does not record it: %1</translation>
    </message>
    <message>
        <source>問題なし</source>
        <translation>No problems found</translation>
    </message>
    <message>
        <source>印刷前チェック: %1</source>
        <translation>Preflight: %1</translation>
    </message>
    <message>
        <source>印刷前チェック</source>
        <translation>Preflight</translation>
    </message>
    <message numerus="yes">
        <source>確かめられない項目 %n 件</source>
        <translation>
            <numerusform>%n check not made</numerusform>
            <numerusform>%n checks not made</numerusform>
        </translation>
    </message>
    <message>
        <source>画像とページは IDML 書き出し %1 の記録です</source>
        <translation>Pictures and pages as recorded in the IDML export %1</translation>
    </message>
    <message>
        <source>画像とページは別の保存の IDML 書き出し %1 の記録です</source>
        <translation>Pictures and pages as recorded in %1, the IDML export of another save of this document</translation>
    </message>
</context>
<context>
    <name>paginox::ReportSaving</name>
    <message>
        <source>-レポート.pdf</source>
        <translation> report.pdf</translation>
    </message>
    <message>
        <source>レポートを保存</source>
        <translation>Save Report</translation>
    </message>
    <message>
        <source>レポートを書いています…</source>
        <translation>Writing the report…</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>paginox::ReportWords</name>
    <message numerus="yes">
        <source>%n ファイル</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1で開けます</source>
        <translation>Opens in %1</translation>
    </message>
    <message numerus="yes">
        <source>途中で切れたファイル %n 件</source>
        <translation>
            <numerusform>%n file cut short</numerusform>
            <numerusform>%n files cut short</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>読み込めないファイル %n 件</source>
        <translation>
            <numerusform>%n file cannot be read</numerusform>
            <numerusform>%n files cannot be read</numerusform>
        </translation>
    </message>
    <message>
        <source>ジョブのレポート</source>
        <translation>Job report</translation>
    </message>
    <message>
        <source>確認した日時: %1</source>
        <translation>Checked: %1</translation>
    </message>
    <message>
        <source>確認したプログラム: Paginox Desk %1</source>
        <translation>Checked with: Paginox Desk %1</translation>
    </message>
    <message>
        <source>目次</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>見つからないものや問題はありません</source>
        <translation>Nothing missing or wrong</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>保存の履歴</source>
        <translation>Save history</translation>
    </message>
    <message numerus="yes">
        <source>最初のビルド %1、最後のビルド %2、保存 %n 回</source>
        <translation>
            <numerusform>First build %1, last build %2, %n save</numerusform>
            <numerusform>First build %1, last build %2, %n saves</numerusform>
        </translation>
    </message>
    <message>
        <source>レポートを途中で止めたため、%1 は書いていません</source>
        <translation>The report was stopped; %1 was not written</translation>
    </message>
    <message>
        <source>%1 を書き込めません：%2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>%1 のレポート</source>
        <translation>Report of %1</translation>
    </message>
    <message>
        <source>%1 を書き込めません</source>
        <translation>Cannot write %1</translation>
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
    <message>
        <source>読み込めません：通常のファイルではありません</source>
        <translation>cannot be read: not a regular file</translation>
    </message>
    <message>
        <source>読み込めません：%1</source>
        <translation>cannot be read: %1</translation>
    </message>
    <message>
        <source>IDML パッケージではありません</source>
        <translation>Not an IDML package</translation>
    </message>
    <message>
        <source>スニペットではありません</source>
        <translation>Not a snippet</translation>
    </message>
    <message>
        <source>InCopy ストーリーではありません</source>
        <translation>Not an InCopy story</translation>
    </message>
    <message>
        <source>INX ファイルではありません</source>
        <translation>Not an INX file</translation>
    </message>
    <message>
        <source>ファイルが空です</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>パッケージが途中で切れています（終わりの部分がありません）</source>
        <translation>the package is cut short (its end is missing)</translation>
    </message>
    <message>
        <source>zip アーカイブではありません</source>
        <translation>it is not a zip archive</translation>
    </message>
    <message>
        <source>zip の目録がそれ自体と食い違っています</source>
        <translation>its zip directory contradicts itself</translation>
    </message>
    <message>
        <source>designmap.xml がありません</source>
        <translation>it holds no designmap.xml</translation>
    </message>
    <message>
        <source>%1 は暗号化されています</source>
        <translation>%1 is encrypted</translation>
    </message>
    <message>
        <source>%1 は展開すると %2 を超えます</source>
        <translation>%1 inflates to more than %2</translation>
    </message>
    <message>
        <source>%1 は展開すると圧縮された大きさの %2 倍を超えます</source>
        <translation>%1 inflates more than %2 times its compressed size</translation>
    </message>
    <message>
        <source>パッケージは展開すると %1 を超えます</source>
        <translation>the package inflates to more than %1</translation>
    </message>
    <message>
        <source>%1 は記録された大きさを超えて展開されます</source>
        <translation>%1 inflates to more than its stated size</translation>
    </message>
    <message>
        <source>%1 が壊れています：%2</source>
        <translation>%1 is damaged: %2</translation>
    </message>
    <message>
        <source>XML の形式が正しくありません：%1</source>
        <translation>the XML is not well-formed: %1</translation>
    </message>
    <message>
        <source>XML の入れ子が %1 段より深くなっています</source>
        <translation>the XML is nested deeper than %1 elements</translation>
    </message>
    <message>
        <source>XML に %1 より長いタグがあります</source>
        <translation>the XML holds a tag longer than %1</translation>
    </message>
    <message>
        <source>XML が文書型を宣言しています</source>
        <translation>the XML declares a document type</translation>
    </message>
    <message>
        <source>&lt;?aid 命令で始まっていません</source>
        <translation>it does not start with the &lt;?aid instruction</translation>
    </message>
    <message>
        <source>&lt;?aid 命令の %1 「%2」はどのリリースの番号でもありません</source>
        <translation>the &lt;?aid instruction&apos;s %1 &quot;%2&quot; is no release</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>paginox::StartWindow</name>
    <message>
        <source>InDesign の書類とテンプレート、ジョブのフォルダ、
IDML などジョブのほかのファイルをここにドロップしてください。
または File ▸ %1 (%2)、File ▸ %3 (%4) で開いてください。</source>
        <translation>Drop InDesign documents and templates, job folders
and the other files of a job, such as IDML packages, here,
or open them with File ▸ %1 (%2) or File ▸ %3 (%4).</translation>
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
    <message>
        <source>この知らせを閉じます</source>
        <translation>Closes this notice</translation>
    </message>
    <message>
        <source>新しいバージョンのあるウェブサイトをブラウザで開きます</source>
        <translation>Opens the website with the new version in the browser</translation>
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
    <message>
        <source>ウェブサイトをブラウザで開きます</source>
        <translation>Opens the website in the browser</translation>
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
        <source>理由</source>
        <translation>Reason</translation>
    </message>
</context>
<context>
    <name>paginox::Window2</name>
    <message>
        <source>ウェブサイトをブラウザで開きます</source>
        <translation>Opens the website in the browser</translation>
    </message>
    <message>
        <source>メールソフトでメールを書きます</source>
        <translation>Writes an e-mail in the mail program</translation>
    </message>
</context>
</TS>
