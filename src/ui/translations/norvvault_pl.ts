<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name></name>
    <message id="error.access">
        <source>Your account has no access to the vault.</source>
        <translation>Twoje konto nie ma dostępu do sejfu.</translation>
    </message>
    <message id="error.clipboard">
        <source>The value could not be copied to the clipboard.</source>
        <translation>Nie można skopiować wartości do schowka.</translation>
    </message>
    <message id="error.configuration">
        <source>This installation is not set up for a vault.</source>
        <translation>Ta instalacja nie jest skonfigurowana dla żadnego sejfu.</translation>
    </message>
    <message id="error.createForbidden">
        <source>You may not create items here.</source>
        <translation>Nie możesz tutaj tworzyć elementów.</translation>
    </message>
    <message id="error.crypto">
        <source>The encryption self-test failed.</source>
        <translation>Autotest szyfrowania nie powiódł się.</translation>
    </message>
    <message id="error.invalidItem">
        <source>Check the title, the website address and the lengths of the fields.</source>
        <translation>Sprawdź tytuł, adres witryny i długość pól.</translation>
    </message>
    <message id="error.keyChanged">
        <source>The key of someone who can read this item has changed. Contact your administrator.</source>
        <translation>Zmienił się klucz osoby, która może odczytać ten element. Skontaktuj się z administratorem.</translation>
    </message>
    <message id="error.keychain">
        <source>The system keyring could not be used.</source>
        <translation>Nie można użyć systemowej bazy kluczy.</translation>
    </message>
    <message id="error.network">
        <source>The vault could not be reached. Check your connection.</source>
        <translation>Nie można połączyć się z sejfem. Sprawdź połączenie.</translation>
    </message>
    <message id="error.save">
        <source>The item could not be saved.</source>
        <translation>Nie można zapisać elementu.</translation>
    </message>
    <message id="error.saveCategory">
        <source>The category could not be saved.</source>
        <translation>Nie można zapisać kategorii.</translation>
    </message>
    <message id="error.session">
        <source>Your session has ended. Please sign in again.</source>
        <translation>Sesja wygasła. Zaloguj się ponownie.</translation>
    </message>
    <message id="error.signIn">
        <source>Sign-in failed.</source>
        <translation>Logowanie nie powiodło się.</translation>
    </message>
    <message id="error.signOut">
        <source>Sign-out failed.</source>
        <translation>Wylogowanie nie powiodło się.</translation>
    </message>
    <message id="error.unlock">
        <source>Wrong master password, or the vault could not be decrypted.</source>
        <translation>Nieprawidłowe hasło główne lub nie można odszyfrować sejfu.</translation>
    </message>
    <message id="starting">
        <source>Starting…</source>
        <translation>Uruchamianie…</translation>
    </message>
    <message id="checking">
        <source>Checking the vault…</source>
        <translation>Sprawdzanie sejfu…</translation>
    </message>
    <message id="signIn.title">
        <source>Sign in</source>
        <translation>Logowanie</translation>
    </message>
    <message id="signIn.caption">
        <source>Sign in with your organization account to open the vault.</source>
        <translation>Zaloguj się kontem swojej organizacji, aby otworzyć sejf.</translation>
    </message>
    <message id="signIn.action">
        <source>Sign in with browser</source>
        <translation>Zaloguj się w przeglądarce</translation>
    </message>
    <message id="unlock.title">
        <source>Vault locked</source>
        <translation>Sejf zablokowany</translation>
    </message>
    <message id="unlock.caption">
        <source>Enter your master password to unlock the vault.</source>
        <translation>Wpisz hasło główne, aby odblokować sejf.</translation>
    </message>
    <message id="unlock.password">
        <source>Master password</source>
        <translation>Hasło główne</translation>
    </message>
    <message id="unlock.action">
        <source>Unlock</source>
        <translation>Odblokuj</translation>
    </message>
    <message id="setup.title">
        <source>Set up your vault</source>
        <translation>Skonfiguruj sejf</translation>
    </message>
    <message id="setup.caption">
        <source>Your account has no vault keys yet. Set them up in the web vault first.</source>
        <translation>Twoje konto nie ma jeszcze kluczy sejfu. Najpierw skonfiguruj je w sejfie internetowym.</translation>
    </message>
    <message id="unavailable">
        <source>The vault is not available</source>
        <translation>Sejf jest niedostępny</translation>
    </message>
    <message id="newCategory">
        <source>New category</source>
        <translation>Nowa kategoria</translation>
    </message>
    <message id="new.action">
        <source>New item</source>
        <translation>Nowy element</translation>
    </message>
    <message id="lock">
        <source>Lock</source>
        <translation>Zablokuj</translation>
    </message>
    <message id="menu">
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message id="updates.installed">
        <source>Version %1</source>
        <translation>Wersja %1</translation>
    </message>
    <message id="updates.check">
        <source>Check for updates…</source>
        <translation>Sprawdź aktualizacje…</translation>
    </message>
    <message id="startAtLogin">
        <source>Start at login</source>
        <translation>Uruchamiaj po zalogowaniu</translation>
    </message>
    <message id="web">
        <source>Open web vault</source>
        <translation>Otwórz sejf internetowy</translation>
    </message>
    <message id="signOut">
        <source>Sign out</source>
        <translation>Wyloguj się</translation>
    </message>
    <message id="quit">
        <source>Quit NORV Vault</source>
        <translation>Zakończ NORV Vault</translation>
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
        <translation>Szukaj</translation>
    </message>
    <message id="clearSearch">
        <source>Clear search</source>
        <translation>Wyczyść wyszukiwanie</translation>
    </message>
    <message id="filter.all">
        <source>All</source>
        <translation>Wszystkie</translation>
    </message>
    <message id="filter.uncategorized">
        <source>Uncategorized</source>
        <translation>Bez kategorii</translation>
    </message>
    <message id="filter.category">
        <source>Category filter</source>
        <translation>Filtr kategorii</translation>
    </message>
    <message id="noResults">
        <source>No matching items</source>
        <translation>Brak pasujących elementów</translation>
    </message>
    <message id="empty">
        <source>No items yet</source>
        <translation>Brak elementów</translation>
    </message>
    <message id="filter.clear">
        <source>Clear search and filter</source>
        <translation>Wyczyść wyszukiwanie i filtr</translation>
    </message>
    <message id="awaitingKey">
        <source>Some items have not been shared with your key yet.</source>
        <translation>Niektóre elementy nie zostały jeszcze udostępnione dla Twojego klucza.</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>Wstecz</translation>
    </message>
    <message id="copied">
        <source>Copied</source>
        <translation>Skopiowano</translation>
    </message>
    <message id="username">
        <source>Username</source>
        <translation>Nazwa użytkownika</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Hasło</translation>
    </message>
    <message id="website">
        <source>Website</source>
        <translation>Witryna</translation>
    </message>
    <message id="notes">
        <source>Notes</source>
        <translation>Notatki</translation>
    </message>
    <message id="notes.empty">
        <source>No notes</source>
        <translation>Brak notatek</translation>
    </message>
    <message id="show">
        <source>Show</source>
        <translation>Pokaż</translation>
    </message>
    <message id="hide">
        <source>Hide</source>
        <translation>Ukryj</translation>
    </message>
    <message id="copy">
        <source>Copy</source>
        <translation>Kopiuj</translation>
    </message>
    <message id="new.title">
        <source>New item</source>
        <translation>Nowy element</translation>
    </message>
    <message id="field.title">
        <source>Title</source>
        <translation>Tytuł</translation>
    </message>
    <message id="category">
        <source>Category</source>
        <translation>Kategoria</translation>
    </message>
    <message id="uncategorized">
        <source>Uncategorized</source>
        <translation>Bez kategorii</translation>
    </message>
    <message id="generate">
        <source>Generate password</source>
        <translation>Wygeneruj hasło</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message id="categoryName">
        <source>Category name</source>
        <translation>Nazwa kategorii</translation>
    </message>
    <message id="tray.show">
        <source>Show NORV Vault</source>
        <translation>Pokaż NORV Vault</translation>
    </message>
    <message id="tray.lock">
        <source>Lock Now</source>
        <translation>Zablokuj teraz</translation>
    </message>
    <message id="updates.checking">
        <source>Checking for updates…</source>
        <translation>Sprawdzanie aktualizacji…</translation>
    </message>
    <message id="updates.upToDate">
        <source>NORV Vault %1 is up to date.</source>
        <translation>NORV Vault %1 jest aktualny.</translation>
    </message>
    <message id="updates.failed">
        <source>The package manager could not check for updates.</source>
        <translation>Menedżer pakietów nie mógł sprawdzić aktualizacji.</translation>
    </message>
    <message id="updates.available">
        <source>NORV Vault %1 is available; this is version %2.</source>
        <translation>Dostępny jest NORV Vault %1; zainstalowana wersja to %2.</translation>
    </message>
    <message id="updates.install">
        <source>Install</source>
        <translation>Zainstaluj</translation>
    </message>
    <message id="updates.installing">
        <source>Installing the update…</source>
        <translation>Instalowanie aktualizacji…</translation>
    </message>
    <message id="updates.done">
        <source>The update is installed. It takes effect when NORV Vault starts again.</source>
        <translation>Aktualizacja została zainstalowana. Zacznie działać po ponownym uruchomieniu NORV Vault.</translation>
    </message>
    <message id="updates.notInstalled">
        <source>The update was not installed.</source>
        <translation>Aktualizacja nie została zainstalowana.</translation>
    </message>
</context>
</TS>
