#pragma once

#include "vault_records.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Typed reading of remote-procedure arguments. The set of names has been checked by the dispatcher;
// a value of the wrong type or form is refused with 400, as the database refuses a value it cannot
// convert to the parameter's type.
namespace DevServer::Arguments {

std::string uuid(const nlohmann::json& arguments, std::string_view name);
// A UUID or null.
std::optional<std::string> optionalUuid(const nlohmann::json& arguments, std::string_view name);
// A non-empty string.
std::string text(const nlohmann::json& arguments, std::string_view name);
std::int64_t integer(const nlohmann::json& arguments, std::string_view name);
std::vector<std::string> textList(const nlohmann::json& arguments, std::string_view name);
// An array of key-wrap objects, each with exactly userId (UUID), keyVersion (integer) and wrapped
// (non-empty string).
std::vector<WrapRecord> wraps(const nlohmann::json& arguments, std::string_view name);
// An object; its members are read with the functions above.
const nlohmann::json& object(const nlohmann::json& arguments, std::string_view name);

} // namespace DevServer::Arguments
