// The attribute a request zooms to, from the variables the caller set.
#include "h/droppedresult.h"
#include "language/jse/lookupscopeentry.h"
#include "viewcache/viewprocesscontext.h"

using JuxLib::CJuxValue;

namespace {

bool ReadsAsTrue(const CJuxValue& value) {
  switch (value.GetScalarEx().GetTag()) {
    case JuxLib::JuxTag::kInteger:
    case JuxLib::JuxTag::kEnum:
    case JuxLib::JuxTag::kBoolean:
      return value.ToInteger() != 0;
    default:
      return false;
  }
}

}  // namespace

HRESULT ViewProcessContext::ReadZoomTarget() {
  const CJuxValue* second = JuxLib::HasValue(scope) ? &scope : nullptr;
  CJuxValue attribute;
  CJuxValue zoom_in;
  // Either may be unset: the zoom then has no target.
  DropResult("reading the zoom attribute",
             LookupScopeEntry(variables, "mosk_attrdef", attribute, second));
  DropResult("reading the zoom-in switch",
             LookupScopeEntry(variables, "mosk_iszoomin", zoom_in, second));
  if (!JuxLib::HasValue(attribute)) return S_OK;
  zoom_attribute = attribute;
  if (ReadsAsTrue(zoom_in)) zoom_target = attribute;
  return S_OK;
}
