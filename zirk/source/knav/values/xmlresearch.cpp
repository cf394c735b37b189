/*
 * Reduces the posted entries of a research field to one search text and two flags, and has the
 * search condition built from them. ReadQuery resets the control state first, then fetches texts
 * and names as parallel arrays in which one index belongs to one entry.
 */
#include "values/xmlresearch.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "query/fulltextcondition.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Whether the current object is a search that looks in attributes.
bool SearchesAttributes(UICtx& context) {
  const JuxLib::CJuxValue& current = context.GetCurrentObject();
  if (!JuxLib::HasValue(current)) return false;
  const JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(current.Scalar());
  const JuxLib::CJuxTransaction& transaction = context.GetTransaction();
  if (!object.HasClass(*JuxRef_SearchClass()).ToBoolean()) return false;
  return ObjectGetBoolean_searchinattributes(object, transaction).ToBoolean();
}

}  // namespace

HRESULT CXMLResearch::ReadQuery(const char*, const char*, WytGuiBase::AnsiStr* query, const char*) {
  if (query == nullptr) return E_POINTER;
  DropResult("starting the query read-back", ResetState(1, 1, nullptr, false, false));
  JuxLib::CJuxValueArray texts;
  JuxLib::CJuxValueArray names;
  if (const HRESULT hr = ReadValuesEx(&texts, &names, 0); FAILED(hr)) return hr;
  // The current object sets the default, and a posted "b" then overrides it. With "b" as "0" both
  // flags are false, leaving the attribute alone; with "1" the content is searched as well.
  bool content_only = !SearchesAttributes(*this);
  bool also_content = false;
  std::string text;
  for (std::uint32_t i = 0; i < names.GetCount(); ++i) {
    const std::string_view value = JuxLib::CJuxString::GetWordChars(texts[i]);
    if (JuxLib::CJuxString::GetWordChars(names[i]) == "b") {
      content_only = false;
      also_content = value == "1";
    } else {
      text = value;
    }
  }
  return BuildResearchCondition(text, also_content, content_only, *query);
}
