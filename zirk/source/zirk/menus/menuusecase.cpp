/*
 * Turns a menu argument text into a finished menu dictionary. ReadMenuArgument strips the leading
 * switches in a fixed order and leaves the rest as the context, which OVTZIRKGetMenu parses into a
 * record. GetMenu resolves the record's addresses, settles on a menu (named in the text, offered
 * by the view, or a standard one for object and selection) and runs the menu walk with a
 * MenuTreeBuilder. MenuContext carries the decisions between these steps; choosing a standard menu
 * can still change its object and editability, so the builder's request is made after that.
 */
#include "menus/menuusecase.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "juxlib/juxtoolsmenus.h"
#include "menus/menuprefix.h"
#include "menus/menutreebuilder.h"
#include "menus/menuwalker.h"
#include "request/appcontrol.h"
#include "steps/state/runningrequest.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

namespace {

constexpr std::int64_t kExploreContext = 8;
constexpr std::int64_t kCheckedContext = 6;

// A switch is on only when its value is exactly `on`.
bool IsExactly(std::string_view value, std::string_view on) { return value == on; }

// The first bracketed kind whose value is not empty names the menu.
void ReadMenuKind(std::string_view& text, MenuArgument& argument) {
  struct Kind {
    std::string_view prefix;
    // The mode the kind turns on; null for "[menu:", which names a menu without changing a mode.
    bool MenuModes::*mode;
  };
  // The order counts, since a prefix is found only at the very front of the text.
  // "[task:][menu:X]" drops the empty task piece and then finds X, but in "[menu:][task:X]" the
  // task prefix has already been tried when the empty menu piece goes, so no menu is named and
  // "[task:X]" stays in the text.
  static constexpr Kind kKinds[] = {{"[task:", &MenuModes::task},
                                    {"[weightedmenu:", &MenuModes::weighted},
                                    {"[ctxmenu:", &MenuModes::context_menu},
                                    {"[menu:", nullptr}};
  for (const Kind& kind : kKinds) {
    const std::string_view address = TakeMenuPrefix(text, kind.prefix);
    if (address.empty()) continue;
    // Copied into a string because a view into the middle of the text has no terminating null.
    argument.menu = JuxLib::CJuxRuntime::GetObjectA(std::string(address).c_str(), true);
    if (kind.mode != nullptr) argument.modes.*kind.mode = true;
    return;
  }
}

// What the context names, resolved, and what GetMenu decides from it.
struct MenuContext {
  CJuxObject object;
  // Class, aspect and `created` describe `object` and are filled by SetObject, not when the
  // address is resolved.
  CJuxObject object_class;
  CJuxObject object_aspect;
  bool created = false;
  CJuxObject view;
  CJuxObject second_object;
  CJuxValue selection;
  CJuxObject current_selection;  // the first selected object
  CJuxObject related_object;
  bool editable = true;
  bool check_flag = false;
  bool flag_256 = false;
};

// An empty address is no error.
HRESULT ResolveIfSet(const WytGuiBase::AnsiStr& address, CJuxObject& out) {
  return address.IsEmpty() ? S_OK : ResolveAddress(address, out);
}

// Resolves the record's addresses; the first that names nothing ends it.
HRESULT ResolveContext(const CJuxTransaction& transaction, const ArgumentRecord& record,
                       MenuContext& context) {
  // Each step runs only while the ones before it succeeded, so after a failure the later members
  // are still empty.
  HRESULT hr = ResolveIfSet(record.object, context.object);
  if (SUCCEEDED(hr)) hr = record.GetViewObject(context.view);
  if (SUCCEEDED(hr)) hr = ResolveIfSet(record.second_object, context.second_object);
  if (SUCCEEDED(hr)) hr = record.GetSelectedObjects(transaction, context.selection);
  if (SUCCEEDED(hr)) hr = ResolveIfSet(record.related_object, context.related_object);
  if (FAILED(hr)) return hr;
  if (context.selection.GetValueCount() > 0) {
    context.current_selection =
        CJuxObject::FromValue(JuxLib::CJuxValueArray::GetData(context.selection)[0]);
  }
  return S_OK;
}

// Keeps the four members in step; assigning `object` alone would leave the class, aspect and
// `created` of the previous object.
void SetObject(const CJuxTransaction& transaction, MenuContext& context, const CJuxObject& object) {
  context.object = object;
  context.object_class = object.GetClass();
  context.object_aspect = object.GetAspect();
  context.created = transaction.IsCreated(object);
}

// Whether the running request, if any, is in time travel. Fails with
// "cannot access control" when the request's control cannot be reached.
HRESULT ReadTimeTravel(bool& in_time_travel) {
  APPControl adapter;
  const HRESULT attached = AttachRunningRequest(adapter);
  // Tests for S_OK rather than FAILED: another success code also ends here with the flag
  // untouched, and the caller then carries on as if not in time travel.
  if (attached != S_OK) return attached;
  CZIRKControl* control = adapter.GetControl();
  in_time_travel = control != nullptr && control->IsInTimeTravel();
  return S_OK;
}

// The kernel's standard menu when none is chosen yet; sets the object from
// the selection when there is none.
CJuxObject ChooseStandardMenu(const CJuxTransaction& transaction, const MenuModes& modes,
                              const ArgumentRecord& record, MenuContext& context) {
  // Four situations: neither object nor selection gives no menu, a selection alone becomes the
  // object, an object alone tries up to two menus, and with both the menu is looked up for the
  // selected object with the object as its context.
  const bool has_object = JuxLib::HasValue(context.object);
  const bool has_selection = JuxLib::HasValue(context.current_selection);
  if (!has_object) {
    if (!has_selection) return CJuxObject();
    const CJuxObject menu =
        JuxTools::GetCommand(transaction, context.current_selection, CJuxValue(),
                             *JuxRef_SelectionMenu(), *JuxRef_SelectionMenuCommand());
    SetObject(transaction, context, context.current_selection);
    // Overrides a record marked as not editable: the mark was read for the object, and the
    // selection has now taken its place.
    context.editable = true;
    return menu;
  }
  if (!has_selection) {
    if (modes.edit_object_pointer) return CJuxObject();
    CJuxObject menu = JuxTools::GetCommand(transaction, context.object, context.view,
                                           *JuxRef_ObjectMenu(), *JuxRef_ObjectMenuCommand());
    // The first lookup takes the view into account. Only when it finds nothing does a second one
    // follow, without the view: the configuration menu for a web configuration view, otherwise the
    // class menu. A configuration lookup that finds nothing does not go on to the class menu.
    if (!JuxLib::IsNullValue(menu)) return menu;
    if (JuxLib::HasValue(context.view) &&
        context.view.HasClass(*JuxRef_WebConfiguration()).ToBoolean()) {
      return JuxTools::GetCommand(transaction, context.object, CJuxValue(),
                                  *JuxRef_ConfigurationMenu(), *JuxRef_ConfigurationMenuCommand());
    }
    return JuxTools::GetCommand(transaction, context.object, CJuxValue(), *JuxRef_ClassMenu(),
                                *JuxRef_ClassMenuCommand());
  }
  // A created object gets the plain selection menu, and its editability stays as the record gave
  // it.
  if (context.created) {
    return JuxTools::GetCommand(transaction, context.current_selection, context.object,
                                *JuxRef_SelectionMenu(), *JuxRef_SelectionMenuCommand());
  }
  const CJuxObject menu =
      JuxTools::GetCommand(transaction, context.current_selection, context.object,
                           *JuxRef_ObjectSelectionMenu(), *JuxRef_ObjectSelectionMenuCommand());
  // Can only narrow what the record allows: a record marked not editable never gets here, and
  // without a view there is nothing to check access to.
  if (context.check_flag && record.edit_mark != ArgumentRecord::kNotEditable &&
      JuxLib::HasValue(context.view)) {
    context.editable = context.object.CheckSetAccess(transaction, context.view, false);
    // The view serves as the attribute here: an object that lacks it cannot be edited through it,
    // whatever the access check said.
    if (modes.edit_object_pointer &&
        !context.object.HasAttribute(transaction, context.view).ToBoolean()) {
      context.editable = false;
    }
  }
  return menu;
}

MenuRequest MakeRequest(HRESULT runtime_result, const CJuxTransaction& transaction,
                        const MenuModes& modes, const ArgumentRecord& record,
                        const MenuContext& context, const MenuSources& sources) {
  CJuxValue menu_context;
  // Explore wins when both apply; with neither, the context stays blank.
  if (modes.explore)
    menu_context = JuxLib::CJuxEnum::FromInt64(kExploreContext);
  else if (context.check_flag)
    menu_context = JuxLib::CJuxEnum::FromInt64(kCheckedContext);
  return {.runtime_result = runtime_result,
          .transaction = transaction,
          .menu_object = context.object,
          .menu_class = context.object_class,
          .menu_aspect = context.object_aspect,
          .created = context.created,
          .view = context.view,
          .current_selection = context.current_selection,
          .not_editable = !context.editable,
          .menu_context = menu_context,
          .related_object = context.related_object,
          .kind_is_2 = record.kind == 2,
          .selection = context.selection,
          .second_object = context.second_object,
          .creation_allowed = modes.creation_allowed,
          .task_mode = modes.task,
          .weighted_mode = modes.weighted,
          .flag_256 = context.flag_256,
          .search_mode = modes.search,
          .edit_object_pointer = modes.edit_object_pointer,
          .clipboard_objects = sources.clipboard_objects};
}

// Takes `modes` by value because the choice of menu and time travel change it for this one build.
HRESULT BuildChosenMenu(HRESULT runtime_result, const CJuxTransaction& transaction,
                        CJuxValue& menu_dictionary, const ArgumentRecord& record, MenuModes modes,
                        const MenuSources& sources) {
  MenuContext context;
  const HRESULT resolved = ResolveContext(transaction, record, context);
  bool in_time_travel = false;
  // An unreachable control wins; else the first address that named nothing.
  if (HRESULT hr = ReadTimeTravel(in_time_travel); FAILED(hr)) return hr;
  if (FAILED(resolved)) return resolved;

  // Set before a standard menu is chosen, since ChooseStandardMenu reads check_flag and may
  // replace editable.
  context.editable = record.edit_mark != ArgumentRecord::kNotEditable;
  context.check_flag = record.kind == 1;
  // Tests a single bit: flags of 257 have it set, 255 do not.
  context.flag_256 = (record.FlagBits() & 256u) != 0;
  // Completes the object that ResolveContext stored without its class, aspect and created state.
  if (JuxLib::HasValue(context.object)) SetObject(transaction, context, context.object);

  CJuxObject menu = sources.menu;
  // Becomes true only for a menu named in the argument outside task mode. Such a menu shows its
  // disabled entries; any other hides them, as hide_disabled is the opposite of this.
  bool named = false;
  if (modes.task) {
    if (JuxLib::HasValue(context.object) && JuxTools::IsGhost(transaction, context.object)) {
      SetObject(transaction, context, context.current_selection);
      // Has to follow SetObject, which overwrites `created` with the transaction's answer for the
      // selected object.
      context.created = true;
    }
  } else if (JuxLib::HasValue(menu)) {
    named = true;
  } else if (!modes.weighted && JuxLib::HasValue(context.view) &&
             context.view.HasAttributeValue(transaction, *JuxRef_viewcontextmenu()).ToBoolean()) {
    menu = CJuxObject::FromValue(
        context.view.GetAttributeValue(transaction, *JuxRef_viewcontextmenu()));
    // The view's attribute may have a value that yields no object; the standard menu is then tried
    // as if the view had offered none.
    if (JuxLib::HasValue(menu)) modes.context_menu = true;
  }
  if (!JuxLib::HasValue(menu)) {
    menu = ChooseStandardMenu(transaction, modes, record, context);
    // Overwrites the mode instead of adding to it: a "[ctxmenu:" argument whose address gave no
    // menu ends up with context_menu off unless a standard menu is found.
    modes.context_menu = JuxLib::HasValue(menu);
  }
  // Comes after the standard menu is chosen, because that step can turn editable on again and time
  // travel must have the last word.
  if (in_time_travel) {
    modes.creation_allowed = false;
    context.editable = false;
  }

  // MakeRequest reads the object, created and editable, which the steps above may still change, so
  // it cannot move up.
  MenuTreeBuilder builder(
      MakeRequest(runtime_result, transaction, modes, record, context, sources));
  if (JuxLib::HasValue(context.current_selection)) {
    builder.alternative_class = context.current_selection.GetClass();
    builder.alternative_aspect = context.current_selection.GetAspect();
  }
  builder.paste = modes.edit_object_pointer;
  builder.filter_kind = *JuxRef_RightCheckType();
  JuxLib::CJuxDictionary dictionary;
  const HRESULT built = BuildMenu(builder, dictionary, menu,
                                  {.check_flag = context.check_flag,
                                   .hide_disabled = !named,
                                   .context_menu = modes.context_menu,
                                   .widget_task = modes.widget_task,
                                   .expansion_index = sources.expansion_index,
                                   .arguments = sources.arguments});
  // Written only on success; after a failure the caller's value is as it was.
  if (SUCCEEDED(built)) menu_dictionary = dictionary;
  return built;
}

}  // namespace

