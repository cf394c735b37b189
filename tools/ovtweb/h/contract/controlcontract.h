// The interfaces through which the engine drives a UI control. Both
// libraries know them by their ids alone (no type library); operation n of
// an interface (from 1, after the three of IUnknown) sits in vtable slot
// n + 2, and that order is binding, since both sides call through the slot.
//
// Every operation answers an HRESULT except the comparers, which answer a
// signed ordering (negative: the first sorts before the second; 0: equal).
// Texts are NUL-terminated UTF-8 that the callee only reads; null is the
// empty text. Values, objects and value arrays travel by pointer and stay
// the caller's. A flag counts as true when not 0; a word is 64 bits whose
// meaning the implementing control gives; a reserved word is passed as 0.
#pragma once

#include "com/objectwithsite.h"
#include "com/unknown.h"
#include "h/juxvalue.h"

#include <cstdint>

namespace JuxLib {
class CJuxDictionary;
class CJuxTransaction;
class CJuxValueArray;
}  // namespace JuxLib
namespace WytGuiBase {
class AnsiStr;
}  // namespace WytGuiBase

// ---- Every control

// The control object itself: made by CoCreateInstance for this interface,
// initialised, then sited.
struct IControl : IObjectWithSite {
  static constexpr IID kIid = MakeGuid("99BE1A0A-F4BB-4E1E-BADD-6835EC96958F");
  [[nodiscard]] virtual HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                              std::uint64_t reserved) = 0;
  // Keeps the definition object and a copy of the parameters, then binds
  // the attribute.
  [[nodiscard]] virtual HRESULT InitializeEx(const JuxLib::CJuxValue* attribute,
                                             const JuxLib::CJuxValue* definition,
                                             const char* prog_id, const char* name,
                                             const JuxLib::CJuxDictionary* parameters,
                                             std::uint64_t reserved) = 0;
  // Shortens the control schema's long names in `text` in place.
  [[nodiscard]] virtual HRESULT ShortenSchemaNames(WytGuiBase::AnsiStr* text) = 0;
  [[nodiscard]] virtual HRESULT GetDisplayValue(const JuxLib::CJuxValue* value,
                                                JuxLib::CJuxValue* shown) = 0;

 protected:
  ~IControl() = default;
};

// The layout word of a control; a null out pointer is left alone.
struct ILayout : IUnknown {
  static constexpr IID kIid = MakeGuid("43BCDAB1-C98C-45C9-8C73-E52DB5B38680");
  [[nodiscard]] virtual HRESULT GetLayout(std::uint32_t* layout) = 0;

 protected:
  ~ILayout() = default;
};

// A control that takes part in a page: the context it registered with (by
// asking for the transaction) ends it when the context ends.
struct IPageElement : IUnknown {
  static constexpr IID kIid = MakeGuid("6AEA6836-6DE7-4883-B117-BBB0A97FA78D");
  [[nodiscard]] virtual HRESULT EndPageElement(std::uint64_t reserved1,
                                               std::uint64_t reserved2) = 0;

 protected:
  ~IPageElement() = default;
};

// A branch placeholder of a template, written as one branch element.
struct ITemplateBranch : IUnknown {
  static constexpr IID kIid = MakeGuid("CE4F0020-7AB4-4C07-8AF2-AF5FD9BE0D1F");
  // Opens a branch element: its type, local operation, three arguments,
  // caption, description, access key, image, modifier keys, menu object,
  // menu description and argument identification options.
  [[nodiscard]] virtual HRESULT WriteBranch(
      std::int32_t type, const char* operation, const char* argument1, const char* argument2,
      const char* argument3, const char* caption, const char* description, const char* key,
      const char* image, std::int32_t key_modifiers, const JuxLib::CJuxValue* menu_object,
      const char* menu_description, const char* argument_options) = 0;
  // Closes the open branch element.
  [[nodiscard]] virtual HRESULT EndBranch(std::uint64_t reserved1, std::uint64_t reserved2,
                                          std::uint64_t reserved3) = 0;

 protected:
  ~ITemplateBranch() = default;
};

