<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name></name>
    <message id="error.access">
        <source>Your account has no access to the vault.</source>
        <translation>Votre compte n’a pas accès au coffre-fort.</translation>
    </message>
    <message id="error.clipboard">
        <source>The value could not be copied to the clipboard.</source>
        <translation>La valeur n’a pas pu être copiée dans le presse-papiers.</translation>
    </message>
    <message id="error.configuration">
        <source>This installation is not set up for a vault.</source>
        <translation>Cette installation n’est configurée pour aucun coffre-fort.</translation>
    </message>
    <message id="error.createForbidden">
        <source>You may not create items here.</source>
        <translation>Vous n’avez pas le droit de créer des éléments ici.</translation>
    </message>
    <message id="error.crypto">
        <source>The encryption self-test failed.</source>
        <translation>L’autotest du chiffrement a échoué.</translation>
    </message>
    <message id="error.invalidItem">
        <source>Check the title, the website address and the lengths of the fields.</source>
        <translation>Vérifiez le titre, l’adresse du site web et la longueur des champs.</translation>
    </message>
    <message id="error.keyChanged">
        <source>The key of someone who can read this item has changed. Contact your administrator.</source>
        <translation>La clé d’une personne pouvant lire cet élément a changé. Contactez votre administrateur.</translation>
    </message>
    <message id="error.keychain">
        <source>The system keyring could not be used.</source>
        <translation>Le trousseau du système n’a pas pu être utilisé.</translation>
    </message>
    <message id="error.network">
        <source>The vault could not be reached. Check your connection.</source>
        <translation>Le coffre-fort est injoignable. Vérifiez votre connexion.</translation>
    </message>
    <message id="error.save">
        <source>The item could not be saved.</source>
        <translation>L’élément n’a pas pu être enregistré.</translation>
    </message>
    <message id="error.saveCategory">
        <source>The category could not be saved.</source>
        <translation>La catégorie n’a pas pu être enregistrée.</translation>
    </message>
    <message id="error.session">
        <source>Your session has ended. Please sign in again.</source>
        <translation>Votre session a expiré. Veuillez vous reconnecter.</translation>
    </message>
    <message id="error.signIn">
        <source>Sign-in failed.</source>
        <translation>La connexion a échoué.</translation>
    </message>
    <message id="error.signOut">
        <source>Sign-out failed.</source>
        <translation>La déconnexion a échoué.</translation>
    </message>
    <message id="error.unlock">
        <source>Wrong master password, or the vault could not be decrypted.</source>
        <translation>Mot de passe principal incorrect, ou le coffre-fort n’a pas pu être déchiffré.</translation>
    </message>
    <message id="starting">
        <source>Starting…</source>
        <translation>Démarrage…</translation>
    </message>
    <message id="checking">
        <source>Checking the vault…</source>
        <translation>Vérification du coffre-fort…</translation>
    </message>
    <message id="signIn.title">
        <source>Sign in</source>
        <translation>Connexion</translation>
    </message>
    <message id="signIn.caption">
        <source>Sign in with your organization account to open the vault.</source>
        <translation>Connectez-vous avec le compte de votre organisation pour ouvrir le coffre-fort.</translation>
    </message>
    <message id="signIn.action">
        <source>Sign in with browser</source>
        <translation>Se connecter dans le navigateur</translation>
    </message>
    <message id="unlock.title">
        <source>Vault locked</source>
        <translation>Coffre-fort verrouillé</translation>
    </message>
    <message id="unlock.caption">
        <source>Enter your master password to unlock the vault.</source>
        <translation>Saisissez votre mot de passe principal pour déverrouiller le coffre-fort.</translation>
    </message>
    <message id="unlock.password">
        <source>Master password</source>
        <translation>Mot de passe principal</translation>
    </message>
    <message id="unlock.action">
        <source>Unlock</source>
        <translation>Déverrouiller</translation>
    </message>
    <message id="setup.title">
        <source>Set up your vault</source>
        <translation>Configurer votre coffre-fort</translation>
    </message>
    <message id="setup.caption">
        <source>Your account has no vault keys yet. Set them up in the web vault first.</source>
        <translation>Votre compte n’a pas encore de clés de coffre-fort. Configurez-les d’abord dans le coffre-fort web.</translation>
    </message>
    <message id="unavailable">
        <source>The vault is not available</source>
        <translation>Le coffre-fort n’est pas disponible</translation>
    </message>
    <message id="newCategory">
        <source>New category</source>
        <translation>Nouvelle catégorie</translation>
    </message>
    <message id="new.action">
        <source>New item</source>
        <translation>Nouvel élément</translation>
    </message>
    <message id="lock">
        <source>Lock</source>
        <translation>Verrouiller</translation>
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
        <translation>Rechercher des mises à jour…</translation>
    </message>
    <message id="startAtLogin">
        <source>Start at login</source>
        <translation>Lancer à l’ouverture de session</translation>
    </message>
    <message id="web">
        <source>Open web vault</source>
        <translation>Ouvrir le coffre-fort web</translation>
    </message>
    <message id="signOut">
        <source>Sign out</source>
        <translation>Se déconnecter</translation>
    </message>
    <message id="quit">
        <source>Quit NORV Vault</source>
        <translation>Quitter NORV Vault</translation>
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
        <translation>Rechercher</translation>
    </message>
    <message id="clearSearch">
        <source>Clear search</source>
        <translation>Effacer la recherche</translation>
    </message>
    <message id="filter.all">
        <source>All</source>
        <translation>Tout</translation>
    </message>
    <message id="filter.uncategorized">
        <source>Uncategorized</source>
        <translation>Sans catégorie</translation>
    </message>
    <message id="filter.category">
        <source>Category filter</source>
        <translation>Filtre par catégorie</translation>
    </message>
    <message id="noResults">
        <source>No matching items</source>
        <translation>Aucun élément correspondant</translation>
    </message>
    <message id="empty">
        <source>No items yet</source>
        <translation>Aucun élément pour l’instant</translation>
    </message>
    <message id="filter.clear">
        <source>Clear search and filter</source>
        <translation>Effacer la recherche et le filtre</translation>
    </message>
    <message id="awaitingKey">
        <source>Some items have not been shared with your key yet.</source>
        <translation>Certains éléments n’ont pas encore été partagés avec votre clé.</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message id="copied">
        <source>Copied</source>
        <translation>Copié</translation>
    </message>
    <message id="username">
        <source>Username</source>
        <translation>Nom d’utilisateur</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message id="website">
        <source>Website</source>
        <translation>Site web</translation>
    </message>
    <message id="notes">
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message id="notes.empty">
        <source>No notes</source>
        <translation>Aucune note</translation>
    </message>
    <message id="show">
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message id="hide">
        <source>Hide</source>
        <translation>Masquer</translation>
    </message>
    <message id="copy">
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message id="new.title">
        <source>New item</source>
        <translation>Nouvel élément</translation>
    </message>
    <message id="field.title">
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message id="category">
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message id="uncategorized">
        <source>Uncategorized</source>
        <translation>Sans catégorie</translation>
    </message>
    <message id="generate">
        <source>Generate password</source>
        <translation>Générer un mot de passe</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message id="categoryName">
        <source>Category name</source>
        <translation>Nom de la catégorie</translation>
    </message>
    <message id="tray.show">
        <source>Show NORV Vault</source>
        <translation>Afficher NORV Vault</translation>
    </message>
    <message id="tray.lock">
        <source>Lock Now</source>
        <translation>Verrouiller maintenant</translation>
    </message>
    <message id="updates.checking">
        <source>Checking for updates…</source>
        <translation>Recherche de mises à jour…</translation>
    </message>
    <message id="updates.upToDate">
        <source>NORV Vault %1 is up to date.</source>
        <translation>NORV Vault %1 est à jour.</translation>
    </message>
    <message id="updates.failed">
        <source>The package manager could not check for updates.</source>
        <translation>Le gestionnaire de paquets n’a pas pu rechercher de mises à jour.</translation>
    </message>
    <message id="updates.available">
        <source>NORV Vault %1 is available; this is version %2.</source>
        <translation>NORV Vault %1 est disponible ; la version installée est %2.</translation>
    </message>
    <message id="updates.install">
        <source>Install</source>
        <translation>Installer</translation>
    </message>
    <message id="updates.installing">
        <source>Installing the update…</source>
        <translation>Installation de la mise à jour…</translation>
    </message>
    <message id="updates.done">
        <source>The update is installed. It takes effect when NORV Vault starts again.</source>
        <translation>La mise à jour est installée. Elle prendra effet au prochain démarrage de NORV Vault.</translation>
    </message>
    <message id="updates.notInstalled">
        <source>The update was not installed.</source>
        <translation>La mise à jour n’a pas été installée.</translation>
    </message>
</context>
</TS>
