#include "posted/unplacedfield.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "viewcache/readerrors.h"
#include "viewcache/viewprocesscontext.h"

#include <fmt/format.h>

void RecordUnplacedField(ViewProcessContext& context, std::string_view name) {
  // "Invalid value for %s"
  const HRESULT refused = JuxLib::CJuxRuntime::SetError(
      *JuxRef_ErrInvalidValue(),
      fmt::format("the posted field \"{}\", which is no field of this form; nothing was saved",
                  name)
          .c_str());
  RecordReadError(context.read_errors, refused, name.substr(1), std::nullopt, kReadErrorCode);
}
