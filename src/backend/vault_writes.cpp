// Backend's vault writes: new categories and items, and whom a category's items are encrypted for.
#include "backend.h"
#include "backend_error.h"
#include "preview_plan.h"

namespace {

// Starting from array() makes an empty list serialize as [], where a default-constructed value
// would give null.
nlohmann::ordered_json wrapObjects(const std::vector<VaultKeyWrap>& wraps)
{
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (const VaultKeyWrap& wrap : wraps) {
        objects.push_back(wrap.toJson());
    }
    return objects;
}

} // namespace

// Sends a "members" change for the category to vault_preview and picks that category's recipients
// out of the returned plan.
QCoro::Task<std::vector<VaultRecipient>> Backend::categoryRecipients(std::string categoryId)
{
    nlohmann::ordered_json change;
    change["op"] = "members";
    change["kind"] = "category";
    change["id"] = categoryId;
    nlohmann::ordered_json arguments;
    arguments["p_change"] = change;
    const PreviewPlan plan = co_await rpc<PreviewPlan>("vault_preview", arguments);
    for (const PreviewPlan::Resource& resource : plan.resources) {
        if (resource.kind == "category" && resource.id == categoryId) {
            co_return resource.recipients;
        }
    }
    // A plan without the requested category counts as a malformed reply, so the caller cannot
    // mistake it for a category with no recipients.
    throw BackendError::invalidResponse();
}

QCoro::Task<> Backend::createCategory(NewVaultCategory category)
{
    nlohmann::ordered_json arguments;
    arguments["p_id"] = category.id;
    arguments["p_encrypted_name"] = category.encryptedName;
    arguments["p_wraps"] = wrapObjects({category.wrap});
    // A new category has no earlier revision to compare with, so the key carries an explicit null.
    arguments["p_expected_revision"] = nullptr;
    co_await rpcData("vault_save_category", arguments);
}

QCoro::Task<> Backend::createItem(NewVaultItem item, std::optional<std::string> categoryId)
{
    nlohmann::ordered_json arguments;
    arguments["p_id"] = item.id;
    arguments["p_category"] =
        categoryId ? nlohmann::ordered_json(*categoryId) : nlohmann::ordered_json(nullptr);
    arguments["p_expected_version"] = nullptr;
    arguments["p_key_epoch"] = 1;
    arguments["p_ciphertext"] = item.ciphertext;
    arguments["p_changed_fields"] = nlohmann::ordered_json::array();
    arguments["p_wraps"] = wrapObjects(item.wraps);
    co_await rpcData("vault_save_item", arguments);

    // Pins go in a second request, sent only once the item save has succeeded; an exception from
    // it reaches the caller with the item already stored.
    if (item.encryptedPins) {
        nlohmann::ordered_json pins;
        pins["p_encrypted_pins"] = *item.encryptedPins;
        co_await rpcData("vault_save_pins", pins);
    }
}

// The parameters are taken by value because the coroutine frame must own them across its
// suspensions.
QCoro::Task<QByteArray> Backend::rpcData(std::string name, nlohmann::ordered_json arguments)
{
    const Session session = co_await activeSession();
    const QByteArray body = QByteArray::fromStdString(arguments.dump());
    const QString path = QStringLiteral("rest/v1/rpc/") + QString::fromStdString(name);
    // C++ forbids co_await inside a catch handler, so the exception is kept here and dealt with
    // after the block.
    std::exception_ptr failure;
    try {
        co_return co_await http_.send(path, {}, QString::fromStdString(session.access), body);
    } catch (...) {
        failure = std::current_exception();
    }
    // A 401 means the session was rejected: it is dropped first, then the caller still gets the
    // original exception.
    if (isHttpError(failure, {401})) {
        co_await dropRejectedSession();
    }
    std::rethrow_exception(failure);
}

template <typename Reply> QCoro::Task<Reply> Backend::rpc(std::string name, nlohmann::ordered_json arguments)
{
    const QByteArray reply = co_await rpcData(std::move(name), std::move(arguments));
    co_return Reply::fromJson(reply);
}