// A control rendered through a template file of the page shell.
struct ITemplate : IUnknown {
  static constexpr IID kIid = MakeGuid("566964BE-16E3-43F2-887A-2DD2B170697C");
  // The look component (an object) and the look base name (a text): S_OK
  // when both are set, S_FALSE otherwise.
  [[nodiscard]] virtual HRESULT GetTemplateLook(JuxLib::CJuxValue* component,
                                                JuxLib::CJuxValue* base_name) = 0;
  [[nodiscard]] virtual HRESULT SetTemplateName(const char* name) = 0;

 protected:
  ~ITemplate() = default;
};

// ---- Values and queries of an attribute

struct IViewValue : IUnknown {
  static constexpr IID kIid = MakeGuid("E2176361-F708-4397-8A72-A1FF8308C2B3");
  [[nodiscard]] virtual HRESULT ViewValue(const JuxLib::CJuxValue* value) = 0;

 protected:
  ~IViewValue() = default;
};

struct IEditValue : IUnknown {
  static constexpr IID kIid = MakeGuid("907096E6-D140-4244-9C20-C24F7271333A");
  [[nodiscard]] virtual HRESULT EditValue(const JuxLib::CJuxValue* value,
                                          const char* field_name) = 0;
  // Reads the posted text into `value` (in and out) and `second`.
  [[nodiscard]] virtual HRESULT ReadValue(const char* posted, JuxLib::CJuxValue* value,
                                          JuxLib::CJuxValue* second, const char* field_name) = 0;

 protected:
  ~IEditValue() = default;
};

struct IViewQuery : IUnknown {
  static constexpr IID kIid = MakeGuid("40738838-235E-4317-AD5A-F8C0B1B4F5BF");
  [[nodiscard]] virtual HRESULT ViewQuery(const char* condition) = 0;

 protected:
  ~IViewQuery() = default;
};

struct IEditQuery : IUnknown {
  static constexpr IID kIid = MakeGuid("B0E782AC-B348-4E8A-A002-D42EAC329F02");
  [[nodiscard]] virtual HRESULT EditQuery(const char* condition, const char* field_name) = 0;
  // Turns the posted texts into the query text `query`.
  [[nodiscard]] virtual HRESULT ReadQuery(const char* posted, const char* second,
                                          WytGuiBase::AnsiStr* query, const char* field_name) = 0;

 protected:
  ~IEditQuery() = default;
};

struct IViewGroup : IUnknown {
  static constexpr IID kIid = MakeGuid("288D49FE-C72B-4EEE-8210-418C7BDC06B6");
  // S_FALSE and nothing written without grouping.
  [[nodiscard]] virtual HRESULT GetGroupKey(JuxLib::CJuxValue* key) = 0;
  // The text of the group of rows `first` to `last` (indices into both
  // arrays) under the grouping `mode`.
  [[nodiscard]] virtual HRESULT GroupValues(const JuxLib::CJuxValueArray* rows,
                                            const JuxLib::CJuxValueArray* groups,
                                            std::uint32_t first, std::uint32_t last,
                                            std::int32_t mode, JuxLib::CJuxValue* text) = 0;

 protected:
  ~IViewGroup() = default;
};

struct IDataLayout : IUnknown {
  static constexpr IID kIid = MakeGuid("E06534A4-50DD-4726-B871-A929857B3D63");
  [[nodiscard]] virtual HRESULT GetDataLayout(std::uint32_t* layout) = 0;

 protected:
  ~IDataLayout() = default;
};

// Orders two values of a list column the way the column's control shows
// them.
struct ICompareValues : IUnknown {
  static constexpr IID kIid = MakeGuid("57CED165-EE36-42A9-8FD2-A86DF2B2B32D");
  virtual std::int32_t CompareValues(const JuxLib::CJuxTransaction& transaction,
                                     const JuxLib::CJuxValue& first,
                                     const JuxLib::CJuxValue& second) = 0;

 protected:
  ~ICompareValues() = default;
};

// Orders two group values of a grouping level; anything but 0 starts a new
// group.
struct ICompareGroups : IUnknown {
  static constexpr IID kIid = MakeGuid("8566AD08-3A11-4E6E-938D-7D654696620E");
  virtual std::int32_t CompareGroups(const JuxLib::CJuxTransaction& transaction,
                                     const JuxLib::CJuxValue& first,
                                     const JuxLib::CJuxValue& second, std::int32_t mode) = 0;

 protected:
  ~ICompareGroups() = default;
};

