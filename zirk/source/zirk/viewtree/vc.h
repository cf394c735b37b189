// Control containers: each holds the control of one role of a view node
// (the page document, a flat view, a list, the control of an attribute
// value, ...), created the first time the engine needs it, with the
// interfaces through which the engine drives it. Application views and
// items hold a fixed set of them; children are plain VC.
//
// The engine calls a control only inside a writer scope, which points the
// view processing context at the control's writer, template and template
// branch until it ends:
//
//   auto scope = VC::EnterWriterScope(context, item.flat_view);
//   if (FAILED(scope.Result())) return scope.Result();
//   return scope->BeginGridRow();
#pragma once

#include "com/comptr.h"
#include "com/hresult.h"
#include "h/contract/controlcontract.h"
#include "h/juxvalue.h"
#include "h/linkedlist.h"
#include "state/controlsite.h"
#include "viewtree/lists/writerscope.h"
#include "wytgui/ansistr.h"
#include "wytgui/particle.h"

#include <array>
#include <cstdint>
#include <memory>

struct ControlDefinition;
struct ViewProcessContext;

// What a control asks of the container it lives in, and the steps of its
// creation that each kind of container answers in its own way.
class IControlContainer {
 public:
  // A nested container for `control` (one reference taken), made for a
  // definition of `control_object` and `control_name` and created at once;
  // appended to the children whatever the result, which it answers.
  [[nodiscard]] virtual HRESULT CreateChildContainer(ViewProcessContext& context, IControl* control,
                                                     const JuxLib::CJuxValue& attribute,
                                                     const JuxLib::CJuxValue& control_object,
                                                     const char* control_id,
                                                     const char* control_name,
                                                     const JuxLib::CJuxValue& parameters) = 0;
  // Takes the role interfaces of the created control.
  [[nodiscard]] virtual HRESULT Bind(ViewProcessContext& context) = 0;
  // 0 when it made the control itself, 1 when the container falls back to
  // its ProgID or a built-in control, negative on failure.
  [[nodiscard]] virtual HRESULT GetCustomControl(ViewProcessContext& context, std::int64_t use) = 0;
  // Makes the control and takes its common interfaces.
  [[nodiscard]] virtual HRESULT Create(ViewProcessContext& context, std::int64_t use) = 0;

 protected:
  virtual ~IControlContainer() = default;
};

class VCControlWriter;
template <class I>
class VCSingle;

class VC : public IControlContainer, public WytGuiBase::ParticleAllocator {
 public:
  // Out of line, as is the destructor: the definition's type is complete
  // only there. (viewtree/containers/vccreate.cpp)
  VC();
  // A child container with the control a control made (one reference
  // taken), for `made_for`, which it owns: a reset keeps what it is made
  // for. (viewtree/containers/vccreate.cpp)
  VC(const char* control_id, IControl* control, std::unique_ptr<ControlDefinition> made_for);
  // A copy shares the interfaces and texts of `source`, copies its
  // children, and has neither definition nor owner tag.
  // (viewtree/records/vccopy.cpp)
  VC(const VC& source);
  VC& operator=(const VC& source);
  // Frees the definition it owns. (viewtree/containers/vccreate.cpp)
  ~VC() override;

  // Makes the container create its control anew: state 1, the interfaces
  // and template texts released; without a fixed definition also what the
  // control is made for; with `clear_value` the attribute blank; the
  // children deleted. (viewtree/scopes/vcreset.cpp)
  void Reset(bool clear_value);

  // ---- Creation (viewtree/containers/vccreate.cpp)
  // Creates, binds and templates the control while `state` is 1; answers
  // `state`, so a failed container keeps failing until it is reset.
  [[nodiscard]] HRESULT EnsureCreated(ViewProcessContext& context, std::int64_t use);

  [[nodiscard]] HRESULT CreateChildContainer(ViewProcessContext& context, IControl* control,
                                             const JuxLib::CJuxValue& attribute,
                                             const JuxLib::CJuxValue& control_object,
                                             const char* control_id, const char* control_name,
                                             const JuxLib::CJuxValue& parameters) override;
  // Nothing to bind.
  [[nodiscard]] HRESULT Bind(ViewProcessContext& context) override;
  // Always 1.
  [[nodiscard]] HRESULT GetCustomControl(ViewProcessContext& context, std::int64_t use) override;
  // The control from GetCustomControl, else from the custom-control cache
  // by `control_id`, else the built-in control of the attribute; then its
  // page element, default action, layout and data layout. A control that
  // cannot be made is reported ("cannot create control: ...").
  [[nodiscard]] HRESULT Create(ViewProcessContext& context, std::int64_t use) override;

