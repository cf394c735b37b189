// The text of a call-application step:
//
//   juxroot.CallApplication(app[, [arguments][, startclass]])
//       [Portal(pane, page[, initevent[, initeventargument]])]
//
// for example «juxroot.CallApplication(app, '(x, y + 1)') Portal(pane,
// page)». Every part is a step-language expression evaluated while the text
// is parsed; the arguments are the argument text of the called application
// (stepargumentparser.h).
#pragma once

#include "h/juxvalue.h"
#include "language/jse/jsefragments.h"

class JseParser;

// What the text names; each member is written only when its part is there.
struct CallApplicationParts {
  JuxLib::CJuxObject call_object;  // the primary before ".CallApplication"
  JuxLib::CJuxObject application;  // first argument
  JuxLib::CJuxString arguments;    // second argument
  JuxLib::CJuxObject start_class;  // third argument
  // The arguments of Portal: a pane (class JUX.1.1001.1.48604), a page
  // (class JUX.1.1001.1.48603), and two texts.
  JuxLib::CJuxObject portal_pane;
  JuxLib::CJuxObject portal_page;
  JuxLib::CJuxString init_event;
  JuxLib::CJuxString init_event_argument;
};

// Parses the whole text from the parser's first token (the parse begun)
// into `parts`. False with the failure in parser.result(): a part of the
// wrong form ("\".\" expected", "CallApplication expected", "Portal
// expected", ...), a value of the wrong kind (the conversion errors
// "object-CallAppObject", "object-Application", "string-Arguments",
// "object-Startclass", "object-PortalPane", "object-PortalPage", "string-Init
// Event", "string-Init Event Argument"), or text after the end ("<EOF>
// expected").
bool ParseCallApplication(JseParser& parser, CallApplicationParts& parts);
// The fragments of the text (JseParser::BeginKeptParse): the primary and
// every argument's expression.
bool WalkCallApplication(JseFragmentReader& reader);
