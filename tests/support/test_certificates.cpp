/*
 * Makes short-lived certificates with OpenSSL, using P-256 keys and SHA-256 signatures, and
 * returns each with its key as PEM text. They all take the same path: a new key, a certificate
 * with serial, dates and name, then the extensions and last the signature, which covers everything
 * set before it. The authority signs itself and keeps only its PEM text, which issue() parses
 * again on each call. A failed step throws through check(), and the unique_ptr aliases free what
 * was made until then.
 */
#include "test_certificates.h"

#include <arpa/inet.h>
#include <memory>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;
using Memory = std::unique_ptr<BIO, decltype(&BIO_free)>;

constexpr long day = 24 * 3600;

void check(bool succeeded, const char* step)
{
    if (!succeeded) {
        throw std::runtime_error(std::string("making a test certificate: ") + step + " failed");
    }
}

Key newKey()
{
    Key key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    check(key != nullptr, "key generation");
    return key;
}

std::string textOf(BIO& memory)
{
    // BIO_get_mem_data points `data` into the BIO's own buffer, which has no terminating zero, so
    // the text is copied by its size while the BIO is alive.
    char* data = nullptr;
    const long size = BIO_get_mem_data(&memory, &data);
    return std::string(data, static_cast<std::size_t>(size));
}

TestCertificate pemOf(X509& certificate, EVP_PKEY& key)
{
    Memory certificateText(BIO_new(BIO_s_mem()), BIO_free);
    Memory keyText(BIO_new(BIO_s_mem()), BIO_free);
    check(certificateText && PEM_write_bio_X509(certificateText.get(), &certificate) == 1, "writing PEM");
    // No cipher is given, so the key is written unencrypted and issue() can read it back without a
    // password.
    check(keyText &&
              PEM_write_bio_PrivateKey(keyText.get(), &key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
          "writing PEM");
    return {textOf(*certificateText), textOf(*keyText)};
}

Memory memoryOf(const std::string& text)
{
    // The BIO reads from `text` without copying it, so the string must outlive the BIO; issue()
    // passes members of `own_`, which do.
    Memory memory(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())), BIO_free);
    check(memory != nullptr, "reading PEM");
    return memory;
}

std::string alternativeNames(const std::vector<std::string>& hostNames)
{
    std::string names;
    for (const std::string& name : hostNames) {
        unsigned char address[16];
        const bool isAddress =
            inet_pton(AF_INET, name.c_str(), address) == 1 || inet_pton(AF_INET6, name.c_str(), address) == 1;
        names += (names.empty() ? "" : ",") + std::string(isAddress ? "IP:" : "DNS:") + name;
    }
    return names;
}

// A certificate of `key` named `commonName`, still to be given extensions, an issuer and a signature.
Certificate newCertificate(const std::string& commonName, EVP_PKEY& key, CertificateValidity validity)
{
    Certificate certificate(X509_new(), X509_free);
    check(certificate != nullptr, "allocation");
    std::unique_ptr<BIGNUM, decltype(&BN_free)> serial(BN_new(), BN_free);
    // A number of 63 bits is positive and fits in 8 bytes. It is written straight into the
    // certificate's own serial field.
    check(serial && BN_rand(serial.get(), 63, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1 &&
              BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(certificate.get())) != nullptr,
          "serial number");
    // A current certificate runs from one day ago to 30 days ahead, an expired one from 30 days
    // ago to one day ago. Starting a day back keeps small clock differences from making a current
    // one not yet valid.
    const bool expired = validity == CertificateValidity::expired;
    check(X509_set_version(certificate.get(), X509_VERSION_3) == 1 &&
              X509_gmtime_adj(X509_getm_notBefore(certificate.get()), (expired ? -30 : -1) * day) &&
              X509_gmtime_adj(X509_getm_notAfter(certificate.get()), (expired ? -1 : 30) * day) &&
              X509_set_pubkey(certificate.get(), &key) == 1,
          "certificate fields");
    check(X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate.get()), "CN", MBSTRING_UTF8,
                                     reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1,
                                     0) == 1,
          "subject name");
    return certificate;
}

void addExtension(X509& certificate, X509& issuer, int nid, const std::string& value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The context is where "hash" finds the subject's public key and "keyid" the issuer's key
    // identifier, so the public key must be set before extensions are added.
    X509V3_set_ctx(&context, &issuer, &certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    check(extension != nullptr, "extension");
    // X509_add_ext stores a copy, so the extension is freed here in either case, before check()
    // can throw.
    const bool added = X509_add_ext(&certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    check(added, "extension");
}

void addServerExtensions(X509& certificate, X509& issuer, const std::vector<std::string>& hostNames)
{
    addExtension(certificate, issuer, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(certificate, issuer, NID_key_usage, "critical,digitalSignature");
    addExtension(certificate, issuer, NID_ext_key_usage, "serverAuth");
    addExtension(certificate, issuer, NID_subject_alt_name, alternativeNames(hostNames));
    addExtension(certificate, issuer, NID_subject_key_identifier, "hash");
}

void sign(X509& certificate, X509& issuer, EVP_PKEY& issuerKey)
{
    // The issuer name is part of what is signed and so is set first. X509_sign returns the
    // signature's size, hence the comparison with 0.
    check(X509_set_issuer_name(&certificate, X509_get_subject_name(&issuer)) == 1 &&
              X509_sign(&certificate, &issuerKey, EVP_sha256()) > 0,
          "signature");
}

} // namespace

TestCertificateAuthority::TestCertificateAuthority()
{
    const Key key = newKey();
    const Certificate certificate =
        newCertificate("NORV Vault test authority", *key, CertificateValidity::current);
    // Passing the certificate as its own issuer makes it self-signed. CA:TRUE and keyCertSign are
    // what allow it to sign others in the eyes of a verifier.
    addExtension(*certificate, *certificate, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(*certificate, *certificate, NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(*certificate, *certificate, NID_subject_key_identifier, "hash");
    sign(*certificate, *certificate, *key);
    own_ = pemOf(*certificate, *key);
}

TestCertificate TestCertificateAuthority::issue(const std::vector<std::string>& hostNames,
                                                CertificateValidity validity) const
{
    const Memory authorityCertificateText = memoryOf(own_.certificate);
    const Memory authorityKeyText = memoryOf(own_.key);
    const Certificate authority(PEM_read_bio_X509(authorityCertificateText.get(), nullptr, nullptr, nullptr),
                                X509_free);
    const Key authorityKey(PEM_read_bio_PrivateKey(authorityKeyText.get(), nullptr, nullptr, nullptr),
                           EVP_PKEY_free);
    check(authority && authorityKey, "reading the authority");

    const Key key = newKey();
    // The first host name also becomes the common name, so `hostNames` must not be empty.
    const Certificate certificate = newCertificate(hostNames.front(), *key, validity);
    addServerExtensions(*certificate, *authority, hostNames);
    // "always" makes this step fail if the authority has no subject key identifier, so the
    // constructor has to keep adding one.
    addExtension(*certificate, *authority, NID_authority_key_identifier, "keyid:always");
    sign(*certificate, *authority, *authorityKey);
    return pemOf(*certificate, *key);
}

TestCertificate selfSignedCertificate(const std::vector<std::string>& hostNames)
{
    const Key key = newKey();
    const Certificate certificate = newCertificate(hostNames.front(), *key, CertificateValidity::current);
    // The certificate is its own issuer, so a client that trusts only the test authority does not
    // accept it.
    addServerExtensions(*certificate, *certificate, hostNames);
    sign(*certificate, *certificate, *key);
    return pemOf(*certificate, *key);
}
