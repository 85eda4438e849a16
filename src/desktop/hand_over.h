#pragma once

#include "instance_message.h"

#include <chrono>

// Hands `message` to the instance that serves the socket at `path`: true once that instance, a process of
// this user, has confirmed it within `timeout`.
bool handOver(const QString& path, const InstanceMessage& message,
              std::chrono::milliseconds timeout = std::chrono::seconds(3));
