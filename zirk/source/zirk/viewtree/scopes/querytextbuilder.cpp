/*
 * Writes a terms record out as query text. The conditions are collected first, so a record without
 * any yields the bare head and no WHERE.
 */
#include "viewtree/scopes/querytextbuilder.h"

#include "viewtree/scopes/queryterms.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::string_view kDefaultHead = "SELECT objname FROM Object";

// `condition` with each "$" outside its quoted strings replaced by `path`.
std::string PlacePath(std::string_view condition, std::string_view path) {
  std::string placed;
  bool quoted = false;
  for (std::size_t i = 0; i < condition.size(); ++i) {
    const char c = condition[i];
    // A "$" inside a string is data and stays: with the path ".x", the condition $ = "a$b" becomes
    // .x = "a$b".
    if (c == '"' && (i == 0 || condition[i - 1] != '\\')) quoted = !quoted;
    if (c == '$' && !quoted) {
      placed += path;
    } else {
      placed += c;
    }
  }
  return placed;
}

}  // namespace

HRESULT BuildQueryText(const QueryTextTerms& terms, std::string& text) {
  text = terms.base_text.empty() ? std::string(kDefaultHead) : terms.base_text;
  std::string elements;
  const std::size_t count = std::min(terms.attribute_texts.size(), terms.conditions.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (terms.conditions[i].empty()) continue;
    // Each element brings its own separator, so an empty `elements` marks the first condition even
    // after empty ones were skipped.
    elements += elements.empty() ? " " : " AND\n";
    elements += PlacePath(terms.conditions[i], terms.attribute_texts[i]);
  }
  if (elements.empty()) return S_OK;
  if (text.find("WHERE") == std::string::npos) {
    if (!text.ends_with(' ')) text += ' ';
    text += "WHERE\n";
  }
  text += elements;
  return S_OK;
}
