/*
 * Checks the configuration first; the fixture is verified only if that could be read.
 */
#include "check_bundle.h"

#include "backend/backend_configuration.h"
#include "interop/interoperability.h"

bool checkBundle(const ResourceBundle& bundle)
{
    return BackendConfiguration::read(bundle).has_value() && Interoperability::verify(bundle);
}
