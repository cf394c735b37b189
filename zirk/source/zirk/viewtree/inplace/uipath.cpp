/*
 * Builds the UI path aggregate for an attribute path. BuildUIPath creates the outer aggregate,
 * Fill sets its name and flag and then adds one element per definition, and the result goes to the
 * caller even when Fill stops early.
 */
#include "viewtree/inplace/uipath.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "language/texts/attributepath.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;

namespace {

// A new aggregate of `type`; a failure status when none can be made.
HRESULT CreateAggregate(JuxLib::CJuxObjectCache* type, CJuxAggregate& out) {
  out = CJuxAggregate::Create(*type);
  if (JuxLib::HasValue(out)) return S_OK;
  // An aggregate without a value may carry no failure status of its own; E_OUTOFMEMORY then stands
  // in, so that the caller never sees success without an aggregate.
  return FAILED(out.GetResult()) ? out.GetResult() : E_OUTOFMEMORY;
}

HRESULT Fill(CJuxAggregate& ui_path, const AttributePath& path, std::string_view name, bool flag) {
  HRESULT hr = ui_path.SetAttributeValue(
      *JuxRef_itemname(), JuxLib::CJuxString::FromAnsiStr(WytGuiBase::AnsiStr(name)));
  if (FAILED(hr) || FAILED(hr = ui_path.SetAttributeValue(*JuxRef_uipathflag(),
                                                          JuxLib::CJuxBoolean::FromBool(flag)))) {
    return hr;
  }
  for (std::uint32_t i = 0; i < path.definitions.GetCount(); ++i) {
    CJuxAggregate element;
    // The flags may be fewer than the definitions; with three definitions and two flags, element 2
    // gets a blank flag.
    const CJuxValue element_flag = i < path.flags.GetCount() ? path.flags[i] : CJuxValue();
    // The element is attached last, after its definition and flag are set, so one that fails
    // halfway never becomes part of the path.
    if (FAILED(hr = CreateAggregate(JuxRef_UIPathElement(), element)) ||
        FAILED(hr = element.SetAttributeValue(*JuxRef_pathattribute(), path.definitions[i])) ||
        FAILED(hr = element.SetAttributeValue(*JuxRef_pathflag(), element_flag)) ||
        FAILED(hr = ui_path.SetAttributeValue(*JuxRef_pathelements(), element, i))) {
      return hr;
    }
  }
  return S_OK;
}

}  // namespace

HRESULT BuildUIPath(const AttributePath& path, std::string_view name, bool flag, CJuxValue& out) {
  CJuxAggregate ui_path;
  if (const HRESULT hr = CreateAggregate(JuxRef_UIPath(), ui_path); FAILED(hr)) return hr;
  const HRESULT hr = Fill(ui_path, path, name, flag);
  // Assigned before the status is returned, so a failed build still hands out its finished
  // elements. If the outer aggregate itself cannot be made, the return above leaves `out`
  // unchanged.
  out = ui_path;
  return hr;
}
