// The lines of the application-view cache: their set-up from the view
// definition, the choice of the node or direct list for a request, and
// their release.
#include "viewtree/cachedviews/appviewlines.h"

#include "h/droppedresult.h"
#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/expression.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "juxlib/juxtoolsexpression.h"
#include "juxlib/result.h"
#include "language/expressions/expressiontext.h"
#include "language/expressions/parsedexpression.h"
#include "language/expressions/statedictionaryguard.h"
#include "viewcache/cacheappviews.h"
#include "viewcache/viewtemplatecontext.h"
#include "viewtree/cachedviews/appviewlinedata.h"
#include "viewtree/cachedviews/appviewnodes.h"
#include "viewtree/cachedviews/viewbranchflags.h"
#include "viewtree/history/objectversion.h"

#include <fmt/format.h>

#include <algorithm>
#include <new>
#include <string_view>
#include <vector>

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// These two replace the kind read from the view when the target is a form page or a view
// definition.
constexpr std::uint64_t kFormPageKind = 0x11;
constexpr std::uint64_t kViewDefinitionKind = 0x10;

// The status of an object read: its failure, OLE_E_BLANK when unset, else
// S_OK.
HRESULT StatusOf(const CJuxValue& value) {
  // The failure goes first so that an error keeps its own code and is not reported as blank.
  if (FAILED(value.GetResult())) return value.GetResult();
  return JuxLib::HasValue(value) ? S_OK : OLE_E_BLANK;
}

bool IsOfClass(const CJuxObject& object, JuxLib::CJuxObjectCache* class_object) {
  return object.HasClass(*class_object).ToBoolean();
}

// A target whose views are kept in the direct list.
bool IsApplicationView(const CJuxObject& target) {
  return IsOfClass(target, JuxRef_ApplicationView()) || IsOfClass(target, JuxRef_ApplicationForm());
}

HRESULT ReportUnsupportedView(const CJuxObject& target) {
  return ReportEngineError(WytGuiBase::AnsiStr(
      fmt::format("unsupported view \"{}\" of class \"{}\"", target.GetReference().GetChars(),
                  target.GetClass().GetReference().GetChars())));
}

// The expression lines of `attribute` of the view; none when the view's
// class does not define it.
CJuxValue ExpressionLines(const CJuxTransaction& transaction, const CJuxObject& view,
                          const CJuxObject& attribute) {
  // An empty array rather than an error: PrepareLine counts its values and then leaves the target
  // expression unparsed.
  if (!view.HasAttribute(transaction, attribute).ToBoolean()) return CJuxValueArray();
  return view.GetAttribute(transaction, attribute);
}

// Fills `data` from the view definition.
HRESULT PrepareLine(AppViewLineData& data, const CJuxTransaction& transaction,
                    const CJuxObject& view) {
  data.target = ObjectGetObject_targetobjects(view, transaction);
  // A read that gave no value is replaced by a plain blank object, because FindOrBuildEntryView
  // later copies the target into the context.
  if (!JuxLib::HasValue(data.target)) data.target = CJuxObject();
  data.reference = view.GetReference().GetChars();
  if (!JuxLib::HasValue(data.target)) {
    const CJuxValue lines = ExpressionLines(transaction, view, *JuxRef_viewtargetexpression());
    if (lines.GetValueCount() > 0) {
      data.target_expression = JuxTools::GetKernelExpression(lines, JuxLib::kParseCompile);
      if (FAILED(data.target_expression.GetStatus())) return data.target_expression.GetStatus();
    }
  }
  data.object_expression = JuxTools::GetKernelExpression(
      ExpressionLines(transaction, view, *JuxRef_viewobjectexpression()), JuxLib::kParseCompile);
  data.object_variable = GetViewObjectParameterName(transaction, view);
  data.per_object = ObjectGetEnum_viewperobject(view, transaction).ToInteger() == 1;
  std::uint64_t kind = 0;
  if (const HRESULT hr =
          GetViewBranchFlags(transaction, view, data.flags, &kind, &data.node_template);
      FAILED(hr)) {
    return hr;
  }
  data.kind = kind;
  // From here the line's mode is settled. A line with a target expression has a blank target, so
  // it has to leave before the next test, which would mark it direct; FindOrBuildEntryView looks
  // at `direct` first and would then never evaluate the expression. A line that gets its object
  // from an expression or a variable and has a nonzero kind also leaves here, keeping the kind and
  // template read from the view even when a target is set.
  const bool keyed = IsParsed(data.object_expression) || !data.object_variable.empty();
  if ((keyed && kind != 0) || IsParsed(data.target_expression)) return S_OK;
  if (!JuxLib::HasValue(data.target) || IsApplicationView(data.target)) {
    data.direct = true;
    return S_OK;
  }
  if (IsOfClass(data.target, JuxRef_FormPage())) {
    data.kind = kFormPageKind;
  } else if (IsOfClass(data.target, JuxRef_ViewDefinition())) {
    data.kind = kViewDefinitionKind;
  } else {
    return ReportUnsupportedView(data.target);
  }
  // The target's address becomes the template, in place of the one GetViewBranchFlags filled, so
  // FindNodeView renders its node text from the target when the caller passes none.
  return data.node_template.Parse(WytGuiBase::AnsiStr(data.target.GetAddress().GetChars()));
}

