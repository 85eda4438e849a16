/*
 * Builds a small organization in memory with real key records and encrypted contents, then writes
 * it to the database. Profiles become user records first, because categories and items are
 * encrypted to the public keys in those records. The first user's session creates the categories
 * and items, while a helper class carries the recipients of each category and the latest pins from
 * one call to the next. The inserts come last, so a failure while keys or ciphertexts are being
 * made happens before the first row is written.
 */
#include "demo_seed.h"

#include "crypto/base64.h"
#include "crypto/primitives.h"
#include "crypto/session.h"
#include "key_record_setup.h"
#include "vault_tables.h"

#include <future>
#include <map>

namespace DevServer {
namespace {

using Content = VaultEntry::Content;

// What sets one demo user apart from another. The defaults describe an enabled reader who may not
// create, so a profile names only its differences. The account is held by reference, which works
// because the Demo constants live as long as the program.
struct Profile {
    const Demo::Account& account;
    std::optional<std::string> tenant;
    std::string authMethod = "entra";
    bool enabled = true;
    bool canCreate = false;
    std::vector<std::string> permissions{"credentials.read"};
    // Goes into the key record and, through it, into the text each wrap is bound to.
    std::int64_t keyVersion = 1;
};

struct Membership {
    const Demo::Account& account;
    std::int64_t level;
};

// Replaces the first six characters and keeps the rest: "0d5f3b0e-1c2a-..." becomes
// "0b1ec70e-1c2a-...". Ids that differ only in those six characters would collide, and an id
// shorter than six would make substr throw.
std::string objectIdFor(const Demo::Account& account)
{
    // A stable directory object id per account: the account id with its first group changed.
    return "0b1ec7" + std::string(account.id.substr(6));
}

// Makes the key records in parallel, one task per profile, then assembles the users in the order
// of the profiles. Callers may therefore rely on a user's position.
std::vector<UserRecord> makeUsers(const std::vector<Profile>& profiles)
{
    std::vector<std::future<std::optional<VaultState::Keys>>> keys;
    for (const Profile& profile : profiles) {
        // The task refers to the caller's profile instead of copying it. That holds even when a
        // later get() throws, since destroying a future from std::async waits for its task, so no
        // task outlives this function.
        keys.push_back(std::async(std::launch::async, [&profile]() -> std::optional<VaultState::Keys> {
            // An account without a password gets no key record, and its user is stored with empty
            // keys.
            if (profile.account.password.empty()) {
                return std::nullopt;
            }
            return makeKeyRecord(std::string(profile.account.id), profile.account.password,
                                 profile.keyVersion);
        }));
    }
    std::vector<UserRecord> users;
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        const Profile& profile = profiles[i];
        // Each future is read once, here. An exception from making a key record surfaces at this
        // point and ends the seeding.
        users.push_back({.id = std::string(profile.account.id),
                         .email = std::string(profile.account.email),
                         .name = std::string(profile.account.name),
                         .tenantId = profile.tenant,
                         .objectId = objectIdFor(profile.account),
                         .authMethod = profile.authMethod,
                         .enabled = profile.enabled,
                         .canCreate = profile.canCreate,
                         .permissions = profile.permissions,
                         .keys = keys[i].get()});
    }
    return users;
}

// Creates categories and items as the demo member's client does, and shares them with the other members
// the way an administrator's client does: by unwrapping the key and wrapping it to each member.
class Organization {
public:
    Organization(const std::vector<UserRecord>& users, const VaultCrypto::Session& creator)
        : creator_(creator)
    {
        for (const UserRecord& user : users) {
            // Users without keys are left out, so naming one as a category member makes the lookup
            // in category() throw instead of producing a category that user cannot read.
            if (user.keys) {
                keys_.emplace(user.id, *user.keys);
            }
        }
    }

