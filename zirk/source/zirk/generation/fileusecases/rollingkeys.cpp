#include "generation/fileusecases/rollingkeys.h"

#include "h/juxrefs.h"
#include "h/lazystatic.h"
#include "juxlib/juxruntime.h"
#include "wytgui/datetime.h"
#include "wytgui/env.h"
#include "wytgui/numbers.h"

#include <string>

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

namespace {

// A divisor of 1 keeps every mix apart: two date-times in different hour
// terms never share a key.
constexpr RollingKeyConstants kExportDefaults{7919, 1, 104729};
constexpr RollingKeyConstants kImportDefaults{6271, 1, 130363};

std::uint32_t ReadConstant(const std::string& name, std::uint32_t fallback) {
  const std::string text = WytGuiBase::GetEnv(name);
  std::uint32_t value = 0;
  if (text.empty() || WytGuiBase::Str2UInt(text, value) < 0) return fallback;
  return value;
}

RollingKeyConstants ReadConstants(const std::string& prefix, const RollingKeyConstants& defaults) {
  RollingKeyConstants constants;
  constants.first_addend = ReadConstant(prefix + "_ADDEND1", defaults.first_addend);
  constants.divisor = ReadConstant(prefix + "_DIVISOR", defaults.divisor);
  if (constants.divisor == 0) constants.divisor = defaults.divisor;
  constants.second_addend = ReadConstant(prefix + "_ADDEND2", defaults.second_addend);
  return constants;
}

std::uint32_t ReverseDigits(std::uint32_t number) {
  std::uint32_t reversed = 0;
  for (; number != 0; number /= 10) reversed = reversed * 10 + number % 10;
  return reversed;
}

std::uint32_t PreviousNumber(const CJuxValue& previous) {
  const CJuxValue& scalar = previous.Scalar();
  if (scalar.GetTag() != JuxLib::JuxTag::kString) return 0;
  std::uint32_t number = 0;
  return WytGuiBase::Str2UInt(JuxLib::CJuxString::GetChars(scalar), number) < 0 ? 0 : number;
}

HRESULT UpdateKey(CJuxTransaction* transaction, CJuxMethod* method,
                  const RollingKeyConstants& constants) {
  if (method == nullptr || transaction == nullptr) return E_POINTER;
  const CJuxValue previous = JuxLib::GetParameterValue(*method, 1, *JuxRef_String());
  const CJuxValue date_time = JuxLib::GetParameterValue(*method, 2, *JuxRef_DateTime());
  CJuxValue next;
  const HRESULT hr = DeriveNextKey(previous, date_time, constants, next);
  if (FAILED(hr)) return hr;
  if (!JuxLib::HasValue(next)) return S_OK;
  return JuxLib::SetParameter(*method, 3, *JuxRef_String(), next);
}

}  // namespace

const RollingKeyConstants& GetExportKeyConstants() {
  return LazyStatic(OVTZIRK_LOCK_SITE("GetExportKeyConstants"),
                    [] { return ReadConstants("OVTZIRK_EXPORTKEY", kExportDefaults); });
}

const RollingKeyConstants& GetImportKeyConstants() {
  return LazyStatic(OVTZIRK_LOCK_SITE("GetImportKeyConstants"),
                    [] { return ReadConstants("OVTZIRK_IMPORTKEY", kImportDefaults); });
}

HRESULT DeriveNextKey(const CJuxValue& previous, const CJuxValue& date_time,
                      const RollingKeyConstants& constants, CJuxValue& out) {
  const std::uint32_t reversed = ReverseDigits(PreviousNumber(previous));
  WytGuiBase::DateTime when;
  JuxLib::CJuxDateTime::Unpack(date_time.Scalar(), when);
  const std::uint32_t hour_term = static_cast<std::uint32_t>(when.hour) + (when.minute >= 30);
  const std::uint32_t mix = static_cast<std::uint32_t>(when.year) ^
                            static_cast<std::uint32_t>(when.month) ^
                            static_cast<std::uint32_t>(when.day) ^ hour_term ^ reversed;
  const std::uint32_t next =
      constants.second_addend + (constants.first_addend + mix) / constants.divisor;
  out = JuxLib::CJuxString::FromCStr(WytGuiBase::UInt2Str(next).c_str());
  return S_OK;
}

OVT_EXPORT HRESULT OVTZIRKUpdateExportKey(CJuxObject*, CJuxTransaction* transaction,
                                          CJuxMethod* method) {
  return UpdateKey(transaction, method, GetExportKeyConstants());
}

OVT_EXPORT HRESULT OVTZIRKUpdateImportKey(CJuxObject*, CJuxTransaction* transaction,
                                          CJuxMethod* method) {
  return UpdateKey(transaction, method, GetImportKeyConstants());
}
