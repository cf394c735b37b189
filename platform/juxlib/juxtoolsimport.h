// The kernel tools' checks of files before they are imported into an object.
// The rules are model settings: the object's own values of the attributes
// kImportSizeLimit and kImportExtensions when its class defines them and they
// are set, else those of the kernel's import settings object
// kImportSettings.
//
//   CheckImportLimit(tx, object, size, name, raise)
//       S_OK when the size (an integer, in bytes) is within the limit (an
//       integer; unset or not above 0 means none). A larger file is refused
//       with the code of kErrImportTooLarge, which with `raise` is also set
//       as the thread's kernel error naming the file and the limit. A size
//       that is no integer or is negative gives E_INVALIDARG.
//   CheckImportExtension(tx, object, extension)
//       S_OK when files of the extension (one leading "." ignored, letter case
//       ignored) may be imported: the extension is plain (at most 32 letters,
//       digits, "_", "-" or "+"; empty for a file without one) and, when the
//       settings list extensions, one of them. Else the kernel error
//       kErrImportExtension naming the extension.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/address.h"
#include "juxlib/transaction.h"

#include <string_view>

namespace JuxTools {

inline constexpr JuxLib::ObjectId kImportSettings = JuxLib::MakeId(1, 439);
inline constexpr JuxLib::ObjectId kImportSizeLimit = JuxLib::MakeId(1, 437);   // integer, bytes
inline constexpr JuxLib::ObjectId kImportExtensions = JuxLib::MakeId(1, 438);  // string list
inline constexpr JuxLib::ObjectId kErrImportTooLarge = JuxLib::MakeId(1, 440);
inline constexpr JuxLib::ObjectId kErrImportExtension = JuxLib::MakeId(1, 441);

HRESULT CheckImportLimit(const JuxLib::CJuxTransaction& transaction,
                         const JuxLib::CJuxValue& object, const JuxLib::CJuxValue& size,
                         std::string_view name, bool raise);
HRESULT CheckImportExtension(const JuxLib::CJuxTransaction& transaction,
                             const JuxLib::CJuxValue& object, std::string_view extension);

}  // namespace JuxTools
