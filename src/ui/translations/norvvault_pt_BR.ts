<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name></name>
    <message id="error.access">
        <source>Your account has no access to the vault.</source>
        <translation>Sua conta não tem acesso ao cofre.</translation>
    </message>
    <message id="error.clipboard">
        <source>The value could not be copied to the clipboard.</source>
        <translation>Não foi possível copiar o valor para a área de transferência.</translation>
    </message>
    <message id="error.configuration">
        <source>This installation is not set up for a vault.</source>
        <translation>Esta instalação não está configurada para um cofre.</translation>
    </message>
    <message id="error.createForbidden">
        <source>You may not create items here.</source>
        <translation>Você não tem permissão para criar itens aqui.</translation>
    </message>
    <message id="error.crypto">
        <source>The encryption self-test failed.</source>
        <translation>O autoteste da criptografia falhou.</translation>
    </message>
    <message id="error.invalidItem">
        <source>Check the title, the website address and the lengths of the fields.</source>
        <translation>Verifique o título, o endereço do site e o tamanho dos campos.</translation>
    </message>
    <message id="error.keyChanged">
        <source>The key of someone who can read this item has changed. Contact your administrator.</source>
        <translation>A chave de alguém que pode ler este item foi alterada. Entre em contato com o administrador.</translation>
    </message>
    <message id="error.keychain">
        <source>The system keyring could not be used.</source>
        <translation>Não foi possível usar o chaveiro do sistema.</translation>
    </message>
    <message id="error.network">
        <source>The vault could not be reached. Check your connection.</source>
        <translation>Não foi possível acessar o cofre. Verifique sua conexão.</translation>
    </message>
    <message id="error.save">
        <source>The item could not be saved.</source>
        <translation>Não foi possível salvar o item.</translation>
    </message>
    <message id="error.saveCategory">
        <source>The category could not be saved.</source>
        <translation>Não foi possível salvar a categoria.</translation>
    </message>
    <message id="error.session">
        <source>Your session has ended. Please sign in again.</source>
        <translation>Sua sessão expirou. Entre novamente.</translation>
    </message>
    <message id="error.signIn">
        <source>Sign-in failed.</source>
        <translation>Falha ao entrar.</translation>
    </message>
    <message id="error.signOut">
        <source>Sign-out failed.</source>
        <translation>Falha ao encerrar a sessão.</translation>
    </message>
    <message id="error.unlock">
        <source>Wrong master password, or the vault could not be decrypted.</source>
        <translation>Senha mestra incorreta, ou não foi possível descriptografar o cofre.</translation>
    </message>
    <message id="starting">
        <source>Starting…</source>
        <translation>Iniciando…</translation>
    </message>
    <message id="checking">
        <source>Checking the vault…</source>
        <translation>Verificando o cofre…</translation>
    </message>
    <message id="signIn.title">
        <source>Sign in</source>
        <translation>Entrar</translation>
    </message>
    <message id="signIn.caption">
        <source>Sign in with your organization account to open the vault.</source>
        <translation>Entre com a conta da sua organização para abrir o cofre.</translation>
    </message>
    <message id="signIn.action">
        <source>Sign in with browser</source>
        <translation>Entrar pelo navegador</translation>
    </message>
    <message id="unlock.title">
        <source>Vault locked</source>
        <translation>Cofre bloqueado</translation>
    </message>
    <message id="unlock.caption">
        <source>Enter your master password to unlock the vault.</source>
        <translation>Digite sua senha mestra para desbloquear o cofre.</translation>
    </message>
    <message id="unlock.password">
        <source>Master password</source>
        <translation>Senha mestra</translation>
    </message>
    <message id="unlock.action">
        <source>Unlock</source>
        <translation>Desbloquear</translation>
    </message>
    <message id="setup.title">
        <source>Set up your vault</source>
        <translation>Configure seu cofre</translation>
    </message>
    <message id="setup.caption">
        <source>Your account has no vault keys yet. Set them up in the web vault first.</source>
        <translation>Sua conta ainda não tem chaves do cofre. Configure-as primeiro no cofre web.</translation>
    </message>
    <message id="unavailable">
        <source>The vault is not available</source>
        <translation>O cofre não está disponível</translation>
    </message>
    <message id="newCategory">
        <source>New category</source>
        <translation>Nova categoria</translation>
    </message>
    <message id="new.action">
        <source>New item</source>
        <translation>Novo item</translation>
    </message>
    <message id="lock">
        <source>Lock</source>
        <translation>Bloquear</translation>
    </message>
    <message id="menu">
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message id="updates.installed">
        <source>Version %1</source>
        <translation>Versão %1</translation>
    </message>
    <message id="updates.check">
        <source>Check for updates…</source>
        <translation>Verificar atualizações…</translation>
    </message>
    <message id="startAtLogin">
        <source>Start at login</source>
        <translation>Iniciar ao entrar</translation>
    </message>
    <message id="web">
        <source>Open web vault</source>
        <translation>Abrir o cofre web</translation>
    </message>
    <message id="signOut">
        <source>Sign out</source>
        <translation>Encerrar sessão</translation>
    </message>
    <message id="quit">
        <source>Quit NORV Vault</source>
        <translation>Sair do NORV Vault</translation>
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
        <translation>Pesquisar</translation>
    </message>
    <message id="clearSearch">
        <source>Clear search</source>
        <translation>Limpar a pesquisa</translation>
    </message>
    <message id="filter.all">
        <source>All</source>
        <translation>Todos</translation>
    </message>
    <message id="filter.uncategorized">
        <source>Uncategorized</source>
        <translation>Sem categoria</translation>
    </message>
    <message id="filter.category">
        <source>Category filter</source>
        <translation>Filtro de categoria</translation>
    </message>
    <message id="noResults">
        <source>No matching items</source>
        <translation>Nenhum item correspondente</translation>
    </message>
    <message id="empty">
        <source>No items yet</source>
        <translation>Nenhum item ainda</translation>
    </message>
    <message id="filter.clear">
        <source>Clear search and filter</source>
        <translation>Limpar pesquisa e filtro</translation>
    </message>
    <message id="awaitingKey">
        <source>Some items have not been shared with your key yet.</source>
        <translation>Alguns itens ainda não foram compartilhados com sua chave.</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message id="copied">
        <source>Copied</source>
        <translation>Copiado</translation>
    </message>
    <message id="username">
        <source>Username</source>
        <translation>Nome de usuário</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Senha</translation>
    </message>
    <message id="website">
        <source>Website</source>
        <translation>Site</translation>
    </message>
    <message id="notes">
        <source>Notes</source>
        <translation>Notas</translation>
    </message>
    <message id="notes.empty">
        <source>No notes</source>
        <translation>Sem notas</translation>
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
        <translation>Novo item</translation>
    </message>
    <message id="field.title">
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message id="category">
        <source>Category</source>
        <translation>Categoria</translation>
    </message>
    <message id="uncategorized">
        <source>Uncategorized</source>
        <translation>Sem categoria</translation>
    </message>
    <message id="generate">
        <source>Generate password</source>
        <translation>Gerar senha</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message id="categoryName">
        <source>Category name</source>
        <translation>Nome da categoria</translation>
    </message>
    <message id="tray.show">
        <source>Show NORV Vault</source>
        <translation>Mostrar o NORV Vault</translation>
    </message>
    <message id="tray.lock">
        <source>Lock Now</source>
        <translation>Bloquear agora</translation>
    </message>
    <message id="updates.checking">
        <source>Checking for updates…</source>
        <translation>Procurando atualizações…</translation>
    </message>
    <message id="updates.upToDate">
        <source>NORV Vault %1 is up to date.</source>
        <translation>O NORV Vault %1 está atualizado.</translation>
    </message>
    <message id="updates.failed">
        <source>The package manager could not check for updates.</source>
        <translation>O gerenciador de pacotes não conseguiu procurar atualizações.</translation>
    </message>
    <message id="updates.available">
        <source>NORV Vault %1 is available; this is version %2.</source>
        <translation>O NORV Vault %1 está disponível; a versão instalada é %2.</translation>
    </message>
    <message id="updates.install">
        <source>Install</source>
        <translation>Instalar</translation>
    </message>
    <message id="updates.installing">
        <source>Installing the update…</source>
        <translation>Instalando a atualização…</translation>
    </message>
    <message id="updates.done">
        <source>The update is installed. It takes effect when NORV Vault starts again.</source>
        <translation>A atualização foi instalada. Ela terá efeito quando o NORV Vault for iniciado novamente.</translation>
    </message>
    <message id="updates.notInstalled">
        <source>The update was not installed.</source>
        <translation>A atualização não foi instalada.</translation>
    </message>
</context>
</TS>
