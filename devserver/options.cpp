/*
 * Builds the Options by starting from the defaults and letting each argument overwrite its own
 * field, so the last value wins when an option is repeated. Errors are thrown as UsageError at the
 * first bad argument. Help only sets a flag and parsing goes on, so a mistake elsewhere on the
 * line is still reported. The rule that ties two options together, the TLS pair, is checked after
 * the loop because they may come in either order.
 */
#include "options.h"

#include "admin_token.h"
#include "uuid_text.h"

#include <charconv>
#include <cstdlib>

namespace DevServer {
namespace {

// Both bounds are included. The whole text has to be consumed: "80x" stops at the x and is
// refused, as are an empty text, a leading plus sign and a number too large for 64 bits.
std::int64_t number(const std::string& option, const std::string& text, std::int64_t low, std::int64_t high)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        throw UsageError(option + " needs a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high));
    }
    return value;
}

// Refuses the empty argument a shell passes for a quoted variable that is not set.
std::string nonEmpty(const std::string& option, const std::string& text)
{
    if (text.empty()) {
        throw UsageError(option + " needs a value");
    }
    return text;
}

} // namespace

Options parseOptions(const std::vector<std::string>& arguments, const OptionDefaults& defaults)
{
    // Fields not named here keep the initial values given in the Options struct.
    Options options{.dataFile = defaults.dataFile, .apiKey = defaults.apiKey, .tenant = defaults.tenant};
    std::optional<std::string> tlsCertificate;
    std::optional<std::string> tlsKey;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        if (option == "--quiet") {
            options.quiet = true;
            continue;
        }
        // Refused before a value is looked for, and the message does not repeat the token.
        if (option == "--admin-token") {
            throw UsageError(
                std::string("--admin-token would show the token to every local user; give it in ") +
                adminTokenVariable + " or in a file of yours alone with --admin-token-file");
        }
        // Every option from here on takes a value, and its name is checked only afterwards: a
        // final "--foo" is told it needs a value, while "--foo x" is reported as unknown.
        if (i + 1 >= arguments.size()) {
            throw UsageError(option.rfind("--", 0) == 0 ? option + " needs a value"
                                                        : "unexpected argument " + option);
        }
        // Advancing i here keeps the loop from reading the value as the next option. The value is
        // taken whatever it looks like, so "--data --quiet" names a file called --quiet.
        const std::string& value = arguments[++i];
        if (option == "--port") {
            options.port = static_cast<int>(number(option, value, 0, 65535));
        } else if (option == "--data") {
            options.dataFile = nonEmpty(option, value);
        } else if (option == "--api-key") {
            options.apiKey = nonEmpty(option, value);
        } else if (option == "--redirect-url") {
            options.redirectUrl = nonEmpty(option, value);
        } else if (option == "--token-lifetime") {
            // The upper bound is 365 days, 31536000 seconds.
            options.tokenLifetime = number(option, value, 1, 365LL * 24 * 3600);
        } else if (option == "--tenant") {
            // The canonical form is stored, not the text as typed.
            const auto tenant = canonicalUuid(value);
            if (!tenant) {
                throw UsageError("--tenant needs a UUID");
            }
            options.tenant = *tenant;
        } else if (option == "--seed") {
            if (value != "demo") {
                throw UsageError("--seed knows one data set: demo");
            }
            options.seedDemo = true;
        } else if (option == "--import") {
            options.importFile = nonEmpty(option, value);
        } else if (option == "--admin-token-file") {
            options.adminTokenFile = nonEmpty(option, value);
        } else if (option == "--tls-certificate") {
            tlsCertificate = nonEmpty(option, value);
        } else if (option == "--tls-key") {
            tlsKey = nonEmpty(option, value);
        } else {
            throw UsageError("unknown option " + option);
        }
    }
    // True when exactly one of the two was given; past this check, a certificate implies a key, so
    // both can be dereferenced below.
    if (tlsCertificate.has_value() != tlsKey.has_value()) {
        throw UsageError("--tls-certificate and --tls-key go together");
    }
    if (tlsCertificate) {
        options.tls = TlsFiles{.certificate = *tlsCertificate, .key = *tlsKey};
    }
    return options;
}

std::string defaultDataFile()
{
    // Only an absolute path counts; a relative or empty value falls through to the home directory.
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && *state == '/') {
        return std::string(state) + "/norvvault/devserver.sqlite3";
    }
    // Without a usable HOME the path becomes relative to the working directory:
    // ./.local/state/norvvault/devserver.sqlite3.
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/state/norvvault/devserver.sqlite3";
}

// The port, redirect URL and token lifetime are written out in this text, so a change to their
// initial values in Options has to be repeated here. The API key itself is not printed.
std::string usageText(const OptionDefaults& defaults)
{
    return "Usage: norvvault-devserver [options]\n"
           "A local development backend for NORV Vault on 127.0.0.1. Not for real data.\n"
           "\n"
           "  --port N              port to listen on (default 54321; 0 picks a free one)\n"
           "  --data FILE           SQLite data file (default " +
           defaults.dataFile +
           ")\n"
           "  --api-key KEY         API key expected in the apikey header (default the build's key)\n"
           "  --redirect-url URL    the one allowed sign-in redirect (default norvvault://auth/callback)\n"
           "  --token-lifetime S    access-token lifetime in seconds (default 3600)\n"
           "  --seed demo           replace the data with the demo organization\n"
           "  --tenant UUID         tenant of the demo organization (default " +
           defaults.tenant +
           ")\n"
           "  --import FILE.json    replace the data with encrypted records made elsewhere\n"
           "                        (given with --seed demo: added to the demo data)\n"
           "  --admin-token-file F  enable the test admin interface under /admin/v1/ with the token in F\n"
           "                        (a file of yours alone), or set " +
           adminTokenVariable +
           "\n"
           "  --tls-certificate PEM serve HTTPS with this certificate (and any intermediates after it)\n"
           "  --tls-key PEM         the certificate's private key, without a passphrase\n"
           "  --quiet               do not log requests\n"
           "  --help                show this text\n";
}

} // namespace DevServer
