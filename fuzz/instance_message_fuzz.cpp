// The line a later launch hands to the running instance over its socket (any local process of the user
// can write one): a line decodes only as exactly what encode() writes, and a callback it yields is one
// that a launch would hand over.
#include "desktop/instance_message.h"
#include "fuzz_input.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray line(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto message = InstanceMessage::decode(line)) {
        if (message->encode() != line ||
            (message->callback && !isCallbackText(message->callback->toStdString()))) {
            std::abort();
        }
    }
    if (const std::string_view text = inputText(data, size); isCallbackText(text)) {
        const InstanceMessage message{QString::fromLatin1(text.data(), qsizetype(text.size()))};
        if (InstanceMessage::decode(message.encode()) != message) {
            std::abort();
        }
    }
    return 0;
}
