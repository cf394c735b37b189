#include "front/webconfig.h"

#include "h/kernelobject.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

#include <array>
#include <limits>

namespace {

using JuxLib::CJuxValue;

constexpr JuxLib::ObjectId kWebConfiguration = JuxLib::MakeId(1001, 32597);
constexpr JuxLib::ObjectId kMaxBodySizeKey = JuxLib::MakeId(1001, 116519);

constexpr std::int64_t kMebibyte = 1048576;

HRESULT CallConfiguration(const JuxLib::CJuxObject& action, CJuxValue* const* arguments,
                          std::uint32_t count, std::uint32_t outMask) {
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  return CachedKernelObject<kWebConfiguration>().CallActionEx(transaction, action, count, outMask,
                                                                arguments);
}

}  // namespace

CJuxValue ReadWebConfigValue(const JuxLib::CJuxObject& key) {
  CJuxValue keyObject = key;
  CJuxValue value;
  CJuxValue* arguments[] = {&keyObject, &value};
  if (FAILED(CallConfiguration(CachedKernelObject<kConfigValueAction>(), arguments, 2, 0b10))) {
    return CJuxValue();
  }
  return value;
}

CJuxValue ReadWebConfigList(const JuxLib::CJuxObject& key) {
  CJuxValue keyObject = key;
  std::array<CJuxValue, 5> outs;
  CJuxValue* arguments[] = {&keyObject, &outs[0], &outs[1], &outs[2], &outs[3], &outs[4]};
  const HRESULT result =
      CallConfiguration(CachedKernelObject<kConfigListAction>(), arguments, 6, 0b111110);
  CJuxValue& list = outs[0];
  if (SUCCEEDED(result)) return JuxLib::IsNullValue(list) ? JuxLib::CJuxValueArray() : list;
  if (list.GetResult() != result) JuxLib::SetStatusValue(list, result);
  return list;
}

std::int64_t ReadMaxBodySize() {
  const std::int64_t mebibytes = ReadWebConfigValue(CachedKernelObject<kMaxBodySizeKey>()).ToInteger();
  if (mebibytes <= 0) return 0;
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max() / kMebibyte;
  return mebibytes > kMax ? std::numeric_limits<std::int64_t>::max() : mebibytes * kMebibyte;
}
