// The text of a set-attribute step: an attribute path and a value.
//
//   obj.objname = 'x'              stores x into the attribute objname of obj
//   obj.address.city = 'x'         through an aggregate, created when empty
//   obj.keywords += ['a', 'b']     appends each value
//
// The path's trailing ".name" steps name attribute definitions (by
// reference or name); what comes before them is evaluated and receives the
// value. "=" stores the value (replacing all values of a multi-valued
// attribute), "+=" appends every element of it.
#pragma once

#include "language/jse/jsefragments.h"

class JseParser;

// Parses the whole text from the parser's first token (the parse begun) and
// stores the value. False with the failure in parser.result(): "attribute
// path expected" (no ".name" at the end of the path), an unknown attribute
// (the kernel's error, reported with its text unless the kernel holds the
// error object), "\"=\" or \"+=\" expected", the operation error "store
// path" of a failed store (stores before it stay), or "<EOF> expected".
bool ParseAttributeStep(JseParser& parser);
// The fragments of the text (JseParser::BeginKeptParse): the path's
// evaluated part with its names, and the value.
bool WalkAttributeStep(JseFragmentReader& reader);
