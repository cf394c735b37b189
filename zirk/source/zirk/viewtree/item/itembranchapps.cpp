#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "viewtree/item/item.h"
#include "viewtree/setup/controlparameter.h"
#include "wytgui/textiterator.h"

#include <string>
#include <string_view>

using JuxLib::CJuxObject;
using JuxLib::CJuxRuntime;

namespace {

// A part naming an object by its address rather than by a reference.
bool IsAddressPart(std::string_view part) { return part.size() > 3 && part.starts_with("JUX."); }

// The object one part of "BranchApps" names: an address, a language, or a
// component object by reference; blank when none.
CJuxObject ResolveBranchApp(std::string_view part) {
  const std::string text(part);
  if (IsAddressPart(part)) return CJuxRuntime::GetObject(text.c_str(), true);
  const CJuxObject language = CJuxRuntime::GetLanguage(text.c_str(), false);
  if (JuxLib::HasValue(language)) return language;
  return CJuxRuntime::GetComponentObject(*JuxRef_ComponentObject(), text.c_str(), true);
}

}  // namespace

HRESULT Item::GetBranchApps(const JuxLib::CJuxTransaction& transaction,
                            JuxLib::CJuxValueArray& apps) const {
  if (branch_apps.GetCount() > 0) {
    apps = branch_apps;
    return S_OK;
  }
  const WytGuiBase::AnsiStr text =
      JuxLib::CJuxString::ToAnsiStr(GetControlParameter(control_writer, "BranchApps"));
  const std::string_view list = text.View();
  if (list.empty()) {
    apps = ObjectGetObjectList_attrbranchapps(definition, transaction);
    return S_OK;
  }
  WytGuiBase::SliceIterator parts(list, ";");
  while (parts.ToNext()) {
    const CJuxObject object = ResolveBranchApp(parts.GetSlice());
    if (!JuxLib::HasValue(object)) continue;
    if (const HRESULT hr = apps.Append(object); FAILED(hr)) return hr;
  }
  return S_OK;
}
