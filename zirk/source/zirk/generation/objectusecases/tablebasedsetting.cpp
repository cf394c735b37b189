/*
 * Copies one boolean from the current user's saved environment settings, where it lies under three
 * nested keys, into the given settings dictionary. Level steps down one dictionary at a time, and
 * a missing or mistyped level leaves `settings` unchanged with S_OK.
 */
#include "generation/objectusecases/tablebasedsetting.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"

namespace {

constexpr const char* kTableBased = "tablebased";

// The dictionary under `key`; an unset value when the entry is none.
JuxLib::CJuxValue Level(const JuxLib::CJuxValue& dictionary, const char* key) {
  if (key == nullptr || dictionary.GetTag() != JuxLib::JuxTag::kDictionary) return {};
  const JuxLib::CJuxValue entry = JuxLib::CJuxDictionary::FromValue(dictionary).GetEntryValue(key);
  return entry.GetTag() == JuxLib::JuxTag::kDictionary ? entry : JuxLib::CJuxValue();
}

}  // namespace

HRESULT CopyTableBasedSetting(const JuxLib::CJuxTransaction& transaction,
                              JuxLib::CJuxValue& settings, const char* third_key,
                              const char* second_key, const char* first_key) {
  if (settings.GetTag() != JuxLib::JuxTag::kDictionary) return S_OK;
  const JuxLib::CJuxValue saved =
      JuxLib::CJuxRuntime::GetCurrentUserEnvironment().GetAttributeValue(transaction,
                                                                         *JuxRef_envsettings());
  // The keys apply from first to third, the reverse of the parameter order. An unset value is no
  // dictionary, so one failed step, or a null key, carries through the remaining ones.
  const JuxLib::CJuxValue innermost = Level(Level(Level(saved, first_key), second_key), third_key);
  if (innermost.GetTag() != JuxLib::JuxTag::kDictionary) return S_OK;
  const JuxLib::CJuxValue choice =
      JuxLib::CJuxDictionary::FromValue(innermost).GetEntryValue(kTableBased);
  // A value of another type counts as no choice made.
  if (choice.GetTag() != JuxLib::JuxTag::kBoolean) return S_OK;
  DropResult("copying the table-based setting",
             JuxLib::CJuxDictionary::FromValue(settings).SetEntryValue(kTableBased, choice));
  return S_OK;
}
