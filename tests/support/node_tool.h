#pragma once

#include <string>
#include <vector>

// Runs a script of tools/webcrypto with Node.js and returns what it printed; throws when it fails.
std::string runWebCryptoTool(const std::string& script, const std::vector<std::string>& arguments = {},
                             const std::string& input = {});
