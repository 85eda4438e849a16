<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name></name>
    <message id="error.access">
        <source>Your account has no access to the vault.</source>
        <translation>このアカウントには保管庫へのアクセス権がありません。</translation>
    </message>
    <message id="error.clipboard">
        <source>The value could not be copied to the clipboard.</source>
        <translation>値をクリップボードにコピーできませんでした。</translation>
    </message>
    <message id="error.configuration">
        <source>This installation is not set up for a vault.</source>
        <translation>このインストールは保管庫用に設定されていません。</translation>
    </message>
    <message id="error.createForbidden">
        <source>You may not create items here.</source>
        <translation>ここに項目を作成する権限がありません。</translation>
    </message>
    <message id="error.crypto">
        <source>The encryption self-test failed.</source>
        <translation>暗号化の自己テストに失敗しました。</translation>
    </message>
    <message id="error.invalidItem">
        <source>Check the title, the website address and the lengths of the fields.</source>
        <translation>タイトル、ウェブサイトのアドレス、各フィールドの長さを確認してください。</translation>
    </message>
    <message id="error.keyChanged">
        <source>The key of someone who can read this item has changed. Contact your administrator.</source>
        <translation>この項目を閲覧できるユーザーの鍵が変更されました。管理者に連絡してください。</translation>
    </message>
    <message id="error.keychain">
        <source>The system keyring could not be used.</source>
        <translation>システムのキーリングを使用できませんでした。</translation>
    </message>
    <message id="error.network">
        <source>The vault could not be reached. Check your connection.</source>
        <translation>保管庫に接続できませんでした。接続を確認してください。</translation>
    </message>
    <message id="error.save">
        <source>The item could not be saved.</source>
        <translation>項目を保存できませんでした。</translation>
    </message>
    <message id="error.saveCategory">
        <source>The category could not be saved.</source>
        <translation>カテゴリを保存できませんでした。</translation>
    </message>
    <message id="error.session">
        <source>Your session has ended. Please sign in again.</source>
        <translation>セッションの有効期限が切れました。もう一度サインインしてください。</translation>
    </message>
    <message id="error.signIn">
        <source>Sign-in failed.</source>
        <translation>サインインに失敗しました。</translation>
    </message>
    <message id="error.signOut">
        <source>Sign-out failed.</source>
        <translation>サインアウトに失敗しました。</translation>
    </message>
    <message id="error.unlock">
        <source>Wrong master password, or the vault could not be decrypted.</source>
        <translation>マスターパスワードが違うか、保管庫を復号できませんでした。</translation>
    </message>
    <message id="starting">
        <source>Starting…</source>
        <translation>起動しています…</translation>
    </message>
    <message id="checking">
        <source>Checking the vault…</source>
        <translation>保管庫を確認しています…</translation>
    </message>
    <message id="signIn.title">
        <source>Sign in</source>
        <translation>サインイン</translation>
    </message>
    <message id="signIn.caption">
        <source>Sign in with your organization account to open the vault.</source>
        <translation>保管庫を開くには、組織のアカウントでサインインしてください。</translation>
    </message>
    <message id="signIn.action">
        <source>Sign in with browser</source>
        <translation>ブラウザーでサインイン</translation>
    </message>
    <message id="unlock.title">
        <source>Vault locked</source>
        <translation>保管庫はロックされています</translation>
    </message>
    <message id="unlock.caption">
        <source>Enter your master password to unlock the vault.</source>
        <translation>保管庫のロックを解除するには、マスターパスワードを入力してください。</translation>
    </message>
    <message id="unlock.password">
        <source>Master password</source>
        <translation>マスターパスワード</translation>
    </message>
    <message id="unlock.action">
        <source>Unlock</source>
        <translation>ロック解除</translation>
    </message>
    <message id="setup.title">
        <source>Set up your vault</source>
        <translation>保管庫を設定してください</translation>
    </message>
    <message id="setup.caption">
        <source>Your account has no vault keys yet. Set them up in the web vault first.</source>
        <translation>このアカウントにはまだ保管庫の鍵がありません。先にウェブ保管庫で設定してください。</translation>
    </message>
    <message id="unavailable">
        <source>The vault is not available</source>
        <translation>保管庫を利用できません</translation>
    </message>
    <message id="newCategory">
        <source>New category</source>
        <translation>新しいカテゴリ</translation>
    </message>
    <message id="new.action">
        <source>New item</source>
        <translation>新しい項目</translation>
    </message>
    <message id="lock">
        <source>Lock</source>
        <translation>ロック</translation>
    </message>
    <message id="menu">
        <source>Menu</source>
        <translation>メニュー</translation>
    </message>
    <message id="updates.installed">
        <source>Version %1</source>
        <translation>バージョン %1</translation>
    </message>
    <message id="updates.check">
        <source>Check for updates…</source>
        <translation>アップデートを確認…</translation>
    </message>
    <message id="startAtLogin">
        <source>Start at login</source>
        <translation>ログイン時に起動</translation>
    </message>
    <message id="web">
        <source>Open web vault</source>
        <translation>ウェブ保管庫を開く</translation>
    </message>
    <message id="signOut">
        <source>Sign out</source>
        <translation>サインアウト</translation>
    </message>
    <message id="quit">
        <source>Quit NORV Vault</source>
        <translation>NORV Vault を終了</translation>
    </message>
    <message id="shortcut.tip">
        <extracomment>A tooltip followed by the keys that do the same: %1 is the tooltip, %2 the keys.</extracomment>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
    <message id="key.ctrl">
        <extracomment>The name of the Control key as printed on the keyboard.</extracomment>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message id="clearSearch">
        <source>Clear search</source>
        <translation>検索をクリア</translation>
    </message>
    <message id="filter.all">
        <source>All</source>
        <translation>すべて</translation>
    </message>
    <message id="filter.uncategorized">
        <source>Uncategorized</source>
        <translation>カテゴリなし</translation>
    </message>
    <message id="filter.category">
        <source>Category filter</source>
        <translation>カテゴリで絞り込み</translation>
    </message>
    <message id="noResults">
        <source>No matching items</source>
        <translation>一致する項目はありません</translation>
    </message>
    <message id="empty">
        <source>No items yet</source>
        <translation>項目はまだありません</translation>
    </message>
    <message id="filter.clear">
        <source>Clear search and filter</source>
        <translation>検索と絞り込みをクリア</translation>
    </message>
    <message id="awaitingKey">
        <source>Some items have not been shared with your key yet.</source>
        <translation>一部の項目はまだあなたの鍵で共有されていません。</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message id="copied">
        <source>Copied</source>
        <translation>コピーしました</translation>
    </message>
    <message id="username">
        <source>Username</source>
        <translation>ユーザー名</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message id="website">
        <source>Website</source>
        <translation>ウェブサイト</translation>
    </message>
    <message id="notes">
        <source>Notes</source>
        <translation>メモ</translation>
    </message>
    <message id="notes.empty">
        <source>No notes</source>
        <translation>メモはありません</translation>
    </message>
    <message id="show">
        <source>Show</source>
        <translation>表示</translation>
    </message>
    <message id="hide">
        <source>Hide</source>
        <translation>隠す</translation>
    </message>
    <message id="copy">
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message id="new.title">
        <source>New item</source>
        <translation>新しい項目</translation>
    </message>
    <message id="field.title">
        <source>Title</source>
        <translation>タイトル</translation>
    </message>
    <message id="category">
        <source>Category</source>
        <translation>カテゴリ</translation>
    </message>
    <message id="uncategorized">
        <source>Uncategorized</source>
        <translation>カテゴリなし</translation>
    </message>
    <message id="generate">
        <source>Generate password</source>
        <translation>パスワードを生成</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message id="categoryName">
        <source>Category name</source>
        <translation>カテゴリ名</translation>
    </message>
    <message id="tray.show">
        <source>Show NORV Vault</source>
        <translation>NORV Vault を表示</translation>
    </message>
    <message id="tray.lock">
        <source>Lock Now</source>
        <translation>今すぐロック</translation>
    </message>
    <message id="updates.checking">
        <source>Checking for updates…</source>
        <translation>アップデートを確認しています…</translation>
    </message>
    <message id="updates.upToDate">
        <source>NORV Vault %1 is up to date.</source>
        <translation>NORV Vault %1 は最新です。</translation>
    </message>
    <message id="updates.failed">
        <source>The package manager could not check for updates.</source>
        <translation>パッケージマネージャーでアップデートを確認できませんでした。</translation>
    </message>
    <message id="updates.available">
        <source>NORV Vault %1 is available; this is version %2.</source>
        <translation>NORV Vault %1 が利用できます。インストール済みのバージョンは %2 です。</translation>
    </message>
    <message id="updates.install">
        <source>Install</source>
        <translation>インストール</translation>
    </message>
    <message id="updates.installing">
        <source>Installing the update…</source>
        <translation>アップデートをインストールしています…</translation>
    </message>
    <message id="updates.done">
        <source>The update is installed. It takes effect when NORV Vault starts again.</source>
        <translation>アップデートをインストールしました。NORV Vault の次回起動時に反映されます。</translation>
    </message>
    <message id="updates.notInstalled">
        <source>The update was not installed.</source>
        <translation>アップデートはインストールされませんでした。</translation>
    </message>
</context>
</TS>
