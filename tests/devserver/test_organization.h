#pragma once

#include <nlohmann/json.hpp>
#include <string>

// A small organization for the server's import, with stand-in strings where the real formats hold
// ciphertext and keys: the server stores and compares them but never opens them.
namespace TestOrganization {

inline const std::string tenant = "6f1f5a8e-3c2b-4d7a-9e0f-2a4b6c8d0e1f";

// May create; level 2 on `shared`, level 1 on `readOnly`; key version 1.
inline const std::string writer = "a0000000-0000-4000-8000-000000000001";
// Level 1 on `shared`; may not create; key version 1.
inline const std::string reader = "a0000000-0000-4000-8000-000000000002";
// May create; level 1 on `shared`, level 2 on `readOnly`, level 3 on `secluded`; key version 3.
inline const std::string colleague = "a0000000-0000-4000-8000-000000000003";
// May create and is a member of `shared` (level 2), but has no key record.
inline const std::string keyless = "a0000000-0000-4000-8000-000000000004";
// A disabled profile that may create.
inline const std::string disabled = "a0000000-0000-4000-8000-000000000005";

inline const std::string shared = "c0000000-0000-4000-8000-000000000001";
inline const std::string readOnly = "c0000000-0000-4000-8000-000000000002";
inline const std::string secluded = "c0000000-0000-4000-8000-000000000003";

// In `shared`, wrapped to writer, reader and colleague.
inline const std::string sharedItem = "e0000000-0000-4000-8000-000000000001";
// Uncategorized, wrapped to the writer alone.
inline const std::string writersItem = "e0000000-0000-4000-8000-000000000002";
// In `secluded`, wrapped to the colleague.
inline const std::string secludedItem = "e0000000-0000-4000-8000-000000000003";
// In `shared`, added before the reader joined: no wrap for the reader.
inline const std::string unwrappedItem = "e0000000-0000-4000-8000-000000000004";

// The public key string stored for a user ("public-key-of-<id>").
std::string publicKeyOf(const std::string& userId);

// The import document.
nlohmann::json document();

} // namespace TestOrganization
