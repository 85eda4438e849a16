#include "launch.h"

#include "desktop/instance_directory.h"
#include "desktop/single_instance.h"
#include "program_info.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

void say(const char* line)
{
    std::puts(line);
    std::fflush(stdout);
}

// Until the tray and panel exist, the running instance only says what it was asked. A callback URL
// carries an authorization code: it is never printed.
void take(const InstanceMessage& message)
{
    say(message.callback ? "norvvault: sign-in callback dropped: no sign-in waits"
                         : "norvvault: show the panel (not built yet)");
}

} // namespace

int launch(int& argc, char* argv[], const std::optional<std::string>& callback)
{
    QCoreApplication application(argc, argv);
    const InstanceMessage own{callback ? std::optional(QString::fromStdString(*callback)) : std::nullopt};

    InstanceClaim claim;
    if (const auto directory = instanceDirectory()) {
        claim = claimInstance(InstancePaths::in(*directory, QString::fromUtf8(applicationId)), own);
    }
    if (claim.handedOver) {
        return 0;
    }
    if (claim.first) {
        QObject::connect(&claim.first->server, &InstanceServer::received, &application, take);
        say("norvvault: running as the first instance; the tray and panel are not built yet");
    } else {
        say("norvvault: running without the instance socket; the tray and panel are not built yet");
    }
    take(own);
    return application.exec();
}
