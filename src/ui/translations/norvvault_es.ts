<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name></name>
    <message id="error.access">
        <source>Your account has no access to the vault.</source>
        <translation>Su cuenta no tiene acceso a la caja fuerte.</translation>
    </message>
    <message id="error.clipboard">
        <source>The value could not be copied to the clipboard.</source>
        <translation>No se pudo copiar el valor en el portapapeles.</translation>
    </message>
    <message id="error.configuration">
        <source>This installation is not set up for a vault.</source>
        <translation>Esta instalación no está configurada para ninguna caja fuerte.</translation>
    </message>
    <message id="error.createForbidden">
        <source>You may not create items here.</source>
        <translation>No tiene permiso para crear elementos aquí.</translation>
    </message>
    <message id="error.crypto">
        <source>The encryption self-test failed.</source>
        <translation>Falló la autocomprobación del cifrado.</translation>
    </message>
    <message id="error.invalidItem">
        <source>Check the title, the website address and the lengths of the fields.</source>
        <translation>Compruebe el título, la dirección del sitio web y la longitud de los campos.</translation>
    </message>
    <message id="error.keyChanged">
        <source>The key of someone who can read this item has changed. Contact your administrator.</source>
        <translation>La clave de alguien que puede leer este elemento ha cambiado. Póngase en contacto con su administrador.</translation>
    </message>
    <message id="error.keychain">
        <source>The system keyring could not be used.</source>
        <translation>No se pudo usar el depósito de claves del sistema.</translation>
    </message>
    <message id="error.network">
        <source>The vault could not be reached. Check your connection.</source>
        <translation>No se pudo acceder a la caja fuerte. Compruebe su conexión.</translation>
    </message>
    <message id="error.save">
        <source>The item could not be saved.</source>
        <translation>No se pudo guardar el elemento.</translation>
    </message>
    <message id="error.saveCategory">
        <source>The category could not be saved.</source>
        <translation>No se pudo guardar la categoría.</translation>
    </message>
    <message id="error.session">
        <source>Your session has ended. Please sign in again.</source>
        <translation>Su sesión ha caducado. Vuelva a iniciar sesión.</translation>
    </message>
    <message id="error.signIn">
        <source>Sign-in failed.</source>
        <translation>No se pudo iniciar sesión.</translation>
    </message>
    <message id="error.signOut">
        <source>Sign-out failed.</source>
        <translation>No se pudo cerrar la sesión.</translation>
    </message>
    <message id="error.unlock">
        <source>Wrong master password, or the vault could not be decrypted.</source>
        <translation>Contraseña maestra incorrecta o no se pudo descifrar la caja fuerte.</translation>
    </message>
    <message id="starting">
        <source>Starting…</source>
        <translation>Iniciando…</translation>
    </message>
    <message id="checking">
        <source>Checking the vault…</source>
        <translation>Comprobando la caja fuerte…</translation>
    </message>
    <message id="signIn.title">
        <source>Sign in</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message id="signIn.caption">
        <source>Sign in with your organization account to open the vault.</source>
        <translation>Inicie sesión con la cuenta de su organización para abrir la caja fuerte.</translation>
    </message>
    <message id="signIn.action">
        <source>Sign in with browser</source>
        <translation>Iniciar sesión en el navegador</translation>
    </message>
    <message id="unlock.title">
        <source>Vault locked</source>
        <translation>Caja fuerte bloqueada</translation>
    </message>
    <message id="unlock.caption">
        <source>Enter your master password to unlock the vault.</source>
        <translation>Introduzca su contraseña maestra para desbloquear la caja fuerte.</translation>
    </message>
    <message id="unlock.password">
        <source>Master password</source>
        <translation>Contraseña maestra</translation>
    </message>
    <message id="unlock.action">
        <source>Unlock</source>
        <translation>Desbloquear</translation>
    </message>
    <message id="setup.title">
        <source>Set up your vault</source>
        <translation>Configure su caja fuerte</translation>
    </message>
    <message id="setup.caption">
        <source>Your account has no vault keys yet. Set them up in the web vault first.</source>
        <translation>Su cuenta aún no tiene claves de caja fuerte. Configúrelas primero en la caja fuerte web.</translation>
    </message>
    <message id="unavailable">
        <source>The vault is not available</source>
        <translation>La caja fuerte no está disponible</translation>
    </message>
    <message id="newCategory">
        <source>New category</source>
        <translation>Nueva categoría</translation>
    </message>
    <message id="new.action">
        <source>New item</source>
        <translation>Nuevo elemento</translation>
    </message>
    <message id="lock">
        <source>Lock</source>
        <translation>Bloquear</translation>
    </message>
    <message id="menu">
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message id="updates.installed">
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message id="updates.check">
        <source>Check for updates…</source>
        <translation>Buscar actualizaciones…</translation>
    </message>
    <message id="startAtLogin">
        <source>Start at login</source>
        <translation>Iniciar al iniciar sesión</translation>
    </message>
    <message id="web">
        <source>Open web vault</source>
        <translation>Abrir la caja fuerte web</translation>
    </message>
    <message id="signOut">
        <source>Sign out</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message id="quit">
        <source>Quit NORV Vault</source>
        <translation>Salir de NORV Vault</translation>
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
        <translation>Buscar</translation>
    </message>
    <message id="clearSearch">
        <source>Clear search</source>
        <translation>Borrar la búsqueda</translation>
    </message>
    <message id="filter.all">
        <source>All</source>
        <translation>Todo</translation>
    </message>
    <message id="filter.uncategorized">
        <source>Uncategorized</source>
        <translation>Sin categoría</translation>
    </message>
    <message id="filter.category">
        <source>Category filter</source>
        <translation>Filtro de categoría</translation>
    </message>
    <message id="noResults">
        <source>No matching items</source>
        <translation>No hay elementos que coincidan</translation>
    </message>
    <message id="empty">
        <source>No items yet</source>
        <translation>Aún no hay elementos</translation>
    </message>
    <message id="filter.clear">
        <source>Clear search and filter</source>
        <translation>Borrar la búsqueda y el filtro</translation>
    </message>
    <message id="awaitingKey">
        <source>Some items have not been shared with your key yet.</source>
        <translation>Algunos elementos aún no se han compartido con su clave.</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message id="copied">
        <source>Copied</source>
        <translation>Copiado</translation>
    </message>
    <message id="username">
        <source>Username</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message id="website">
        <source>Website</source>
        <translation>Sitio web</translation>
    </message>
    <message id="notes">
        <source>Notes</source>
        <translation>Notas</translation>
    </message>
    <message id="notes.empty">
        <source>No notes</source>
        <translation>Sin notas</translation>
    </message>
    <message id="show">
        <source>Show</source>
        <translation>Mostrar</translation>
    </message>
    <message id="hide">
        <source>Hide</source>
        <translation>Ocultar</translation>
    </message>
    <message id="copy">
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message id="new.title">
        <source>New item</source>
        <translation>Nuevo elemento</translation>
    </message>
    <message id="field.title">
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message id="category">
        <source>Category</source>
        <translation>Categoría</translation>
    </message>
    <message id="uncategorized">
        <source>Uncategorized</source>
        <translation>Sin categoría</translation>
    </message>
    <message id="generate">
        <source>Generate password</source>
        <translation>Generar contraseña</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message id="categoryName">
        <source>Category name</source>
        <translation>Nombre de la categoría</translation>
    </message>
    <message id="tray.show">
        <source>Show NORV Vault</source>
        <translation>Mostrar NORV Vault</translation>
    </message>
    <message id="tray.lock">
        <source>Lock Now</source>
        <translation>Bloquear ahora</translation>
    </message>
    <message id="updates.checking">
        <source>Checking for updates…</source>
        <translation>Buscando actualizaciones…</translation>
    </message>
    <message id="updates.upToDate">
        <source>NORV Vault %1 is up to date.</source>
        <translation>NORV Vault %1 está actualizado.</translation>
    </message>
    <message id="updates.failed">
        <source>The package manager could not check for updates.</source>
        <translation>El gestor de paquetes no pudo buscar actualizaciones.</translation>
    </message>
    <message id="updates.available">
        <source>NORV Vault %1 is available; this is version %2.</source>
        <translation>NORV Vault %1 está disponible; la versión instalada es %2.</translation>
    </message>
    <message id="updates.install">
        <source>Install</source>
        <translation>Instalar</translation>
    </message>
    <message id="updates.installing">
        <source>Installing the update…</source>
        <translation>Instalando la actualización…</translation>
    </message>
    <message id="updates.done">
        <source>The update is installed. It takes effect when NORV Vault starts again.</source>
        <translation>La actualización está instalada. Se aplicará la próxima vez que se inicie NORV Vault.</translation>
    </message>
    <message id="updates.notInstalled">
        <source>The update was not installed.</source>
        <translation>No se instaló la actualización.</translation>
    </message>
</context>
</TS>
