/*
 * Gathers the state that a menu walk reads from its builder. The full constructor copies the
 * request, enters the call context and then runs private readers that refine the copied flags by
 * asking the kernel. Their order matters: the clipboard, access and view settings flags feed the
 * unwanted hints. A kernel call that fails is not reported; the flag concerned keeps the value it
 * had. The second constructor runs none of these readers.
 */
#include "menus/menubuilder.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/menutextoption.h"
#include "juxlib/address.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolsmenus.h"
#include "menus/unwantedhints.h"

#include <optional>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

constexpr char kSeparatorReference[] = "DIVEREV@1.1:MenuSeparator";

// The value list of `selection`, or the one set value as its only element.
const CJuxValue* SelectedObjects(const CJuxValue& selection) {
  // A single value is returned by its own address, so the pointer lasts no longer than
  // `selection`. A blank selection also yields a non-null pointer; loops must take their bound
  // from CountSelected, which is 0 then.
  return selection.IsArray() ? JuxLib::CJuxValueArray::GetData(selection) : &selection;
}

// The identification of `object` names another object than its address: a
// version, whose address names the current object. The kernel writes the two
// texts in different forms, so they are compared by what they name.
bool AddressDiffersFromIdentification(const CJuxValue& object) {
  const CJuxObject as_object = CJuxObject::FromValue(object);
  if (!JuxLib::HasValue(as_object)) return false;
  const std::optional<JuxLib::Identification> named =
      JuxLib::ParseIdentification(JuxLib::CJuxString::ToString(as_object.GetIdentification()));
  // An identification that cannot be parsed counts as different. With an object ID of 5, a parsed
  // ID of 5 and version 0 gives false, while the same ID with version 2 gives true.
  return !named || named->id != static_cast<JuxLib::ObjectId>(as_object.GetID()) ||
         named->version != 0;
}

// A boolean attribute of the settings that is set and false.
bool IsSetAndFalse(const JuxLib::CJuxTransaction& transaction, const CJuxValue& settings,
                   const CJuxObject& attribute) {
  const CJuxValue value = settings.GetAttributeValue(transaction, attribute);
  return JuxLib::HasValue(value) && !value.ToBoolean();
}

// Whether the user lacks `right` on `object`; a test that fails itself
// leaves `missing` as it was.
void ReadMissingAccess(const JuxLib::CJuxTransaction& transaction, const CJuxObject& object,
                       const CJuxObject& right, bool& missing) {
  const JuxLib::CJuxBoolean granted = object.CheckAccess(transaction, right);
  if (SUCCEEDED(granted.GetResult())) missing = !granted.ToBoolean();
}

}  // namespace

const CJuxObject& MenuBuilder::MenuSeparator() {
  // The optional tells "not looked up yet" from "looked up", so whatever the lookup returned is
  // kept, even a blank object. The returned reference lives as long as the builder.
  if (!menu_separator_) {
    menu_separator_ =
        JuxLib::CJuxRuntime::GetComponentObject(*JuxRef_Menu(), kSeparatorReference, true);
  }
  return *menu_separator_;
}

std::uint32_t CountSelected(const CJuxValue& selection) {
  // Elements of a list are counted without checking that they are set; an empty list gives 0.
  if (selection.IsArray()) return selection.GetValueCount();
  return JuxLib::HasValue(selection) ? 1 : 0;
}

// `not_editable` seeds three flags: no change access, no manage access and view settings off. The
// access checks may later overwrite the first two in either direction, whereas a true
// `view_settings_off` stays.
MenuBuilder::MenuBuilder(const MenuRequest& request)
    : runtime_result(request.runtime_result),
      transaction(request.transaction),
      menu_object(request.menu_object),
      menu_class(request.menu_class),
      menu_aspect(request.menu_aspect),
      created(request.created),
      view(request.view),
      alternative_target(request.current_selection),
      second_object(request.second_object),
      no_change_access(request.not_editable),
      view_settings_off(request.not_editable),
      no_manage_access(request.not_editable),
      menu_context(request.menu_context),
      kind_is_2(request.kind_is_2),
      creation_allowed(request.creation_allowed),
      selection(request.selection),
      task_mode(request.task_mode),
      weighted_mode(request.weighted_mode),
      flag_256(request.flag_256),
      edit_object_pointer(request.edit_object_pointer),
      search_mode(request.search_mode),
      status(request.menu_object.GetResult()),
      clipboard_objects(request.clipboard_objects) {
  // Entered before the readers run, so that their kernel calls see the menu's context. If entering
  // fails, construction goes on.
  DropResult("entering the menu's call context",
             CallContextScope::Enter(call_context_, transaction, menu_object, view, selection,
                                     menu_context, request.related_object));
  ReadClientClipboard();
  ReadMenuObjectAccess();
  ReadViewSettings();
  FindCreatedSelection();
  // Has to follow the clipboard, access and settings readers, whose flags it passes on.
  CollectUnwantedHints();
  ReadIconOption();
}

