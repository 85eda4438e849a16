#pragma once

#include "sqlite.h"

#include <string>
#include <string_view>

namespace DevServer {

// The accounts of the demo organization. The passwords are development data, published in the README.
namespace Demo {

struct Account {
    std::string_view id;
    std::string_view name;
    std::string_view email;
    // Empty for the account that has no key record yet.
    std::string_view password;
};

// May create items and categories; manages "Engineering", writes to "Marketing", reads "Finance".
inline constexpr Account member{"0d5f3b0e-1c2a-4e6b-9a7d-3f1e2d4c5b6a", "Alice Member", "alice@norv.example",
                                "alice-demo-password"};
// Reads "Engineering" and "Marketing"; may not create.
inline constexpr Account reader{"1e6a4c1f-2d3b-4f7c-8b8e-4a2f3e5d6c7b", "Bob Reader", "bob@norv.example",
                                "bob-demo-password"};
inline constexpr Account disabled{"2f7b5d2a-3e4c-4a8d-9c9f-5b3a4f6e7d8c", "Carol Disabled",
                                  "carol@norv.example", "carol-demo-password"};
inline constexpr Account otherTenant{"3a8c6e3b-4f5d-4b9e-8daa-6c4b5a7f8e9d", "Dave Elsewhere",
                                     "dave@elsewhere.example", "dave-demo-password"};
inline constexpr Account withoutKeys{"4b9d7f4c-5a6e-4caf-9ebb-7d5c6b8a9fae", "Erin Newcomer",
                                     "erin@norv.example", ""};
inline constexpr Account notEntra{"5cae8a5d-6b7f-4dba-8fcc-8e6d7c9bafbf", "Frank Password",
                                  "frank@norv.example", "frank-demo-password"};
inline constexpr Account withoutPermission{"6dbf9b6e-7c8a-4ecb-9add-9f7e8dacbfca", "Grace Guest",
                                           "grace@norv.example", "grace-demo-password"};

inline constexpr std::string_view otherTenantId = "0b7c4e2d-5a1f-4c3b-8e9d-7f6a5b4c3d2e";

} // namespace Demo

// Adds the demo organization in `tenant` (users, key records, categories, items) to the data. Acts as
// the organization's setup client: every secret is encrypted with the project's own cryptography.
void seedDemo(Database& database, const std::string& tenant);

} // namespace DevServer