// A client request addressed to the control; the engine clears `flag`
// before the call.
struct IControlRequest : IUnknown {
  static constexpr IID kIid = MakeGuid("A62426B5-F8AB-4B43-8F76-FE06D5FC0956");
  [[nodiscard]] virtual HRESULT HandleRequest(const JuxLib::CJuxDictionary* request,
                                              const JuxLib::CJuxValue* branch,
                                              std::uint8_t* flag) = 0;

 protected:
  ~IControlRequest() = default;
};

// The default action of a control: the command (in and out) and the object
// to call.
struct IDoDefault : IUnknown {
  static constexpr IID kIid = MakeGuid("FF478A20-E456-4843-8143-C44EBF690B6A");
  [[nodiscard]] virtual HRESULT DoDefault(const JuxLib::CJuxDictionary* request,
                                          JuxLib::CJuxValue* command,
                                          JuxLib::CJuxValue* object) = 0;

 protected:
  ~IDoDefault() = default;
};

// A value shown in display mode, where no value is an input field (the
// display-only switch of the request); none of the system's controls offers
// it, custom controls may.
struct IViewValueReadOnly : IUnknown {
  static constexpr IID kIid = MakeGuid("40F31E1E-E82D-48B5-8ABD-E437BD805F7C");
  [[nodiscard]] virtual HRESULT ViewValueReadOnly(const JuxLib::CJuxValue* value) = 0;

 protected:
  ~IViewValueReadOnly() = default;
};

// ---- Writers, one per container control

// The page control: the page document between EnterDocument and
// LeaveDocument, with what the engine writes into it.
struct IDocumentWriter : IUnknown {
  static constexpr IID kIid = MakeGuid("9C9A2053-0405-4782-AA4E-E668C853F766");
  [[nodiscard]] virtual HRESULT EnterDocument(
      std::int32_t body_switch, std::int32_t switch_out, const char* script,
      const char* client_action, std::int32_t mode, std::int32_t dashboard_header,
      std::int32_t auto_refresh, const char* caption, const char* description, const char* uri_base,
      const char* default_branch, const char* cancel_branch, std::int32_t refresh_pending,
      const JuxLib::CJuxValue* context_object, const JuxLib::CJuxValueArray* event_names,
      const JuxLib::CJuxValueArray* event_arguments, const JuxLib::CJuxValueArray* event_focus,
      const JuxLib::CJuxValue* header, const JuxLib::CJuxValue* footer, const char* help_path,
      std::int32_t overlay_count, std::int32_t size, std::int32_t sound,
      const JuxLib::CJuxValue* breadcrumb, std::int32_t editable, std::int32_t hidden_pages) = 0;
  [[nodiscard]] virtual HRESULT LeaveDocument(std::int32_t body_switch, const char* uri_base,
                                              const JuxLib::CJuxValueArray* head_lines,
                                              const char* state1, const char* state2,
                                              const char* state3, const char* state4,
                                              const char* state5, const char* focus_id,
                                              const char* class_name,
                                              const JuxLib::CJuxValueArray* resources) = 0;
  [[nodiscard]] virtual HRESULT WriteDocError(const char* first, const char* second,
                                              std::int32_t number) = 0;
  [[nodiscard]] virtual HRESULT WriteBreadCrumb(const JuxLib::CJuxValueArray* entries) = 0;
  [[nodiscard]] virtual HRESULT WritePageHeader(
      const JuxLib::CJuxValue* first, const JuxLib::CJuxValue* second,
      const JuxLib::CJuxValue* third, const char* first_text, const char* second_text,
      const char* third_text, const char* fourth_text, std::int32_t n1, std::int32_t n2,
      std::int32_t n3, std::int32_t n4, std::int32_t n5, std::int32_t n6, std::int32_t n7) = 0;
  [[nodiscard]] virtual HRESULT SetAltText(std::int32_t first, std::int32_t second,
                                           std::int32_t third, const char* text) = 0;
  [[nodiscard]] virtual HRESULT BeginPageData() = 0;
  [[nodiscard]] virtual HRESULT BeginCaptionData(const char* caption) = 0;
  [[nodiscard]] virtual HRESULT WriteCaptionData(const char* first, const char* second) = 0;
  [[nodiscard]] virtual HRESULT EndElementEmpty(std::uint64_t, std::uint64_t, std::uint64_t) = 0;
  [[nodiscard]] virtual HRESULT WriteObjectInfo(const JuxLib::CJuxValue* object,
                                                const JuxLib::CJuxValueArray* values,
                                                const JuxLib::CJuxValue* value, const char* text,
                                                std::int64_t number) = 0;
  [[nodiscard]] virtual HRESULT EndElement(std::uint64_t, std::uint64_t, std::uint64_t) = 0;
  [[nodiscard]] virtual HRESULT WriteHelpInformation(const char* first, const char* second,
                                                     const char* third, const char* fourth) = 0;
  [[nodiscard]] virtual HRESULT WriteDocInformation(const char* first, const char* second,
                                                    const char* third) = 0;
  [[nodiscard]] virtual HRESULT WriteControlEvent(const char* event, const char* first,
                                                  const char* source, const char* second,
                                                  const char* target) = 0;
  [[nodiscard]] virtual HRESULT ControlContainerEnter(const char* first, const char* second,
                                                      const JuxLib::CJuxValueArray* a,
                                                      const JuxLib::CJuxValueArray* b,
                                                      const JuxLib::CJuxValueArray* c) = 0;
  [[nodiscard]] virtual HRESULT ControlContainerLeave(std::int32_t first, std::int32_t second,
                                                      std::int32_t third,
                                                      const JuxLib::CJuxValueArray* values,
                                                      std::int32_t fourth) = 0;