// Evaluates one of the line's expressions with the context's local and
// engine variables (the expression state hidden) as scopes.
CJuxValue EvaluateLineExpression(const JuxLib::CJuxExpression& expression,
                                 const ViewProcessContext& context, const CJuxValue& object) {
  // The guard lives until the result has been computed, so the state stays hidden during the whole
  // evaluation and is restored on return.
  const StateDictionaryGuard hidden(context.variables);
  return expression.Evaluate(
      context.transaction, CJuxValueArray::FromValues(&context.parameters, 1),
      CJuxValueArray::FromValues(&context.variables, 1), 0, object, CJuxValue());
}

// The result is read as a list of objects and the first becomes the current one. An empty list is
// no error: the context keeps the object it had.
HRESULT TakeObjectExpression(const AppViewLineData& data, ViewProcessContext& context) {
  const CJuxValue result =
      EvaluateLineExpression(data.object_expression, context, GetContextObject(context.variables));
  if (FAILED(result.GetResult())) return result.GetResult();
  CJuxValueArray objects;
  if (const HRESULT hr = objects.Assign(result, JuxLib::CJuxType::OBJECT); FAILED(hr)) return hr;
  if (objects.GetCount() > 0) {
    if (const HRESULT hr = context.SetObject(objects[0]); FAILED(hr)) return hr;
  }
  // Moving empties the local list, so this has to follow the use of its first element.
  if ((data.flags & kCompareBranch) != 0) context.compared_objects = std::move(objects);
  return S_OK;
}

// A variable that holds no object leaves the view without one; only an
// error stored in it fails.
HRESULT TakeObjectVariable(const AppViewLineData& data, ViewProcessContext& context) {
  const CJuxObject object = GetObjectVariable(context, data.object_variable.c_str());
  if (FAILED(object.GetResult()) && object.GetResult() != OLE_E_BLANK) return object.GetResult();
  if (!JuxLib::HasValue(object)) return S_OK;
  if (const HRESULT hr = context.SetObject(object); FAILED(hr)) return hr;
  if ((data.flags & kCompareBranch) != 0) {
    return context.LoadCompareObjects(data.object_variable.c_str());
  }
  return S_OK;
}

// The current object of the context, taken from the line when the caller
// gave none, in the version the request shows.
HRESULT ResolveCurrentObject(const AppViewLineData& data, ViewProcessContext& context) {
  HRESULT hr = S_OK;
  // An object the caller gave wins over the line's own sources, and a parsed expression wins over
  // the variable name.
  if (!JuxLib::HasValue(context.object)) {
    if (IsParsed(data.object_expression)) {
      hr = TakeObjectExpression(data, context);
    } else if (!data.object_variable.empty()) {
      hr = TakeObjectVariable(data, context);
    }
  }
  // Runs for an object the caller gave as well, and is skipped once taking the object has failed.
  if (SUCCEEDED(hr)) hr = TimeTravelContextObject(context);
  return hr;
}

