// The common writer calls of the form, list and grid writers: each opens
// the container's writer scope (creating the control on first use), makes
// one call of the role interface, leaves the scope and answers the call's
// result, or the scope's failure when the control could not be made or
// lacks the interface. Reserved words are passed as 0.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "viewtree/vc.h"

#include <cstdint>
#include <utility>

struct ViewProcessContext;

// `operation` of the role writer of `container`, with `arguments`, in the
// container's writer scope.
template <class I, class... Parameters, class... Arguments>
[[nodiscard]] HRESULT CallWriter(ViewProcessContext& context, VCSingle<I>& container,
                                 HRESULT (I::*operation)(Parameters...), Arguments&&... arguments) {
  const WriterScope<I> scope = VC::EnterWriterScope(context, container);
  if (FAILED(scope.Result())) return scope.Result();
  return (scope.get()->*operation)(std::forward<Arguments>(arguments)...);
}

// ---- The flat view writer (viewtree/containers/writercalls.cpp)
[[nodiscard]] HRESULT ListEnter(ViewProcessContext& context, VCSingle<IFlatViewWriter>& container,
                                std::int32_t first, std::int32_t second, std::int32_t third);
[[nodiscard]] HRESULT BeginGridRow(ViewProcessContext& context,
                                   VCSingle<IFlatViewWriter>& container);
[[nodiscard]] HRESULT EndGridRow(ViewProcessContext& context, VCSingle<IFlatViewWriter>& container);
[[nodiscard]] HRESULT BeginGridEntry(ViewProcessContext& context,
                                     VCSingle<IFlatViewWriter>& container, const char* control_id,
                                     std::int32_t column_span, std::int32_t row_span,
                                     std::int32_t entry_kind, std::int32_t view_kind,
                                     const char* first, const char* second, const char* third,
                                     const char* fourth);
[[nodiscard]] HRESULT EndGridEntry(ViewProcessContext& context,
                                   VCSingle<IFlatViewWriter>& container);
[[nodiscard]] HRESULT WriteViewEntryHead(ViewProcessContext& context,
                                         VCSingle<IFlatViewWriter>& container, const char* name,
                                         std::int32_t flag, std::int32_t mode);
[[nodiscard]] HRESULT WriteViewEntryData(ViewProcessContext& context,
                                         VCSingle<IFlatViewWriter>& container, std::int32_t first,
                                         std::int32_t second, const char* entry, const char* text,
                                         std::int32_t flag, const char* last);
[[nodiscard]] HRESULT EndViewEntry(ViewProcessContext& context,
                                   VCSingle<IFlatViewWriter>& container);
[[nodiscard]] HRESULT WriteFlatHelp(ViewProcessContext& context,
                                    VCSingle<IFlatViewWriter>& container, const char* first,
                                    const char* second);

// ---- The list view writer (viewtree/containers/writercalls.cpp)
[[nodiscard]] HRESULT BeginList(ViewProcessContext& context, VCSingle<IListViewWriter>& container,
                                std::int32_t first, std::int32_t second, std::int32_t third,
                                const char* first_text, const char* second_text,
                                std::int32_t fourth, std::int32_t fifth, std::int32_t sixth,
                                std::int32_t seventh, std::int32_t eighth, std::int32_t ninth,
                                std::int32_t tenth, std::int32_t eleventh);
[[nodiscard]] HRESULT EndList(ViewProcessContext& context, VCSingle<IListViewWriter>& container,
                              std::int32_t number, std::uint64_t word, const char* text);
[[nodiscard]] HRESULT WriteNavigation(ViewProcessContext& context,
                                      VCSingle<IListViewWriter>& container, std::int32_t first,
                                      std::int32_t second, std::int32_t third, std::int32_t fourth,
                                      std::uint8_t first_flag, std::uint8_t second_flag);
[[nodiscard]] HRESULT WriteColumnEntry(ViewProcessContext& context,
                                       VCSingle<IListViewWriter>& container, std::int32_t first,
                                       std::int32_t second, const char* first_text,
                                       const char* second_text, std::int32_t third);
[[nodiscard]] HRESULT BeginListBody(ViewProcessContext& context,
                                    VCSingle<IListViewWriter>& container);
[[nodiscard]] HRESULT EndListBody(ViewProcessContext& context,
                                  VCSingle<IListViewWriter>& container);
[[nodiscard]] HRESULT BeginListData(ViewProcessContext& context,
                                    VCSingle<IListViewWriter>& container, std::int32_t row,
                                    const JuxLib::CJuxValue* object, const char* key,
                                    const char* icon, std::int32_t card,
                                    const JuxLib::CJuxValue* entry, const JuxLib::CJuxValue* owner);

// ---- The value of an attribute's control (viewtree/containers/writercalls.cpp)
// Edits `value` as the posted field `field_name`; a control without
// IEditValue shows it read-only through IViewValue, and one with neither
// shows nothing and answers S_OK. A failure to make the control is
// answered.
[[nodiscard]] HRESULT EditValue(ViewProcessContext& context, VCControlWriter& container,
                                const JuxLib::CJuxValue* value, const char* field_name);
