/*
 * Creates and empties the record of a search and turns its conditions into a dictionary of field
 * values. GetFieldValues walks the attribute texts and the conditions in parallel and leaves it to
 * the token reader to pick one constant from each condition.
 */
#include "viewtree/scopes/queryterms.h"

#include "h/juxrefs.h"
#include "h/kerneltokenreader.h"
#include "juxlib/juxruntime.h"

#include <algorithm>
#include <optional>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

namespace {

// The first constant of `condition`: the object it names, else its value;
// none when the text does not parse or has none.
std::optional<CJuxValue> FirstConstant(const JuxLib::CJuxTransaction& transaction,
                                       const WytGuiBase::AnsiStr& condition) {
  KernelTokenReader reader;
  if (FAILED(ParseKernelExpression(reader, transaction, condition, 0))) return std::nullopt;
  while (reader.Next()) {
    // Returning at the first constant token means later ones do not count: a condition with the
    // constants 3 and then 10 yields 3.
    if (reader.GetKind() != KernelTokenReader::kConst) continue;
    const JuxLib::CJuxObject object = ResolveObjectToken(reader.GetKind(), reader.GetValue(), true);
    return JuxLib::HasValue(object) ? CJuxValue(object) : reader.GetValue();
  }
  return std::nullopt;
}

}  // namespace

HRESULT QueryTextTerms::GetFieldValues(CJuxValue& dictionary) const {
  if (attribute_texts.empty() || conditions.empty()) {
    JuxLib::SetStatusValue(dictionary, OLE_E_BLANK);
    return S_OK;
  }
  CJuxDictionary terms = JuxLib::CJuxRuntime::CreateDictionary();
  HRESULT status = terms.GetResult();
  if (SUCCEEDED(status)) status = terms.Split();
  // Assigned even when creating or splitting failed; the loop below then adds nothing, and the
  // method still returns S_OK.
  dictionary = terms;
  // The lists belong together by position, so only positions present in both are read.
  const std::size_t count = std::min(attribute_texts.size(), conditions.size());
  for (std::size_t i = 0; i < count && SUCCEEDED(status); ++i) {
    if (conditions[i].empty()) continue;
    const std::optional<CJuxValue> constant =
        FirstConstant(transaction, WytGuiBase::AnsiStr(conditions[i]));
    if (!constant) continue;
    // A failure here ends the loop through its condition; entries set before it are not taken
    // back.
    status = terms.SetEntryValue(attribute_texts[i].c_str(), *constant);
  }
  return S_OK;
}

QueryTextTerms InitObjectContext(HRESULT status, const JuxLib::CJuxTransaction& transaction,
                                 const CJuxValue& search_object) {
  QueryTextTerms terms;
  terms.status = status;
  terms.transaction = transaction;
  terms.search_object = search_object;
  // Without a search object the switch keeps its default, false.
  if (JuxLib::HasValue(search_object)) {
    terms.full_text = JuxLib::CJuxObject::FromValue(search_object.Scalar())
                          .GetAttributeValue(transaction, *JuxRef_searchownpage())
                          .ToBoolean();
  }
  return terms;
}

// Assigning a fresh record also puts the status back to S_OK and the full-text switch to false.
void FreeObjectContext(QueryTextTerms& terms) { terms = QueryTextTerms(); }
