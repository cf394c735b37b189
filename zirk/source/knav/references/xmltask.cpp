/*
 * Writes a view's task pane as one DocTasks element: header texts, a group for each distinct task
 * object, then the widget pane. WriteTasks settles parent, view and selection in a GroupContext,
 * from its arguments or from the pane's scope dictionary, and completes it with selection text and
 * mode for each menu before WriteTaskGroup gets it. One status runs through headers, menus, groups
 * and widget; the first failure skips what is left, but the element is still closed.
 */
#include "references/xmltask.h"

#include "framework/controltelemetry.h"
#include "h/contract/engineservices.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using TasksAttribute = CmGen::OVTZIRK_1_1001_DocTasks::Attribute;
using TasksElement = CmGen::OVTZIRK_1_1001_DocTasks::Element;

namespace {

// Bits tested against GetFlags(). They are shifted as 64-bit values because bits 32, 34 and 56 lie
// outside a 32-bit integer.
constexpr std::uint64_t kTaskFlagCreate = 1ull << 17;
constexpr std::uint64_t kTaskFlagSearch = 1ull << 21;
constexpr std::uint64_t kTaskFlagContext = 1ull << 31;
constexpr std::uint64_t kTaskFlagDropFlags = 1ull << 32;
constexpr std::uint64_t kTaskFlagObjects = 1ull << 34;
constexpr std::uint64_t kTaskFlagExplore = 1ull << 56;
// The engine's scope dictionaries: the local and the fallback variables.
constexpr std::int32_t kLocalScope = 2;
constexpr std::int32_t kFallbackScope = 3;

// An entry that is missing or holds anything but an object gives a blank object, so callers need
// only test HasValue.
CJuxObject PaneScopeObject(const CJuxDictionary& scope, const char* name) {
  const CJuxValue value = scope.GetEntryValue(name);
  return value.Scalar().GetTag() == JuxLib::JuxTag::kObject ? CJuxObject::FromValue(value.Scalar())
                                                            : CJuxObject();
}

// The pane's scope dictionary: the local one, or the fallback one for a
// branch field or when asked; blank without the peek service.
CJuxDictionary PaneScope(UICtx& context, bool fallback_scope) {
  ComPtr<IPeekService> peek;
  CJuxValue scope;
  if (FAILED(context.GetPeekService(peek))) return CJuxDictionary();
  DropResult("reading the local scope", peek->PeekValue(kLocalScope, &scope));
  // The fallback scope replaces the local one as a whole; the two are not merged. A local scope
  // with "sys_branchfield" leads there even when the caller did not ask for it.
  if (fallback_scope || CJuxDictionary::FromValue(scope).HasEntry("sys_branchfield")) {
    DropResult("reading the fallback scope", peek->PeekValue(kFallbackScope, &scope));
  }
  return CJuxDictionary::FromValue(scope);
}

// The task mode as the DocTasks element carries it.
std::int32_t ModeNumber(const CJuxValue& mode) {
  // Any other tag, a blank mode included, gives 0, the form that keeps both texts and icons.
  const JuxLib::JuxTag tag = mode.Scalar().GetTag();
  if (tag == JuxLib::JuxTag::kInteger || tag == JuxLib::JuxTag::kEnum ||
      tag == JuxLib::JuxTag::kBoolean) {
    return static_cast<std::int32_t>(mode.Scalar().ToInteger());
  }
  return 0;
}

}  // namespace

