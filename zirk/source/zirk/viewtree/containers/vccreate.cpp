// The creation of a container's control, the binding of its role
// interfaces, the nested containers its control asks for and the scopes in
// which the engine calls it.
#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "juxlib/juxtools.h"
#include "juxlib/result.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/controldefinitions/cachedcontrollookup.h"
#include "viewtree/lookup/builtincontrol.h"
#include "viewtree/lookup/controlfromcache.h"
#include "viewtree/setup/controldefinition.h"
#include "viewtree/vc.h"
#include "wytgui/trace.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

// Makes a container's control when it is first needed and records the outcome in state, where 1
// means not tried yet. EnsureCreated runs Create, Bind and ResolveTemplate in that order, each
// only if the step before succeeded. Create asks GetCustomControl first, then goes by control_id,
// then by the attribute; VCControlWriter brings its own GetCustomControl, which picks from its
// definitions, and its own Bind, which fills the interface pointers that the Enter scopes hand to
// OpenScope. CreateChildContainer takes a nested control through the same path.
constexpr std::string_view kListViewProgId = kListViewWriterProgId;

// Points the context at the container whose control is being made, for the
// control's calls back through its site.
class CurrentContainer {
 public:
  // Saves the container that was current, so creations can nest: while A's control is made and
  // asks for child B, the context points at B, then at A again.
  CurrentContainer(ViewProcessContext& context, IControlContainer* container)
      : context_(context), saved_(context.current_container) {
    context.current_container = container;
  }
  // Restoring in the destructor covers the early returns of Create as well.
  ~CurrentContainer() { context_.current_container = saved_; }
  CurrentContainer(const CurrentContainer&) = delete;
  CurrentContainer& operator=(const CurrentContainer&) = delete;

 private:
  ViewProcessContext& context_;
  IControlContainer* saved_;
};

// Answers what ReportEngineErrorText returned, not the result passed in, which survives only as
// text in the message. The text goes to the trace through "%s", so a percent sign in the id is not
// read as a format.
HRESULT ReportCreateFailure(const AnsiStr& control_id, HRESULT result) {
  const std::string text = "cannot create control: id \"" + std::string(control_id.View()) +
                           "\": " + JuxLib::CJuxResult::GetResultString(result).GetChars();
  const HRESULT reported = ReportEngineErrorText(text.c_str());
  WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, "viewdatctl", 517, "%s", text.c_str());
  return reported;
}

void SetBlank(CJuxValue& value) { JuxLib::SetStatusValue(value, OLE_E_BLANK); }

}  // namespace

// definition only points at the object that own_definition owns. It has to be initialised before
// made_for is moved from, since get() answers null afterwards, and members are initialised in the
// order the class declares them.
VC::VC(const char* control_id, IControl* control, std::unique_ptr<ControlDefinition> made_for)
    : control(control),
      definition(made_for.get()),
      has_definition(true),
      control_id(control_id),
      own_definition(std::move(made_for)) {}

VC::VC() = default;
VC::~VC() = default;

HRESULT VC::EnsureCreated(ViewProcessContext& context, std::int64_t use) {
  // A control that already exists is not made again, only passed to ResiteCachedControl for this
  // use.
  if (state == S_OK && control) return ResiteCachedControl(*control.Get(), site_check);
  // A recorded failure is answered again on later uses without another attempt.
  if (state != 1) return state;
  // Set before Create, so that a call coming back here while the control is being made does not
  // start a second creation.
  state = 0;
  HRESULT result = Create(context, use);
  if (SUCCEEDED(result)) result = Bind(context);
  if (SUCCEEDED(result)) result = ResolveTemplate(context, true);
  // 1 would read as "not created yet" and make the control again on every
  // use: a created control is recorded as S_OK.
  state = FAILED(result) ? result : S_OK;
  return state;
}

// The child's definition is built first, and its ownership passes to the child. A control passed
// in is kept, since Create makes one only when the container has none.
HRESULT VC::CreateChildContainer(ViewProcessContext& context, IControl* control,
                                 const CJuxValue& attribute, const CJuxValue& control_object,
                                 const char* control_id, const char* control_name,
                                 const CJuxValue& parameters) {
  auto definition = std::make_unique<ControlDefinition>();
  InitControlDefinition(*definition, context.transaction, context.view_object, control_object,
                        control_name, 0);
  VC* child = new VC(control_id, control, std::move(definition));
  if (child == nullptr) return E_OUTOFMEMORY;
  child->attribute = attribute;
  child->control_object = control_object;
  child->control_name = AnsiStr(control_name);
  child->parameters = parameters;
  // The attribute, control object, name and parameters are set before this call because creation
  // may read them.
  const HRESULT result = child->EnsureCreated(context, 1);
  // The child is appended even when its creation failed: the list then holds it with the failure
  // in its state, and the caller gets that failure. Only a failed append deletes it here.
  if (!children.Append(child)) {
    delete child;
    return E_OUTOFMEMORY;
  }
  return result;
}

