/*
 * Turns UTF-8 into UTF-16, normalizes that with ICU and writes the result back as UTF-8 into a
 * growing secret buffer. Each UTF-16 string is wiped as soon as it has been used and before the
 * status is reported, so a failed normalization wipes them as well.
 */
#include "nfkc.h"

#include "errors.h"

#include <algorithm>
#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace VaultCrypto {
namespace {

// ICU keeps strings in its own heap buffers; zero them before they are released.
void wipe(icu::UnicodeString& text)
{
    // Read before the buffer is opened: an open string reports length 0, and nothing would be
    // zeroed.
    const int32_t length = text.length();
    if (char16_t* buffer = text.getBuffer(-1)) {
        VaultCrypto::wipe(buffer, static_cast<std::size_t>(length) * sizeof(char16_t));
        text.releaseBuffer(0);
    }
}

// Writes UTF-8 straight into a buffer that zeroes itself, growing it without leaving copies behind.
class SecretSink : public icu::ByteSink {
public:
    void Append(const char* bytes, int32_t n) override
    {
        if (size_ + static_cast<std::size_t>(n) > buffer_.size()) {
            // Allocates twice what is needed: with 60 bytes held and 10 more arriving, a 64-byte
            // buffer is replaced by one of 140, so repeated small appends seldom reallocate.
            SecretBytes grown(std::max<std::size_t>(64, 2 * (size_ + static_cast<std::size_t>(n))));
            std::copy_n(buffer_.data(), size_, grown.data());
            buffer_ = std::move(grown);
        }
        std::copy_n(reinterpret_cast<const std::uint8_t*>(bytes), n, buffer_.data() + size_);
        size_ += static_cast<std::size_t>(n);
    }

    SecretBytes take()
    {
        // Cuts off the spare room left by the doubling, so the caller sees just the bytes written.
        buffer_.truncate(size_);
        return std::move(buffer_);
    }

private:
    SecretBytes buffer_;
    std::size_t size_ = 0;
};

} // namespace

SecretBytes normalizeNfkc(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    if (U_FAILURE(status)) {
        throw InvalidCiphertext();
    }
    icu::UnicodeString source =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    icu::UnicodeString normalized = nfkc->normalize(source, status);
    wipe(source);
    SecretSink sink;
    if (U_SUCCESS(status)) {
        normalized.toUTF8(sink);
    }
    wipe(normalized);
    if (U_FAILURE(status)) {
        throw InvalidCiphertext();
    }
    return sink.take();
}

} // namespace VaultCrypto