HRESULT CXMLTask::WriteTasks(const CJuxValue* tasks, const CJuxValue* widget, std::uint8_t editable,
                             std::uint8_t fallback_scope, const CJuxValue* view,
                             const CJuxValueArray* headers) {
  ControlOperationEvents events(kControlEventViewValue, "CXMLTask");
  // A failed reset is not returned at once: the loops below test status and are skipped, so an
  // empty but closed element is written.
  HRESULT status = ResetState(0, 0, nullptr, false, true);
  GroupContext group;
  group.objects.parent = GetCurrentObject();
  group.view = view != nullptr ? CJuxValue(CJuxObject::FromValue(view->Scalar())) : CJuxValue();
  const std::uint64_t flags = GetFlags();
  const CJuxDictionary scope = PaneScope(*this, fallback_scope != 0);
  // The scope takes over when "mosk_ctx" holds an object, or when no view was passed and bit 56 is
  // clear. Parent, view and selection are then replaced together, even by blank values, so that
  // they stay from one source.
  if (JuxLib::HasValue(PaneScopeObject(scope, "mosk_ctx")) ||
      ((flags & kTaskFlagExplore) == 0 && !JuxLib::HasValue(group.view))) {
    CJuxObject scope_view = PaneScopeObject(scope, "mosk_view");
    if (!JuxLib::HasValue(scope_view)) scope_view = PaneScopeObject(scope, "mosk_dashboardview");
    group.objects.parent = PaneScopeObject(scope, "mosk_parent");
    group.view = scope_view;
    group.objects.selected = CJuxValueArray::FromObject(scope.GetEntry("mosk_object"));
  }
  // Has to run before the first group, which is written with the user's collapsed state.
  LoadPaneSettings();
  DropResult("opening the task pane", WriteElement(TasksElement::kDocTasks, nullptr, {}));
  for (std::uint32_t i = 0; headers != nullptr && SUCCEEDED(status) && i < headers->GetCount();
       ++i) {
    const std::string text = CJuxString::ToString((*headers)[i]);
    const ElementValue header = ElementValue::FromText(text);
    status = WriteElement(TasksElement::kHeader, &header, {});
    if (SUCCEEDED(status)) status = CmGen::CloseSchemaElement(*this);
  }
  CJuxValue mode;
  const std::uint32_t task_count = tasks != nullptr ? tasks->GetValueCount() : 0;
  if (task_count > 0 && SUCCEEDED(status)) {
    // Shared by all definitions, so a task object named by two of them is written once, at its
    // first place.
    CJuxValueArray seen;
    bool retargeted = false;
    TaskDefinitionContext definition_context;
    definition_context.current = GetCurrentObject();
    definition_context.app_view = *GetShownObject();
    definition_context.scope = scope;
    DropResult("reading the item's version",
               GetVersionContext(&definition_context.use_version, &definition_context.version));
    TaskMenuFlags menu_flags;
    menu_flags.editable = editable != 0;
    menu_flags.explore = (flags & kTaskFlagExplore) != 0;
    menu_flags.search = (flags & kTaskFlagSearch) != 0;
    menu_flags.create = (flags & kTaskFlagCreate) != 0;
    // Needs both bits, 34 and 32; one alone does not set it.
    menu_flags.object_flags = (flags & kTaskFlagObjects) != 0 && (flags & kTaskFlagDropFlags) != 0;
    menu_flags.context_flag = (flags & kTaskFlagContext) != 0;
    for (std::uint32_t t = 0; t < task_count && SUCCEEDED(status); ++t) {
      const CJuxValue definition = JuxLib::GetListElement(*tasks, t);
      // The first definition with a mode sets it for its own groups and the later ones; groups
      // written before it used 0. It is read before the objects are resolved, so a definition
      // counts even when its objects were all seen.
      if (!JuxLib::HasValue(mode)) {
        mode = JuxLib::CJuxAggregate::FromValue(definition.Scalar())
                   .GetAttributeValue(*JuxRef_taskmode(), 0);
      }
      CJuxValueArray task_objects;
      CJuxValue target;
      DropResult("resolving the task objects",
                 ResolveTaskObjects(GetTransaction(), definition, definition_context, task_objects,
                                    group.objects, target));
      for (std::uint32_t o = 0; o < task_objects.GetCount() && SUCCEEDED(status); ++o) {
        const CJuxValue task = task_objects[o];
        if (JuxLib::ValueArrayFindObject(seen, task, 0) != JuxLib::kNotFound) continue;
        DropResult("remembering a task object", seen.Append(task));
        if (JuxLib::HasValue(target)) {
          // A target other than the parent becomes the selection, for later groups too. A target
          // equal to the parent clears the selection only after such a change, so one taken from
          // the scope survives until then.
          if (!(CJuxObject::FromValue(target.Scalar()) ==
                CJuxObject::FromValue(group.objects.parent.Scalar()))) {
            group.objects.selected = CJuxValueArray::FromObject(target);
            retargeted = true;
          } else if (retargeted) {
            group.objects.selected = CJuxValueArray();
          }
        }
        const std::string drop_flags(GetDropFlags(group.objects.parent, group.view).View());
        CJuxValue menu;
        status = BuildTaskMenu(GetTransaction(), task, group.objects, group.view, menu_flags,
                               drop_flags, menu, group.selection_text);
        group.mode = ModeNumber(mode);
        if (SUCCEEDED(status)) {
          status = WriteTaskGroup(CJuxDictionary::FromValue(menu), group, true, true);
        }
      }
    }
  }
  const CJuxObject widget_object =
      widget != nullptr ? CJuxObject::FromValue(widget->Scalar()) : CJuxObject();
  if (JuxLib::HasValue(widget_object) && SUCCEEDED(status)) {
    status = WriteWidgetPane(widget_object, true, group);
  }
  // The mode is known only after the definitions were read, so the attribute is added last, while
  // DocTasks is still the open element. Without a mode no attribute is written.
  if (JuxLib::HasValue(mode)) {
    IElementStackService* stack = CmGen::OVTZIRK_1_1001_DocTasks::GetElementStack();
    if (stack != nullptr) {
      DropResult("setting the task mode",
                 stack->SetAttribute(TasksAttribute::kMode, ElementValue::Int32(ModeNumber(mode))));
    }
  }
  // Runs after failures too, to keep the element stack balanced. Its own result is dropped so that
  // status still tells the first failure.
  DropResult("closing the task pane", CmGen::CloseSchemaElement(*this));
  return status;
}
