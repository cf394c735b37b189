// The kernel event of a failed restore: the failure ("error", its text;
// "errormessage", its error object's reference) and what was to be restored
// ("restorestring", as LoggableSecret: never in the clear).
#pragma once

#include "com/hresult.h"
#include "com/types.h"
#include "h/juxvalue.h"

#include <string_view>

class RestoreReport {
 public:
  RestoreReport(HRESULT failure, std::string_view restored);

  void Add(const char* key, const JuxLib::CJuxValue& value);
  void Write(DWORD id, std::string_view message) const;

 private:
  JuxLib::CJuxDictionary details_;
};