    // Creates a category through the creator's session, which wraps the new key for the creator,
    // then recovers that key and wraps it again for every listed member. The creator gets a wrap
    // in the result only when listed among the members.
    CategoryRecord category(std::string_view name, const std::vector<Membership>& members)
    {
        const NewVaultCategory created = creator_.newCategory(name);
        // The text names the category and ends in its key epoch, the same 1 that is stored as
        // keyEpoch below. The two have to change together.
        const VaultCrypto::SymmetricKey key =
            creator_.unwrap(created.wrap.wrapped, "category/" + created.id + "/1");
        CategoryRecord category{.id = created.id, .keyEpoch = 1, .encryptedName = created.encryptedName};
        std::vector<VaultRecipient> recipients;
        for (const Membership& member : members) {
            const std::string userId(member.account.id);
            const VaultState::Keys& keys = keys_.at(userId);
            // Ties the wrap to one category, epoch, user and key version. For the demo member,
            // whose keys are at version 2, it ends in "/1/0d5f3b0e-1c2a-4e6b-9a7d-3f1e2d4c5b6a/2";
            // for the reader it ends in that user's id and "/1".
            const std::string binding =
                "wrap/category/" + created.id + "/1/" + userId + "/" + std::to_string(keys.keyVersion);
            category.members.push_back(
                {.userId = userId,
                 .level = member.level,
                 .wrap = WrapRecord{.userId = userId,
                                    .keyVersion = keys.keyVersion,
                                    .wrapped = VaultCrypto::wrap(key.bytes(), keys.publicKey, binding)}});
            recipients.push_back(
                {.userId = userId, .keyVersion = keys.keyVersion, .publicKey = keys.publicKey});
        }
        // Remembered for item(), which encrypts to the same people. An item for a category that
        // was not made by this object finds no entry here, and at() throws.
        recipients_[category.id] = std::move(recipients);
        return category;
    }

    // An item readable by the category's members, or by the creator alone when uncategorized.
    ItemRecord item(const Content& content, const std::optional<std::string>& categoryId)
    {
        const VaultState::Keys& own = creator_.keys();
        const std::vector<VaultRecipient> recipients =
            categoryId ? recipients_.at(*categoryId)
                       : std::vector<VaultRecipient>{{creator_.userID(), own.keyVersion, own.publicKey}};
        // The pins from the previous item go in and, when the call returns new ones, replace the
        // stored value. Items must therefore be created one after another through the same object,
        // or the later pins would not build on the earlier ones.
        const NewVaultItem created = creator_.newItem(content, recipients, pins_);
        if (created.encryptedPins) {
            pins_ = created.encryptedPins;
        }
        ItemRecord item{.id = created.id, .categoryId = categoryId, .ciphertext = created.ciphertext};
        for (const VaultKeyWrap& wrap : created.wraps) {
            item.wraps.push_back(
                {.userId = wrap.userId, .keyVersion = wrap.keyVersion, .wrapped = wrap.wrapped});
        }
        return item;
    }

    // Replaces the creator's wrap of an item with one made for a key pair it had before, as if the
    // item had not been shared again since the creator's key was replaced.
    void wrapForRetiredKey(ItemRecord& item, std::int64_t retiredVersion)
    {
        // Only the public half of this fresh pair is used. The private half is gone when the
        // function returns, so the creator's current keys do not open the new wrap.
        const VaultCrypto::PrivateKey retired = VaultCrypto::PrivateKey::generateCompactRepresentable();
        const std::string retiredPublicKey = VaultCrypto::base64Encode(retired.publicKey().der());
        for (WrapRecord& wrap : item.wraps) {
            // Wraps of other recipients stay as they are, so they can still read the item.
            if (wrap.userId == creator_.userID()) {
                // The item key has to be recovered before the assignment below overwrites the wrap
                // that holds it.
                const VaultCrypto::SymmetricKey key = creator_.unwrap(wrap.wrapped, "item/" + item.id + "/1");
                const std::string binding =
                    "wrap/item/" + item.id + "/1/" + wrap.userId + "/" + std::to_string(retiredVersion);
                wrap = {.userId = wrap.userId,
                        .keyVersion = retiredVersion,
                        .wrapped = VaultCrypto::wrap(key.bytes(), retiredPublicKey, binding)};
            }
        }
    }

    const std::optional<std::string>& pins() const { return pins_; }

private:
    // Not owned: the session must outlive this object.
    const VaultCrypto::Session& creator_;
    std::map<std::string, VaultState::Keys> keys_;
    std::map<std::string, std::vector<VaultRecipient>> recipients_;
    // Empty until an item returns pins; afterwards the latest value, to be stored with the
    // creator's user record.
    std::optional<std::string> pins_;
};

// The member must stay first, because seedDemo() takes the front user as the creator. After the
// reader, each profile departs from the reader's in one respect: disabled, another tenant, no
// password, another sign-in method or other permissions.
std::vector<Profile> demoProfiles(const std::string& tenant)
{
    return {
        {.account = Demo::member,
         .tenant = tenant,
         .canCreate = true,
         .permissions = {"credentials.read", "credentials.write"},
         .keyVersion = 2},
        {.account = Demo::reader, .tenant = tenant},
        {.account = Demo::disabled, .tenant = tenant, .enabled = false},
        {.account = Demo::otherTenant, .tenant = std::string(Demo::otherTenantId)},
        {.account = Demo::withoutKeys, .tenant = tenant},
        {.account = Demo::notEntra, .tenant = tenant, .authMethod = "password"},
        {.account = Demo::withoutPermission, .tenant = tenant, .permissions = {"profile.read"}},
    };
}

} // namespace

