#pragma once

#include <string>
#include <vector>

// A certificate and its private key, both as PEM text.
struct TestCertificate {
    std::string certificate;
    std::string key;
};

// The names of this machine's loopback server: a name that reads as an IP address becomes an address
// name of the certificate, any other a DNS name.
inline const std::vector<std::string> loopbackHostNames{"localhost", "127.0.0.1"};

enum class CertificateValidity { current, expired };

// A certificate authority made for one test, with a fresh key, that issues server certificates.
class TestCertificateAuthority {
public:
    TestCertificateAuthority();

    // The authority's own certificate, to be trusted by the client under test.
    const std::string& certificate() const { return own_.certificate; }

    TestCertificate issue(const std::vector<std::string>& hostNames = loopbackHostNames,
                          CertificateValidity validity = CertificateValidity::current) const;

private:
    TestCertificate own_;
};

// A server certificate signed by its own key, which no authority vouches for.
TestCertificate selfSignedCertificate(const std::vector<std::string>& hostNames = loopbackHostNames);
