#pragma once
// What every fuzz target defines: one input, as text, through one loader's entry.
#include <string_view>

void FuzzOne(std::string_view text);
