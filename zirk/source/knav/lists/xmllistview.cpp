#include "lists/xmllistview.h"

#include "h/elementvalue.h"
#include "h/juxvalue.h"
#include "lists/writerarguments.h"

using ListSchema = CmGen::OVTZIRK_1_1001_List;
using ListAttr = ListSchema::Attribute;
using ListElem = ListSchema::Element;
using JuxLib::CJuxValue;
using ListWriterArguments::Int;
using ListWriterArguments::Text;

namespace {

std::int32_t IfSet(std::int32_t flag, std::int32_t value) { return flag != 0 ? value : 0; }

}  // namespace

void CXMLListView::Reset() {
  // The reset only clears the per-call state; it cannot fail the write.
  DropResult("list view: reset", ResetState(0, 0, nullptr, false, true));
}

HRESULT CXMLListView::ResetAndClose() {
  Reset();
  return CmGen::CloseSchemaElement(*this);
}

HRESULT CXMLListView::WriteClosed(std::uint8_t element,
                                  std::initializer_list<AttributeArgument> attributes) {
  Reset();
  const HRESULT hr = WriteElement(element, nullptr, attributes);
  return FAILED(hr) ? hr : CmGen::CloseSchemaElement(*this);
}

HRESULT CXMLListView::BeginList(std::int32_t list_part, std::int32_t group_count,
                                std::int32_t option11, const char* control_id,
                                const char* view_kind, std::int32_t row_count,
                                std::int32_t value_count, std::int32_t option25,
                                std::int32_t option4, std::int32_t allow_empty_tip,
                                std::int32_t streaming, std::int32_t streaming_large,
                                std::int32_t) {
  Reset();
  if (list_part != 0) return WriteElement(ListElem::kListPart, nullptr, {});
  const std::int32_t flags = IfSet(option11, kFlagsOption11) | IfSet(option25, kFlagsOption25) |
                             IfSet(allow_empty_tip, kFlagsAllowEmptyTip) |
                             IfSet(streaming, kFlagsStreaming) |
                             IfSet(streaming_large, kFlagsStreamingLarge);
  const ElementValue hidden =
      row_count < value_count ? Int(value_count - row_count) : ElementValue();
  return WriteElement(ListElem::kList, nullptr,
                      {{ListAttr::kId, Text(control_id)},
                       {ListAttr::kGroupcount, Int(group_count)},
                       {ListAttr::kThumbview, Text(view_kind)},
                       {ListAttr::kThumbsize, ElementValue::Boolean(option25 != 0)},
                       {ListAttr::kHiddenrows, hidden},
                       {ListAttr::kFlags, Int(flags)},
                       {ListAttr::kBehavior, Int(IfSet(option4, kBehaviorOption4))}});
}

HRESULT CXMLListView::EndList(std::int32_t list_part, std::uint64_t selection_type,
                              const char* full_selection) {
  if (list_part != 0) return CmGen::CloseSchemaElement(*this);
  Reset();
  IElementStackService* stack = ListSchema::GetElementStack();
  if (stack == nullptr) return E_UNEXPECTED;
  HRESULT hr =
      stack->SetAttribute(ListAttr::kSelectiontype, Int(static_cast<std::int32_t>(selection_type)));
  const ElementValue full = Text(full_selection);
  if (SUCCEEDED(hr) && !ListWriterArguments::IsAbsent(full)) {
    hr = stack->SetAttribute(ListAttr::kFullselectionstring, full);
  }
  return FAILED(hr) ? hr : CmGen::CloseSchemaElement(*this);
}

HRESULT CXMLListView::WriteSelectTool(std::uint64_t, std::int32_t) {
  return WriteClosed(ListElem::kSelectTool, {});
}

HRESULT CXMLListView::EndSelectTool() { return S_OK; }

HRESULT CXMLListView::WriteHeadEntry(std::int32_t, std::int32_t, const CJuxValue*, std::int32_t,
                                     std::int32_t, std::int32_t changeable, const char* head_text,
                                     std::int32_t mandatory, std::int32_t sort_direction,
                                     const char* reference_path, const char*, std::int32_t,
                                     std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
  Reset();
  return WriteElement(ListElem::kHeadEntry, nullptr,
                      {{ListAttr::kCaption, Text(head_text)},
                       {ListAttr::kMustbedef, ElementValue::Boolean(mandatory != 0)},
                       {ListAttr::kSortmode, Int(sort_direction)},
                       {ListAttr::kColname, Text(reference_path)},
                       {ListAttr::kChangeable, ElementValue::Boolean(changeable != 0)}});
}