// "[class]rest" names the class and leaves the rest as node text; "[class"
// names the class and leaves no text. False for any other text.
bool SplitClassName(std::string& text, std::string& class_name) {
  if (!text.starts_with('[')) return false;
  const std::size_t close = text.find(']', 1);
  if (close == std::string::npos) {
    class_name = text.substr(1);
    text.clear();
  } else {
    // In "[Part]A1" the closing bracket is at 5: four characters from index 1 give "Part", and
    // erasing six leaves "A1". The name is copied before the text is cut, since both come from the
    // same string.
    class_name = text.substr(1, close - 1);
    text.erase(0, close + 1);
  }
  return true;
}

// The view of the node the node text and the current object key.
HRESULT FindNodeView(AppViewLine& line, ViewProcessContext& context, std::string_view node_text,
                     CacheAppViewGuard** result) {
  AppViewLineData& data = *line.data;
  std::string text(node_text);
  // A text from the caller is used as it stands; the template is rendered only for an empty one.
  // Either may carry a class in brackets, which then replaces the node object FindNodeObject would
  // choose.
  if (text.empty()) {
    WytGuiBase::AnsiStr rendered;
    const HRESULT hr =
        data.node_template.RenderEntriesToText(ViewTemplateContext(context), rendered);
    if (FAILED(hr)) return hr;
    text = rendered.View();
  }
  std::string class_name;
  CJuxObject node_object;
  HRESULT hr;
  if (SplitClassName(text, class_name)) {
    node_object = (data.flags & kResearchBranch) != 0
                      ? JuxLib::CJuxRuntime::GetComponentObject(*JuxRef_SearchClass(),
                                                                class_name.c_str(), false)
                      : JuxLib::CJuxRuntime::GetObjectClass(class_name.c_str(), false);
    // A lookup that yields no object ends the request with OLE_E_BLANK instead of falling back to
    // the current object's class.
    hr = StatusOf(node_object);
  } else {
    hr = FindNodeObject(line, context, node_object);
  }
  if (FAILED(hr)) return hr;
  // Only a common branch is keyed by the selection; other lines pass an empty key, so a changed
  // selection does not change what they look for.
  const std::string key = (data.flags & kCommonBranch) != 0 ? SelectionKey(context) : "";
  return FindObjectViewNode(line, context, result, node_object, CJuxValue(), text, key, data.kind);
}

// The view of the target the line's target expression names.
HRESULT FindTargetView(AppViewLine& line, ViewProcessContext& context, CacheAppViewGuard** result) {
  const CJuxValue evaluated =
      EvaluateLineExpression(line.data->target_expression, context, context.object);
  // A blank result is let through: it counts as no target and is served by FindOrBuildObjectView
  // below, as on a direct line.
  if (FAILED(evaluated.GetResult()) && evaluated.GetResult() != OLE_E_BLANK) {
    return evaluated.GetResult();
  }
  const CJuxObject target = CJuxObject::FromValue(evaluated);
  if (!JuxLib::HasValue(target) || IsApplicationView(target)) {
    return FindOrBuildObjectView(line, context, result, target);
  }
  const bool form_page = IsOfClass(target, JuxRef_FormPage());
  if (!form_page && !IsOfClass(target, JuxRef_ViewDefinition())) {
    return ReportUnsupportedView(target);
  }
  CJuxObject node_object;
  if (const HRESULT hr = FindNodeObject(line, context, node_object); FAILED(hr)) return hr;
  // The evaluated target and its reference stand where FindNodeView passes a blank value and the
  // node text. The kind comes from the target's class, because PrepareLine could not know the
  // target when it set the line's kind.
  return FindObjectViewNode(line, context, result, node_object, target,
                            target.GetReference().GetChars(), "",
                            form_page ? kFormPageKind : kViewDefinitionKind);
}

}  // namespace

// A configured name wins. Without one, any of the three flags gives the name "object"; an empty
// result tells PrepareLine that no variable supplies the object.
std::string GetViewObjectParameterName(const CJuxTransaction& transaction, const CJuxObject& view) {
  std::string name = ObjectGetString_viewobjectparameter(view, transaction).GetChars();
  if (!name.empty()) return name;
  if (ObjectGetBoolean_viewshowobject(view, transaction).ToBoolean() ||
      ObjectGetBoolean_viewshowclass(view, transaction).ToBoolean() ||
      ObjectGetBoolean_viewcheckcreated(view, transaction).ToBoolean()) {
    return "object";
  }
  return std::string();
}

