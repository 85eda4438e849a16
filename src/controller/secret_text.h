#pragma once

#include "crypto/secret_bytes.h"

#include <QString>
#include <string>

// Secrets typed into the panel reach the controller as QString, whose buffer Qt shares between copies and
// frees without zeroing. The controller turns them into zeroing buffers at once and wipes its own copy.

// Overwrites the characters of `text` with zeros when this QString is the only holder of its buffer;
// a buffer that others still hold (the text field's, say) is theirs to release and is left as it is.
void wipeIfSoleHolder(QString& text);

// `text` in UTF-8 in a buffer that zeroes itself; Qt's intermediate UTF-8 copy is zeroed, and `text` is
// wiped as wipeIfSoleHolder does.
VaultCrypto::SecretBytes takeSecretUtf8(QString& text);

// `text` in UTF-8, with Qt's intermediate UTF-8 copy zeroed; the caller wipes the result when done.
std::string secretUtf8(const QString& text);
