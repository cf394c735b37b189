// The argument text of a call-application step: «(x, y + 1, , z)». Each
// argument is a step-language expression or empty; an argument that begins
// with an identifier is named after it («(a + 1)» is named a), so that the
// called application can bind arguments by name.
#pragma once

#include "language/jse/jsefragments.h"

class JseParser;
struct StepArgumentList;

// The fragments of an argument text (JseParser::BeginKeptParse): each
// argument's expression.
bool WalkStepArguments(JseFragmentReader& reader);

// Parses the whole text from the parser's first token (the parse begun)
// and records every argument in the next slot of `arguments`, which starts
// empty: its value (evaluated only when `evaluate` is set; blank otherwise
// and for an empty argument), its name and its presence byte. «()» is the
// empty list. False with the failure in parser.result(): a report ("\"(\"
// expected", "\")\" expected", "<EOF> expected", an expression's), or the
// engine error "parameter overflow" for a 33rd argument.
bool ParseStepArguments(JseParser& parser, StepArgumentList& arguments, bool evaluate);
