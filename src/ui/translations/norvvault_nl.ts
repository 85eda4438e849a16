<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name></name>
    <message id="error.access">
        <source>Your account has no access to the vault.</source>
        <translation>Uw account heeft geen toegang tot de kluis.</translation>
    </message>
    <message id="error.clipboard">
        <source>The value could not be copied to the clipboard.</source>
        <translation>De waarde kon niet naar het klembord worden gekopieerd.</translation>
    </message>
    <message id="error.configuration">
        <source>This installation is not set up for a vault.</source>
        <translation>Deze installatie is niet ingesteld voor een kluis.</translation>
    </message>
    <message id="error.createForbidden">
        <source>You may not create items here.</source>
        <translation>U mag hier geen items aanmaken.</translation>
    </message>
    <message id="error.crypto">
        <source>The encryption self-test failed.</source>
        <translation>De zelftest van de versleuteling is mislukt.</translation>
    </message>
    <message id="error.invalidItem">
        <source>Check the title, the website address and the lengths of the fields.</source>
        <translation>Controleer de titel, het websiteadres en de lengte van de velden.</translation>
    </message>
    <message id="error.keyChanged">
        <source>The key of someone who can read this item has changed. Contact your administrator.</source>
        <translation>De sleutel van iemand die dit item kan lezen is gewijzigd. Neem contact op met uw beheerder.</translation>
    </message>
    <message id="error.keychain">
        <source>The system keyring could not be used.</source>
        <translation>De sleutelbos van het systeem kon niet worden gebruikt.</translation>
    </message>
    <message id="error.network">
        <source>The vault could not be reached. Check your connection.</source>
        <translation>De kluis is niet bereikbaar. Controleer uw verbinding.</translation>
    </message>
    <message id="error.save">
        <source>The item could not be saved.</source>
        <translation>Het item kon niet worden opgeslagen.</translation>
    </message>
    <message id="error.saveCategory">
        <source>The category could not be saved.</source>
        <translation>De categorie kon niet worden opgeslagen.</translation>
    </message>
    <message id="error.session">
        <source>Your session has ended. Please sign in again.</source>
        <translation>Uw sessie is verlopen. Meld u opnieuw aan.</translation>
    </message>
    <message id="error.signIn">
        <source>Sign-in failed.</source>
        <translation>Aanmelden is mislukt.</translation>
    </message>
    <message id="error.signOut">
        <source>Sign-out failed.</source>
        <translation>Afmelden is mislukt.</translation>
    </message>
    <message id="error.unlock">
        <source>Wrong master password, or the vault could not be decrypted.</source>
        <translation>Onjuist hoofdwachtwoord, of de kluis kon niet worden ontsleuteld.</translation>
    </message>
    <message id="starting">
        <source>Starting…</source>
        <translation>Bezig met starten…</translation>
    </message>
    <message id="checking">
        <source>Checking the vault…</source>
        <translation>Kluis wordt gecontroleerd…</translation>
    </message>
    <message id="signIn.title">
        <source>Sign in</source>
        <translation>Aanmelden</translation>
    </message>
    <message id="signIn.caption">
        <source>Sign in with your organization account to open the vault.</source>
        <translation>Meld u aan met het account van uw organisatie om de kluis te openen.</translation>
    </message>
    <message id="signIn.action">
        <source>Sign in with browser</source>
        <translation>Aanmelden in de browser</translation>
    </message>
    <message id="unlock.title">
        <source>Vault locked</source>
        <translation>Kluis vergrendeld</translation>
    </message>
    <message id="unlock.caption">
        <source>Enter your master password to unlock the vault.</source>
        <translation>Voer uw hoofdwachtwoord in om de kluis te ontgrendelen.</translation>
    </message>
    <message id="unlock.password">
        <source>Master password</source>
        <translation>Hoofdwachtwoord</translation>
    </message>
    <message id="unlock.action">
        <source>Unlock</source>
        <translation>Ontgrendelen</translation>
    </message>
    <message id="setup.title">
        <source>Set up your vault</source>
        <translation>Uw kluis instellen</translation>
    </message>
    <message id="setup.caption">
        <source>Your account has no vault keys yet. Set them up in the web vault first.</source>
        <translation>Uw account heeft nog geen kluissleutels. Stel ze eerst in via de webkluis.</translation>
    </message>
    <message id="unavailable">
        <source>The vault is not available</source>
        <translation>De kluis is niet beschikbaar</translation>
    </message>
    <message id="newCategory">
        <source>New category</source>
        <translation>Nieuwe categorie</translation>
    </message>
    <message id="new.action">
        <source>New item</source>
        <translation>Nieuw item</translation>
    </message>
    <message id="lock">
        <source>Lock</source>
        <translation>Vergrendelen</translation>
    </message>
    <message id="menu">
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message id="updates.installed">
        <source>Version %1</source>
        <translation>Versie %1</translation>
    </message>
    <message id="updates.check">
        <source>Check for updates…</source>
        <translation>Controleren op updates…</translation>
    </message>
    <message id="startAtLogin">
        <source>Start at login</source>
        <translation>Starten bij aanmelden</translation>
    </message>
    <message id="web">
        <source>Open web vault</source>
        <translation>Webkluis openen</translation>
    </message>
    <message id="signOut">
        <source>Sign out</source>
        <translation>Afmelden</translation>
    </message>
    <message id="quit">
        <source>Quit NORV Vault</source>
        <translation>NORV Vault afsluiten</translation>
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
        <translation>Zoeken</translation>
    </message>
    <message id="clearSearch">
        <source>Clear search</source>
        <translation>Zoekopdracht wissen</translation>
    </message>
    <message id="filter.all">
        <source>All</source>
        <translation>Alles</translation>
    </message>
    <message id="filter.uncategorized">
        <source>Uncategorized</source>
        <translation>Zonder categorie</translation>
    </message>
    <message id="filter.category">
        <source>Category filter</source>
        <translation>Categoriefilter</translation>
    </message>
    <message id="noResults">
        <source>No matching items</source>
        <translation>Geen overeenkomende items</translation>
    </message>
    <message id="empty">
        <source>No items yet</source>
        <translation>Nog geen items</translation>
    </message>
    <message id="filter.clear">
        <source>Clear search and filter</source>
        <translation>Zoekopdracht en filter wissen</translation>
    </message>
    <message id="awaitingKey">
        <source>Some items have not been shared with your key yet.</source>
        <translation>Sommige items zijn nog niet met uw sleutel gedeeld.</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>Terug</translation>
    </message>
    <message id="copied">
        <source>Copied</source>
        <translation>Gekopieerd</translation>
    </message>
    <message id="username">
        <source>Username</source>
        <translation>Gebruikersnaam</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Wachtwoord</translation>
    </message>
    <message id="website">
        <source>Website</source>
        <translation>Website</translation>
    </message>
    <message id="notes">
        <source>Notes</source>
        <translation>Notities</translation>
    </message>
    <message id="notes.empty">
        <source>No notes</source>
        <translation>Geen notities</translation>
    </message>
    <message id="show">
        <source>Show</source>
        <translation>Tonen</translation>
    </message>
    <message id="hide">
        <source>Hide</source>
        <translation>Verbergen</translation>
    </message>
    <message id="copy">
        <source>Copy</source>
        <translation>Kopiëren</translation>
    </message>
    <message id="new.title">
        <source>New item</source>
        <translation>Nieuw item</translation>
    </message>
    <message id="field.title">
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message id="category">
        <source>Category</source>
        <translation>Categorie</translation>
    </message>
    <message id="uncategorized">
        <source>Uncategorized</source>
        <translation>Zonder categorie</translation>
    </message>
    <message id="generate">
        <source>Generate password</source>
        <translation>Wachtwoord genereren</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
    <message id="categoryName">
        <source>Category name</source>
        <translation>Naam van de categorie</translation>
    </message>
    <message id="tray.show">
        <source>Show NORV Vault</source>
        <translation>NORV Vault tonen</translation>
    </message>
    <message id="tray.lock">
        <source>Lock Now</source>
        <translation>Nu vergrendelen</translation>
    </message>
    <message id="updates.checking">
        <source>Checking for updates…</source>
        <translation>Zoeken naar updates…</translation>
    </message>
    <message id="updates.upToDate">
        <source>NORV Vault %1 is up to date.</source>
        <translation>NORV Vault %1 is bijgewerkt.</translation>
    </message>
    <message id="updates.failed">
        <source>The package manager could not check for updates.</source>
        <translation>Het pakketbeheer kon niet op updates controleren.</translation>
    </message>
    <message id="updates.available">
        <source>NORV Vault %1 is available; this is version %2.</source>
        <translation>NORV Vault %1 is beschikbaar; geïnstalleerd is versie %2.</translation>
    </message>
    <message id="updates.install">
        <source>Install</source>
        <translation>Installeren</translation>
    </message>
    <message id="updates.installing">
        <source>Installing the update…</source>
        <translation>Update wordt geïnstalleerd…</translation>
    </message>
    <message id="updates.done">
        <source>The update is installed. It takes effect when NORV Vault starts again.</source>
        <translation>De update is geïnstalleerd. Deze wordt actief wanneer NORV Vault opnieuw start.</translation>
    </message>
    <message id="updates.notInstalled">
        <source>The update was not installed.</source>
        <translation>De update is niet geïnstalleerd.</translation>
    </message>
</context>
</TS>
