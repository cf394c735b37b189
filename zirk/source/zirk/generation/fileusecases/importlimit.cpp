/*
 * Works out a byte limit from settings in megabytes and refuses a file that exceeds it.
 * OVTZIRKGetImportLimit carries the limits as values, in which blank means that none is set,
 * through the user's own limit and AdjustLimit, and turns them into bytes only afterwards. A
 * failed adjustment does not end the call at once: the size check still runs, and RefuseSize's
 * error then replaces the adjustment's status. The out parameters are written last, so an earlier
 * failure leaves them untouched.
 */
#include "generation/fileusecases/importlimit.h"

#include "h/juxrefs.h"
#include "input/configreader.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "wytgui/numbers.h"

#include <string>
#include <string_view>

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

namespace {

// Integers and enumerations give their value, booleans 1 or 0, anything
// else 0.
std::int64_t SettingNumber(const CJuxValue& value) {
  const CJuxValue& scalar = value.Scalar();
  const JuxLib::JuxTag tag = scalar.GetTag();
  if (tag == JuxLib::JuxTag::kInteger || tag == JuxLib::JuxTag::kEnum ||
      tag == JuxLib::JuxTag::kBoolean) {
    return scalar.ToInteger();
  }
  return 0;
}

// A limit that cannot be read fails the answer: read as blank it would
// give no limit at all.
HRESULT ReadLimit(const CJuxTransaction& transaction, const CJuxObject& key, CJuxValue& value) {
  return ReadConfigValue(transaction, *JuxRef_DefaultWebConfiguration(), key, value);
}

// `format` with each "%s" replaced by the next of `texts`.
std::string FillTexts(std::string_view format, std::initializer_list<std::string_view> texts) {
  std::string filled;
  auto next = texts.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    // A lone '%' and a "%s" with no text left are copied as they stand. Inserted text is not
    // scanned again: "%s > %s" with "a%s.pdf" and "20 MB" gives "a%s.pdf > 20 MB".
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' && next != texts.end()) {
      filled += *next++;
      ++i;
    } else {
      filled += format[i];
    }
  }
  return filled;
}

// The target's adjustment of the limit `megabytes` (in and out). The
// method's status; the limit stays as configured when the method could
// not be obtained.
HRESULT AdjustLimit(const CJuxTransaction& transaction, const CJuxObject& target,
                    CJuxValue& megabytes) {
  JuxLib::CJuxMethod method = JuxLib::GetMethod(target, transaction, *JuxRef_AdjustImportLimit());
  if (FAILED(method.GetStatus())) return method.GetStatus();
  HRESULT hr = JuxLib::SetParameterValue(method, 1, *JuxRef_Integer(), megabytes, 0);
  if (SUCCEEDED(hr)) hr = JuxLib::CallMethod(target, transaction, method);
  // The parameter is read back whatever the call's status was, so the size check uses what the
  // method holds now. Blank stays blank and means no limit; any other value is reduced to an
  // integer.
  const CJuxValue adjusted = JuxLib::GetParameterValue(method, 1, *JuxRef_Integer());
  megabytes = JuxLib::HasValue(adjusted)
                  ? CJuxValue(JuxLib::CJuxInteger::FromInt64(SettingNumber(adjusted)))
                  : CJuxValue();
  return hr;
}

HRESULT RefuseSize(const CJuxTransaction& transaction, const CJuxValue& name,
                   std::int64_t limit_bytes, bool report, HRESULT running) {
  // The user's action runs only for a requested report and a successful adjustment. Its outcome
  // does not change the answer, which is the error set below.
  if (report && SUCCEEDED(running)) {
    ObjectCallAction_ReportOversizedFile(JuxLib::CJuxRuntime::GetCurrentUser(), transaction,
                                         JuxLib::CJuxEnum::FromInt64(3));
  }
  // The division drops the remainder, so a limit of 17179869184 bytes is shown as "17179 MB".
  const std::string limit = WytGuiBase::Hyper2Str(limit_bytes / kBytesPerMegabyte) + " MB";
  const char* file = JuxLib::CJuxString::GetChars(name.Scalar());
  const std::string message =
      FillTexts(JuxStringRef_StrFileTooLarge()->GetChars(), {file != nullptr ? file : "", limit});
  return JuxLib::CJuxRuntime::SetError(*JuxRef_ErrFileTooLarge(), message.c_str());
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKGetImportLimit(CJuxObject*, CJuxTransaction* transaction,
                                         CJuxMethod* method) {
  if (method == nullptr || transaction == nullptr) return E_POINTER;
  JuxLib::CJuxRuntime::BootStatic();
  const CJuxValue size = JuxLib::GetParameterValue(*method, 2, *JuxRef_Integer());
  const CJuxValue name = JuxLib::GetParameterValue(*method, 3, *JuxRef_String());
  const bool report = JuxLib::GetParameterValue(*method, 4).Scalar().ToBoolean();
  CJuxObject target =
      CJuxObject::FromValue(JuxLib::GetParameterValue(*method, 5, *JuxRef_ObjectRef()));

  CJuxValue first;
  CJuxValue second;
  HRESULT read = ReadLimit(*transaction, *JuxRef_maximportsize(), first);
  if (SUCCEEDED(read)) read = ReadLimit(*transaction, *JuxRef_maxuploadsize(), second);
  if (FAILED(read)) return read;
  const CJuxObject user = JuxLib::CJuxRuntime::GetCurrentUser();
  if (JuxLib::HasValue(user)) {
    const CJuxValue own = user.GetAttributeValue(*transaction, *JuxRef_userimportlimit(), 0);
    // A blank configured limit needs its own test, because SettingNumber turns blank into 0 and no
    // user limit would seem smaller. With 100 configured and 20 for the user the result is 20;
    // with 15 and 20 it stays 15.
    if (JuxLib::HasValue(own) &&
        (!JuxLib::HasValue(first) || SettingNumber(first) > SettingNumber(own))) {
      first = own;
    }
  }
  // This has to come before the adjustment, which is called on the target.
  if (JuxTools::IsGhost(*transaction, target)) target = user;

  const HRESULT running = AdjustLimit(*transaction, target, first);
  // Blank means different things for the two limits: the first becomes kUnlimitedImportBytes, the
  // second 0. A configured 20 becomes 20000000 bytes.
  const std::int64_t first_bytes =
      JuxLib::HasValue(first) ? SettingNumber(first) * kBytesPerMegabyte : kUnlimitedImportBytes;
  const std::int64_t second_bytes =
      JuxLib::HasValue(second) ? SettingNumber(second) * kBytesPerMegabyte : 0;

  HRESULT hr = running;
  // A file of exactly the limit passes; one byte more is refused.
  if (JuxLib::HasValue(name) && JuxLib::HasValue(size) && SettingNumber(size) > first_bytes) {
    hr = RefuseSize(*transaction, name, first_bytes, report, running);
  }
  if (FAILED(hr)) return hr;
  hr = JuxLib::SetParameter(*method, 1, *JuxRef_Integer(),
                            JuxLib::CJuxInteger::FromInt64(first_bytes));
  if (SUCCEEDED(hr)) {
    hr = JuxLib::SetParameter(*method, 6, *JuxRef_Integer(),
                              JuxLib::CJuxInteger::FromInt64(second_bytes));
  }
  return hr;
}
