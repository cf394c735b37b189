// The text of a query step: a kernel query run page by page.
//
//   list = Init('SELECT objname FROM Document WHERE ...'[, pagesize])
//   list = Next()        (also Prev(), First(), Last())
//
// Init runs the query (with "LIMIT 100 " in front unless the query sets its
// own limit before SELECT) and shows the first page; the others move the
// page over the objects Init found. The results are entries of the parameter
// dictionary named after the step's identifier, here "list":
//
//   list              the current page: a list of objects
//   list_resultlist   all objects found                      (Init)
//   list_resultcount  their number                           (Init)
//   list_resultstep   the page size, 15 unless given          (Init)
//   list_resulthead   1-based position of the page's first object
//   list_resulttail   1-based position of its last object (head - 1 for an
//                     empty page)
//
// Without a parameter dictionary the query still runs but nothing is kept.
#pragma once

#include "language/jse/jsefragments.h"

class JseParser;

// Parses and runs the whole text from the parser's first token (the parse
// begun). False with the failure in parser.result(): a report ("ident
// expected", "\"=\" expected", "Init, Next, Prev, First or Last expected",
// "\"(\" expected", "\")\" expected", "<EOF> expected", the conversion
// errors "string" and "int", the operation error "query <text>" of a failed
// search), or the code of a failed dictionary write.
bool ParseQueryStep(JseParser& parser);
// The fragments of the text (JseParser::BeginKeptParse): Init's query and page
// size.
bool WalkQueryStep(JseFragmentReader& reader);
