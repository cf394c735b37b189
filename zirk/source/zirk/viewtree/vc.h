// Control containers: each holds the control of one role of a view node
// (the page document, a flat view, a list, the control of an attribute
// value, ...), created the first time the engine needs it, with the
// interfaces through which the engine drives it. Application views and
// items hold a fixed set of them; children are plain VC. Interfaces the
// controls library defines later are held as IUnknown until then.
#pragma once

#include "com/comptr.h"
#include "h/engineservices.h"
#include "h/juxvalue.h"
#include "h/linkedlist.h"
#include "viewtree/templatebranchwriter.h"
#include "wytgui/ansistr.h"
#include "wytgui/particle.h"

#include <array>
#include <cstdint>

struct ControlDefinition;

class VC : public WytGuiBase::ParticleAllocator {
 public:
  VC() = default;
  // A copy shares the interfaces and texts of `source`, copies its
  // children, and has neither definition nor owner tag.
  // (viewtree/vccopy.cpp)
  VC(const VC& source);
  VC& operator=(const VC& source);
  ~VC() = default;

  // Makes the container create its control anew: state 1, the interfaces
  // and template texts released; without a fixed definition also what the
  // control is made for; with `clear_value` the attribute blank; the
  // children deleted. (viewtree/vcreset.cpp)
  void Reset(bool clear_value);

  // ---- Creation state
  // 1 until the control is created; then the result of the last creation
  // (negative: failed until reset).
  std::int32_t state = 1;
  // The control offers no ILayout and the attribute is multiple-valued.
  std::uint32_t multiple = 0;
  std::uint32_t data_layout_word = 0;

  // ---- The control's interfaces (counted)
  ComPtr<IUnknown> control;
  ComPtr<IPageElement> page_element;
  ComPtr<IUnknown> do_default;
  ComPtr<IUnknown> layout;
  ComPtr<IUnknown> data_layout;
  ComPtr<IUnknown> template_itf;
  ComPtr<ITemplateBranch> template_branch;
  ComPtr<IUnknown> template_object;

  // ---- The control's template file
  WytGuiBase::AnsiStr template_path;
  WytGuiBase::AnsiStr template_component;
  WytGuiBase::AnsiStr template_base_name;

  // ---- What the control is made for
  // The control definition it was made from; not owned.
  const ControlDefinition* definition = nullptr;
  bool has_definition = false;
  JuxLib::CJuxValue attribute;
  JuxLib::CJuxValue control_object;
  // The ProgID (empty: a built-in control) and the definition's name text.
  WytGuiBase::AnsiStr control_id;
  WytGuiBase::AnsiStr control_name;
  JuxLib::CJuxValue parameters;
  WytGuiBase::AnsiStr template_name;
  // Passed to the control caches on each creation; not owned.
  const void* owner_tag = nullptr;
  std::uint32_t word = 1;

  // The nested containers a control asked for.
  WytGuiBase::PtrStore<VC> children;
};

// The control of one attribute of a node, made from the attribute's
// control definitions.
class VCControlWriter : public VC {
 public:
  VCControlWriter() = default;
  // The VC copy, then the source's definitions (shared) and interfaces.
  // (viewtree/vccopy.cpp)
  VCControlWriter(const VCControlWriter& source);
  VCControlWriter& operator=(const VCControlWriter& source);

  // The control definitions queued for the attribute; not owned.
  WytGuiBase::LinkedList<const ControlDefinition*> definitions;
  // The two values the field definition gives the item's control.
  std::array<JuxLib::CJuxValue, 2> control_values;
  ComPtr<IUnknown> control_ref;
  ComPtr<IUnknown> view_value;
  ComPtr<IUnknown> view_query;
  ComPtr<IUnknown> edit_value;
  ComPtr<IUnknown> edit_query;
  ComPtr<IUnknown> view_group;
  ComPtr<IUnknown> unused_interface;
  ComPtr<IUnknown> compare_values;
  ComPtr<IUnknown> compare_groups;
  ComPtr<IUnknown> control_request;
};

// A container of one writer role: the ProgID it creates and the role
// interface it binds.
class VCSingle : public VC {
 public:
  explicit VCSingle(const char* prog_id) : prog_id(prog_id) {}

  const char* prog_id;
  ComPtr<IUnknown> writer;
  ComPtr<IUnknown> control_request;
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

template <const char* kProgId>
class VCRole : public VCSingle {
 public:
  VCRole() : VCSingle(kProgId) {}
};

using VCDocumentWriter = VCRole<kDocumentWriterProgId>;
using VCFlatViewWriter = VCRole<kFlatViewWriterProgId>;
using VCInplaceWriter = VCRole<kInplaceWriterProgId>;
using VCTaskWriter = VCRole<kTaskWriterProgId>;
using VCXPortal = VCRole<kXPortalProgId>;
using VCStackDashboard = VCRole<kStackDashboardProgId>;
using VCBaseListWriter = VCRole<kBaseListWriterProgId>;
using VCListViewWriter = VCRole<kListViewWriterProgId>;
using VCMenubarWriter = VCRole<kMenubarWriterProgId>;
