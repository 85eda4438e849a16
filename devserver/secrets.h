#pragma once

#include <string>
#include <string_view>

namespace DevServer {

// A new bearer token: 32 bytes of the secure generator as unpadded base64url (43 characters).
std::string newToken();

// What the data file keeps of a token or code: the hex SHA-256 of it, never the token itself.
std::string tokenHash(std::string_view token);

// Equality of two secrets in time that does not depend on where they differ.
bool sameSecret(std::string_view a, std::string_view b);

// The S256 code challenge of a PKCE verifier: unpadded base64url of SHA-256 of its bytes.
std::string codeChallenge(std::string_view verifier);

} // namespace DevServer