MenuBuilder::MenuBuilder(HRESULT runtime_result, const JuxLib::CJuxTransaction& transaction,
                         const CJuxObject& menu_object)
    : runtime_result(runtime_result),
      transaction(transaction),
      menu_object(menu_object),
      selection(JuxLib::CJuxValueArray()),
      status(menu_object.GetResult()) {}

HRESULT MenuBuilder::AddPasteEntry(JuxLib::CJuxValueArray&) { return S_OK; }

void MenuBuilder::ReadClientClipboard() {
  CJuxValue answer;
  if (FAILED(ObjectCallAction_GetClientClipboard(JuxLib::CJuxRuntime::GetCurrentUser(), transaction,
                                                 answer))) {
    return;
  }
  client_clipboard = answer.ToBoolean();
}

void MenuBuilder::ReadMenuObjectAccess() {
  // Outside task mode, and for created objects or versions, access is not asked and both flags
  // keep what `not_editable` gave them.
  if (!task_mode || created || AddressDiffersFromIdentification(menu_object)) return;
  ReadMissingAccess(transaction, menu_object, *JuxRef_AccessChange(), no_change_access);
  ReadMissingAccess(transaction, menu_object, *JuxRef_AccessManage(), no_manage_access);
}

void MenuBuilder::ReadViewSettings() {
  // Settings that are already off need no kernel call. Without a view, or with `kind_is_2`, the
  // flag stays false.
  if (view_settings_off || !JuxLib::HasValue(view) || kind_is_2) return;
  CJuxValue answer;
  DropResult("reading the view's change rules",
             ObjectCallAction_GetChangeRules(menu_object, transaction, view, CJuxValue(), answer));
  // A blank answer, whether the call failed or had nothing to say, makes the view itself the
  // source of the two attributes.
  const CJuxValue settings = JuxLib::HasValue(answer) ? answer : CJuxValue(view);
  // One attribute that is set and false is enough; an attribute that is not set does not switch
  // the settings off.
  view_settings_off = IsSetAndFalse(transaction, settings, *JuxRef_attrplain()) ||
                      IsSetAndFalse(transaction, settings, *JuxRef_attrchangeable());
}

void MenuBuilder::FindCreatedSelection() {
  const CJuxValue* selected = SelectedObjects(selection);
  for (std::uint32_t i = 0, count = CountSelected(selection); i < count; ++i) {
    if (transaction.IsCreated(CJuxObject::FromValue(selected[i]))) {
      selection_created = true;
      return;
    }
  }
}

void MenuBuilder::CollectUnwantedHints() {
  // This list comes first and the request's own hints are appended to it at the end, once all
  // facts are known.
  unwanted_hints = JuxTools::GetUnwantedHints(transaction, menu_object, view, no_change_access,
                                              view_settings_off);
  MenuRequestFacts facts{.creation_allowed = creation_allowed,
                         .no_access_manage = no_manage_access,
                         .menu_context = MenuContext(),
                         .client_clipboard = client_clipboard,
                         .selected = CountSelected(selection),
                         .search_mode = search_mode,
                         .edit_object_pointer_256 = flag_256 && edit_object_pointer};
  CJuxValue unused;
  CJuxValue flags;
  // If this call fails, the two client facts keep the defaults of `MenuRequestFacts`.
  if (SUCCEEDED(ObjectCallAction_GetClientFlags(menu_object, transaction, unused, flags))) {
    const JuxLib::CJuxDictionary client = JuxLib::CJuxDictionary::FromValue(flags);
    facts.mobile_phone = client.GetEntryValue("IsMobilePhone").ToBoolean();
    facts.mobile_app_or_teams = client.GetEntryValue("IsQuorvaneMobileApp").ToBoolean() ||
                                client.GetEntryValue("IsMSTeamsClient").ToBoolean();
  }
  // One differing object is enough, be it the menu object or a selected one, so the loop ends at
  // the first hit.
  facts.address_differs = AddressDiffersFromIdentification(menu_object);
  const CJuxValue* selected = SelectedObjects(selection);
  for (std::uint32_t i = 0, count = CountSelected(selection); i < count && !facts.address_differs;
       ++i) {
    facts.address_differs = AddressDiffersFromIdentification(selected[i]);
  }
  AppendRequestHints(unwanted_hints, facts);
}

void MenuBuilder::ReadIconOption() {
  // In task and weighted mode the option is not read and `show_icons` keeps its default, true.
  if (task_mode || weighted_mode) return;
  show_icons = ReadMenuTextOption(transaction) != MenuTextOption::kOff;
}