 protected:
  ~IDocumentWriter() = default;
};

// The writer of the list view control: the list, its head, rows, groups,
// aggregation line and streaming criteria, element by element. Each End...
// closes what the matching Begin... opened.
struct IListViewWriter : IUnknown {
  static constexpr IID kIid = MakeGuid("17BED60E-95FC-47E9-B4B9-4C56C1A03B9E");

  [[nodiscard]] virtual HRESULT BeginList(std::int32_t list_part, std::int32_t group_count,
                                          std::int32_t option11, const char* control_id,
                                          const char* view_kind, std::int32_t row_count,
                                          std::int32_t value_count, std::int32_t option25,
                                          std::int32_t option4, std::int32_t allow_empty_tip,
                                          std::int32_t streaming, std::int32_t streaming_large,
                                          std::int32_t args_flag) = 0;
  [[nodiscard]] virtual HRESULT EndList(std::int32_t list_part, std::uint64_t selection_type,
                                        const char* full_selection) = 0;
  [[nodiscard]] virtual HRESULT WriteSelectTool(std::int32_t context_number,
                                                std::int32_t simple_allowed) = 0;
  // Does nothing; answers S_OK.
  [[nodiscard]] virtual HRESULT EndSelectTool() = 0;
  [[nodiscard]] virtual HRESULT WriteNavigation(std::int32_t first, std::int32_t second,
                                                std::int32_t third, std::int32_t fourth,
                                                std::uint8_t first_flag,
                                                std::uint8_t second_flag) = 0;
  [[nodiscard]] virtual HRESULT BeginOverview() = 0;
  [[nodiscard]] virtual HRESULT EndOverview() = 0;
  [[nodiscard]] virtual HRESULT WriteOverviewEntry(const JuxLib::CJuxValue* object,
                                                   const char* text, std::int32_t number) = 0;
  [[nodiscard]] virtual HRESULT WriteListIdent(const char* first, const char* second) = 0;
  [[nodiscard]] virtual HRESULT BeginListHead() = 0;
  [[nodiscard]] virtual HRESULT EndListHead() = 0;
  [[nodiscard]] virtual HRESULT WriteColumnEntry(std::int32_t first, std::int32_t second,
                                                 const char* first_text, const char* second_text,
                                                 std::int32_t third) = 0;
  [[nodiscard]] virtual HRESULT WriteHeadEntry(std::int32_t column, std::int32_t selection_column,
                                               const JuxLib::CJuxValue* attribute,
                                               std::int32_t complex, std::int32_t multiple_path,
                                               std::int32_t changeable, const char* head_text,
                                               std::int32_t mandatory, std::int32_t sort_direction,
                                               const char* reference_path, const char* name_path,
                                               std::int32_t sort_position, std::int32_t group_mode,
                                               std::int32_t sort_count, std::int32_t head_flag,
                                               std::int32_t arrangeable_columns) = 0;
  [[nodiscard]] virtual HRESULT EndHeadEntry(std::uint64_t, std::uint64_t, std::uint64_t) = 0;
  [[nodiscard]] virtual HRESULT BeginGroupHead(const char* title, const char* text,
                                               std::int32_t level, std::int32_t count) = 0;
  [[nodiscard]] virtual HRESULT EndGroupHead(const char* key) = 0;
  [[nodiscard]] virtual HRESULT BeginListBody() = 0;
  [[nodiscard]] virtual HRESULT EndListBody() = 0;
  [[nodiscard]] virtual HRESULT BeginListData(std::int32_t row, const JuxLib::CJuxValue* object,
                                              const char* key, const char* icon, std::int32_t card,
                                              const JuxLib::CJuxValue* entry,
                                              const JuxLib::CJuxValue* owner) = 0;
  [[nodiscard]] virtual HRESULT EndListData() = 0;
  [[nodiscard]] virtual HRESULT BeginDataLeader(std::uint64_t word, std::int32_t first,
                                                std::int32_t second) = 0;
  [[nodiscard]] virtual HRESULT EndDataLeader() = 0;
  [[nodiscard]] virtual HRESULT BeginDataEntry(std::int32_t first, const char* state,
                                               std::int32_t second) = 0;
  [[nodiscard]] virtual HRESULT EndDataEntry(const char* text) = 0;
  // One entry of the aggregation line below the rows: the aggregation's two
  // texts, the column's name and whether it is the line's first entry.
  [[nodiscard]] virtual HRESULT BeginAggregation(const char* first_text, const char* second_text,
                                                 const char* column, std::int32_t first) = 0;
  // Ends the entry with the text written into it; `last` after the line's
  // last entry.
  [[nodiscard]] virtual HRESULT EndAggregation(const char* text, std::uint8_t last) = 0;
  [[nodiscard]] virtual HRESULT BeginStreamingCriteria() = 0;
  [[nodiscard]] virtual HRESULT EndStreamingCriteria() = 0;
  [[nodiscard]] virtual HRESULT BeginSortColumn(const char* first, const char* second) = 0;
  [[nodiscard]] virtual HRESULT EndSortColumn() = 0;
  [[nodiscard]] virtual HRESULT BeginGroupColumn(const char* first, const char* second) = 0;
  [[nodiscard]] virtual HRESULT EndGroupColumn() = 0;
  [[nodiscard]] virtual HRESULT BeginFilterColumn(const char* first, const char* second) = 0;
  [[nodiscard]] virtual HRESULT EndFilterColumn() = 0;

