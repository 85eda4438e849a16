#pragma once

#include <chrono>

// How long a request may take. A request that exceeds either limit ends with the transport error
// OperationCanceledError, as Qt reports an aborted transfer.
struct TransportLimits {
    // Longest wait for further data while a transfer is running.
    std::chrono::milliseconds idle = std::chrono::seconds(15);
    // Longest time for a whole transfer, from sending to the last byte of the reply.
    std::chrono::milliseconds transfer = std::chrono::seconds(25);
};
