// The backend client over HTTPS, against a norvvault-devserver that shows a certificate of the test's
// choice. The test's own certificate authority is trusted throughout; no other is.
#include "await_task.h"
#include "backend/backend_error.h"
#include "backend/backend_transport.h"
#include "backend/transport_error.h"
#include "dev_server.h"
#include "failure_of.h"
#include "trusted_authority.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// TrustedAuthority is a base, so it is set up before a test body runs and stays for the whole
// test, covering each connection made in it.
class Https : public testing::Test, private WithApplication, protected TrustedAuthority {
protected:
    // Sends one request without a token. How it fails tells the tests how far the connection got.
    QCoro::Task<QByteArray> userRequest(BackendTransport& http)
    {
        return http.send("auth/v1/user", {}, std::nullopt, std::nullopt);
    }
};

TEST_F(Https, CertificateOfATrustedAuthorityForTheServersAddressIsAccepted)
{
    const DevServer server(DevServer::Requests::unlogged, authority().issue());
    ASSERT_EQ(server.configuration().url.scheme(), "https");
    // A 401 is an HTTP status, and one can arrive only after the TLS handshake has succeeded, so
    // this failure proves that the certificate was accepted.
    BackendTransport http(server.configuration());
    // The server's own answer to a request without a token.
    EXPECT_EQ(failureOf<BackendError>(userRequest(http)), BackendError::http(401));
}

struct Refusal {
    const char* name;
    // A function and not a finished certificate, because the parameters are created before the
    // fixture whose authority has to issue it.
    std::function<TestCertificate(const TestCertificateAuthority&)> certificate;
};

class RefusedCertificate : public Https, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusedCertificate, IsATransportError)
{
    const DevServer server(DevServer::Requests::unlogged, GetParam().certificate(authority()));
    BackendTransport http(server.configuration());
    // The client must break off during the handshake, so no HTTP status exists and the error is a
    // TransportError, not a BackendError.
    EXPECT_EQ(failureOf<TransportError>(userRequest(http)).error(), QNetworkReply::SslHandshakeFailedError);
}

// Each certificate is wrong in its own way: signed by no trusted authority, expired, or issued for
// another host.
INSTANTIATE_TEST_SUITE_P(Https, RefusedCertificate,
                         testing::Values(Refusal{"SignedByNoTrustedAuthority",
                                                 [](auto&) { return selfSignedCertificate(); }},
                                         Refusal{"Expired",
                                                 [](const TestCertificateAuthority& authority) {
                                                     // Issued for the loopback names the server is
                                                     // reached by, which leaves the expiry as the reason
                                                     // for the refusal.
                                                     return authority.issue(loopbackHostNames,
                                                                            CertificateValidity::expired);
                                                 }},
                                         Refusal{"ForAnotherHost",
                                                 [](const TestCertificateAuthority& authority) {
                                                     // Comes from the trusted authority with its default
                                                     // validity, so the host name is what has to be
                                                     // refused.
                                                     return authority.issue({"vault.example.org"});
                                                 }}),
                         [](const auto& info) { return info.param.name; });

} // namespace
