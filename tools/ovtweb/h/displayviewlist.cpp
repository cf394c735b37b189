#include "h/displayviewlist.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"

namespace JuxLib {

namespace {

constexpr const char* kFirstKey = "JUX.1.1001.1.380850";
constexpr const char* kSecondKey = "JUX.1.1001.1.380851";
constexpr const char* kSetting = "JUX.1.1001.1.380848";
constexpr const char* kReadSetting = "JUX.1.1001.1.439157";
constexpr const char* kStoreSetting = "JUX.1.1001.1.439156";

// The pair that identifies an entry.
struct EntryKey {
  CJuxObject first;
  CJuxObject second;

  static EntryKey Of(const CJuxValue& value) {
    CJuxAggregate aggregate = CJuxAggregate::FromValue(value);
    return {CJuxObject::FromValue(
                aggregate.GetAttributeValue(CJuxRuntime::GetObjectA(kFirstKey, true), 0)),
            CJuxObject::FromValue(
                aggregate.GetAttributeValue(CJuxRuntime::GetObjectA(kSecondKey, true), 0))};
  }
  bool IsSet() const { return HasValue(first) && HasValue(second); }
  bool Matches(const EntryKey& other) const {
    return first == other.first && second == other.second;
  }
};

// Runs a settings action of the user environment on (setting, list).
HRESULT CallSettingAction(const CJuxTransaction& transaction, const char* action,
                          std::uint32_t out_mask, CJuxValueArray& list) {
  CJuxObject environment = CJuxRuntime::GetCurrentUserEnvironment();
  CJuxValue setting = CJuxRuntime::GetObjectA(kSetting, true);
  CJuxValue* arguments[] = {&setting, &list};
  return environment.CallActionEx(transaction, CJuxRuntime::GetObjectA(action, true), 2, out_mask,
                                  arguments);
}

}  // namespace

HRESULT UpdateDisplayViewList(const CJuxTransaction& transaction, const CJuxAggregate& aggregate) {
  if (!HasValue(aggregate)) return S_OK;
  EntryKey key = EntryKey::Of(aggregate);
  if (!key.IsSet()) return S_OK;
  CJuxValueArray list;
  // Stored over a list that was not read, the entry would be all that is left.
  if (const HRESULT read = CallSettingAction(transaction, kReadSetting, 2, list); FAILED(read)) {
    return read;
  }
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    if (EntryKey::Of(list[i]).Matches(key)) {
      if (const HRESULT deleted = list.Delete(i); FAILED(deleted)) return deleted;
      break;
    }
  }
  if (const HRESULT appended = list.Append(aggregate); FAILED(appended)) return appended;
  return CallSettingAction(transaction, kStoreSetting, 0, list);
}

}  // namespace JuxLib