HRESULT VC::Bind(ViewProcessContext&) { return S_OK; }

// S_FALSE means no custom control was chosen, which sends Create on to control_id or the built-in
// control; a failure code would end the creation.
HRESULT VC::GetCustomControl(ViewProcessContext&, std::int64_t) { return S_FALSE; }

HRESULT VC::Create(ViewProcessContext& context, std::int64_t use) {
  const CurrentContainer current(context, this);
  HRESULT result = S_OK;
  if (!control) {
    result = GetCustomControl(context, use);
    if (FAILED(result)) return result;
    // control_id is read after GetCustomControl, which may have changed it: VCControlWriter
    // empties it when no definition fits, and that leads to the built-in branch below.
    if (result == S_FALSE && !control_id.IsEmpty()) {
      result = CreateCustomControl(*this, context);
    } else if (result == S_FALSE) {
      // Without an attribute value a fixed object reference stands in for the lookup.
      const CJuxValue object =
          JuxLib::HasValue(attribute) ? attribute : CJuxValue(*JuxRef_unnamed_1_93());
      result = GetBuiltInControl(context, object, "", CJuxValue(), owner_tag, control.Put());
    }
    if (FAILED(result)) return result;
  }
  // Success without a control is reported as a failure to create it.
  if (!control) {
    result = ReportCreateFailure(control_id, result);
    if (FAILED(result)) return result;
  }
  control.As(&page_element);
  control.As(&do_default);
  control.As(&layout);
  control.As(&data_layout);
  // Needs layout from the lines above: a control that offers the layout interface gets 0 even for
  // a multiple attribute.
  multiple = !layout && JuxTools::IsMultipleAttribute(context.transaction, attribute) ? 1 : 0;
  data_layout_word = 0;
  return S_OK;
}

// Keeps one pointer for each role interface. One the control lacks does not fail the binding, so a
// missing role shows only when its scope is opened.
HRESULT VCControlWriter::Bind(ViewProcessContext&) {
  control_ref = control;
  control.As(&view_value);
  control.As(&view_query);
  control.As(&edit_value);
  control.As(&edit_query);
  control.As(&view_group);
  control.As(&view_value_read_only);
  control.As(&compare_values);
  control.As(&compare_groups);
  control.As(&control_request);
  return S_OK;
}

// The first definition in list order that has the option for use wins, and the result of creating
// its control is final for this method, so later definitions are not tried after a failure.
HRESULT VCControlWriter::GetCustomControl(ViewProcessContext& context, std::int64_t use) {
  for (auto* node = definitions.GetHead(); node != nullptr; node = node->next) {
    const ControlDefinition* candidate = node->element;
    if (!HasIntegerOption(*candidate, use)) continue;
    definition = candidate;
    // The list view has a container of its own; the value keeps the base
    // control.
    if (candidate->prog_id.View() != kListViewProgId) {
      control_object = candidate->control_object;
      control_id = candidate->prog_id;
    }
    control_name = candidate->control_name;
    parameters = candidate->parameters;
    return CreateCustomControl(*this, context);
  }
  if (control_id.IsEmpty()) return S_FALSE;
  // No definition fits, so whatever named a custom control is cleared; the S_FALSE below then
  // makes Create choose the built-in control by attribute.
  SetBlank(control_object);
  control_id.Release();
  control_name.Release();
  SetBlank(parameters);
  return S_FALSE;
}

// The member passed to OpenScope decides which role the scope gives access to; the same holds for
// the scopes below.
WriterScope<IEditQuery> VC::EnterEditQueryScope(ViewProcessContext& context,
                                                VCControlWriter& container) {
  return container.OpenScope(context, container.edit_query);
}

WriterScope<IEditValue> VC::EnterEditValueScope(ViewProcessContext& context,
                                                VCControlWriter& container) {
  return container.OpenScope(context, container.edit_value);
}

WriterScope<IViewValue> VC::EnterViewValueScope(ViewProcessContext& context,
                                                VCControlWriter& container) {
  return container.OpenScope(context, container.view_value);
}

// template_branch is set by ResolveTemplate rather than Bind, so this scope works for a plain VC
// too.
WriterScope<ITemplateBranch> VC::EnterScope(ViewProcessContext& context, VC& container) {
  return container.OpenScope(context, container.template_branch);
}
