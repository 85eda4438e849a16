// The vault of tools/program-bench and the engine's floor on it.
//
//   program_bench_vault write N PASSWORD TENANT FILE   writes an import document for norvvault-devserver:
//       one member, "Bench Member", whose key record opens with PASSWORD, in TENANT, and N items in 20
//       categories encrypted to that member as another client of the vault would (tests/support/large_vault)
//   program_bench_vault floor FILE PASSWORD            the member's vault state as the backend sends it,
//       decoded, the key derivation, the decryption of every item and the decryption again of the same state
//       (an unchanged refresh), each timed once, in milliseconds; and
//       the heap the decoded state takes, what the decryption adds (contents and what the session keeps),
//       and what the session keeps once the contents are gone; and a search keystroke over the decrypted
//       entries
#include "crypto/random.h"
#include "crypto/session.h"
#include "support/key_records.h"
#include "support/large_vault.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <malloc.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

using nlohmann::json;

namespace {

// The one member's vault state, as the backend's vault_state procedure makes it from the document.
VaultState memberState(const json& document)
{
    const json& member = document.at("users").at(0);
    const std::string userId = member.at("id");
    VaultState state{.userId = userId,
                     .canCreate = member.at("canCreate"),
                     .me = VaultState::Keys::fromJson(member.at("keys")),
                     .encryptedPins = {},
                     .items = {},
                     .categories = {}};
    for (const json& category : document.at("categories")) {
        const json& own = category.at("members").at(0);
        state.categories.push_back({.id = category.at("id"),
                                    .keyEpoch = category.at("keyEpoch"),
                                    .encryptedName = category.at("encryptedName"),
                                    .wrap = own.at("wrap").at("wrapped").get<std::string>(),
                                    .level = own.at("level").get<std::int64_t>()});
    }
    for (const json& item : document.at("items")) {
        state.items.push_back({.id = item.at("id"),
                               .categoryId = item.at("categoryId").get<std::string>(),
                               .keyEpoch = item.at("keyEpoch"),
                               .version = item.at("version"),
                               .ciphertext = item.at("ciphertext"),
                               .wrap = item.at("wraps").at(0).at("wrapped").get<std::string>()});
    }
    return state;
}

template <typename Work> auto timed(const char* name, Work work)
{
    const auto started = std::chrono::steady_clock::now();
    auto result = work();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
    std::printf("%s_ms %.0f\n", name, took.count());
    return result;
}

// Memory allocated on the heap and not yet freed.
double heapMib()
{
    return static_cast<double>(mallinfo2().uordblks) / (1 << 20);
}

int write(int itemCount, const std::string& password, const std::string& tenant, const std::string& file)
{
    const TestUser user = makeTestUser(VaultCrypto::randomUuid(), password);
    const VaultState state = makeLargeVault(user, itemCount);
    std::ofstream(file) << importDocument(user, state, tenant);
    return 0;
}

int floor(const std::string& file, const std::string& password)
{
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    const std::string reply = vaultStateJson(memberState(json::parse(text.str())));
    const double textHeap = heapMib();
    const VaultState state = timed("decode", [&] { return VaultState::fromJson(reply); });
    const VaultCrypto::Session session =
        timed("derive", [&] { return VaultCrypto::Session(state.userId, *state.me, password); });
    const double stateHeap = heapMib();
    std::optional<VaultContents> contents = timed("decrypt", [&] { return session.decrypt(state); });
    std::printf("items %zu\n", contents->entries().size());
    // The search of a keystroke over the entries as the decryption laid them out in memory: median of 9.
    for (const char* query : {"se", "12"}) {
        std::vector<double> times;
        std::size_t rows = 0;
        for (int run = 0; run < 9; ++run) {
            const auto started = std::chrono::steady_clock::now();
            rows = contents->visibleEntries(query, CategoryFilter::all()).size();
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        }
        std::ranges::sort(times);
        std::printf("search_%s_ms %.1f\nsearch_%s_rows %zu\n", query, times[times.size() / 2], query, rows);
    }
    std::printf("heap_state_mib %.0f\n", stateHeap - textHeap);
    std::printf("heap_decrypted_mib %.0f\n", heapMib() - stateHeap);
    timed("decrypt_unchanged", [&] { return session.decrypt(state); });
    contents.reset();
    std::printf("heap_kept_by_session_mib %.0f\n", heapMib() - stateHeap);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 5 && args[0] == "write") {
            return write(std::stoi(args[1]), args[2], args[3], args[4]);
        }
        if (args.size() == 3 && args[0] == "floor") {
            return floor(args[1], args[2]);
        }
    } catch (const std::exception& error) {
        std::cerr << "program_bench_vault: " << error.what() << '\n';
        return 1;
    }
    std::cerr << "usage: program_bench_vault write N PASSWORD TENANT FILE | floor FILE PASSWORD\n";
    return 2;
}
