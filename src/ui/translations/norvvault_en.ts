<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="error.access">
        <source>Your account has no access to the vault.</source>
        <translation>Your account has no access to the vault.</translation>
    </message>
    <message id="error.clipboard">
        <source>The value could not be copied to the clipboard.</source>
        <translation>The value could not be copied to the clipboard.</translation>
    </message>
    <message id="error.configuration">
        <source>This installation is not set up for a vault.</source>
        <translation>This installation is not set up for a vault.</translation>
    </message>
    <message id="error.createForbidden">
        <source>You may not create items here.</source>
        <translation>You may not create items here.</translation>
    </message>
    <message id="error.crypto">
        <source>The encryption self-test failed.</source>
        <translation>The encryption self-test failed.</translation>
    </message>
    <message id="error.invalidItem">
        <source>Check the title, the website address and the lengths of the fields.</source>
        <translation>Check the title, the website address and the lengths of the fields.</translation>
    </message>
    <message id="error.keyChanged">
        <source>The key of someone who can read this item has changed. Contact your administrator.</source>
        <translation>The key of someone who can read this item has changed. Contact your administrator.</translation>
    </message>
    <message id="error.keychain">
        <source>The system keyring could not be used.</source>
        <translation>The system keyring could not be used.</translation>
    </message>
    <message id="error.network">
        <source>The vault could not be reached. Check your connection.</source>
        <translation>The vault could not be reached. Check your connection.</translation>
    </message>
    <message id="error.save">
        <source>The item could not be saved.</source>
        <translation>The item could not be saved.</translation>
    </message>
    <message id="error.saveCategory">
        <source>The category could not be saved.</source>
        <translation>The category could not be saved.</translation>
    </message>
    <message id="error.session">
        <source>Your session has ended. Please sign in again.</source>
        <translation>Your session has ended. Please sign in again.</translation>
    </message>
    <message id="error.signIn">
        <source>Sign-in failed.</source>
        <translation>Sign-in failed.</translation>
    </message>
    <message id="error.signOut">
        <source>Sign-out failed.</source>
        <translation>Sign-out failed.</translation>
    </message>
    <message id="error.unlock">
        <source>Wrong master password, or the vault could not be decrypted.</source>
        <translation>Wrong master password, or the vault could not be decrypted.</translation>
    </message>
    <message id="starting">
        <source>Starting…</source>
        <translation>Starting…</translation>
    </message>
    <message id="checking">
        <source>Checking the vault…</source>
        <translation>Checking the vault…</translation>
    </message>
    <message id="signIn.title">
        <source>Sign in</source>
        <translation>Sign in</translation>
    </message>
    <message id="signIn.caption">
        <source>Sign in with your organization account to open the vault.</source>
        <translation>Sign in with your organization account to open the vault.</translation>
    </message>
    <message id="signIn.action">
        <source>Sign in with browser</source>
        <translation>Sign in with browser</translation>
    </message>
    <message id="unlock.title">
        <source>Vault locked</source>
        <translation>Vault locked</translation>
    </message>
    <message id="unlock.caption">
        <source>Enter your master password to unlock the vault.</source>
        <translation>Enter your master password to unlock the vault.</translation>
    </message>
    <message id="unlock.password">
        <source>Master password</source>
        <translation>Master password</translation>
    </message>
    <message id="unlock.action">
        <source>Unlock</source>
        <translation>Unlock</translation>
    </message>
    <message id="setup.title">
        <source>Set up your vault</source>
        <translation>Set up your vault</translation>
    </message>
    <message id="setup.caption">
        <source>Your account has no vault keys yet. Set them up in the web vault first.</source>
        <translation>Your account has no vault keys yet. Set them up in the web vault first.</translation>
    </message>
    <message id="unavailable">
        <source>The vault is not available</source>
        <translation>The vault is not available</translation>
    </message>
    <message id="newCategory">
        <source>New category</source>
        <translation>New category</translation>
    </message>
    <message id="new.action">
        <source>New item</source>
        <translation>New item</translation>
    </message>
    <message id="lock">
        <source>Lock</source>
        <translation>Lock</translation>
    </message>
    <message id="menu">
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message id="updates.installed">
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message id="updates.check">
        <source>Check for updates…</source>
        <translation>Check for updates…</translation>
    </message>
    <message id="startAtLogin">
        <source>Start at login</source>
        <translation>Start at login</translation>
    </message>
    <message id="web">
        <source>Open web vault</source>
        <translation>Open web vault</translation>
    </message>
    <message id="signOut">
        <source>Sign out</source>
        <translation>Sign out</translation>
    </message>
    <message id="quit">
        <source>Quit NORV Vault</source>
        <translation>Quit NORV Vault</translation>
    </message>
    <message id="shortcut.tip">
        <extracomment>A tooltip followed by the keys that do the same: %1 is the tooltip, %2 the keys.</extracomment>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="key.ctrl">
        <extracomment>The name of the Control key as printed on the keyboard.</extracomment>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message id="clearSearch">
        <source>Clear search</source>
        <translation>Clear search</translation>
    </message>
    <message id="filter.all">
        <source>All</source>
        <translation>All</translation>
    </message>
    <message id="filter.uncategorized">
        <source>Uncategorized</source>
        <translation>Uncategorized</translation>
    </message>
    <message id="filter.category">
        <source>Category filter</source>
        <translation>Category filter</translation>
    </message>
    <message id="noResults">
        <source>No matching items</source>
        <translation>No matching items</translation>
    </message>
    <message id="empty">
        <source>No items yet</source>
        <translation>No items yet</translation>
    </message>
    <message id="filter.clear">
        <source>Clear search and filter</source>
        <translation>Clear search and filter</translation>
    </message>
    <message id="awaitingKey">
        <source>Some items have not been shared with your key yet.</source>
        <translation>Some items have not been shared with your key yet.</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message id="copied">
        <source>Copied</source>
        <translation>Copied</translation>
    </message>
    <message id="username">
        <source>Username</source>
        <translation>Username</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message id="website">
        <source>Website</source>
        <translation>Website</translation>
    </message>
    <message id="notes">
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message id="notes.empty">
        <source>No notes</source>
        <translation>No notes</translation>
    </message>
    <message id="show">
        <source>Show</source>
        <translation>Show</translation>
    </message>
    <message id="hide">
        <source>Hide</source>
        <translation>Hide</translation>
    </message>
    <message id="copy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="new.title">
        <source>New item</source>
        <translation>New item</translation>
    </message>
    <message id="field.title">
        <source>Title</source>
        <translation>Title</translation>
    </message>
    <message id="category">
        <source>Category</source>
        <translation>Category</translation>
    </message>
    <message id="uncategorized">
        <source>Uncategorized</source>
        <translation>Uncategorized</translation>
    </message>
    <message id="generate">
        <source>Generate password</source>
        <translation>Generate password</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="categoryName">
        <source>Category name</source>
        <translation>Category name</translation>
    </message>
    <message id="tray.show">
        <source>Show NORV Vault</source>
        <translation>Show NORV Vault</translation>
    </message>
    <message id="tray.lock">
        <source>Lock Now</source>
        <translation>Lock Now</translation>
    </message>
    <message id="updates.checking">
        <source>Checking for updates…</source>
        <translation>Checking for updates…</translation>
    </message>
    <message id="updates.upToDate">
        <source>NORV Vault %1 is up to date.</source>
        <translation>NORV Vault %1 is up to date.</translation>
    </message>
    <message id="updates.failed">
        <source>The package manager could not check for updates.</source>
        <translation>The package manager could not check for updates.</translation>
    </message>
    <message id="updates.available">
        <source>NORV Vault %1 is available; this is version %2.</source>
        <translation>NORV Vault %1 is available; this is version %2.</translation>
    </message>
    <message id="updates.install">
        <source>Install</source>
        <translation>Install</translation>
    </message>
    <message id="updates.installing">
        <source>Installing the update…</source>
        <translation>Installing the update…</translation>
    </message>
    <message id="updates.done">
        <source>The update is installed. It takes effect when NORV Vault starts again.</source>
        <translation>The update is installed. It takes effect when NORV Vault starts again.</translation>
    </message>
    <message id="updates.notInstalled">
        <source>The update was not installed.</source>
        <translation>The update was not installed.</translation>
    </message>
</context>
</TS>
