#pragma once

#include "backend/backend.h"
#include "backend/session_keychain.h"
#include "scripted_server.h"
#include "test_clock.h"

#include <QUuid>

// A backend that talks to a scripted server, reads a clock that stands still, and shares the test's
// keychain. Test fixtures derive from it after their application object.
struct ScriptedBackend {
    explicit ScriptedBackend(QUuid tenant = QUuid::createUuid(), TransportLimits limits = {})
        : backend(BackendConfiguration{server.url(), "project-key", tenant},
                  BackendOptions{
                      .limits = limits, .keychainLimit = std::chrono::seconds(10), .clock = clock.clock()})
    {
    }

    ScriptedServer server;
    TestClock clock;
    SessionKeychain keychain;
    Backend backend;
};
