#pragma once

#include <string>
#include <string_view>
#include <vector>

// Splits what was typed into the search field into words at every run of Unicode White_Space. The words
// are kept as typed: no case folding, no normalization.
std::vector<std::string> searchWords(std::string_view query);
