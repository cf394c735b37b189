/*
 * Parses a menu request's argument text into fixed fields and lets the state character be swapped
 * without losing the rest of its field.
 */
#include "viewtree/lists/argumentrecord.h"

#include <string_view>

HRESULT ArgumentRecord::Parse(const char* text, std::uint32_t) {
  Release();
  if (text == nullptr) return S_OK;
  std::string_view rest(text);
  for (std::uint32_t i = 0; i < kFieldCount; ++i) {
    const std::size_t end = rest.find(';');
    // Without a further ";" end is npos and substr takes the whole rest; "A;x" gives "A" and "x".
    fields[i] = WytGuiBase::AnsiStr(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return S_OK;
}

void ArgumentRecord::Release() {
  for (WytGuiBase::AnsiStr& field : fields) field.Release();
}

void ArgumentRecord::SetState(char state) {
  WytGuiBase::AnsiStr field(std::string_view(&state, 1));
  // The guard matters: substr(1) throws on an empty view.
  if (!fields[0].IsEmpty()) field.Append(fields[0].View().substr(1));
  fields[0] = field;
}
