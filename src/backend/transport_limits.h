#pragma once

#include <chrono>
#include <cstdint>

// Which reply limit of TransportLimits a request gets.
enum class ReplySize {
    // Every reply but the vault's: a user, a profile, tokens, permissions, a preview, an acknowledgement.
    small,
    // The vault read, which brings every item of the vault at once (a 100,000-item vault is about 75 MB).
    vault,
};

// How long a request may take and how much it may bring. A request that exceeds any limit ends with
// the transport error OperationCanceledError, as Qt reports an aborted transfer.
struct TransportLimits {
    // Longest wait for further data while a transfer is running.
    std::chrono::milliseconds idle = std::chrono::seconds(15);
    // Longest time for a whole transfer, from sending to the last byte of the reply.
    std::chrono::milliseconds transfer = std::chrono::seconds(25);
    // The vault read may take longer, by the time its largest reply takes at this rate: a vault of
    // 100,000 items (about 75 MB) still arrives over a slow office link, while a reply that trickles on
    // without end is still ended, as a silent one is by `idle`.
    std::int64_t slowestVaultBytesPerSecond = 512 * 1024;
    // Longest reply bodies, in bytes. A reply is refused as soon as its announced length or what has
    // arrived of it passes its limit, so no more than about the limit is ever held.
    std::int64_t smallReplyBytes = std::int64_t{1} << 20;
    std::int64_t vaultReplyBytes = std::int64_t{256} << 20;

    std::int64_t replyBytes(ReplySize size) const
    {
        return size == ReplySize::vault ? vaultReplyBytes : smallReplyBytes;
    }

    std::chrono::milliseconds transferTime(ReplySize size) const
    {
        return size == ReplySize::vault
                   ? transfer + std::chrono::milliseconds(vaultReplyBytes * 1000 / slowestVaultBytesPerSecond)
                   : transfer;
    }
};
