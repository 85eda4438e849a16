/*
 * Runs a Node.js script through the shell, with the input as its standard input, and collects its
 * output from a pipe; a non-zero exit becomes an exception.
 */
#include "node_tool.h"

#include "temporary_directory.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Arguments are fixed by the tests; quoting keeps spaces in them intact for the shell.
std::string quoted(const std::string& text)
{
    std::string result = "'";
    for (const char c : text) {
        // Nothing can be escaped inside single quotes, so a quote closes them, adds an escaped
        // quote and opens them again: it's becomes 'it'\''s'.
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return result + "'";
}

} // namespace

std::string runWebCryptoTool(const std::string& script, const std::vector<std::string>& arguments,
                             const std::string& input)
{
    TemporaryDirectory directory;
    const auto inputPath = directory.path() / "input";
    // popen gives a pipe in one direction only, so the input goes through a file. The temporary
    // stream closes at the end of this statement, before the command reads the file.
    std::ofstream(inputPath, std::ios::binary) << input;

    std::string command = quoted(NODE_EXECUTABLE) + " " + quoted(std::string(WEBCRYPTO_TOOLS) + "/" + script);
    for (const auto& argument : arguments) {
        command += " " + quoted(argument);
    }
    command += " < " + quoted(inputPath.string());

    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        throw std::runtime_error("cannot start node");
    }
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, n);
    }
    if (pclose(pipe) != 0) {
        throw std::runtime_error(script + " failed");
    }
    return output;
}
