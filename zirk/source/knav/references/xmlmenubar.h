// CXMLMenubar ("RIDUZI.XMLMenubar"): the menu bar of a view. The model gives
// the shown object's bound attribute a menu object (JuxTools::GetMenu, type
// 0); its sub-menus become the bar's drop-down menus (MenubarEntry) and its
// sub-menus of the button kind (10) its buttons (ButtonbarEntry). The
// entries of a menu come from the engine's menu use case, asked with a
// weighted-menu option text for each menu, and are written as Button
// elements holding one common-menu MenuEntry each:
//
//   <Menubar>
//     <MenubarEntry menutext="Documents" menuroot="JUX...">
//       <Button menuroot="JUX..."><MenuEntry .../></Button>
//     </MenubarEntry>
//     <ButtonbarEntry menutext="Refresh" menuroot="JUX..." menuicon="JUX..."/>
//   </Menubar>
//
// With the user's combined-menu setting (the kernel action JUX.1.1001.1.156478
// on the user environment) the entries of the whole menu come first and the
// MenubarEntry elements stay empty.
#pragma once

#include "framework/controlclasses.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

#include <string>

class CXMLMenubar : public CXMLMenubarBase {
 public:
  // The menu kind of a button (JUX.1.1.1.20098).
  static constexpr std::int64_t kButtonKind = 10;

  // Writes the bar. `value` is a dictionary with the booleans "iseditmenu"
  // and "issearchresult" (missing ones false), or a plain value taken as
  // "iseditmenu". A bar whose menus the user environment hides (option 1 of
  // the view, flag bit 56 and bit 59 or a search result, and
  // JUX.1.1001.1.156282 false) writes its buttons only. S_OK and nothing
  // written without a menu; the first failure otherwise.
  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;

  // The Menubar element with its menus and buttons.
  [[nodiscard]] HRESULT WriteMenubar(const JuxLib::CJuxValue& edit_menu, bool show_menus);
  // The menus of the bar: `menu`'s sub-menus in their linked order, narrowed
  // by the rights action (JUX.1.1.1.13725), without those out of check
  // scope, without JUX.1.1.1.859 and JUX.1.1.1.2408 and without those that
  // have no sub-entries of their own.
  JuxLib::CJuxValueArray GetMenubarMenus(const JuxLib::CJuxObject& menu);
  // Asks the menu use case for the entries of the menu at `address` (the
  // option text's "%s" replaced by it) and writes each entry that runs
  // something (an "actact" or a "callback") as a Button. The call's or the
  // first write's failure.
  [[nodiscard]] HRESULT WriteMenuButtons(const std::string& address, const std::string& option);

 protected:
  ~CXMLMenubar() override = default;
};

// Whether `menu` is in check scope: true without check-scope entries
// (JUX.1.1.1.8736), else whether one of them names (JUX.1.1.1.8256) the
// object the scoping rule's expression gives for the menu. A scope that
// cannot be had (no rule, no expression, no answer) is reported as the
// event 102 "Error evaluating menu check scope expression" each time.
bool IsMenuInCheckScope(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObject& menu);

// `option` with its kind prefix's "%s" replaced by `address`. Only the
// literal mark of the prefix is replaced: the context fields are taken as
// they are, so a "%" in them stays.
std::string FillMenuAddress(const std::string& option, const std::string& address);
