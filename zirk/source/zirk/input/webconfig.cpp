/*
 * Reads settings of the default web configuration, opening a new transaction for each read.
 * ReadWebConfigValue drops a failure, while ReadWebConfigList puts it into the value it returns;
 * ReadMaxBodySize builds on the former.
 */
#include "input/webconfig.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "input/configreader.h"
#include "juxlib/transaction.h"

#include <limits>

namespace {

using JuxLib::CJuxValue;

constexpr std::int64_t kMebibyte = 1048576;

}  // namespace

CJuxValue ReadWebConfigValue(const JuxLib::CJuxObject& key) {
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  CJuxValue value;
  DropResult("reading a web configuration value",
             ReadConfigValue(transaction, *JuxRef_DefaultWebConfiguration(), key, value));
  return value;
}

CJuxValue ReadWebConfigList(const JuxLib::CJuxObject& key) {
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  CJuxValue list;
  const HRESULT result = ReadConfigList(transaction, *JuxRef_DefaultWebConfiguration(), key, list);
  // Overwrites whatever the failed read left in the list, so callers find the failure in the value
  // itself.
  if (FAILED(result)) JuxLib::SetStatusValue(list, result);
  return list;
}

std::int64_t ReadMaxBodySize() {
  const std::int64_t mebibytes = ReadWebConfigValue(*JuxRef_responselimit()).ToInteger();
  if (mebibytes <= 0) return 0;
  // The largest setting that can be multiplied without overflow, 8796093022207. Anything above it
  // saturates, while a setting of 2 gives 2097152.
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max() / kMebibyte;
  return mebibytes > kMax ? std::numeric_limits<std::int64_t>::max() : mebibytes * kMebibyte;
}
