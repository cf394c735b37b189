/*
 * Reads the text of a call-application step by recursive descent, once for its values and once for
 * its fragments. ParseCallApplication evaluates each expression as it meets it, converts the
 * result to an object or string and stores it in the parts. WalkCallApplication follows the same
 * grammar on a fragment reader without converting anything, so a change to the grammar has to be
 * made in both. The helpers return false as soon as something fails, and the && chains rely on
 * this to stop at the first error.
 */
#include "language/texts/callapplicationparser.h"

#include "com/variant.h"
#include "h/juxrefs.h"
#include "language/jse/jseparser.h"

#include <string_view>
#include <utility>

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

namespace {

// The evaluated `variant` as a kernel value of `Typed` (an object or a
// string) in `out`; a value that converts to nothing is the conversion error
// `name`.
template <class Typed>
bool Convert(JseParser& parser, const VARIANT& variant, std::string_view name, Typed& out) {
  CJuxValue value;
  HRESULT hr = value.Init(variant, false);
  if (FAILED(hr)) return parser.ReportConversionError(name, &variant, hr);
  Typed typed;
  // Assign may succeed and still leave a blank, so the value itself is tested; the report then
  // takes the typed value's own result as its reason.
  hr = typed.Assign(value);
  if (!JuxLib::HasValue(typed)) {
    return parser.ReportConversionError(name, &variant, FAILED(hr) ? hr : typed.GetResult());
  }
  // Reached only with a set value, so a failed conversion leaves `out` as it was.
  out = std::move(typed);
  return true;
}

// An expression converted into `out`.
template <class Typed>
bool ParseInto(JseParser& parser, std::string_view name, Typed& out) {
  // ParseAssignment stops before a comma, which leaves the separator to the callers.
  Variant value;
  return parser.ParseAssignment(value.Get()) && Convert(parser, *value.Get(), name, out);
}

// An expression converted into an object of `classObject`.
bool ParseObjectOfClass(JseParser& parser, std::string_view name, const CJuxObject& class_object,
                        CJuxObject& out) {
  Variant value;
  CJuxObject object;
  if (!parser.ParseAssignment(value.Get()) || !Convert(parser, *value.Get(), name, object)) {
    return false;
  }
  // An object alone is not enough: in Portal(page, page) the first argument converts, but is
  // refused here for its class.
  if (!object.HasClass(class_object).ToBoolean()) {
    return parser.ReportConversionError(name, value.Get(), DISP_E_TYPEMISMATCH);
  }
  out = std::move(object);
  return true;
}

bool Expect(JseParser& parser, JseSymbol symbol, std::string_view message) {
  if (parser.Token() != symbol) return parser.ParseError(message);
  parser.ScanToken();
  return true;
}

// The identifier `word`, compared exactly.
bool ExpectWord(JseParser& parser, std::string_view word, std::string_view message) {
  // The token must be an identifier as well as match the text; the case counts, so
  // "callapplication" is refused.
  if (parser.Token() != SYM_JSEIDENT || parser.TokenText().View() != word) {
    return parser.ParseError(message);
  }
  parser.ScanToken();
  return true;
}

// Scans past a "," when one is there.
bool TakeComma(JseParser& parser) {
  if (parser.Token() != SYM_JSECOMMA) return false;
  parser.ScanToken();
  return true;
}

// "(" app ["," [arguments] ["," startclass]] ")"
bool ParseCallArguments(JseParser& parser, CallApplicationParts& parts) {
  if (!parser.ExpectLeftParen() || !ParseInto(parser, "object-Application", parts.application)) {
    return false;
  }
  if (TakeComma(parser)) {
    // In "(app, , page)" a second comma follows at once, so the arguments stay unset and page
    // becomes the start class. In "(app,)" the token is ")", so an expression is tried and its
    // failure reported.
    if (parser.Token() != SYM_JSECOMMA && !ParseInto(parser, "string-Arguments", parts.arguments)) {
      return false;
    }
    if (TakeComma(parser) && !ParseInto(parser, "object-Startclass", parts.start_class)) {
      return false;
    }
  }
  return parser.ExpectRightParen();
}

// "Portal" "(" pane "," page ["," initevent ["," initeventargument]] ")"
bool ParsePortal(JseParser& parser, CallApplicationParts& parts) {
  if (!ExpectWord(parser, "Portal", "Portal expected") || !parser.ExpectLeftParen() ||
      !ParseObjectOfClass(parser, "object-PortalPane", *JuxRef_PortalPane(), parts.portal_pane) ||
      !Expect(parser, SYM_JSECOMMA, "\", \" expected") ||
      !ParseObjectOfClass(parser, "object-PortalPage", *JuxRef_PortalPage(), parts.portal_page)) {
    return false;
  }
  // Unlike the call's arguments, the event cannot be left empty before its argument: a comma here
  // must be followed by an expression.
  if (TakeComma(parser)) {
    if (!ParseInto(parser, "string-Init Event", parts.init_event)) return false;
    if (TakeComma(parser) &&
        !ParseInto(parser, "string-Init Event Argument", parts.init_event_argument)) {
      return false;
    }
  }
  return parser.ExpectRightParen();
}

}  // namespace

bool WalkCallApplication(JseFragmentReader& reader) {
  const auto argument = [&] { return reader.Expression(JseRule::kAssignment); };
  if (!reader.Expression(JseRule::kPrimary) || !reader.Take(SYM_JSEDOT) ||
      !reader.TakeWord("CallApplication") || !reader.Take(SYM_JSELPAR) || !argument()) {
    return false;
  }
  if (reader.Take(SYM_JSECOMMA)) {
    if (reader.Token() != SYM_JSECOMMA && !argument()) return false;
    if (reader.Take(SYM_JSECOMMA) && !argument()) return false;
  }
  if (!reader.Take(SYM_JSERPAR)) return false;
  // An identifier after the closing parenthesis can only begin the Portal part; without one the
  // walk is done.
  if (reader.Token() != SYM_JSEIDENT) return true;
  if (!reader.TakeWord("Portal") || !reader.Take(SYM_JSELPAR) || !argument() ||
      !reader.Take(SYM_JSECOMMA) || !argument()) {
    return false;
  }
  // The second comma is looked for only after the event's expression was read; when either comma
  // is absent, the walk goes on to the closing parenthesis.
  if (reader.Take(SYM_JSECOMMA) && (!argument() || (reader.Take(SYM_JSECOMMA) && !argument()))) {
    return false;
  }
  return reader.Take(SYM_JSERPAR);
}

// Parts are written as the text is read, so after a failure those before the failing one may
// already be set.
bool ParseCallApplication(JseParser& parser, CallApplicationParts& parts) {
  Variant call_object;
  if (!parser.ParsePrimary(call_object.Get()) ||
      !Convert(parser, *call_object.Get(), "object-CallAppObject", parts.call_object) ||
      !Expect(parser, SYM_JSEDOT, "\".\" expected") ||
      !ExpectWord(parser, "CallApplication", "CallApplication expected") ||
      !ParseCallArguments(parser, parts)) {
    return false;
  }
  // The kind of token picks the report: "Other(1)" gives "Portal expected", while "5" falls
  // through to "<EOF> expected".
  if (parser.Token() == SYM_JSEIDENT && !ParsePortal(parser, parts)) return false;
  return parser.ExpectEnd();
}
