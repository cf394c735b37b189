#include "posted/unplacedfield.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "viewcache/readerrors.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/inplace/postedfields.h"

#include <fmt/format.h>

namespace {

// "Invalid value for %s" with `what`, under the field `name` names.
void RecordInvalid(ViewProcessContext& context, std::string_view name, const std::string& what) {
  const HRESULT refused = JuxLib::CJuxRuntime::SetError(*JuxRef_ErrInvalidValue(), what.c_str());
  RecordReadError(context.read_errors, refused, name.substr(1), std::nullopt, kReadErrorCode);
}

}  // namespace

void RecordUnplacedField(ViewProcessContext& context, std::string_view name) {
  RecordInvalid(
      context, name,
      fmt::format("the posted field \"{}\", which is no field of this form; nothing was saved",
                  name));
}

void RecordRefusedField(ViewProcessContext& context, const RefusedField& field) {
  const std::string_view name = field.name.View();
  if (field.reason == RefusedField::Reason::kNoField) {
    RecordUnplacedField(context, name);
    return;
  }
  RecordInvalid(
      context, name,
      fmt::format("the posted field \"{}\": its text is not UTF-8; nothing was saved", name));
}
