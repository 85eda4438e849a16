#pragma once

#include <QByteArray>
#include <nlohmann/json.hpp>

// Parses a reply body as one JSON document; throws Json::DecodingError when it is not one.
nlohmann::json parseReply(const QByteArray& body);
