#include "h/juxrefs.h"
#include "h/objectversions.h"
#include "juxlib/valueconvert.h"
#include "request/zirkcontrol.h"

namespace {

// An entry that lists objects the page shows, not model objects (components'
// objects such as views and steps, which have no versions to travel to).
bool ListsShownObjects(const JuxLib::CJuxValue& entry) {
  const JuxLib::CJuxValue first = JuxLib::GetListElement(entry, 0);
  return first.GetTag() == JuxLib::JuxTag::kObject &&
         !JuxLib::CJuxObject::FromValue(first).HasClass(*JuxRef_ComponentObject()).ToBoolean();
}

}  // namespace

HRESULT CZIRKControl::ApplyVersionEntries(const JuxLib::CJuxTransaction& transaction, HRESULT,
                                          const JuxLib::CJuxValue& dictionary) {
  const JuxLib::CJuxValue& date = GetTimeTravelDate();
  if (!JuxLib::HasValue(date) || dictionary.GetTag() != JuxLib::JuxTag::kDictionary) return S_OK;
  JuxLib::CJuxDictionary entries = JuxLib::CJuxDictionary::FromValue(dictionary);
  for (std::uint32_t i = 0; i < entries.GetEntryCount(); ++i) {
    const WytGuiBase::AnsiStr key = entries.GetEntryKey(i);
    const JuxLib::CJuxValue entry = entries.GetEntry(key.GetChars());
    if (!ListsShownObjects(entry)) continue;
    JuxLib::CJuxValueArray objects;
    HRESULT result = objects.Assign(entry, JuxLib::CJuxType::OBJECT);
    if (SUCCEEDED(result)) result = GetObjectVersions(transaction, date, IsInTimeTravel(), objects);
    if (SUCCEEDED(result)) result = entries.SetEntry(key.GetChars(), objects);
    if (FAILED(result)) return result;
  }
  return S_OK;
}
