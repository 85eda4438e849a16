#pragma once

#include <stdexcept>

namespace VaultCrypto {

// Malformed or wrongly sized input, a failed derivation or random draw, or a decrypted key that does
// not verify.
struct InvalidCiphertext : std::runtime_error {
    InvalidCiphertext()
        : std::runtime_error("invalid ciphertext")
    {
    }
};

// A recipient's public key no longer matches the fingerprint pinned for that user.
struct KeyChanged : std::runtime_error {
    KeyChanged()
        : std::runtime_error("a recipient's key changed")
    {
    }
};

// The caller asked a long operation to stop before it finished; nothing of its result is kept.
struct Cancelled : std::runtime_error {
    Cancelled()
        : std::runtime_error("cancelled")
    {
    }
};

// The cipher's own failures, kept apart from the two above so that callers can tell them apart:
// AES-GCM refused the tag (wrong key, wrong binding or damaged data) ...
struct AuthenticationFailure : std::runtime_error {
    AuthenticationFailure()
        : std::runtime_error("authentication failed")
    {
    }
};

// ... or a DER-encoded P-256 key did not parse.
struct KeyParseError : std::runtime_error {
    KeyParseError()
        : std::runtime_error("key does not parse")
    {
    }
};

} // namespace VaultCrypto
