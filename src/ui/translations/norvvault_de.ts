<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name></name>
    <message id="error.access">
        <source>Your account has no access to the vault.</source>
        <translation>Ihr Konto hat keinen Zugriff auf den Tresor.</translation>
    </message>
    <message id="error.clipboard">
        <source>The value could not be copied to the clipboard.</source>
        <translation>Der Wert konnte nicht in die Zwischenablage kopiert werden.</translation>
    </message>
    <message id="error.configuration">
        <source>This installation is not set up for a vault.</source>
        <translation>Diese Installation ist für keinen Tresor eingerichtet.</translation>
    </message>
    <message id="error.createForbidden">
        <source>You may not create items here.</source>
        <translation>Sie dürfen hier keine Einträge anlegen.</translation>
    </message>
    <message id="error.crypto">
        <source>The encryption self-test failed.</source>
        <translation>Der Selbsttest der Verschlüsselung ist fehlgeschlagen.</translation>
    </message>
    <message id="error.invalidItem">
        <source>Check the title, the website address and the lengths of the fields.</source>
        <translation>Prüfen Sie den Titel, die Website-Adresse und die Länge der Felder.</translation>
    </message>
    <message id="error.keyChanged">
        <source>The key of someone who can read this item has changed. Contact your administrator.</source>
        <translation>Der Schlüssel einer Person mit Lesezugriff hat sich geändert. Wenden Sie sich an Ihre Administration.</translation>
    </message>
    <message id="error.keychain">
        <source>The system keyring could not be used.</source>
        <translation>Der Schlüsselbund des Systems ist nicht verfügbar.</translation>
    </message>
    <message id="error.network">
        <source>The vault could not be reached. Check your connection.</source>
        <translation>Der Tresor ist nicht erreichbar. Prüfen Sie Ihre Verbindung.</translation>
    </message>
    <message id="error.save">
        <source>The item could not be saved.</source>
        <translation>Der Eintrag konnte nicht gespeichert werden.</translation>
    </message>
    <message id="error.saveCategory">
        <source>The category could not be saved.</source>
        <translation>Die Kategorie konnte nicht gespeichert werden.</translation>
    </message>
    <message id="error.session">
        <source>Your session has ended. Please sign in again.</source>
        <translation>Ihre Sitzung ist abgelaufen. Bitte melden Sie sich erneut an.</translation>
    </message>
    <message id="error.signIn">
        <source>Sign-in failed.</source>
        <translation>Die Anmeldung ist fehlgeschlagen.</translation>
    </message>
    <message id="error.signOut">
        <source>Sign-out failed.</source>
        <translation>Die Abmeldung ist fehlgeschlagen.</translation>
    </message>
    <message id="error.unlock">
        <source>Wrong master password, or the vault could not be decrypted.</source>
        <translation>Falsches Master-Passwort, oder der Tresor ließ sich nicht entschlüsseln.</translation>
    </message>
    <message id="starting">
        <source>Starting…</source>
        <translation>Wird gestartet…</translation>
    </message>
    <message id="checking">
        <source>Checking the vault…</source>
        <translation>Tresor wird geprüft…</translation>
    </message>
    <message id="signIn.title">
        <source>Sign in</source>
        <translation>Anmelden</translation>
    </message>
    <message id="signIn.caption">
        <source>Sign in with your organization account to open the vault.</source>
        <translation>Melden Sie sich mit Ihrem Konto der Organisation an, um den Tresor zu öffnen.</translation>
    </message>
    <message id="signIn.action">
        <source>Sign in with browser</source>
        <translation>Im Browser anmelden</translation>
    </message>
    <message id="unlock.title">
        <source>Vault locked</source>
        <translation>Tresor gesperrt</translation>
    </message>
    <message id="unlock.caption">
        <source>Enter your master password to unlock the vault.</source>
        <translation>Geben Sie Ihr Master-Passwort ein, um den Tresor zu entsperren.</translation>
    </message>
    <message id="unlock.password">
        <source>Master password</source>
        <translation>Master-Passwort</translation>
    </message>
    <message id="unlock.action">
        <source>Unlock</source>
        <translation>Entsperren</translation>
    </message>
    <message id="setup.title">
        <source>Set up your vault</source>
        <translation>Tresor einrichten</translation>
    </message>
    <message id="setup.caption">
        <source>Your account has no vault keys yet. Set them up in the web vault first.</source>
        <translation>Ihr Konto hat noch keine Tresorschlüssel. Richten Sie diese zuerst im Web-Tresor ein.</translation>
    </message>
    <message id="unavailable">
        <source>The vault is not available</source>
        <translation>Der Tresor ist nicht verfügbar</translation>
    </message>
    <message id="newCategory">
        <source>New category</source>
        <translation>Neue Kategorie</translation>
    </message>
    <message id="new.action">
        <source>New item</source>
        <translation>Neuer Eintrag</translation>
    </message>
    <message id="lock">
        <source>Lock</source>
        <translation>Sperren</translation>
    </message>
    <message id="menu">
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message id="updates.installed">
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message id="updates.check">
        <source>Check for updates…</source>
        <translation>Nach Updates suchen…</translation>
    </message>
    <message id="startAtLogin">
        <source>Start at login</source>
        <translation>Bei der Anmeldung starten</translation>
    </message>
    <message id="web">
        <source>Open web vault</source>
        <translation>Web-Tresor öffnen</translation>
    </message>
    <message id="signOut">
        <source>Sign out</source>
        <translation>Abmelden</translation>
    </message>
    <message id="quit">
        <source>Quit NORV Vault</source>
        <translation>NORV Vault beenden</translation>
    </message>
    <message id="shortcut.tip">
        <extracomment>A tooltip followed by the keys that do the same: %1 is the tooltip, %2 the keys.</extracomment>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="key.ctrl">
        <extracomment>The name of the Control key as printed on the keyboard.</extracomment>
        <source>Ctrl</source>
        <translation>Strg</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message id="clearSearch">
        <source>Clear search</source>
        <translation>Suche löschen</translation>
    </message>
    <message id="filter.all">
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message id="filter.uncategorized">
        <source>Uncategorized</source>
        <translation>Ohne Kategorie</translation>
    </message>
    <message id="filter.category">
        <source>Category filter</source>
        <translation>Kategoriefilter</translation>
    </message>
    <message id="noResults">
        <source>No matching items</source>
        <translation>Keine passenden Einträge</translation>
    </message>
    <message id="empty">
        <source>No items yet</source>
        <translation>Noch keine Einträge</translation>
    </message>
    <message id="filter.clear">
        <source>Clear search and filter</source>
        <translation>Suche und Filter zurücksetzen</translation>
    </message>
    <message id="awaitingKey">
        <source>Some items have not been shared with your key yet.</source>
        <translation>Einige Einträge sind noch nicht für Ihren Schlüssel freigegeben.</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message id="copied">
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message id="username">
        <source>Username</source>
        <translation>Benutzername</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message id="website">
        <source>Website</source>
        <translation>Website</translation>
    </message>
    <message id="notes">
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message id="notes.empty">
        <source>No notes</source>
        <translation>Keine Notizen</translation>
    </message>
    <message id="show">
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message id="hide">
        <source>Hide</source>
        <translation>Verbergen</translation>
    </message>
    <message id="copy">
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message id="new.title">
        <source>New item</source>
        <translation>Neuer Eintrag</translation>
    </message>
    <message id="field.title">
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message id="category">
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message id="uncategorized">
        <source>Uncategorized</source>
        <translation>Ohne Kategorie</translation>
    </message>
    <message id="generate">
        <source>Generate password</source>
        <translation>Passwort erzeugen</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message id="categoryName">
        <source>Category name</source>
        <translation>Name der Kategorie</translation>
    </message>
    <message id="tray.show">
        <source>Show NORV Vault</source>
        <translation>NORV Vault anzeigen</translation>
    </message>
    <message id="tray.lock">
        <source>Lock Now</source>
        <translation>Jetzt sperren</translation>
    </message>
    <message id="updates.checking">
        <source>Checking for updates…</source>
        <translation>Nach Updates wird gesucht…</translation>
    </message>
    <message id="updates.upToDate">
        <source>NORV Vault %1 is up to date.</source>
        <translation>NORV Vault %1 ist auf dem neuesten Stand.</translation>
    </message>
    <message id="updates.failed">
        <source>The package manager could not check for updates.</source>
        <translation>Die Paketverwaltung konnte nicht nach Updates suchen.</translation>
    </message>
    <message id="updates.available">
        <source>NORV Vault %1 is available; this is version %2.</source>
        <translation>NORV Vault %1 ist verfügbar; installiert ist Version %2.</translation>
    </message>
    <message id="updates.install">
        <source>Install</source>
        <translation>Installieren</translation>
    </message>
    <message id="updates.installing">
        <source>Installing the update…</source>
        <translation>Das Update wird installiert…</translation>
    </message>
    <message id="updates.done">
        <source>The update is installed. It takes effect when NORV Vault starts again.</source>
        <translation>Das Update ist installiert. Es wirkt, sobald NORV Vault neu gestartet wird.</translation>
    </message>
    <message id="updates.notInstalled">
        <source>The update was not installed.</source>
        <translation>Das Update wurde nicht installiert.</translation>
    </message>
</context>
</TS>
