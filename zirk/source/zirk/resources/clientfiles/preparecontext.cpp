#include "resources/clientfiles/preparecontext.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/result.h"
#include "win/system.h"
#include "wytgui/datetime.h"
#include "wytgui/directory.h"
#include "wytgui/trace.h"
#include "wytgui/vformat.h"

#include <cstdarg>

PrepareContext::PrepareContext(const JuxLib::CJuxTransaction& transaction)
    : runtime(JuxLib::CJuxRuntime::BootStatic()), transaction(transaction) {}

bool IsPathSegment(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

HRESULT ReadPreparingCall(const JuxLib::CJuxObject* object,
                          const JuxLib::CJuxTransaction* transaction, JuxLib::CJuxMethod* method,
                          std::string& root) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  const JuxLib::CJuxValue parameter = JuxLib::GetParameterValue(*method, 1);
  const JuxLib::CJuxValue& scalar = parameter.Scalar();
  if (JuxLib::IsNullValue(scalar) || scalar.GetTag() != JuxLib::JuxTag::kString)
    return E_INVALIDARG;
  root = JuxLib::CJuxString::GetChars(JuxLib::CJuxString::FromValue(scalar));
  return root.empty() ? E_INVALIDARG : S_OK;
}

HRESULT CreatePreparedDirectory(const std::string& directory, std::string_view name,
                                std::string_view address) {
  if (WytGuiBase::Directory(directory).Create(true, true)) return S_OK;
  const std::string message = LastErrorText();
  return JuxLib::CJuxResult().SetError(*JuxRef_ErrCreateDirectory(), name, address, directory,
                                       message);
}

bool ToFileTime(const JuxLib::CJuxValue& date, std::int64_t& seconds) {
  if (JuxLib::IsNullValue(date) || date.Scalar().GetTag() != JuxLib::JuxTag::kDateTime)
    return false;
  WytGuiBase::DateTime local;
  JuxLib::CJuxDateTime::Unpack(date, local);
  if (!WytGuiBase::IsValidDateTime(local)) return false;
  seconds = WytGuiBase::CountSeconds(WytGuiBase::DateTime{1970, 1, 1, 0, 0, 0},
                                     WytGuiBase::GetUniversalDateTime(local));
  return true;
}

bool SetPreparedFileTime(const std::string& path, const JuxLib::CJuxValue& date) {
  std::int64_t seconds = 0;
  if (!ToFileTime(date, seconds)) return true;
  return WytGuiBase::DirectoryEntry(path).SetModificationTime(seconds);
}

bool IsLater(const JuxLib::CJuxValue& date, const JuxLib::CJuxValue& than) {
  std::int64_t seconds = 0;
  if (!ToFileTime(date, seconds)) return false;
  std::int64_t other = 0;
  return !ToFileTime(than, other) || seconds > other;
}

void TracePrepare(int level, int line, const char* format, ...) {
  if (!WytGuiTrace::IsTraceEnabled()) return;
  va_list arguments;
  va_start(arguments, format);
  const std::string text = WytGuiBase::VFormat(format, arguments);
  va_end(arguments);
  WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, level, "etcsync", line, "%s", text.c_str());
}

std::string LastErrorText() { return GetLastSystemErrorText(); }
