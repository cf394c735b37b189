// The tokens of the step language, with the names that error reports print.
#pragma once

#include <cstdint>

enum JseSymbol : std::int32_t {
  SYM_JSEEOF = 0,  // end of text
  // A character that starts no token, a lone "&" or "|", a failed string
  // or object address.
  SYM_JSEERROR = 1,
  SYM_JSESTRING = 2,  // a quoted string; in literal mode also an identifier
  SYM_JSENUMBER = 3,
  SYM_JSEOBJECT = 4,  // an object address, JUX.a.b.c.d
  SYM_JSEIDENT = 5,
  SYM_JSELPAR = 6,
  SYM_JSERPAR = 7,
  SYM_JSECOMMA = 8,
  SYM_JSESEMICOLON = 9,
  SYM_JSELOWER = 10,
  SYM_JSELOWEREQUAL = 11,
  SYM_JSEGREATER = 12,
  SYM_JSEGREATEREQUAL = 13,
  SYM_JSEEQUAL = 14,
  SYM_JSENOTEQUAL = 15,
  SYM_JSEDOT = 16,
  SYM_JSEASSIGN = 17,
  SYM_JSEASSIGNPLUS = 18,   // only the set-attribute step takes it
  SYM_JSEASSIGNMINUS = 19,  // scanned, accepted nowhere
  SYM_JSEQUESTION = 20,
  SYM_JSECOLON = 21,
  SYM_JSELBRACK = 22,
  SYM_JSERBRACK = 23,
  SYM_JSEPLUS = 24,
  SYM_JSEMINUS = 25,
  SYM_JSEPERCENT = 26,
  SYM_JSEMUL = 27,
  SYM_JSEDIV = 28,
  SYM_JSENOT = 29,
  SYM_JSEAND = 30,
  SYM_JSEOR = 31,
  SYM_JSEPLUSPLUS = 32,
  SYM_JSEMINUSMINUS = 33,
  SYM_JSEKWNULL = 34,
  SYM_JSEKWTRUE = 35,
  SYM_JSEKWFALSE = 36,
};

// "SYM_JSEEOF" ... "SYM_JSEKWFALSE"; "SYM_JSE???" for any other code.
const char* JseSymbolName(std::int32_t symbol);
