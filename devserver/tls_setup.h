#pragma once

#include <openssl/types.h>
#include <string>

namespace DevServer {

// The PEM files of an HTTPS server: its certificate (with any intermediates after it) and its key.
struct TlsFiles {
    std::string certificate;
    std::string key;
};

// Loads the files into a server context; throws std::runtime_error saying which file is unusable
// and why. A key protected by a passphrase is refused rather than asked for on the terminal.
void useTlsFiles(SSL_CTX& context, const TlsFiles& files);

} // namespace DevServer
