/*
 * Gives the writer interfaces' operations plain function forms, so that a caller needs only the
 * context and the container. The functions for the flat and list writers hand a member pointer and
 * their arguments to CallWriter, which opens the scope for that one call. EditValue differs: it
 * opens an edit scope itself and turns to read-only display when the control cannot edit.
 */
#include "viewtree/containers/writercalls.h"

#include "viewtree/item/itemvaluecalls.h"

// The arguments reach the writer in the order given here, and the call's HRESULT comes back
// unchanged.
HRESULT ListEnter(ViewProcessContext& context, VCSingle<IFlatViewWriter>& container,
                  std::int32_t first, std::int32_t second, std::int32_t third) {
  return CallWriter(context, container, &IFlatViewWriter::ListEnter, first, second, third);
}

// The scope is closed again on return, so a row spans several scopes. Nothing here records that a
// row is open; pairing this with EndGridRow is up to the caller.
HRESULT BeginGridRow(ViewProcessContext& context, VCSingle<IFlatViewWriter>& container) {
  return CallWriter(context, container, &IFlatViewWriter::BeginGridRow);
}

HRESULT EndGridRow(ViewProcessContext& context, VCSingle<IFlatViewWriter>& container) {
  // CallWriter deduces the argument types apart from the operation's parameters, so these zeros
  // travel as int and convert at the call. A pointer parameter would need nullptr, since a
  // forwarded 0 is no longer a null pointer constant.
  return CallWriter(context, container, &IFlatViewWriter::EndGridRow, 0, 0, 0);
}

// control_id is an argument for the writer and does not touch the container's own control_id. The
// column span comes before the row span; both have the same type, so the compiler does not notice
// a swap.
HRESULT BeginGridEntry(ViewProcessContext& context, VCSingle<IFlatViewWriter>& container,
                       const char* control_id, std::int32_t column_span, std::int32_t row_span,
                       std::int32_t entry_kind, std::int32_t view_kind, const char* first,
                       const char* second, const char* third, const char* fourth) {
  return CallWriter(context, container, &IFlatViewWriter::BeginGridEntry, control_id, column_span,
                    row_span, entry_kind, view_kind, first, second, third, fourth);
}

HRESULT EndGridEntry(ViewProcessContext& context, VCSingle<IFlatViewWriter>& container) {
  return CallWriter(context, container, &IFlatViewWriter::EndGridEntry, 0, 0, 0);
}

HRESULT WriteViewEntryHead(ViewProcessContext& context, VCSingle<IFlatViewWriter>& container,
                           const char* name, std::int32_t flag, std::int32_t mode) {
  return CallWriter(context, container, &IFlatViewWriter::WriteViewEntryHead, name, flag, mode);
}

// The texts are forwarded as bare pointers without a null test here, so they must stay valid until
// the call returns.
HRESULT WriteViewEntryData(ViewProcessContext& context, VCSingle<IFlatViewWriter>& container,
                           std::int32_t first, std::int32_t second, const char* entry,
                           const char* text, std::int32_t flag, const char* last) {
  return CallWriter(context, container, &IFlatViewWriter::WriteViewEntryData, first, second, entry,
                    text, flag, last);
}

HRESULT EndViewEntry(ViewProcessContext& context, VCSingle<IFlatViewWriter>& container) {
  return CallWriter(context, container, &IFlatViewWriter::EndViewEntry, 0, 0, 0);
}

HRESULT WriteFlatHelp(ViewProcessContext& context, VCSingle<IFlatViewWriter>& container,
                      const char* first, const char* second) {
  return CallWriter(context, container, &IFlatViewWriter::WriteFlatHelp, first, second);
}

// The two texts sit between the third and fourth numbers, and the numbers all share one type, so a
// changed order among them still compiles.
HRESULT BeginList(ViewProcessContext& context, VCSingle<IListViewWriter>& container,
                  std::int32_t first, std::int32_t second, std::int32_t third,
                  const char* first_text, const char* second_text, std::int32_t fourth,
                  std::int32_t fifth, std::int32_t sixth, std::int32_t seventh, std::int32_t eighth,
                  std::int32_t ninth, std::int32_t tenth, std::int32_t eleventh) {
  return CallWriter(context, container, &IListViewWriter::BeginList, first, second, third,
                    first_text, second_text, fourth, fifth, sixth, seventh, eighth, ninth, tenth,
                    eleventh);
}

// word stays an unsigned 64-bit value all the way to the writer, whereas number is a signed 32-bit
// one.
HRESULT EndList(ViewProcessContext& context, VCSingle<IListViewWriter>& container,
                std::int32_t number, std::uint64_t word, const char* text) {
  return CallWriter(context, container, &IListViewWriter::EndList, number, word, text);
}

HRESULT WriteNavigation(ViewProcessContext& context, VCSingle<IListViewWriter>& container,
                        std::int32_t first, std::int32_t second, std::int32_t third,
                        std::int32_t fourth, std::uint8_t first_flag, std::uint8_t second_flag) {
  return CallWriter(context, container, &IListViewWriter::WriteNavigation, first, second, third,
                    fourth, first_flag, second_flag);
}

HRESULT WriteColumnEntry(ViewProcessContext& context, VCSingle<IListViewWriter>& container,
                         std::int32_t first, std::int32_t second, const char* first_text,
                         const char* second_text, std::int32_t third) {
  return CallWriter(context, container, &IListViewWriter::WriteColumnEntry, first, second,
                    first_text, second_text, third);
}

HRESULT BeginListBody(ViewProcessContext& context, VCSingle<IListViewWriter>& container) {
  return CallWriter(context, container, &IListViewWriter::BeginListBody);
}

HRESULT EndListBody(ViewProcessContext& context, VCSingle<IListViewWriter>& container) {
  return CallWriter(context, container, &IListViewWriter::EndListBody);
}

// object, entry and owner have the same pointer type, so only their position tells them apart.
// They are passed on as pointers, with no copy made here.
HRESULT BeginListData(ViewProcessContext& context, VCSingle<IListViewWriter>& container,
                      std::int32_t row, const JuxLib::CJuxValue* object, const char* key,
                      const char* icon, std::int32_t card, const JuxLib::CJuxValue* entry,
                      const JuxLib::CJuxValue* owner) {
  return CallWriter(context, container, &IListViewWriter::BeginListData, row, object, key, icon,
                    card, entry, owner);
}

// Tries the control's edit interface first; the value is shown read-only only if the edit scope
// answers E_NOINTERFACE.
HRESULT EditValue(ViewProcessContext& context, VCControlWriter& container,
                  const JuxLib::CJuxValue* value, const char* field_name) {
  {
    // The inner block ends this scope before ShowValueReadOnly is called, so the two do not
    // overlap.
    const WriterScope<IEditValue> scope = VC::EnterEditValueScope(context, container);
    // The result of the edit call is final: even E_NOINTERFACE from EditValue itself does not lead
    // to the read-only display.
    if (SUCCEEDED(scope.Result())) return scope->EditValue(value, field_name);
    // Other scope failures are answered as they are, because showing the value would need the same
    // control.
    if (scope.Result() != E_NOINTERFACE) return scope.Result();
  }
  return ShowValueReadOnly(context, container, value);
}
