#include "h/schemanames.h"

#include <cctype>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace {

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Whether `word` is `name` with its first letter lowered.
bool IsJsonName(std::string_view word, const char* name) {
  if (name == nullptr || word.empty() || word.size() != std::strlen(name)) return false;
  return word[0] == Lower(name[0]) && word.substr(1) == std::string_view(name + 1);
}

// The short name of the element or attribute whose JSON name is `word`;
// null when the schema has none.
const char* FindShortName(const CmGen::SchemaInfo& schema, std::string_view word) {
  for (std::uint32_t i = 0; i < schema.GetElementCount(); ++i) {
    if (IsJsonName(word, schema.long_element_names[i])) return schema.short_element_names[i];
  }
  for (std::uint32_t i = 0; i < schema.GetAttributeCount(); ++i) {
    if (IsJsonName(word, schema.long_attribute_names[i])) return schema.short_attribute_names[i];
  }
  return nullptr;
}

// The lower-cased prefix and "$", as every long JSON name of the schema
// starts; empty when the schema has no prefix or it does not fit.
std::string_view LeadOf(const CmGen::SchemaInfo& schema, char (&lead)[16]) {
  const std::size_t length = std::strlen(schema.prefix);
  if (length == 0 || length + 1 >= sizeof lead) return {};
  for (std::size_t i = 0; i < length; ++i) lead[i] = Lower(schema.prefix[i]);
  lead[length] = '$';
  return {lead, length + 1};
}

}  // namespace

HRESULT ShortenSchemaNames(const CmGen::SchemaInfo& schema, WytGuiBase::AnsiStr* text) {
  if (text == nullptr) return E_POINTER;
  char buffer[16];
  const std::string_view lead = LeadOf(schema, buffer);
  const std::string_view source = text->View();
  if (lead.empty() || source.find(lead) == std::string_view::npos) return S_OK;

  WytGuiBase::AnsiStr shortened;
  std::size_t copied = 0;
  bool changed = false;
  std::size_t at = source.find(lead);
  while (at != std::string_view::npos) {
    const std::size_t begin = at + lead.size();
    std::size_t end = begin;
    while (end < source.size() && IsWordChar(source[end])) ++end;
    const bool whole = at == 0 || !(IsWordChar(source[at - 1]) || source[at - 1] == '$');
    const char* short_name =
        whole ? FindShortName(schema, source.substr(begin, end - begin)) : nullptr;
    if (short_name != nullptr) {
      shortened.Append(source.substr(copied, at - copied));
      shortened.AppendCStr(short_name);
      copied = end;
      changed = true;
    }
    at = source.find(lead, short_name != nullptr ? end : at + 1);
  }
  if (!changed) return S_OK;
  shortened.Append(source.substr(copied));
  *text = std::move(shortened);
  return S_OK;
}