void seedDemo(Database& database, const std::string& tenant)
{
    std::vector<UserRecord> users = makeUsers(demoProfiles(tenant));
    // A reference into the vector, so the pins set further down reach the record that is inserted.
    // Adding users after this line could leave it dangling.
    UserRecord& member = users.front();
    const VaultCrypto::Session session(member.id, *member.keys, Demo::member.password);
    Organization organization(users, session);

    // The levels run from 1, reading, through 2, writing, to 3, managing. The member has a
    // different one in each of the three categories.
    const CategoryRecord engineering =
        organization.category("Engineering", {{Demo::member, 3}, {Demo::reader, 1}});
    const CategoryRecord marketing =
        organization.category("Marketing", {{Demo::member, 2}, {Demo::reader, 1}});
    const CategoryRecord finance = organization.category("Finance", {{Demo::member, 1}});

    // A braced list is evaluated from left to right, which gives the pins their order. Moving an
    // entry also shifts the index used below to pick the item with the outdated wrap.
    std::vector<ItemRecord> items{
        organization.item(
            {.title = "GitHub organization",
             .url = "https://github.com/norv-example",
             .username = "norv-admin",
             .password = "gh-Demo-2026!owner",
             .notes = "Owner account of the organization.",
             .tags = {"dev", "source"},
             .fields = {{"Description", "Shared owner account; use it for billing and settings only.", false},
                        {"Recovery codes", "4f1a-9c2e 7b3d-1e8f 2a6c-5d0b", true}}},
            engineering.id),
        organization.item(
            {.title = "Build server",
             .url = "https://ci.norv.example",
             .username = "deploy",
             .password = "ci-Demo-2026!deploy",
             .notes = "",
             .tags = {"ci"},
             .fields = {{"SSH port", "2222", false}, {"Deploy key passphrase", "demo passphrase", true}}},
            engineering.id),
        organization.item({.title = "Legacy CRM",
                           .url = "https://crm.old.norv.example",
                           .username = "support",
                           .password = "crm-Demo-2026",
                           .notes = "Kept for the archive.",
                           .tags = {},
                           .fields = {}},
                          engineering.id),
        organization.item({.title = "Social media account",
                           .url = "https://social.example/norv",
                           .username = "norv_official",
                           .password = "social-Demo-2026",
                           .notes = "",
                           .tags = {"social", "marketing"},
                           .fields = {{"Two-factor backup", "318 204 977", true}}},
                          marketing.id),
        organization.item(
            {.title = "Brand guidelines",
             .url = "",
             .username = "",
             .password = "",
             .notes = "Logo files live in the shared drive.\nUse the dark logo on light backgrounds.",
             .tags = {"design"},
             .fields = {{"描述", "品牌指南", false}}},
            marketing.id),
        organization.item({.title = "Payroll portal",
                           .url = "https://payroll.example/norv",
                           .username = "finance@norv.example",
                           .password = "pay-Demo-2026",
                           .notes = "",
                           .tags = {"finance"},
                           .fields = {{"Client number", "NV-20391", false}}},
                          finance.id),
        organization.item({.title = "Office Wi-Fi",
                           .url = "",
                           .username = "",
                           .password = "wifi-Demo-2026",
                           .notes = "Guests use the NORV-Guest network.",
                           .tags = {"office"},
                           .fields = {{"Network name", "NORV-Office", false}}},
                          std::nullopt),
    };
    // Index 2 is "Legacy CRM". The member's keys are at version 2, so its wrap is remade for
    // version 1, while the reader's wrap of the same item remains current.
    organization.wrapForRetiredKey(items[2], member.keys->keyVersion - 1);
    // Read only after the last item, since each creation may replace the pins.
    member.encryptedPins = organization.pins();

    // Users go in before the categories that list them as members, and categories before the items
    // that refer to them.
    VaultTables tables(database);
    for (const UserRecord& user : users) {
        tables.insertUser(user);
    }
    for (const CategoryRecord* category : {&engineering, &marketing, &finance}) {
        tables.insertCategory(*category);
    }
    for (const ItemRecord& item : items) {
        tables.insertItem(item);
    }
}

} // namespace DevServer