// Chooses what the views are filed under. Two objects of one class share a node object unless the
// line is per object; without a current object the general object class stands in. A ghost object
// is refused with an error, and `out` is then left as it was.
HRESULT FindNodeObject(const AppViewLine& line, const ViewProcessContext& context,
                       CJuxObject& out) {
  const CJuxObject current = CJuxObject::FromValue(context.object);
  if (!JuxLib::HasValue(current)) {
    out = *JuxRef_Object();
  } else if (JuxTools::IsGhost(context.transaction, current)) {
    return JuxLib::CJuxResult().SetError(*JuxRef_ErrGhostObject());
  } else {
    out = line.data->per_object ? current : current.GetClass();
  }
  return StatusOf(out);
}

// Builds a key from the classes of the selected objects and the number of common attributes. Three
// objects, two of a class with address X and one of Y, with 5 attributes give "X-Y-5".
std::string SelectionKey(const ViewProcessContext& context) {
  CJuxValue selected;
  // No selection, or one that cannot be read, keys the view as unselected.
  DropResult("reading the selected objects", context.GetVariable("sys_selobjects", &selected));
  const CJuxValueArray objects = CJuxValueArray::FromObject(selected);
  std::vector<CJuxObject> classes;
  std::string key;
  for (std::uint32_t i = 0; i < objects.GetCount(); ++i) {
    const CJuxObject object_class = CJuxObject::FromValue(objects[i]).GetClass();
    // Repeated classes are skipped, so the number of objects per class does not matter. The order
    // of first appearance does: Y selected before X gives another key.
    if (std::find(classes.begin(), classes.end(), object_class) != classes.end()) continue;
    classes.push_back(object_class);
    key += object_class.GetAddress().GetChars();
    key += '-';
  }
  key += std::to_string(ReadCommonAttributes(context).GetValueCount());
  return key;
}

// Expects a line that owns no data, since the pointer is overwritten without a delete. When
// preparing fails, the new data stays attached to the line until FreeEntries releases it.
HRESULT CacheAppViews::InitLine(AppViewLine& line, ViewProcessContext& context,
                                const std::string& key, const CJuxObject& view) {
  line.key = key;
  line.view = view;
  line.data = new (std::nothrow) AppViewLineData;
  if (line.data == nullptr) return E_OUTOFMEMORY;
  if (!JuxLib::HasValue(view)) return ReportUnsupportedView(view);
  return PrepareLine(*line.data, context.transaction, view);
}

// Needs a line whose data InitLine has allocated. The current object is resolved first because the
// expression, the node object and the rendered text all depend on it; then the line's mode picks
// one of three searches.
HRESULT CacheAppViews::FindOrBuildEntryView(AppViewLine& line, ViewProcessContext& context,
                                            std::string* reference_text, CacheAppViewGuard** result,
                                            std::string_view node_text) {
  if (result == nullptr) return E_POINTER;
  const AppViewLineData& data = *line.data;
  const HRESULT hr = ResolveCurrentObject(data, context);
  // A view target the caller has set is kept; the line's own only fills a blank one.
  if (SUCCEEDED(hr) && !JuxLib::HasValue(context.view_target)) context.view_target = data.target;
  // Written before the failure is returned, so the caller has the view's reference even when no
  // object could be resolved.
  if (reference_text != nullptr) *reference_text = data.reference;
  if (FAILED(hr)) return hr;
  if (data.direct) return FindOrBuildObjectView(line, context, result, data.target);
  if (!IsParsed(data.target_expression)) return FindNodeView(line, context, node_text, result);
  return FindTargetView(line, context, result);
}

// Deleting the data also destroys the cached views, which its lists own, so pointers to them
// handed out earlier end here. With the pointer reset, a second call deletes null, which does
// nothing.
void CacheAppViews::FreeEntries(AppViewLine& line) {
  delete line.data;
  line.data = nullptr;
}
