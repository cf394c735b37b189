#include "viewtree/scopes/queryterms.h"

#include "juxlib/juxruntime.h"
#include "language/texts/kerneltokenreader.h"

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
    if (reader.GetKind() != KernelTokenReader::kConst) continue;
    const JuxLib::CJuxObject object = ResolveObjectToken(reader.GetKind(), reader.GetValue(), true);
    return JuxLib::HasValue(object) ? CJuxValue(object) : reader.GetValue();
  }
  return std::nullopt;
}

}  // namespace

HRESULT QueryTerms::GetTermValues(CJuxValue& dictionary) const {
  if (names.GetCount() == 0 || conditions.GetCount() == 0) {
    JuxLib::SetStatusValue(dictionary, OLE_E_BLANK);
    return S_OK;
  }
  CJuxDictionary terms = JuxLib::CJuxRuntime::CreateDictionary();
  HRESULT status = terms.GetResult();
  if (SUCCEEDED(status)) status = terms.Split();
  dictionary = terms;
  const std::uint32_t count = std::min(names.GetCount(), conditions.GetCount());
  for (std::uint32_t i = 0; i < count && SUCCEEDED(status); ++i) {
    const WytGuiBase::AnsiStr condition = JuxLib::CJuxString::ToAnsiStr(conditions[i]);
    if (condition.IsEmpty()) continue;
    const std::optional<CJuxValue> constant = FirstConstant(transaction, condition);
    if (!constant) continue;
    status = terms.SetEntryValue(JuxLib::CJuxString::GetChars(names[i]), *constant);
  }
  return S_OK;
}
