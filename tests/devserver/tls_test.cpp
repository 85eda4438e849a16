/*
 * Starts the devserver with certificate files written for each test and checks both sides of its
 * TLS set-up: a verified HTTPS exchange, and a start-up that stops on unusable files. The fixture
 * issues certificates from its own authority and writes them into a temporary directory. That
 * directory is a fixture member, so it outlives a ServerProcess local to a test body.
 */
#include "server_process.h"
#include "support/test_certificates.h"
#include "test_client.h"

#include <gtest/gtest.h>

namespace {

class TlsServing : public ::testing::Test {
protected:
    TestCertificateAuthority authority;
    TemporaryDirectory files;

    // Writes the file before returning its path, so the result can go straight into an option
    // list.
    std::string pathOf(const std::string& name, const std::string& content)
    {
        files.write(name, content);
        return (files.path() / name).string();
    }

    std::vector<std::string> tlsOptions(const TestCertificate& served)
    {
        return {"--tls-certificate", pathOf("server.pem", served.certificate), "--tls-key",
                pathOf("server.key", served.key)};
    }
};

TEST_F(TlsServing, TheServerAnswersOverTlsWithItsCertificate)
{
    ServerProcess server(tlsOptions(authority.issue()));
    ASSERT_EQ(server.url(), "https://127.0.0.1:" + std::to_string(server.port()));

    // The client trusts the test's own authority and verifies the server against it, so a
    // certificate from elsewhere would end in no reply and status -1. Redirects are not followed
    // by default, which leaves the 302 visible and the second request to the test.
    httplib::Client client(server.url());
    client.set_ca_cert_path(pathOf("authority.pem", authority.certificate()));
    client.enable_server_certificate_verification(true);
    const auto authorize =
        client.Get(httplib::append_query_params("/auth/v1/authorize", {{"provider", "azure"},
                                                                       {"redirect_to", callbackUrl},
                                                                       {"code_challenge", exampleChallenge},
                                                                       {"code_challenge_method", "s256"}}));
    ASSERT_EQ(status(authorize), 302) << httplib::to_string(authorize.error());
    const auto page = client.Get(authorize->get_header_value("Location"));
    ASSERT_EQ(status(page), 200);
    EXPECT_NE(page->body.find("Development sign-in"), std::string::npos);
}

TEST_F(TlsServing, PlainHttpGetsNoAnswer)
{
    // The server is given TLS options while TestClient speaks plain HTTP to the same port; -1
    // means that no HTTP reply came back at all, not even an error status.
    ServerProcess server(tlsOptions(authority.issue()));
    EXPECT_EQ(status(TestClient(server.port()).get("/auth/v1/user", "")), -1);
}

// One start-up fault: the pair of files to pass and a part of the message expected for it. The
// name becomes the test's suffix, so it must be unique and free of spaces.
struct UnusableFiles {
    const char* name;
    // Each of the two is a file name in the test's folder: "missing", or one the test writes.
    const char* certificate;
    const char* key;
    const char* message;
};

class TlsStartup : public TlsServing, public ::testing::WithParamInterface<UnusableFiles> {};

TEST_P(TlsStartup, StopsWithAMessageThatNamesTheFault)
{
    const TestCertificate served = authority.issue();
    // All four files are written for each case and the parameter picks two of them. No file is
    // called "missing", so that name gives a path that cannot be read.
    pathOf("server.pem", served.certificate);
    pathOf("server.key", served.key);
    // A second certificate from the same authority supplies this key: it is well formed, but
    // belongs to a different certificate than server.pem.
    pathOf("other.key", authority.issue().key);
    pathOf("garbage.pem", "this is no certificate\n");
    std::string output;
    const int exitStatus =
        runDevServer({"--port", "0", "--data", (files.path() / "data.sqlite3").string(), "--tls-certificate",
                      (files.path() / GetParam().certificate).string(), "--tls-key",
                      (files.path() / GetParam().key).string()},
                     output);
    EXPECT_EQ(exitStatus, 1);
    EXPECT_NE(output.find(GetParam().message), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TlsStartup,
    ::testing::Values(
        UnusableFiles{"MissingCertificate", "missing", "server.key", "cannot read the TLS certificate"},
        UnusableFiles{"NotACertificate", "garbage.pem", "server.key", "holds no PEM certificate"},
        UnusableFiles{"MissingKey", "server.pem", "missing", "cannot read the TLS key"},
        UnusableFiles{"NotAKey", "server.pem", "garbage.pem", "holds no PEM private key"},
        UnusableFiles{"KeyOfAnotherCertificate", "server.pem", "other.key",
                      "does not belong to the certificate"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TlsOptions, ACertificateWithoutAKeyIsAUsageError)
{
    std::string output;
    // Status 2 marks a wrong command line, as opposed to 1 for files that cannot be used. The path
    // does not exist either, so the expected message also shows that the missing option is
    // reported ahead of the unreadable file.
    EXPECT_EQ(runDevServer({"--port", "0", "--tls-certificate", "/nonexistent.pem"}, output), 2);
    EXPECT_NE(output.find("--tls-certificate and --tls-key go together"), std::string::npos) << output;
}

} // namespace
