#pragma once

#include "support/test_certificates.h"

#include <QSslConfiguration>

// A certificate authority of the test's own that this process trusts for as long as the object lives:
// every request made meanwhile accepts the server certificates it issues.
class TrustedAuthority {
public:
    TrustedAuthority();
    ~TrustedAuthority();
    TrustedAuthority(const TrustedAuthority&) = delete;
    TrustedAuthority& operator=(const TrustedAuthority&) = delete;

    const TestCertificateAuthority& authority() const { return authority_; }

private:
    TestCertificateAuthority authority_;
    QSslConfiguration previous_;
};
