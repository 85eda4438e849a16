<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="error.access">
        <source>Your account has no access to the vault.</source>
        <translation>您的帐户无权访问密码库。</translation>
    </message>
    <message id="error.clipboard">
        <source>The value could not be copied to the clipboard.</source>
        <translation>无法将该值复制到剪贴板。</translation>
    </message>
    <message id="error.configuration">
        <source>This installation is not set up for a vault.</source>
        <translation>此安装尚未配置密码库。</translation>
    </message>
    <message id="error.createForbidden">
        <source>You may not create items here.</source>
        <translation>您无权在此处创建项目。</translation>
    </message>
    <message id="error.crypto">
        <source>The encryption self-test failed.</source>
        <translation>加密自检失败。</translation>
    </message>
    <message id="error.invalidItem">
        <source>Check the title, the website address and the lengths of the fields.</source>
        <translation>请检查标题、网站地址和各字段的长度。</translation>
    </message>
    <message id="error.keyChanged">
        <source>The key of someone who can read this item has changed. Contact your administrator.</source>
        <translation>可以读取此项目的某位成员的密钥已更改。请联系您的管理员。</translation>
    </message>
    <message id="error.keychain">
        <source>The system keyring could not be used.</source>
        <translation>无法使用系统密钥环。</translation>
    </message>
    <message id="error.network">
        <source>The vault could not be reached. Check your connection.</source>
        <translation>无法连接到密码库。请检查您的网络连接。</translation>
    </message>
    <message id="error.save">
        <source>The item could not be saved.</source>
        <translation>无法保存该项目。</translation>
    </message>
    <message id="error.saveCategory">
        <source>The category could not be saved.</source>
        <translation>无法保存该类别。</translation>
    </message>
    <message id="error.session">
        <source>Your session has ended. Please sign in again.</source>
        <translation>您的会话已结束。请重新登录。</translation>
    </message>
    <message id="error.signIn">
        <source>Sign-in failed.</source>
        <translation>登录失败。</translation>
    </message>
    <message id="error.signOut">
        <source>Sign-out failed.</source>
        <translation>退出登录失败。</translation>
    </message>
    <message id="error.unlock">
        <source>Wrong master password, or the vault could not be decrypted.</source>
        <translation>主密码错误，或无法解密密码库。</translation>
    </message>
    <message id="starting">
        <source>Starting…</source>
        <translation>正在启动…</translation>
    </message>
    <message id="checking">
        <source>Checking the vault…</source>
        <translation>正在检查密码库…</translation>
    </message>
    <message id="signIn.title">
        <source>Sign in</source>
        <translation>登录</translation>
    </message>
    <message id="signIn.caption">
        <source>Sign in with your organization account to open the vault.</source>
        <translation>使用您的组织帐户登录以打开密码库。</translation>
    </message>
    <message id="signIn.action">
        <source>Sign in with browser</source>
        <translation>在浏览器中登录</translation>
    </message>
    <message id="unlock.title">
        <source>Vault locked</source>
        <translation>密码库已锁定</translation>
    </message>
    <message id="unlock.caption">
        <source>Enter your master password to unlock the vault.</source>
        <translation>输入您的主密码以解锁密码库。</translation>
    </message>
    <message id="unlock.password">
        <source>Master password</source>
        <translation>主密码</translation>
    </message>
    <message id="unlock.action">
        <source>Unlock</source>
        <translation>解锁</translation>
    </message>
    <message id="setup.title">
        <source>Set up your vault</source>
        <translation>设置您的密码库</translation>
    </message>
    <message id="setup.caption">
        <source>Your account has no vault keys yet. Set them up in the web vault first.</source>
        <translation>您的帐户还没有密码库密钥。请先在网页版密码库中设置。</translation>
    </message>
    <message id="unavailable">
        <source>The vault is not available</source>
        <translation>密码库不可用</translation>
    </message>
    <message id="newCategory">
        <source>New category</source>
        <translation>新建类别</translation>
    </message>
    <message id="new.action">
        <source>New item</source>
        <translation>新建项目</translation>
    </message>
    <message id="lock">
        <source>Lock</source>
        <translation>锁定</translation>
    </message>
    <message id="menu">
        <source>Menu</source>
        <translation>菜单</translation>
    </message>
    <message id="updates.installed">
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message id="updates.check">
        <source>Check for updates…</source>
        <translation>检查更新…</translation>
    </message>
    <message id="startAtLogin">
        <source>Start at login</source>
        <translation>登录时启动</translation>
    </message>
    <message id="web">
        <source>Open web vault</source>
        <translation>打开网页版密码库</translation>
    </message>
    <message id="signOut">
        <source>Sign out</source>
        <translation>退出登录</translation>
    </message>
    <message id="quit">
        <source>Quit NORV Vault</source>
        <translation>退出 NORV Vault</translation>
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
        <translation>搜索</translation>
    </message>
    <message id="clearSearch">
        <source>Clear search</source>
        <translation>清除搜索</translation>
    </message>
    <message id="filter.all">
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message id="filter.uncategorized">
        <source>Uncategorized</source>
        <translation>未分类</translation>
    </message>
    <message id="filter.category">
        <source>Category filter</source>
        <translation>类别筛选</translation>
    </message>
    <message id="noResults">
        <source>No matching items</source>
        <translation>没有匹配的项目</translation>
    </message>
    <message id="empty">
        <source>No items yet</source>
        <translation>还没有项目</translation>
    </message>
    <message id="filter.clear">
        <source>Clear search and filter</source>
        <translation>清除搜索和筛选</translation>
    </message>
    <message id="awaitingKey">
        <source>Some items have not been shared with your key yet.</source>
        <translation>部分项目尚未与您的密钥共享。</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message id="copied">
        <source>Copied</source>
        <translation>已复制</translation>
    </message>
    <message id="username">
        <source>Username</source>
        <translation>用户名</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message id="website">
        <source>Website</source>
        <translation>网站</translation>
    </message>
    <message id="notes">
        <source>Notes</source>
        <translation>备注</translation>
    </message>
    <message id="notes.empty">
        <source>No notes</source>
        <translation>无备注</translation>
    </message>
    <message id="show">
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message id="hide">
        <source>Hide</source>
        <translation>隐藏</translation>
    </message>
    <message id="copy">
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message id="new.title">
        <source>New item</source>
        <translation>新建项目</translation>
    </message>
    <message id="field.title">
        <source>Title</source>
        <translation>标题</translation>
    </message>
    <message id="category">
        <source>Category</source>
        <translation>类别</translation>
    </message>
    <message id="uncategorized">
        <source>Uncategorized</source>
        <translation>未分类</translation>
    </message>
    <message id="generate">
        <source>Generate password</source>
        <translation>生成密码</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message id="categoryName">
        <source>Category name</source>
        <translation>类别名称</translation>
    </message>
    <message id="tray.show">
        <source>Show NORV Vault</source>
        <translation>显示 NORV Vault</translation>
    </message>
    <message id="tray.lock">
        <source>Lock Now</source>
        <translation>立即锁定</translation>
    </message>
    <message id="updates.checking">
        <source>Checking for updates…</source>
        <translation>正在检查更新…</translation>
    </message>
    <message id="updates.upToDate">
        <source>NORV Vault %1 is up to date.</source>
        <translation>NORV Vault %1 已是最新版本。</translation>
    </message>
    <message id="updates.failed">
        <source>The package manager could not check for updates.</source>
        <translation>软件包管理器无法检查更新。</translation>
    </message>
    <message id="updates.available">
        <source>NORV Vault %1 is available; this is version %2.</source>
        <translation>NORV Vault %1 现已可用；当前安装的版本为 %2。</translation>
    </message>
    <message id="updates.install">
        <source>Install</source>
        <translation>安装</translation>
    </message>
    <message id="updates.installing">
        <source>Installing the update…</source>
        <translation>正在安装更新…</translation>
    </message>
    <message id="updates.done">
        <source>The update is installed. It takes effect when NORV Vault starts again.</source>
        <translation>更新已安装。将在 NORV Vault 下次启动时生效。</translation>
    </message>
    <message id="updates.notInstalled">
        <source>The update was not installed.</source>
        <translation>更新未安装。</translation>
    </message>
</context>
</TS>
