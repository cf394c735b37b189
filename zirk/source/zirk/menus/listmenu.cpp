/*
 * Serves callers that hold the menu modes as one bit set: it spreads the bits into `MenuModes`,
 * has another GetMenu overload build the menu as a value, and hands that out as a dictionary, a
 * raw value and an entry list.
 */
#include "h/argumentrecord.h"
#include "juxlib/juxruntime.h"
#include "menus/menuusecase.h"
#include "viewtree/lists/menu.h"

namespace {

MenuModes ModesOf(std::uint32_t switches) {
  const auto on = [switches](MenuSwitch bit) { return (switches & bit) != 0; };
  return {.explore = on(kMenuSwitchExplore),
          .creation_allowed = on(kMenuSwitchCreationAllowed),
          .task = on(kMenuSwitchTask),
          .weighted = on(kMenuSwitchWeighted),
          .context_menu = on(kMenuSwitchContextMenu),
          .search = on(kMenuSwitchSearch),
          .edit_object_pointer = on(kMenuSwitchEditObjectPointer),
          .widget_task = on(kMenuSwitchWidgetTask)};
}

}  // namespace

HRESULT GetMenu(ViewProcessContext&, const JuxLib::CJuxTransaction& transaction,
                JuxLib::CJuxDictionary* menu, const ArgumentRecord& record, std::uint32_t switches,
                JuxLib::CJuxValueArray* list, JuxLib::CJuxValue* values) {
  if (menu == nullptr) return E_POINTER;
  // The overload works on a copy, so the caller's record stays as it was.
  ArgumentRecord own = record;
  JuxLib::CJuxValue built;
  if (HRESULT hr = GetMenu(JuxLib::CJuxRuntime::BootStatic(), transaction, built, own,
                           ModesOf(switches), MenuSources());
      FAILED(hr)) {
    return hr;
  }
  *menu = JuxLib::CJuxDictionary::FromValue(built);
  if (values != nullptr) *values = built;
  // From here on `menu` and `values` are already filled, even if assigning the list fails; a
  // failed build touches none of the three.
  if (list == nullptr) return S_OK;
  return list->AssignOrEmpty(menu->GetEntry("menuentries"));
}
