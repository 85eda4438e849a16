/*
 * Runs a remote procedure by looking its name up in a table and comparing the argument names with
 * the entry's parameters. The entry's function then reads the JSON values into typed ones, calls
 * the vault service and returns JSON text or nothing. A wrong name is therefore a 404 from the
 * lookup, while a malformed value is a 400 from the readers. An entry with a tag function is asked
 * for its tag first, and a caller who already holds that tag gets no body.
 */
#include "procedures.h"

#include "http_error.h"
#include "procedure_arguments.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace DevServer {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;
// JSON text; nothing for a procedure that returns no value.
using Reply = std::optional<std::string>;

// One row of the table. The parameter names are matched before `call` runs, so `call` can rely on
// each of them being present, though not on its type.
struct Procedure {
    std::string_view name;
    std::vector<std::string_view> parameters;
    std::function<Reply(VaultService&, const std::string& userId, const json& arguments)> call;
    // The tag of the reply `call` would give now; none for a procedure whose replies carry no tag.
    std::function<std::string(VaultService&, const std::string& userId)> tag = {};
};

// An argument that must be null for a new record; any other value asks to change an existing one.
bool expectsExisting(const json& arguments, std::string_view name)
{
    // at() would throw a library exception for an absent name; the signature check in
    // callProcedure rules that out.
    if (arguments.at(name).is_null()) {
        return false;
    }
    // Called for its check alone: a string or 1.5 is refused with 400 here.
    Arguments::integer(arguments, name);
    return true;
}

// Accepts one form of change, {"op": "members", "kind": "category", "id": "<uuid>"}. A missing op
// or kind is refused by the reader with 22P02, another value of either with 22023.
std::string previewedCategory(const json& arguments)
{
    const json& change = Arguments::object(arguments, "p_change");
    if (Arguments::text(change, "op") != "members" || Arguments::text(change, "kind") != "category") {
        throw HttpError(400, "22023", "p_change must ask for the members of a category");
    }
    return Arguments::uuid(change, "id");
}

const std::vector<Procedure>& procedures()
{
    // Built on the first call, which the language makes thread-safe, and only read after that, so
    // requests on several threads can share it without a lock.
    static const std::vector<Procedure> table{
        {"current_permissions",
         {},
         [](VaultService& vault, const std::string& userId, const json&) -> Reply {
             return ordered_json(vault.permissions(userId)).dump();
         }},
        {"vault_state",
         {},
         [](VaultService& vault, const std::string& userId, const json&) -> Reply {
             return vault.state(userId);
         },
         [](VaultService& vault, const std::string& userId) { return vault.stateTag(userId); }},
        {"vault_preview",
         {"p_change"},
         [](VaultService& vault, const std::string& userId, const json& arguments) -> Reply {
             return vault.preview(userId, previewedCategory(arguments)).dump();
         }},
        {"vault_save_category",
         {"p_id", "p_encrypted_name", "p_wraps", "p_expected_revision"},
         [](VaultService& vault, const std::string& userId, const json& arguments) -> Reply {
             // All arguments are read before saveCategory is entered, so a malformed one throws
             // with nothing saved.
             vault.saveCategory(userId,
                                {.id = Arguments::uuid(arguments, "p_id"),
                                 .encryptedName = Arguments::text(arguments, "p_encrypted_name"),
                                 .wraps = Arguments::wraps(arguments, "p_wraps"),
                                 .expectsRevision = expectsExisting(arguments, "p_expected_revision")});
             return std::nullopt;
         }},
        {"vault_save_item",
         {"p_id", "p_category", "p_expected_version", "p_key_epoch", "p_ciphertext", "p_changed_fields",
          "p_wraps"},
         [](VaultService& vault, const std::string& userId, const json& arguments) -> Reply {
             // Read only to refuse a value that is not an array of strings, before the item is
             // saved.
             Arguments::textList(arguments, "p_changed_fields");
             // The category may be null here, while the item's own id may not.
             vault.saveItem(userId, {.id = Arguments::uuid(arguments, "p_id"),
                                     .categoryId = Arguments::optionalUuid(arguments, "p_category"),
                                     .expectsVersion = expectsExisting(arguments, "p_expected_version"),
                                     .keyEpoch = Arguments::integer(arguments, "p_key_epoch"),
                                     .ciphertext = Arguments::text(arguments, "p_ciphertext"),
                                     .wraps = Arguments::wraps(arguments, "p_wraps")});
             return std::nullopt;
         }},
        {"vault_save_pins",
         {"p_encrypted_pins"},
         [](VaultService& vault, const std::string& userId, const json& arguments) -> Reply {
             vault.savePins(userId, Arguments::text(arguments, "p_encrypted_pins"));
             return std::nullopt;
         }},
    };
    return table;
}

bool matchesSignature(const Procedure& procedure, const json& arguments)
{
    // Names in a JSON object are unique, so equal counts and every parameter present mean the two
    // sets are the same, in any order. For vault_save_pins, {} fails on the count and {"p_x": 1}
    // on the name.
    return arguments.size() == procedure.parameters.size() &&
           std::all_of(procedure.parameters.begin(), procedure.parameters.end(),
                       [&](std::string_view parameter) { return arguments.contains(parameter); });
}

} // namespace

ProcedureReply callProcedure(VaultService& vault, std::string_view name, const std::string& userId,
                             const json& arguments, std::string_view knownTag)
{
    const auto& table = procedures();
    const auto procedure = std::find_if(table.begin(), table.end(),
                                        [&](const Procedure& candidate) { return candidate.name == name; });
    // The end of the table is tested first, so it is not dereferenced. An unknown name and wrong
    // arguments get the same answer.
    if (procedure == table.end() || !matchesSignature(*procedure, arguments)) {
        throw HttpError(404, "PGRST202", "no function of that name with those arguments");
    }
    ProcedureReply reply;
    if (procedure->tag) {
        // Taken before the call, so that a write meanwhile leaves the tag older than the reply, never newer.
        reply.tag = procedure->tag(vault, userId);
        // An empty knownTag means the caller holds no earlier reply. The comparison is of the
        // whole text, and a match returns before the reply is built.
        if (!knownTag.empty() && knownTag == *reply.tag) {
            reply.unchanged = true;
            return reply;
        }
    }
    // Stays empty for a procedure without a value; `unchanged` is what tells that case from a
    // match above.
    reply.body = procedure->call(vault, userId, arguments);
    return reply;
}

} // namespace DevServer