  // The container holds a control object: a set scalar or a value list.
  // (lists/context/inplaceparameters.cpp)
  bool HasBoundValue() const;

  // ---- Scopes (viewtree/containers/vccreate.cpp): each creates the control first.
  // The role writer of a single-role container.
  template <class I>
  static WriterScope<I> EnterWriterScope(ViewProcessContext& context, VCSingle<I>& container);
  // The edit query, edit value and view value of an attribute's control.
  static WriterScope<IEditQuery> EnterEditQueryScope(ViewProcessContext& context,
                                                     VCControlWriter& container);
  static WriterScope<IEditValue> EnterEditValueScope(ViewProcessContext& context,
                                                     VCControlWriter& container);
  static WriterScope<IViewValue> EnterViewValueScope(ViewProcessContext& context,
                                                     VCControlWriter& container);
  // The container's own template branch.
  static WriterScope<ITemplateBranch> EnterScope(ViewProcessContext& context, VC& container);

  // ---- Template file (viewtree/containers/vctemplate.cpp)
  // Finds the template file of the control's look, when it has ITemplate:
  // `template_name`, else the look component and base name the control
  // answers, below the prepared resources of the request's dispatcher.
  // With `check_file` a missing file (or a name that would leave the
  // resources) fails the creation ("cannot find template ...").
  [[nodiscard]] HRESULT ResolveTemplate(ViewProcessContext& context, bool check_file);
  // Hands the resolved path to the control, then to every child depth
  // first, until one fails ("cannot set template ...").
  [[nodiscard]] HRESULT SetTemplate(ViewProcessContext& context);

  // ---- Creation state
  // 1 until the control is created; then the result of the last creation
  // (negative: failed until reset).
  std::int32_t state = 1;
  // The display generation the container was prepared for (0: never); a
  // preparation for another one resets it (lists/preparation/pagetree.cpp).
  std::uint32_t display_generation = 0;
  // The control offers no ILayout and the attribute is multiple-valued.
  std::uint32_t multiple = 0;
  std::uint32_t data_layout_word = 0;

  // ---- The control's interfaces (counted)
  ComPtr<IControl> control;
  ComPtr<IPageElement> page_element;
  ComPtr<IDoDefault> do_default;
  ComPtr<ILayout> layout;
  ComPtr<IDataLayout> data_layout;
  ComPtr<ITemplate> template_itf;
  ComPtr<ITemplateBranch> template_branch;
  ComPtr<IUnknown> template_object;

  // ---- The control's template file
  WytGuiBase::AnsiStr template_path;
  WytGuiBase::AnsiStr template_component;
  WytGuiBase::AnsiStr template_base_name;

  // ---- What the control is made for
  // The control definition it was made from: a child container's own
  // (`own_definition`), else one its holder keeps.
  const ControlDefinition* definition = nullptr;
  bool has_definition = false;
  JuxLib::CJuxValue attribute;
  JuxLib::CJuxValue control_object;
  // The ProgID (empty: a built-in control) and the definition's name text.
  WytGuiBase::AnsiStr control_id;
  WytGuiBase::AnsiStr control_name;
  JuxLib::CJuxValue parameters;
  // Fixed by the holder: the control is not asked for its look.
  WytGuiBase::AnsiStr template_name;
  // Passed to the control caches on each creation; not owned.
  const void* owner_tag = nullptr;
  std::uint32_t word = 1;

  // The control as last seen sited (keyed by the control; a reset forgets).
  ControlSiteCheck site_check;

  // The nested containers a control asked for.
  WytGuiBase::PtrStore<VC> children;
  // The definition a child container is made for; null for the others.
  std::unique_ptr<ControlDefinition> own_definition;

 private:
  // The scope of `chosen`, one of this container's interfaces, once the
  // control is created.
  template <class I>
  WriterScope<I> OpenScope(ViewProcessContext& context, const ComPtr<I>& chosen);
};

// The control of one attribute of a node, made from the attribute's
// control definitions.
class VCControlWriter : public VC {
 public:
  VCControlWriter() = default;
  // The VC copy, then the source's definitions (shared) and interfaces.
  // (viewtree/records/vccopy.cpp)
  VCControlWriter(const VCControlWriter& source);
  VCControlWriter& operator=(const VCControlWriter& source);

