/*
 * Cuts a text into values, one per line, with the element form handing its text to the string form
 * so that both split alike.
 */
#include "forms/layout/textlines.h"

#include <string>

namespace {

// Blank for an empty line.
JuxLib::CJuxValue LineValue(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  return JuxLib::CJuxString::FromCStr(std::string(line).c_str());
}

}  // namespace

HRESULT ReadTextLines(std::string_view text, JuxLib::CJuxValueArray& lines) {
  lines.Clear();
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    if (const HRESULT hr = lines.Append(LineValue(line)); FAILED(hr)) return hr;
    // Without a further newline `end` is npos and `end + 1` would wrap to 0, so the loop would not
    // end; the whole rest is dropped instead.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return S_OK;
}

HRESULT ReadTextLines(const WytOssXml::CXmlNode& element, JuxLib::CJuxValueArray& lines) {
  return ReadTextLines(element.GetText(), lines);
}
