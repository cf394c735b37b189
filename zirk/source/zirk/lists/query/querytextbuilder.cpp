/*
 * Writes a record of query terms as one query text: a head, then WHERE and the elements joined by
 * AND. BuildQueryText gathers the free text alternatives, the attribute conditions with their
 * paths put in and the terms' own texts, in this order. BuildTextSearchCondition writes the free
 * text for one field instead and leaves "$" for its path. No state is kept between calls; model
 * objects are read under the record's transaction.
 */
#include "lists/query/querytextbuilder.h"

#include "h/juxrefs.h"
#include "juxlib/valueconvert.h"
#include "viewtree/scopes/queryterms.h"
#include "wytgui/escape.h"

#include <algorithm>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

constexpr std::string_view kDefaultHead = "SELECT objname FROM Object";
// A condition no object meets: the free text of a search whose attributes
// name no path finds nothing rather than everything.
constexpr std::string_view kNoObject = "objaddress = \"JUX.1.1.1.1\"";
constexpr std::size_t kElementsCapacity = 1024;

// `quoted` goes in as it is, so the caller must have quoted it.
std::string FullTextCondition(const std::string& quoted) {
  return std::string(JuxLib::CJuxString::GetChars(JuxRef_ObjectRef()->GetAddress())) +
         " CONTAINS " + quoted;
}

// No search object and an object without attributes both count as zero values here, so a caller
// that must tell them apart checks `search_object` itself.
CJuxValue SearchAttributes(const QueryTextTerms& terms) {
  if (!JuxLib::HasValue(terms.search_object)) return CJuxValue();
  return CJuxObject::FromValue(terms.search_object.Scalar())
      .GetAttribute(terms.transaction, *JuxRef_searchattributes());
}

// ".name" for each attribute of `path`, as the search fields write theirs.
std::string PathText(const QueryTextTerms& terms, const CJuxValue& path) {
  std::string text;
  for (std::uint32_t i = 0; i < path.GetValueCount(); ++i) {
    text += '.';
    text += JuxLib::CJuxString::GetChars(
        CJuxObject::FromValue(JuxLib::GetListElement(path, i)).GetName(terms.transaction));
  }
  return text;
}

// The alternatives of the free text, joined by " OR\n".
std::string FreeTextAlternatives(const QueryTextTerms& terms, const std::string& quoted) {
  std::string alternatives;
  const auto add = [&](const std::string& alternative) {
    if (!alternatives.empty()) alternatives += " OR\n";
    alternatives += alternative;
  };
  const CJuxValue attributes = SearchAttributes(terms);
  for (std::uint32_t i = 0; i < attributes.GetValueCount(); ++i) {
    const CJuxValue path = JuxLib::CJuxAggregate::FromValue(JuxLib::GetListElement(attributes, i))
                               .GetAttribute(*JuxRef_searchattributepath());
    const std::uint32_t steps = path.GetValueCount();
    // An attribute without a path adds no alternative but still counts as an attribute below.
    if (steps == 0) continue;
    // Only the last step of the path decides: an object address is compared exactly, anything else
    // as a pattern.
    const bool address =
        CJuxObject::FromValue(JuxLib::GetListElement(path, steps - 1)) == *JuxRef_objaddresslabel();
    add(PathText(terms, path) + (address ? " = " : " LIKE ") + quoted);
  }
  // Asks for the number of attributes, not of alternatives. With one attribute that has no path
  // and the flag off, nothing is added and the condition that no object meets is used.
  if (terms.full_text || attributes.GetValueCount() == 0) add(" " + FullTextCondition(quoted));
  if (alternatives.empty()) alternatives = kNoObject;
  return alternatives;
}

// Relies on `elements` being empty only before the first element. The free text group is put there
// directly, so a condition after it is joined by AND.
void AddElement(std::string& elements, std::string_view element) {
  elements += elements.empty() ? " " : " AND\n";
  elements += element;
}

