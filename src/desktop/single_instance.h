#pragma once

#include "instance_lock.h"
#include "instance_message.h"
#include "instance_server.h"

#include <memory>

// Where the instances of one user meet: files named after the application id in the instance folder.
struct InstancePaths {
    QString lock;
    QString socket;
    // Held while a launch looks for the running instance, so that of two launches in the same instant the
    // second looks only once the first serves its socket.
    QString check;

    static InstancePaths in(const QString& directory, const QString& applicationId);
};

// What the first instance holds for its whole life: the instance lock and the socket later launches reach.
struct FirstInstance {
    explicit FirstInstance(const InstancePaths& paths);

    // Serves the socket, which needs the application object's event loop, and lets later launches look for
    // this instance: until then they wait. False when the socket cannot be served.
    bool serve();

    InstanceLock lock;
    InstanceServer server;
    // Held from the claim until the socket is served.
    std::unique_ptr<InstanceLock> check;

private:
    QString socket_;
};

// What a launch became under the single-instance rule: it handed `message` over to the running instance,
// it is the first instance, or (neither) it runs beside a running instance that it could not reach.
struct InstanceClaim {
    bool handedOver = false;
    std::unique_ptr<FirstInstance> first;
};

// Runs before anything of the program is built, with no application object and no display: a later launch
// hands over from here. The first instance serves its socket later (FirstInstance::serve).
InstanceClaim claimInstance(const InstancePaths& paths, const InstanceMessage& message);
