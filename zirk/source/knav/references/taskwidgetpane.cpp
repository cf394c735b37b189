// The widget pane of the task pane: a TaskPane the model fills through the
// widget action (JUX.1.1001.1.156488) on the current user.
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "references/xmltask.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// Both values go into the second argument of WriteTaskPane, where the groups of WriteTaskGroup
// pass 0.
constexpr std::int32_t kUncollapsiblePane = 2;
constexpr std::int32_t kCollapsiblePane = 1;

std::string WidgetAddress(const CJuxValue& value) {
  if (!JuxLib::HasValue(value)) return std::string();
  return CJuxString::ToString(CJuxObject::FromValue(value.Scalar()).GetAddress());
}

}  // namespace

// Opens the pane, marks it, lets the model fill it and closes it, in that order. Each failure is
// dropped and the result is S_OK, so one failing widget does not stop the caller.
HRESULT CXMLTask::WriteWidgetPane(const CJuxObject& widget, bool uncollapsible,
                                  const GroupContext& group) {
  const std::string key = WidgetAddress(widget);
  // The element values point into these texts.
  std::string parent_text;
  std::string object_text;
  std::string view_text;
  // Only a widget that starts with the selection has parent, object and view named on its pane;
  // for others the three texts stay empty.
  if (ObjectGetObject_startmode(widget, GetTransaction()) ==
      CJuxObject::FromValue(*JuxRef_StartWithSelection())) {
    parent_text = WidgetAddress(group.objects.parent);
    // The pane names just the first selected object, while the action below receives the whole
    // selection.
    if (group.objects.selected.GetCount() > 0) {
      object_text = CJuxString::ToString(
          CJuxObject::FromValue(group.objects.selected[0].Scalar()).GetIdentification());
    }
    view_text = WidgetAddress(group.view);
  }
  const ElementValue parent = ElementValue::FromText(parent_text);
  const ElementValue object = ElementValue::FromText(object_text);
  const ElementValue view = ElementValue::FromText(view_text);
  DropResult(
      "opening the widget pane",
      WriteTaskPane(ElementValue::FromText(key),
                    ElementValue::Int32(uncollapsible ? kUncollapsiblePane : kCollapsiblePane), {},
                    parent, object, view, {}));
  // A collapsed state is looked up only for a pane the user can collapse, and while the pane is
  // still the open element.
  if (!uncollapsible) DropResult("marking a collapsed widget", WriteCollapsedState(key));
  GetContextNumber();
  JuxLib::CJuxDictionary context = JuxLib::CJuxRuntime::CreateDictionary();
  // The action receives object, view and selection for every widget, whatever its start mode.
  DropResult("naming the widget's object",
             context.SetEntry("sys_object", CJuxValueArray::FromObject(group.objects.parent)));
  DropResult("naming the widget's view",
             context.SetEntry("sys_view", CJuxValueArray::FromObject(group.view)));
  DropResult("naming the widget's selection",
             context.SetEntry("sys_selobjects", group.objects.selected));
  // Runs between opening and closing, so that what the model writes lands inside the pane.
  DropResult("filling the widget pane", ObjectCallAction_StartResultApplication(
                                            JuxLib::CJuxRuntime::GetCurrentUser(), GetTransaction(),
                                            GetRequestValue(), widget, context));
  DropResult("closing the widget pane", CmGen::CloseSchemaElement(*this));
  return S_OK;
}
