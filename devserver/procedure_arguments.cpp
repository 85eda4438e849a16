/*
 * Each reader takes one named member from a JSON object, checks its form and returns it as a C++
 * value. The lookup is shared, so an absent member is refused before its type is considered, and
 * every refusal made here is an HttpError that names the member. The list of wraps is read by
 * applying the single-value readers to each element.
 */
#include "procedure_arguments.h"

#include "http_error.h"
#include "uuid_text.h"

#include <limits>

namespace DevServer::Arguments {
namespace {

[[noreturn]] void invalid(std::string_view name, std::string_view expected)
{
    throw HttpError(400, "22P02", std::string(name) + " must be " + std::string(expected));
}

const nlohmann::json& member(const nlohmann::json& arguments, std::string_view name)
{
    // On a value that is not an object, find() gives end(), so it is treated like an absent
    // member. The reference returned points into arguments and lives no longer than they do.
    const auto found = arguments.find(name);
    if (found == arguments.end()) {
        invalid(name, "given");
    }
    return *found;
}

} // namespace

std::string uuid(const nlohmann::json& arguments, std::string_view name)
{
    const nlohmann::json& value = member(arguments, name);
    // Stays empty both for a value that is not a string and for a malformed UUID, so the two share
    // one error.
    std::optional<std::string> canonical;
    if (value.is_string()) {
        canonical = canonicalUuid(value.get_ref<const std::string&>());
    }
    if (!canonical) {
        invalid(name, "a UUID");
    }
    return *canonical;
}

std::optional<std::string> optionalUuid(const nlohmann::json& arguments, std::string_view name)
{
    // Only an explicit null gives nothing; leaving the member out is still an error.
    return member(arguments, name).is_null() ? std::nullopt : std::optional(uuid(arguments, name));
}

std::string text(const nlohmann::json& arguments, std::string_view name)
{
    const nlohmann::json& value = member(arguments, name);
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        invalid(name, "a non-empty string");
    }
    return value.get<std::string>();
}

std::int64_t integer(const nlohmann::json& arguments, std::string_view name)
{
    const nlohmann::json& value = member(arguments, name);
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() <= std::numeric_limits<std::int64_t>::max()) {
        return static_cast<std::int64_t>(value.get<std::uint64_t>());
    }
    // A number written as 2.0 ends here too, because the parser holds it as floating point.
    invalid(name, "an integer");
}

std::vector<std::string> textList(const nlohmann::json& arguments, std::string_view name)
{
    const nlohmann::json& value = member(arguments, name);
    if (!value.is_array()) {
        invalid(name, "an array of strings");
    }
    std::vector<std::string> list;
    for (const nlohmann::json& element : value) {
        // One wrong element refuses the whole list. An empty array and empty strings are accepted.
        if (!element.is_string()) {
            invalid(name, "an array of strings");
        }
        list.push_back(element.get<std::string>());
    }
    return list;
}

std::vector<WrapRecord> wraps(const nlohmann::json& arguments, std::string_view name)
{
    const nlohmann::json& value = member(arguments, name);
    if (!value.is_array()) {
        invalid(name, "an array of key wraps");
    }
    std::vector<WrapRecord> wraps;
    for (const nlohmann::json& element : value) {
        // Exactly three members, together with the three reads below, rules out unknown names: a
        // fourth fails here, and a misspelt one leaves a required name absent. Errors from those
        // reads name the inner member, such as keyVersion, and not the list.
        if (!element.is_object() || element.size() != 3) {
            invalid(name, "an array of objects with userId, keyVersion and wrapped");
        }
        wraps.push_back({.userId = uuid(element, "userId"),
                         .keyVersion = integer(element, "keyVersion"),
                         .wrapped = text(element, "wrapped")});
    }
    return wraps;
}

const nlohmann::json& object(const nlohmann::json& arguments, std::string_view name)
{
    const nlohmann::json& value = member(arguments, name);
    if (!value.is_object()) {
        invalid(name, "an object");
    }
    return value;
}

} // namespace DevServer::Arguments
