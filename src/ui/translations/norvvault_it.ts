<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name></name>
    <message id="error.access">
        <source>Your account has no access to the vault.</source>
        <translation>Il tuo account non ha accesso alla cassaforte.</translation>
    </message>
    <message id="error.clipboard">
        <source>The value could not be copied to the clipboard.</source>
        <translation>Impossibile copiare il valore negli appunti.</translation>
    </message>
    <message id="error.configuration">
        <source>This installation is not set up for a vault.</source>
        <translation>Questa installazione non è configurata per una cassaforte.</translation>
    </message>
    <message id="error.createForbidden">
        <source>You may not create items here.</source>
        <translation>Non hai il permesso di creare elementi qui.</translation>
    </message>
    <message id="error.crypto">
        <source>The encryption self-test failed.</source>
        <translation>L’autotest della cifratura non è riuscito.</translation>
    </message>
    <message id="error.invalidItem">
        <source>Check the title, the website address and the lengths of the fields.</source>
        <translation>Controlla il titolo, l’indirizzo del sito web e la lunghezza dei campi.</translation>
    </message>
    <message id="error.keyChanged">
        <source>The key of someone who can read this item has changed. Contact your administrator.</source>
        <translation>La chiave di una persona che può leggere questo elemento è cambiata. Contatta l’amministratore.</translation>
    </message>
    <message id="error.keychain">
        <source>The system keyring could not be used.</source>
        <translation>Impossibile usare il portachiavi di sistema.</translation>
    </message>
    <message id="error.network">
        <source>The vault could not be reached. Check your connection.</source>
        <translation>Impossibile raggiungere la cassaforte. Controlla la connessione.</translation>
    </message>
    <message id="error.save">
        <source>The item could not be saved.</source>
        <translation>Impossibile salvare l’elemento.</translation>
    </message>
    <message id="error.saveCategory">
        <source>The category could not be saved.</source>
        <translation>Impossibile salvare la categoria.</translation>
    </message>
    <message id="error.session">
        <source>Your session has ended. Please sign in again.</source>
        <translation>La sessione è scaduta. Accedi di nuovo.</translation>
    </message>
    <message id="error.signIn">
        <source>Sign-in failed.</source>
        <translation>Accesso non riuscito.</translation>
    </message>
    <message id="error.signOut">
        <source>Sign-out failed.</source>
        <translation>Disconnessione non riuscita.</translation>
    </message>
    <message id="error.unlock">
        <source>Wrong master password, or the vault could not be decrypted.</source>
        <translation>Password principale errata, oppure non è stato possibile decifrare la cassaforte.</translation>
    </message>
    <message id="starting">
        <source>Starting…</source>
        <translation>Avvio in corso…</translation>
    </message>
    <message id="checking">
        <source>Checking the vault…</source>
        <translation>Verifica della cassaforte…</translation>
    </message>
    <message id="signIn.title">
        <source>Sign in</source>
        <translation>Accedi</translation>
    </message>
    <message id="signIn.caption">
        <source>Sign in with your organization account to open the vault.</source>
        <translation>Accedi con l’account della tua organizzazione per aprire la cassaforte.</translation>
    </message>
    <message id="signIn.action">
        <source>Sign in with browser</source>
        <translation>Accedi nel browser</translation>
    </message>
    <message id="unlock.title">
        <source>Vault locked</source>
        <translation>Cassaforte bloccata</translation>
    </message>
    <message id="unlock.caption">
        <source>Enter your master password to unlock the vault.</source>
        <translation>Inserisci la password principale per sbloccare la cassaforte.</translation>
    </message>
    <message id="unlock.password">
        <source>Master password</source>
        <translation>Password principale</translation>
    </message>
    <message id="unlock.action">
        <source>Unlock</source>
        <translation>Sblocca</translation>
    </message>
    <message id="setup.title">
        <source>Set up your vault</source>
        <translation>Configura la cassaforte</translation>
    </message>
    <message id="setup.caption">
        <source>Your account has no vault keys yet. Set them up in the web vault first.</source>
        <translation>Il tuo account non ha ancora chiavi della cassaforte. Configurale prima nella cassaforte web.</translation>
    </message>
    <message id="unavailable">
        <source>The vault is not available</source>
        <translation>La cassaforte non è disponibile</translation>
    </message>
    <message id="newCategory">
        <source>New category</source>
        <translation>Nuova categoria</translation>
    </message>
    <message id="new.action">
        <source>New item</source>
        <translation>Nuovo elemento</translation>
    </message>
    <message id="lock">
        <source>Lock</source>
        <translation>Blocca</translation>
    </message>
    <message id="menu">
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message id="updates.installed">
        <source>Version %1</source>
        <translation>Versione %1</translation>
    </message>
    <message id="updates.check">
        <source>Check for updates…</source>
        <translation>Controlla aggiornamenti…</translation>
    </message>
    <message id="startAtLogin">
        <source>Start at login</source>
        <translation>Avvia all’accesso</translation>
    </message>
    <message id="web">
        <source>Open web vault</source>
        <translation>Apri la cassaforte web</translation>
    </message>
    <message id="signOut">
        <source>Sign out</source>
        <translation>Disconnetti</translation>
    </message>
    <message id="quit">
        <source>Quit NORV Vault</source>
        <translation>Esci da NORV Vault</translation>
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
        <translation>Cerca</translation>
    </message>
    <message id="clearSearch">
        <source>Clear search</source>
        <translation>Cancella la ricerca</translation>
    </message>
    <message id="filter.all">
        <source>All</source>
        <translation>Tutti</translation>
    </message>
    <message id="filter.uncategorized">
        <source>Uncategorized</source>
        <translation>Senza categoria</translation>
    </message>
    <message id="filter.category">
        <source>Category filter</source>
        <translation>Filtro per categoria</translation>
    </message>
    <message id="noResults">
        <source>No matching items</source>
        <translation>Nessun elemento corrispondente</translation>
    </message>
    <message id="empty">
        <source>No items yet</source>
        <translation>Ancora nessun elemento</translation>
    </message>
    <message id="filter.clear">
        <source>Clear search and filter</source>
        <translation>Cancella ricerca e filtro</translation>
    </message>
    <message id="awaitingKey">
        <source>Some items have not been shared with your key yet.</source>
        <translation>Alcuni elementi non sono ancora stati condivisi con la tua chiave.</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message id="copied">
        <source>Copied</source>
        <translation>Copiato</translation>
    </message>
    <message id="username">
        <source>Username</source>
        <translation>Nome utente</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message id="website">
        <source>Website</source>
        <translation>Sito web</translation>
    </message>
    <message id="notes">
        <source>Notes</source>
        <translation>Note</translation>
    </message>
    <message id="notes.empty">
        <source>No notes</source>
        <translation>Nessuna nota</translation>
    </message>
    <message id="show">
        <source>Show</source>
        <translation>Mostra</translation>
    </message>
    <message id="hide">
        <source>Hide</source>
        <translation>Nascondi</translation>
    </message>
    <message id="copy">
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
    <message id="new.title">
        <source>New item</source>
        <translation>Nuovo elemento</translation>
    </message>
    <message id="field.title">
        <source>Title</source>
        <translation>Titolo</translation>
    </message>
    <message id="category">
        <source>Category</source>
        <translation>Categoria</translation>
    </message>
    <message id="uncategorized">
        <source>Uncategorized</source>
        <translation>Senza categoria</translation>
    </message>
    <message id="generate">
        <source>Generate password</source>
        <translation>Genera password</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message id="categoryName">
        <source>Category name</source>
        <translation>Nome della categoria</translation>
    </message>
    <message id="tray.show">
        <source>Show NORV Vault</source>
        <translation>Mostra NORV Vault</translation>
    </message>
    <message id="tray.lock">
        <source>Lock Now</source>
        <translation>Blocca ora</translation>
    </message>
    <message id="updates.checking">
        <source>Checking for updates…</source>
        <translation>Ricerca di aggiornamenti…</translation>
    </message>
    <message id="updates.upToDate">
        <source>NORV Vault %1 is up to date.</source>
        <translation>NORV Vault %1 è aggiornato.</translation>
    </message>
    <message id="updates.failed">
        <source>The package manager could not check for updates.</source>
        <translation>Il gestore dei pacchetti non è riuscito a cercare aggiornamenti.</translation>
    </message>
    <message id="updates.available">
        <source>NORV Vault %1 is available; this is version %2.</source>
        <translation>NORV Vault %1 è disponibile; la versione installata è %2.</translation>
    </message>
    <message id="updates.install">
        <source>Install</source>
        <translation>Installa</translation>
    </message>
    <message id="updates.installing">
        <source>Installing the update…</source>
        <translation>Installazione dell’aggiornamento…</translation>
    </message>
    <message id="updates.done">
        <source>The update is installed. It takes effect when NORV Vault starts again.</source>
        <translation>L’aggiornamento è installato. Avrà effetto al prossimo avvio di NORV Vault.</translation>
    </message>
    <message id="updates.notInstalled">
        <source>The update was not installed.</source>
        <translation>L’aggiornamento non è stato installato.</translation>
    </message>
</context>
</TS>
