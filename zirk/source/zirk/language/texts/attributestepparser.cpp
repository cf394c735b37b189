/*
 * Parses and executes a set-attribute text in one pass. ParsePath evaluates the front of the path
 * and hands back the trailing names, BuildPath binds these to definitions, and the value is parsed
 * and stored before the end of the text is checked. WalkAttributeStep describes the same grammar
 * in the same order for kept texts, so a change to one form has to be made in the other.
 */
#include "language/texts/attributestepparser.h"

#include "com/variant.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "language/jse/jseparser.h"
#include "language/texts/attributepath.h"
#include "language/texts/attributestore.h"
#include "language/texts/keptdefinitions.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// The attribute definition of every name, in order; a kept text's as it
// bound them.
bool BuildPath(JseParser& parser, const JsePendingNames& names, AttributePath& path) {
  for (const std::string& name : names) {
    const CJuxObject definition =
        parser.RunsFragments() ? KeptAttributeDefinition(name)
                               : JuxLib::CJuxRuntime::GetAttributeDefinition(name.c_str(), true);
    HRESULT hr = definition.GetResult();
    // Each step gets a true flag and index 0: the store may pass it, and it reads or writes the
    // first value unless the last step appends or replaces a list.
    if (SUCCEEDED(hr)) hr = path.Append(definition, true, 0);
    if (FAILED(hr)) {
      if (JuxLib::HasValue(JuxLib::CJuxResult::GetError(hr))) return parser.Fail(hr);
      return parser.ReportError(JuxLib::CJuxResult::GetResultString(hr).GetChars(), "parser error");
    }
  }
  ClassifySingleObject(path);
  return true;
}

// Stores `value` (a list of one when not appending) at the end of `path`,
// one store per element.
HRESULT Store(JseParser& parser, const AttributePath& path, CJuxValue& base, const CJuxValue& value,
              bool append) {
  // The value goes down in one piece here, and the last step decides between replacing a list and
  // writing at index 0.
  if (!append) return StoreIntoValuePath(path, parser.Transaction(), base, value, 0, false);
  const CJuxValue* elements = JuxLib::CJuxValueArray::GetData(value);
  // Each element walks the path again from the same base: ['a', 'b'] makes two walks. A failure
  // ends the loop and keeps the elements already appended.
  for (std::uint32_t i = 0; i < value.GetValueCount(); ++i) {
    if (HRESULT hr = StoreIntoValuePath(path, parser.Transaction(), base, elements[i], 0, true);
        FAILED(hr))
      return hr;
  }
  return S_OK;
}

}  // namespace

bool WalkAttributeStep(JseFragmentReader& reader) {
  return reader.Expression(JseRule::kPendingPath) &&
         (reader.Take(SYM_JSEASSIGN) || reader.Take(SYM_JSEASSIGNPLUS)) &&
         reader.Expression(JseRule::kList);
}

bool ParseAttributeStep(JseParser& parser) {
  Variant base;
  JsePendingNames names;
  if (!parser.ParsePath(base.Get(), &names)) return false;
  if (names.empty()) return parser.ParseError("attribute path expected");
  AttributePath path;
  if (!BuildPath(parser, names, path)) return false;
  const JseSymbol assignment = parser.Token();
  if (assignment != SYM_JSEASSIGN && assignment != SYM_JSEASSIGNPLUS) {
    return parser.ParseError("\"=\" or \"+=\" expected");
  }
  // The operator was copied into `assignment` beforehand, because scanning on replaces the current
  // token.
  parser.ScanToken();
  Variant value;
  if (!parser.ParseArgumentList(value.Get())) return false;
  const bool append = assignment == SYM_JSEASSIGNPLUS;
  // The list flag lets «obj.keywords = ['a', 'b']» store the list as well.
  CJuxValue target;
  CJuxValue converted;
  HRESULT hr = target.Init(*base.Get(), false);
  if (SUCCEEDED(hr)) hr = converted.Init(*value.Get(), true);
  if (SUCCEEDED(hr)) hr = Store(parser, path, target, converted, append);
  if (FAILED(hr)) {
    return parser.ReportBinaryOperationError("store path", base.Get(), value.Get(), hr);
  }
  // The store is already done, so trailing text makes the parse fail without taking the stored
  // value back.
  return parser.ExpectEnd();
}