void AddTerm(const QueryTextTerms& terms, const CJuxObject& term, std::string& elements) {
  const CJuxValue text = GetTermQueryText(terms, term);
  // A term without text leaves out its markers too, so no empty block ends up between two ANDs.
  if (!JuxLib::HasValue(text)) return;
  std::string block = "/* TERM BEGIN ";
  block += JuxLib::CJuxString::GetChars(term.GetAddress());
  block += " */\n";
  block += JuxLib::CJuxString::GetChars(text);
  if (!block.ends_with('\n')) block += '\n';
  block += "/* TERM END */";
  AddElement(elements, block);
}

}  // namespace

// Puts `path` for each "$" outside double quotes: with .b, `$ LIKE "$" OR $ = 0` becomes `.b LIKE
// "$" OR .b = 0`.
std::string PlaceConditionPath(std::string_view condition, std::string_view path) {
  std::string placed;
  bool quoted = false;
  std::size_t backslashes = 0;
  for (const char c : condition) {
    // A quote counts only after an even number of backslashes. In "a\\" two precede the last
    // quote, so it closes the literal; in \" one does, and the literal goes on.
    if (c == '"' && backslashes % 2 == 0) quoted = !quoted;
    backslashes = c == '\\' ? backslashes + 1 : 0;
    if (c == '$' && !quoted) {
      placed += path;
    } else {
      placed += c;
    }
  }
  return placed;
}

HRESULT BuildQueryText(const QueryTextTerms& terms, std::string& text) {
  text = terms.base_text.empty() ? std::string(kDefaultHead) : terms.base_text;
  std::string elements;
  elements.reserve(kElementsCapacity);
  if (JuxLib::HasValue(terms.search_object) && !terms.search_text.empty()) {
    // The parentheses keep the OR alternatives together when further elements follow with AND.
    elements +=
        " (" + FreeTextAlternatives(terms, WytGuiBase::ExtendedQuote(terms.search_text)) + ")";
  }
  // Paths and conditions belong together by index; entries beyond the shorter list are ignored.
  const std::size_t count = std::min(terms.attribute_texts.size(), terms.conditions.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (terms.conditions[i].empty()) continue;
    AddElement(elements, PlaceConditionPath(terms.conditions[i], terms.attribute_texts[i]));
  }
  for (std::uint32_t i = 0; i < terms.terms.GetCount(); ++i) {
    AddTerm(terms, CJuxObject::FromValue(terms.terms[i]), elements);
  }
  // Without elements the head stays as it is, with no WHERE added.
  if (elements.empty()) return S_OK;
  if (text.find("WHERE") == std::string::npos) {
    if (!text.ends_with(' ')) text += ' ';
    text += "WHERE\n";
  }
  text += elements;
  return S_OK;
}

// Answers a null value as soon as the term, its holder or its content is missing, which AddTerm
// takes as nothing to write.
CJuxValue GetTermQueryText(const QueryTextTerms& terms, const CJuxObject& term) {
  if (!JuxLib::HasValue(term)) return CJuxValue();
  const CJuxValue holder = term.GetAttributeValue(terms.transaction, *JuxRef_termcontent());
  if (!JuxLib::HasValue(holder)) return CJuxValue();
  const CJuxValue content =
      JuxLib::CJuxAggregate::FromValue(holder).GetAttributeValue(*JuxRef_contcontent(), 0);
  if (!JuxLib::HasValue(content)) return CJuxValue();
  return JuxLib::CJuxContent::FromValue(content).GetContent(terms.transaction, 1, 65001);
}

HRESULT BuildTextSearchCondition(const QueryTextTerms& terms, std::string& text) {
  const std::string quoted = WytGuiBase::ExtendedQuote(terms.search_text);
  // An object without attributes has no path to compare, so the full text stands alone. Without
  // any search object the field's own path is searched.
  if (JuxLib::HasValue(terms.search_object) && SearchAttributes(terms).GetValueCount() == 0) {
    text = FullTextCondition(quoted);
    return S_OK;
  }
  text = "$ LIKE " + quoted;
  if (terms.full_text) text += " OR " + FullTextCondition(quoted);
  return S_OK;
}
