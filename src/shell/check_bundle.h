#pragma once

class ResourceBundle;

// The packaging self-test: the bundle holds a usable backend configuration and its fixture verifies.
bool checkBundle(const ResourceBundle& bundle);