  // Every role interface the control offers. (viewtree/containers/vccreate.cpp)
  [[nodiscard]] HRESULT Bind(ViewProcessContext& context) override;
  // The control of the first definition that serves `use`, through the
  // custom-control cache; 1 when none serves it. (viewtree/containers/vccreate.cpp)
  [[nodiscard]] HRESULT GetCustomControl(ViewProcessContext& context, std::int64_t use) override;

  // The control definitions queued for the attribute; not owned.
  WytGuiBase::LinkedList<const ControlDefinition*> definitions;
  // The two values the field definition gives the item's control.
  std::array<JuxLib::CJuxValue, 2> control_values;
  ComPtr<IControl> control_ref;
  ComPtr<IViewValue> view_value;
  ComPtr<IViewQuery> view_query;
  ComPtr<IEditValue> edit_value;
  ComPtr<IEditQuery> edit_query;
  ComPtr<IViewGroup> view_group;
  // Display mode's read-only rendering; no control of the system offers it.
  ComPtr<IViewValueReadOnly> view_value_read_only;
  ComPtr<ICompareValues> compare_values;
  ComPtr<ICompareGroups> compare_groups;
  ComPtr<IControlRequest> control_request;
};

// A container of one writer role: the ProgID it creates and the role
// interface I it binds.
template <class I>
class VCSingle : public VC {
 public:
  explicit VCSingle(const char* prog_id) : prog_id(prog_id) {}

  // The role's ProgID, then the VC creation.
  [[nodiscard]] HRESULT Create(ViewProcessContext& context, std::int64_t use) override {
    control_id = WytGuiBase::AnsiStr(prog_id);
    return VC::Create(context, use);
  }
  // I is required (E_NOINTERFACE without it); the request handler is not.
  [[nodiscard]] HRESULT Bind(ViewProcessContext&) override {
    writer.Reset();
    control_request.Reset();
    if (FAILED(control.As(&writer))) return E_NOINTERFACE;
    control.As(&control_request);
    return S_OK;
  }

  const char* prog_id;
  ComPtr<I> writer;
  ComPtr<IControlRequest> control_request;
};

// The roles, by the ProgID each creates.
inline constexpr char kDocumentWriterProgId[] = "RIDUZI.XMLPage";
inline constexpr char kFlatViewWriterProgId[] = "RIDUZI.XMLFlatView";
inline constexpr char kInplaceWriterProgId[] = "RIDUZI.XMLInplace";
inline constexpr char kTaskWriterProgId[] = "RIDUZI.XMLTask";
inline constexpr char kXPortalProgId[] = "RIDUZI.XMLXPortal";
inline constexpr char kStackDashboardProgId[] = "RIDUZI.XMLStackDashboard";
inline constexpr char kBaseListWriterProgId[] = "RIDUZI.XMLBaseList";
inline constexpr char kListViewWriterProgId[] = "RIDUZI.XMLListView";
inline constexpr char kMenubarWriterProgId[] = "RIDUZI.XMLMenubar";

template <class I, const char* kProgId>
class VCRole : public VCSingle<I> {
 public:
  VCRole() : VCSingle<I>(kProgId) {}
};

using VCDocumentWriter = VCRole<IDocumentWriter, kDocumentWriterProgId>;
using VCFlatViewWriter = VCRole<IFlatViewWriter, kFlatViewWriterProgId>;
using VCInplaceWriter = VCRole<IInplaceWriter, kInplaceWriterProgId>;
using VCTaskWriter = VCRole<ITaskWriter, kTaskWriterProgId>;
using VCXPortal = VCRole<IPortalWriter, kXPortalProgId>;
using VCStackDashboard = VCRole<IStackDashboardWriter, kStackDashboardProgId>;
using VCBaseListWriter = VCRole<IListWriter, kBaseListWriterProgId>;
using VCListViewWriter = VCRole<IListViewWriter, kListViewWriterProgId>;
using VCMenubarWriter = VCRole<IViewValue, kMenubarWriterProgId>;

template <class I>
WriterScope<I> VC::OpenScope(ViewProcessContext& context, const ComPtr<I>& chosen) {
  const HRESULT created = EnsureCreated(context, 1);
  if (FAILED(created)) return WriterScope<I>(created);
  if (!chosen) return WriterScope<I>(E_NOINTERFACE);
  return WriterScope<I>(context, chosen.Get(), template_itf.Get(), template_branch.Get(), created);
}

template <class I>
WriterScope<I> VC::EnterWriterScope(ViewProcessContext& context, VCSingle<I>& container) {
  return container.OpenScope(context, container.writer);
}
