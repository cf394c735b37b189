/*
 * Renames the last entry of "sys_zoomstack" to the new row and moves its two companion variables
 * along. Those variables are keyed by the level's full identifier, so a new identifier means new
 * keys. The old values are read first, then the stack, the index and the count are written, and
 * the old keys are cleared last. A failed write skips the steps after it but does not undo the
 * earlier ones.
 */
#include "generation/valuepaths/zoomrow.h"

#include "h/juxvaluearray.h"

#include <string>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

namespace {

constexpr const char* kIndexPrefix = "sys_zoomrowindex_";
constexpr const char* kCountPrefix = "sys_zoomrowcount_";

std::string LevelKey(const char* prefix, const std::string& level) { return prefix + level; }

// The level's identifier up to and with its last "_"; empty without one.
std::string LevelPrefix(const std::string& level) {
  // "4_0_3_17" gives "4_0_3_", and "17" gives an empty prefix.
  const std::size_t last = level.rfind('_');
  return last == std::string::npos ? std::string() : level.substr(0, last + 1);
}

}  // namespace

HRESULT AdvanceZoomRow(const CJuxValue& variables, const CJuxValue& row_key, bool forward) {
  CJuxDictionary dictionary = CJuxDictionary::FromValue(variables);
  JuxLib::CJuxValueArray stack;
  if (const HRESULT read = stack.AssignString(dictionary.GetEntry("sys_zoomstack")); FAILED(read)) {
    return read;
  }
  const std::uint32_t count = stack.GetCount();
  if (count == 0 || !JuxLib::HasValue(row_key)) return S_OK;

  const std::string old_level = JuxLib::CJuxString::GetChars(stack[count - 1]);
  const std::string new_level = LevelPrefix(old_level) + JuxLib::CJuxString::GetChars(row_key);
  // A missing index reads as 0, so a step back from it stores -1.
  const std::int64_t old_index =
      dictionary.GetEntryValue(LevelKey(kIndexPrefix, old_level).c_str(), 0).ToInteger();
  const CJuxValue row_count = dictionary.GetEntry(LevelKey(kCountPrefix, old_level).c_str());
  const CJuxValue new_index =
      JuxLib::CJuxInteger::FromInt64(forward ? old_index + 1 : old_index - 1);

  // Delete and append together replace the last entry, so the outer levels keep their places.
  HRESULT hr = stack.Delete(count - 1);
  // An empty identifier becomes the blank value.
  if (SUCCEEDED(hr)) hr = stack.Append(JuxLib::CJuxString::FromCStr(new_level.c_str()));
  if (SUCCEEDED(hr)) hr = dictionary.SetEntry("sys_zoomstack", stack);
  if (SUCCEEDED(hr)) {
    hr = dictionary.SetEntry(LevelKey(kIndexPrefix, new_level).c_str(),
                             JuxLib::CJuxValueArray::FromValues(&new_index, 1));
  }
  if (SUCCEEDED(hr)) hr = dictionary.SetEntry(LevelKey(kCountPrefix, new_level).c_str(), row_count);
  // With an unchanged identifier the old keys are the ones just written, and clearing them would
  // lose the index and the count.
  if (SUCCEEDED(hr) && new_level != old_level) {
    hr = dictionary.ClearEntry(LevelKey(kIndexPrefix, old_level).c_str());
    if (SUCCEEDED(hr)) hr = dictionary.ClearEntry(LevelKey(kCountPrefix, old_level).c_str());
  }
  // Folds other success codes into S_OK.
  return FAILED(hr) ? hr : S_OK;
}
