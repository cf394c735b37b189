#include "posted/focuskeys.h"

#include "h/juxvaluearray.h"
#include "viewcache/viewresult.h"
#include "wytgui/numbers.h"

#include <charconv>

namespace {

// `key` with every part as a number ("x" counts 0), at most `limit` parts.
std::string NormalisedKey(std::string_view key, std::size_t limit) {
  std::string text;
  std::size_t parts = 0;
  while (parts < limit) {
    const std::size_t end = key.find('_');
    const std::string_view part = key.substr(0, end);
    std::uint32_t number = 0;
    const auto [stop, error] = std::from_chars(part.data(), part.data() + part.size(), number);
    if (error != std::errc() || stop != part.data() + part.size()) number = 0;
    if (parts++ > 0) text += '_';
    text += std::to_string(number);
    if (end == std::string_view::npos) break;
    key.remove_prefix(end + 1);
  }
  return text;
}

std::string JoinedIndexPath(const ViewResult& result) {
  std::string text = std::to_string(result.branch_page.ToInteger());
  const JuxLib::CJuxValueArray index = JuxLib::CJuxValueArray::FromValue(result.branch_index);
  for (std::uint32_t i = 0; i < index.GetCount(); ++i) {
    text += '_';
    text += std::to_string(index[i].ToInteger());
  }
  return text;
}

}  // namespace

std::vector<std::string> GetFocusKeys(const ViewResult& result, std::uint8_t mode) {
  if (mode == 0 || result.branch_index.GetValueCount() == 0) return {};
  std::vector<std::string> keys{JoinedIndexPath(result)};
  const char* chars = JuxLib::CJuxString::GetChars(result.command);
  const std::string_view command = chars == nullptr ? std::string_view() : chars;
  const bool refresh = command.starts_with("REFRESH") || result.code.ToInteger() < 5001;
  const std::size_t colon = command.find(':');
  if (refresh && colon != std::string_view::npos) keys.emplace_back(command.substr(colon + 1));
  return keys;
}

bool PostedNameMatchesKeys(std::string_view name, const std::vector<std::string>& keys, bool cut) {
  if (keys.empty()) return true;
  for (const std::string& key : keys) {
    const std::string prefix = NormalisedKey(key, cut ? 2 : std::string::npos);
    if (!name.starts_with(prefix)) continue;
    if (name.size() == prefix.size() || name[prefix.size()] == '_') return true;
  }
  return false;
}
