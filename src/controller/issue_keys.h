/*
 * Shared string constants that link a failure to its translated text; being inline, each is one
 * object across all source files that include it.
 */
#pragma once

#include <QString>

// The localization keys of the failures the controller reports in VaultModel::issue.
namespace IssueKey {

inline const QString configuration = QStringLiteral("error.configuration");
// Set at start-up when the self-check returns false or throws.
inline const QString crypto = QStringLiteral("error.crypto");
inline const QString keychain = QStringLiteral("error.keychain");
inline const QString session = QStringLiteral("error.session");
// Covers both a denied backend error and an HTTP 403.
inline const QString access = QStringLiteral("error.access");
// Chosen when decryption reports an invalid ciphertext, whatever fallback the operation passed.
inline const QString unlock = QStringLiteral("error.unlock");
inline const QString signIn = QStringLiteral("error.signIn");
inline const QString network = QStringLiteral("error.network");
inline const QString signOut = QStringLiteral("error.signOut");
inline const QString invalidItem = QStringLiteral("error.invalidItem");
inline const QString createForbidden = QStringLiteral("error.createForbidden");
inline const QString keyChanged = QStringLiteral("error.keyChanged");
inline const QString save = QStringLiteral("error.save");
inline const QString saveCategory = QStringLiteral("error.saveCategory");
inline const QString clipboard = QStringLiteral("error.clipboard");

} // namespace IssueKey
