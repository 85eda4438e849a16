#include "key_record_peek.h"

#include "json_fields.h"

#include <cstring>
#include <nlohmann/json.hpp>

namespace {

// Reads over JSON text just far enough to tell where each value ends; it checks little else.
class Skipper {
public:
    explicit Skipper(std::string_view text)
        : text_(text)
    {
    }

    bool atEnd() const { return at_ >= text_.size(); }
    std::size_t position() const { return at_; }

    void skipSpace()
    {
        while (!atEnd() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }

    bool take(char expected)
    {
        skipSpace();
        if (atEnd() || text_[at_] != expected) {
            return false;
        }
        ++at_;
        return true;
    }

    // A string starting at the current position (its quote included); its raw text between the quotes.
    std::optional<std::string_view> string()
    {
        if (atEnd() || text_[at_] != '"') {
            return std::nullopt;
        }
        const std::size_t start = ++at_;
        while (true) {
            const void* quote = std::memchr(text_.data() + at_, '"', text_.size() - at_);
            if (!quote) {
                at_ = text_.size();
                return std::nullopt;
            }
            const auto end = static_cast<std::size_t>(static_cast<const char*>(quote) - text_.data());
            std::size_t backslashes = 0;
            while (end - backslashes > start && text_[end - backslashes - 1] == '\\') {
                ++backslashes;
            }
            at_ = end + 1;
            if (backslashes % 2 == 0) {
                return text_.substr(start, end - start);
            }
        }
    }

    // Skips one value of any kind; false when the text ends first.
    bool value()
    {
        skipSpace();
        int depth = 0;
        do {
            if (atEnd()) {
                return false;
            }
            const char c = text_[at_];
            if (c == '"') {
                if (!string()) {
                    return false;
                }
            } else if (c == '{' || c == '[') {
                ++depth;
                ++at_;
            } else if (c == '}' || c == ']') {
                if (depth == 0) {
                    return false;
                }
                --depth;
                ++at_;
            } else if (depth == 0) {
                // A number, true, false or null: it ends where a separator begins.
                while (!atEnd() && !std::strchr(",}] \t\n\r", text_[at_])) {
                    ++at_;
                }
            } else {
                ++at_;
            }
        } while (depth > 0);
        return true;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace

std::optional<VaultKeyRecord> peekKeyRecord(std::string_view reply)
{
    Skipper skipper(reply);
    if (!skipper.take('{')) {
        return std::nullopt;
    }
    // With repeated members the last one counts, as in the full decoding.
    std::string_view userId;
    std::string_view me;
    skipper.skipSpace();
    if (skipper.take('}')) {
        return std::nullopt;
    }
    do {
        skipper.skipSpace();
        const std::optional<std::string_view> name = skipper.string();
        // A name written with escapes might stand for one of ours: too rare to decode, so no hint.
        if (!name || name->find('\\') != std::string_view::npos || !skipper.take(':')) {
            return std::nullopt;
        }
        skipper.skipSpace();
        const std::size_t start = skipper.position();
        if (!skipper.value()) {
            return std::nullopt;
        }
        const std::string_view value = reply.substr(start, skipper.position() - start);
        if (*name == "userId") {
            userId = value;
        } else if (*name == "me") {
            me = value;
        }
    } while (skipper.take(','));
    if (!skipper.take('}') || userId.empty() || me.empty()) {
        return std::nullopt;
    }
    try {
        const nlohmann::json id = Json::parse(userId);
        const nlohmann::json keys = Json::parse(me);
        if (!id.is_string() || keys.is_null()) {
            return std::nullopt;
        }
        return VaultKeyRecord{id.get<std::string>(), VaultState::Keys::fromJson(keys)};
    } catch (const Json::DecodingError&) {
        return std::nullopt;
    }
}
