<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv_SE">
<context>
    <name></name>
    <message id="error.access">
        <source>Your account has no access to the vault.</source>
        <translation>Ditt konto har ingen åtkomst till valvet.</translation>
    </message>
    <message id="error.clipboard">
        <source>The value could not be copied to the clipboard.</source>
        <translation>Värdet kunde inte kopieras till urklipp.</translation>
    </message>
    <message id="error.configuration">
        <source>This installation is not set up for a vault.</source>
        <translation>Den här installationen är inte konfigurerad för något valv.</translation>
    </message>
    <message id="error.createForbidden">
        <source>You may not create items here.</source>
        <translation>Du får inte skapa objekt här.</translation>
    </message>
    <message id="error.crypto">
        <source>The encryption self-test failed.</source>
        <translation>Självtestet av krypteringen misslyckades.</translation>
    </message>
    <message id="error.invalidItem">
        <source>Check the title, the website address and the lengths of the fields.</source>
        <translation>Kontrollera titeln, webbadressen och fältens längd.</translation>
    </message>
    <message id="error.keyChanged">
        <source>The key of someone who can read this item has changed. Contact your administrator.</source>
        <translation>Nyckeln för någon som kan läsa det här objektet har ändrats. Kontakta din administratör.</translation>
    </message>
    <message id="error.keychain">
        <source>The system keyring could not be used.</source>
        <translation>Systemets nyckelring kunde inte användas.</translation>
    </message>
    <message id="error.network">
        <source>The vault could not be reached. Check your connection.</source>
        <translation>Valvet kunde inte nås. Kontrollera din anslutning.</translation>
    </message>
    <message id="error.save">
        <source>The item could not be saved.</source>
        <translation>Objektet kunde inte sparas.</translation>
    </message>
    <message id="error.saveCategory">
        <source>The category could not be saved.</source>
        <translation>Kategorin kunde inte sparas.</translation>
    </message>
    <message id="error.session">
        <source>Your session has ended. Please sign in again.</source>
        <translation>Din session har upphört. Logga in igen.</translation>
    </message>
    <message id="error.signIn">
        <source>Sign-in failed.</source>
        <translation>Inloggningen misslyckades.</translation>
    </message>
    <message id="error.signOut">
        <source>Sign-out failed.</source>
        <translation>Utloggningen misslyckades.</translation>
    </message>
    <message id="error.unlock">
        <source>Wrong master password, or the vault could not be decrypted.</source>
        <translation>Fel huvudlösenord, eller så kunde valvet inte dekrypteras.</translation>
    </message>
    <message id="starting">
        <source>Starting…</source>
        <translation>Startar…</translation>
    </message>
    <message id="checking">
        <source>Checking the vault…</source>
        <translation>Kontrollerar valvet…</translation>
    </message>
    <message id="signIn.title">
        <source>Sign in</source>
        <translation>Logga in</translation>
    </message>
    <message id="signIn.caption">
        <source>Sign in with your organization account to open the vault.</source>
        <translation>Logga in med organisationens konto för att öppna valvet.</translation>
    </message>
    <message id="signIn.action">
        <source>Sign in with browser</source>
        <translation>Logga in i webbläsaren</translation>
    </message>
    <message id="unlock.title">
        <source>Vault locked</source>
        <translation>Valvet är låst</translation>
    </message>
    <message id="unlock.caption">
        <source>Enter your master password to unlock the vault.</source>
        <translation>Ange ditt huvudlösenord för att låsa upp valvet.</translation>
    </message>
    <message id="unlock.password">
        <source>Master password</source>
        <translation>Huvudlösenord</translation>
    </message>
    <message id="unlock.action">
        <source>Unlock</source>
        <translation>Lås upp</translation>
    </message>
    <message id="setup.title">
        <source>Set up your vault</source>
        <translation>Konfigurera ditt valv</translation>
    </message>
    <message id="setup.caption">
        <source>Your account has no vault keys yet. Set them up in the web vault first.</source>
        <translation>Ditt konto har inga valvnycklar än. Konfigurera dem först i webbvalvet.</translation>
    </message>
    <message id="unavailable">
        <source>The vault is not available</source>
        <translation>Valvet är inte tillgängligt</translation>
    </message>
    <message id="newCategory">
        <source>New category</source>
        <translation>Ny kategori</translation>
    </message>
    <message id="new.action">
        <source>New item</source>
        <translation>Nytt objekt</translation>
    </message>
    <message id="lock">
        <source>Lock</source>
        <translation>Lås</translation>
    </message>
    <message id="menu">
        <source>Menu</source>
        <translation>Meny</translation>
    </message>
    <message id="updates.installed">
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message id="updates.check">
        <source>Check for updates…</source>
        <translation>Sök efter uppdateringar…</translation>
    </message>
    <message id="startAtLogin">
        <source>Start at login</source>
        <translation>Starta vid inloggning</translation>
    </message>
    <message id="web">
        <source>Open web vault</source>
        <translation>Öppna webbvalvet</translation>
    </message>
    <message id="signOut">
        <source>Sign out</source>
        <translation>Logga ut</translation>
    </message>
    <message id="quit">
        <source>Quit NORV Vault</source>
        <translation>Avsluta NORV Vault</translation>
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
        <translation>Sök</translation>
    </message>
    <message id="clearSearch">
        <source>Clear search</source>
        <translation>Rensa sökningen</translation>
    </message>
    <message id="filter.all">
        <source>All</source>
        <translation>Alla</translation>
    </message>
    <message id="filter.uncategorized">
        <source>Uncategorized</source>
        <translation>Utan kategori</translation>
    </message>
    <message id="filter.category">
        <source>Category filter</source>
        <translation>Kategorifilter</translation>
    </message>
    <message id="noResults">
        <source>No matching items</source>
        <translation>Inga matchande objekt</translation>
    </message>
    <message id="empty">
        <source>No items yet</source>
        <translation>Inga objekt än</translation>
    </message>
    <message id="filter.clear">
        <source>Clear search and filter</source>
        <translation>Rensa sökning och filter</translation>
    </message>
    <message id="awaitingKey">
        <source>Some items have not been shared with your key yet.</source>
        <translation>Vissa objekt har ännu inte delats med din nyckel.</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>Tillbaka</translation>
    </message>
    <message id="copied">
        <source>Copied</source>
        <translation>Kopierat</translation>
    </message>
    <message id="username">
        <source>Username</source>
        <translation>Användarnamn</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Lösenord</translation>
    </message>
    <message id="website">
        <source>Website</source>
        <translation>Webbplats</translation>
    </message>
    <message id="notes">
        <source>Notes</source>
        <translation>Anteckningar</translation>
    </message>
    <message id="notes.empty">
        <source>No notes</source>
        <translation>Inga anteckningar</translation>
    </message>
    <message id="show">
        <source>Show</source>
        <translation>Visa</translation>
    </message>
    <message id="hide">
        <source>Hide</source>
        <translation>Dölj</translation>
    </message>
    <message id="copy">
        <source>Copy</source>
        <translation>Kopiera</translation>
    </message>
    <message id="new.title">
        <source>New item</source>
        <translation>Nytt objekt</translation>
    </message>
    <message id="field.title">
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message id="category">
        <source>Category</source>
        <translation>Kategori</translation>
    </message>
    <message id="uncategorized">
        <source>Uncategorized</source>
        <translation>Utan kategori</translation>
    </message>
    <message id="generate">
        <source>Generate password</source>
        <translation>Generera lösenord</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Spara</translation>
    </message>
    <message id="categoryName">
        <source>Category name</source>
        <translation>Kategorinamn</translation>
    </message>
    <message id="tray.show">
        <source>Show NORV Vault</source>
        <translation>Visa NORV Vault</translation>
    </message>
    <message id="tray.lock">
        <source>Lock Now</source>
        <translation>Lås nu</translation>
    </message>
    <message id="updates.checking">
        <source>Checking for updates…</source>
        <translation>Söker efter uppdateringar…</translation>
    </message>
    <message id="updates.upToDate">
        <source>NORV Vault %1 is up to date.</source>
        <translation>NORV Vault %1 är uppdaterat.</translation>
    </message>
    <message id="updates.failed">
        <source>The package manager could not check for updates.</source>
        <translation>Pakethanteraren kunde inte söka efter uppdateringar.</translation>
    </message>
    <message id="updates.available">
        <source>NORV Vault %1 is available; this is version %2.</source>
        <translation>NORV Vault %1 finns tillgängligt; installerad version är %2.</translation>
    </message>
    <message id="updates.install">
        <source>Install</source>
        <translation>Installera</translation>
    </message>
    <message id="updates.installing">
        <source>Installing the update…</source>
        <translation>Installerar uppdateringen…</translation>
    </message>
    <message id="updates.done">
        <source>The update is installed. It takes effect when NORV Vault starts again.</source>
        <translation>Uppdateringen är installerad. Den börjar gälla när NORV Vault startas igen.</translation>
    </message>
    <message id="updates.notInstalled">
        <source>The update was not installed.</source>
        <translation>Uppdateringen installerades inte.</translation>
    </message>
</context>
</TS>
