#include "input/importcheck.h"

#include "juxlib/juxtoolsimport.h"
#include "juxlib/transaction.h"

HRESULT CheckUploadImport(const JuxLib::CJuxValue& importCheck, std::uint64_t size,
                          std::string_view baseName) {
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  return JuxTools::CheckImportLimit(transaction, importCheck,
                                    JuxLib::CJuxInteger::FromInt64(static_cast<std::int64_t>(size)),
                                    baseName, true);
}
