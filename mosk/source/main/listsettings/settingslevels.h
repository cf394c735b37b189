// The nested levels of a List settings dictionary as the savers of a list's
// appearance walk them (scope -> list key -> list name -> the list's
// entries): each level is a copy the saver owns, a new dictionary where the
// level is missing or holds no dictionary, and goes back into its parent
// once changed, level by level up to the settings.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace MoskListSettings {

// Names and keys longer than this are refused (E_INVALIDARG): no list is
// filed under such a text.
inline constexpr std::size_t kMaxListText = 1024;

// The dictionary under `key` of `holder` as a copy of its own; a new one
// when there is none. `hr` takes the failure of making it.
JuxLib::CJuxDictionary OwnLevel(const JuxLib::CJuxDictionary& holder, std::string_view key,
                                HRESULT& hr);

// `level` back under `key` of `holder`, unless `hr` already failed.
void StoreLevel(JuxLib::CJuxDictionary& holder, std::string_view key,
                const JuxLib::CJuxDictionary& level, HRESULT& hr);

// The list key a saver files under: `given` when it is set, else the
// identification of `object`.
std::string ListKey(const JuxLib::CJuxString& given, const JuxLib::CJuxObject& object);

// E_INVALIDARG for a list name or key beyond kMaxListText, else S_OK.
[[nodiscard]] HRESULT CheckListTexts(std::string_view list_name, std::string_view key);

// E_INVALIDARG for a given column source that is no number from 0 to 5 or
// a given column template that is no object; S_OK when neither is given.
[[nodiscard]] HRESULT CheckColumnSource(const JuxLib::CJuxValue& source,
                                        const JuxLib::CJuxValue& column_template);

}  // namespace MoskListSettings
