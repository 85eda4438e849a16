#include "launch.h"

#include "application.h"
#include "desktop/instance_directory.h"
#include "desktop/single_instance.h"
#include "program_info.h"

int launch(int& argc, char* argv[], const std::optional<std::string>& callback)
{
    const InstanceMessage own{callback ? std::optional(QString::fromStdString(*callback)) : std::nullopt,
                              LaunchActivation::fromEnvironment()};

    // A later launch, such as the browser's sign-in callback, only hands over: it builds nothing and needs no
    // display.
    InstanceClaim claim;
    if (const auto directory = instanceDirectory()) {
        claim = claimInstance(InstancePaths::in(*directory, QString::fromUtf8(applicationId)), own);
    }
    if (claim.handedOver) {
        return 0;
    }
    Application application(argc, argv, false);
    if (claim.first) {
        QObject::connect(&claim.first->server, &InstanceServer::received, &application.delegate(),
                         [&application](const InstanceMessage& message) { application.take(message); });
        claim.first->serve();
    }
    // A process that was just started has no sign-in waiting for this callback: it is dropped.
    if (own.callback) {
        application.take(own);
    }
    return application.exec();
}