 protected:
  ~IListViewWriter() = default;
};

// The flat view control: form items in grids, entries, sections and values.
struct IFlatViewWriter : IUnknown {
  static constexpr IID kIid = MakeGuid("417BC2F4-ED42-4395-86E2-E9C1413FD5D3");
  [[nodiscard]] virtual HRESULT ListEnter(std::int32_t first, std::int32_t second,
                                          std::int32_t third) = 0;
  [[nodiscard]] virtual HRESULT ListLeave() = 0;
  [[nodiscard]] virtual HRESULT ViewEnter(std::int32_t first, std::int32_t second,
                                          std::int32_t third, std::int32_t fourth,
                                          const JuxLib::CJuxValueArray* values) = 0;
  [[nodiscard]] virtual HRESULT ViewLeave(std::uint8_t flag) = 0;
  [[nodiscard]] virtual HRESULT BeginGridRow() = 0;
  [[nodiscard]] virtual HRESULT EndGridRow(std::uint64_t, std::uint64_t, std::uint64_t) = 0;
  [[nodiscard]] virtual HRESULT BeginGridEntry(const char* control_id, std::int32_t column_span,
                                               std::int32_t row_span, std::int32_t entry_kind,
                                               std::int32_t view_kind, const char* first,
                                               const char* second, const char* third,
                                               const char* fourth) = 0;
  [[nodiscard]] virtual HRESULT EndGridEntry(std::uint64_t, std::uint64_t, std::uint64_t) = 0;
  [[nodiscard]] virtual HRESULT WriteViewEntryHead(const char* name, std::int32_t flag,
                                                   std::int32_t mode) = 0;
  [[nodiscard]] virtual HRESULT WriteViewEntryData(std::int32_t first, std::int32_t second,
                                                   const char* entry, const char* text,
                                                   std::int32_t flag, const char* last) = 0;
  [[nodiscard]] virtual HRESULT EndViewEntry(std::uint64_t, std::uint64_t, std::uint64_t) = 0;
  [[nodiscard]] virtual HRESULT WriteFloatEntry(std::int32_t n1, std::int32_t n2, std::int32_t n3,
                                                std::int32_t n4, const char* t1, const char* t2,
                                                const char* t3, const char* t4, const char* t5,
                                                std::int32_t n5,
                                                const JuxLib::CJuxValueArray* values) = 0;
  [[nodiscard]] virtual HRESULT WriteFlatInfo(const char* t1, const char* t2, const char* t3,
                                              const char* t4, std::int32_t n1, const char* t5,
                                              std::int32_t n2) = 0;
  [[nodiscard]] virtual HRESULT WriteFlatHelp(const char* first, const char* second) = 0;
  [[nodiscard]] virtual HRESULT EndElement() = 0;
  [[nodiscard]] virtual HRESULT BeginValue(const char* first, const char* second) = 0;
  [[nodiscard]] virtual HRESULT EndValue(const char* text, std::uint8_t flag) = 0;
  [[nodiscard]] virtual HRESULT BeginViewSection(const char* text) = 0;
  [[nodiscard]] virtual HRESULT EndViewSection() = 0;