// Each switch is looked for once, at the front of what is left, so the order of the calls is the
// order the text must use. "editobjectpointer:[menu:X][create:0];R" gives menu X, no creation and
// the context ";R". In "[create:0][explore:1]" explore is tried while create still stands in
// front, so it stays off and "[explore:1]" becomes part of the context.
MenuArgument ReadMenuArgument(std::string_view text) {
  MenuArgument argument;
  constexpr std::string_view kEditObjectPointer = "editobjectpointer:";
  if (text.starts_with(kEditObjectPointer)) {
    argument.modes.edit_object_pointer = true;
    text.remove_prefix(kEditObjectPointer.size());
  }
  ReadMenuKind(text, argument);
  argument.modes.widget_task = IsExactly(TakeMenuPrefix(text, "[widgettask:"), "1");
  argument.modes.explore = IsExactly(TakeMenuPrefix(text, "[explore:"), "1");
  // The one switch that is on by default: a missing piece, an empty value or anything other than
  // "0" allows creation.
  argument.modes.creation_allowed = !IsExactly(TakeMenuPrefix(text, "[create:"), "0");
  argument.modes.search = IsExactly(TakeMenuPrefix(text, "[search:"), "1");
  argument.context = text;
  return argument;
}

HRESULT GetMenu(HRESULT runtime_result, const CJuxTransaction& transaction,
                CJuxValue& menu_dictionary, ArgumentRecord& record, const MenuModes& modes,
                const MenuSources& sources) {
  // The build has several early returns; keeping it in its own function gives one place where the
  // record is released, on success and on failure.
  const HRESULT built =
      BuildChosenMenu(runtime_result, transaction, menu_dictionary, record, modes, sources);
  record.Release();
  return built;
}

