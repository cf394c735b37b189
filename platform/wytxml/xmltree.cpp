/*
 * Keeps the prefix table for XPath queries; binding a prefix again replaces its URI.
 */
#include "wytxml/xmltree.h"

#include <algorithm>

namespace WytOssXml::Detail {

HRESULT NamespaceBindings::Bind(std::string_view prefix, std::string_view uri) {
  // The length 2 keeps the NUL in the set; without it the literal would end after the colon.
  constexpr std::string_view kForbidden(":\0", 2);
  if (prefix.empty() || prefix.find_first_of(kForbidden) != std::string_view::npos ||
      uri.find('\0') != std::string_view::npos) {
    return E_INVALIDARG;
  }
  auto same = std::find_if(pairs_.begin(), pairs_.end(),
                           [&](const auto& pair) { return pair.first == prefix; });
  if (same != pairs_.end()) {
    same->second = uri;
  } else {
    pairs_.emplace_back(prefix, uri);
  }
  return S_OK;
}

}  // namespace WytOssXml::Detail