 protected:
  ~IFlatViewWriter() = default;
};

// The base list control.
struct IListWriter : IUnknown {
  static constexpr IID kIid = MakeGuid("24C92C6A-6E2A-4A83-9330-10BAD21F1A36");
  [[nodiscard]] virtual HRESULT ListEnter() = 0;
  [[nodiscard]] virtual HRESULT ListLeave() = 0;
  [[nodiscard]] virtual HRESULT ValueEnter() = 0;
  [[nodiscard]] virtual HRESULT ValueLeave() = 0;

 protected:
  ~IListWriter() = default;
};

// The writer of the in-place control: an in-place editor and the menus
// opened on a line.
struct IInplaceWriter : IUnknown {
  static constexpr IID kIid = MakeGuid("CEDB0226-DC60-4A17-8881-5F2C1CD0EA54");
  [[nodiscard]] virtual HRESULT BeginInplace() = 0;
  [[nodiscard]] virtual HRESULT EndInplace(const char* text, const JuxLib::CJuxValueArray* objects,
                                           std::uint8_t first_flag, std::uint8_t second_flag) = 0;
  [[nodiscard]] virtual HRESULT WriteInplaceMenu(const JuxLib::CJuxDictionary* menu) = 0;

 protected:
  ~IInplaceWriter() = default;
};

// The portal control.
struct IPortalWriter : IUnknown {
  static constexpr IID kIid = MakeGuid("A79D96CE-3FE7-40E4-8A62-E34BBCB2F69B");
  [[nodiscard]] virtual HRESULT WritePortal(const char* text) = 0;
  [[nodiscard]] virtual HRESULT EndPortal(const JuxLib::CJuxValue* value, std::uint64_t word,
                                          const char* first, const char* second) = 0;

 protected:
  ~IPortalWriter() = default;
};

// The task pane.
struct ITaskWriter : IUnknown {
  static constexpr IID kIid = MakeGuid("B3B5784E-7BD7-49A8-A5F5-F987568BB38F");
  [[nodiscard]] virtual HRESULT WriteTasks(const JuxLib::CJuxValue* first,
                                           const JuxLib::CJuxValue* second, std::uint8_t first_flag,
                                           std::uint8_t second_flag, const JuxLib::CJuxValue* third,
                                           const JuxLib::CJuxValueArray* values) = 0;

 protected:
  ~ITaskWriter() = default;
};

// The stack dashboard.
struct IStackDashboardWriter : IUnknown {
  static constexpr IID kIid = MakeGuid("CA447777-2DFA-C240-8ACF-6DBB196E733B");
  [[nodiscard]] virtual HRESULT WriteStack(const JuxLib::CJuxValue* object) = 0;

 protected:
  ~IStackDashboardWriter() = default;
};
