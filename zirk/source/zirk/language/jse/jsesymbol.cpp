#include "language/jse/jsesymbol.h"

#include <array>

namespace {

constexpr std::array<const char*, SYM_JSEKWFALSE + 1> kNames = {
    "SYM_JSEEOF",      "SYM_JSEERROR",        "SYM_JSESTRING",     "SYM_JSENUMBER",
    "SYM_JSEOBJECT",   "SYM_JSEIDENT",        "SYM_JSELPAR",       "SYM_JSERPAR",
    "SYM_JSECOMMA",    "SYM_JSESEMICOLON",    "SYM_JSELOWER",      "SYM_JSELOWEREQUAL",
    "SYM_JSEGREATER",  "SYM_JSEGREATEREQUAL", "SYM_JSEEQUAL",      "SYM_JSENOTEQUAL",
    "SYM_JSEDOT",      "SYM_JSEASSIGN",       "SYM_JSEASSIGNPLUS", "SYM_JSEASSIGNMINUS",
    "SYM_JSEQUESTION", "SYM_JSECOLON",        "SYM_JSELBRACK",     "SYM_JSERBRACK",
    "SYM_JSEPLUS",     "SYM_JSEMINUS",        "SYM_JSEPERCENT",    "SYM_JSEMUL",
    "SYM_JSEDIV",      "SYM_JSENOT",          "SYM_JSEAND",        "SYM_JSEOR",
    "SYM_JSEPLUSPLUS", "SYM_JSEMINUSMINUS",   "SYM_JSEKWNULL",     "SYM_JSEKWTRUE",
    "SYM_JSEKWFALSE",
};

}  // namespace

const char* JseSymbolName(std::int32_t symbol) {
  if (symbol < 0 || symbol >= static_cast<std::int32_t>(kNames.size())) return "SYM_JSE???";
  return kNames[static_cast<std::size_t>(symbol)];
}
