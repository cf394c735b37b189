// Client constants in prepared scripts: "OVT.<name>" replaced by the
// constant's value.
#pragma once

#include "resources/clientfiles/preparecontext.h"
#include "resources/startpage/stringscript.h"

#include <string>

// For each constant in order, every "OVT.<name>" not followed by a letter
// or digit (bytes from 0x80 on as the base library classifies them; "_"
// separates) becomes the value; the text goes on after the inserted value.
// Each name that was replaced at least once is added to the context's used
// constants.
void SubstituteClientConstants(PrepareContext& context, const ClientConstants& constants,
                               std::string& text);

// Whether `c` continues a name: a letter or a digit.
bool ContinuesName(char c);
