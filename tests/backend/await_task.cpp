/*
 * Creates the application object on first use, over arguments that must outlive it.
 */
#include "await_task.h"

QCoreApplication& detail::application()
{
    // Static because QCoreApplication keeps referring to argc and argv for as long as it exists.
    static int argc = 1;
    static char name[] = "backend_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        new QCoreApplication(argc, argv);
    }
    return *QCoreApplication::instance();
}