HRESULT OVTZIRKGetMenu(CJuxObject*, CJuxTransaction* transaction, JuxLib::CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  const WytGuiBase::AnsiStr text =
      JuxLib::CJuxString::ToAnsiStr(JuxLib::GetParameterValue(*method, 1));
  const MenuArgument argument = ReadMenuArgument(text.View());
  const CJuxValue index = JuxLib::GetParameterValue(*method, 4);
  // A missing index stays apart from index 0: without a value the option is empty, with 0 it holds
  // 0.
  const MenuSources sources{.menu = argument.menu,
                            .clipboard_objects = JuxLib::GetParameter(*method, 3),
                            .expansion_index = JuxLib::HasValue(index)
                                                   ? std::optional<std::int64_t>(index.ToInteger())
                                                   : std::nullopt,
                            .arguments = JuxLib::GetParameterValue(*method, 5)};
  // Not checked here; the result travels in the request to the builder.
  const HRESULT runtime_result = JuxLib::CJuxRuntime::BootStatic();

  ArgumentRecord record;
  // A context that does not parse is no reason to stop: the failure is dropped and the menu is
  // built from what the record holds.
  DropResult("parsing a menu context",
             record.Parse(std::string(argument.context).c_str(), ArgumentRecord::kKeepMembers));
  CJuxValue menu;
  if (HRESULT hr = GetMenu(runtime_result, *transaction, menu, record, argument.modes, sources);
      FAILED(hr)) {
    return hr;
  }
  // The answer is a list with the one dictionary in it. On any failure before this, parameter 2 is
  // not written.
  JuxLib::CJuxValueArray answer;
  if (HRESULT hr = answer.Append(menu); FAILED(hr)) return hr;
  return JuxLib::SetParameter(*method, 2, *JuxRef_Dictionary(), answer);
}
