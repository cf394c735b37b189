/*
 * Writes the condition of a free-text search from the search text and the search object's
 * settings. The text is quoted once, and the same literal serves both the LIKE and the CONTAINS
 * part.
 */
#include "viewtree/scopes/querycondition.h"

#include "h/juxrefs.h"
#include "viewtree/scopes/listtext.h"
#include "wytgui/escape.h"

namespace {

// "<JUX.1.1.1.38> CONTAINS <quoted>": the search in the objects' full text.
std::string FullTextCondition(const std::string& quoted) {
  return std::string(JuxLib::CJuxString::GetChars(JuxRef_ObjectRef()->GetAddress())) +
         " CONTAINS " + quoted;
}

// False without a search object, so the caller then goes on to the LIKE form.
bool ListsNoSearchAttributes(const QueryTextTerms& terms) {
  if (!JuxLib::HasValue(terms.search_object)) return false;
  const JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(terms.search_object.Scalar());
  return object.GetAttribute(terms.transaction, *JuxRef_searchattributes()).GetValueCount() == 0;
}

}  // namespace

const std::string* QueryTextTerms::GetCondition(std::string_view path) const {
  const std::uint32_t position = FindListText(attribute_texts, path);
  if (position == 0 || position > conditions.size()) return nullptr;
  return &conditions[position - 1];
}

HRESULT BuildTextSearchCondition(const QueryTextTerms& terms, std::string& text) {
  const std::string quoted = WytGuiBase::ExtendedQuote(terms.search_text);
  if (ListsNoSearchAttributes(terms)) {
    // The full_text switch is not asked here: without search attributes the CONTAINS condition is
    // used even when the switch is off.
    text = FullTextCondition(quoted);
    return S_OK;
  }
  text = "$ LIKE " + quoted;
  if (terms.full_text) text += " OR " + FullTextCondition(quoted);
  return S_OK;
}
