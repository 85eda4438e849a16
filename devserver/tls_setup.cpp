/*
 * Loads a PEM certificate chain and its private key into an OpenSSL context and reports a failure
 * with the file concerned. The certificate goes in first, so that the key can be checked against
 * it.
 */
#include "tls_setup.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <stdexcept>

namespace DevServer {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using File = std::unique_ptr<BIO, decltype(&BIO_free)>;

[[noreturn]] void refuse(const std::string& message)
{
    // OpenSSL queues errors per thread; left there, they could be taken for the failure of a later
    // call.
    ERR_clear_error();
    throw std::runtime_error(message);
}

int noPassphrase(char*, int, int, void*)
{
    // A negative length reports failure. With no callback at all, OpenSSL would prompt for the
    // passphrase.
    return -1;
}

File openFile(const char* what, const std::string& path)
{
    // Cleared so that an old errno is not given as the reason.
    errno = 0;
    File file(BIO_new_file(path.c_str(), "r"), BIO_free);
    if (!file) {
        refuse(std::string("cannot read the TLS ") + what + " " + path + ": " +
               (errno ? std::strerror(errno) : "cannot open it"));
    }
    return file;
}

Key readKey(const std::string& path)
{
    const File file = openFile("key", path);
    Key key(PEM_read_bio_PrivateKey(file.get(), nullptr, noPassphrase, nullptr), EVP_PKEY_free);
    if (!key) {
        refuse("the TLS key " + path + " holds no PEM private key without a passphrase");
    }
    return key;
}

} // namespace

void useTlsFiles(SSL_CTX& context, const TlsFiles& files)
{
    // Opened only for the system's reason when it cannot be read; the next call opens the path
    // again itself.
    openFile("certificate", files.certificate);
    if (SSL_CTX_use_certificate_chain_file(&context, files.certificate.c_str()) != 1) {
        refuse("the TLS certificate " + files.certificate + " holds no PEM certificate");
    }
    const Key key = readKey(files.key);
    if (SSL_CTX_use_PrivateKey(&context, key.get()) != 1 || SSL_CTX_check_private_key(&context) != 1) {
        refuse("the TLS key " + files.key + " does not belong to the certificate " + files.certificate);
    }
    SSL_CTX_set_min_proto_version(&context, TLS1_2_VERSION);
}

} // namespace DevServer
