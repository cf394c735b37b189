// A form item without a grid cell, written as a float entry of the flat
// view: its head, its value and its end.
#include "forms/grid/invokecalls.h"
#include "h/droppedresult.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/zoomstate.h"
#include "viewtree/containers/writercalls.h"
#include "viewtree/item/item.h"

namespace {

using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

// The mode of a float entry: 2 for a float entry of an edited value form
// (item mode 3), else 1.
std::int32_t EntryMode(const Item& item) { return item.GetItemMode(true) == 3 ? 2 : 1; }

// The caption of a read-only item, when the request zooms into it or its
// caption flag asks for one; none otherwise.
const AnsiStr* HeadCaption(const Item& item, const ViewProcessContext& context) {
  if (item.IsWritable() || !(HasUnreadZoomEntry(context.zoom) || item.caption_flag)) return nullptr;
  return item.alternative_caption.IsEmpty() ? &item.caption : &item.alternative_caption;
}

HRESULT WriteHead(Item& item, ViewProcessContext& context, VCFlatViewWriter& writer,
                  std::int32_t level, HRESULT load_result, const CJuxValue* captions) {
  const AnsiStr* caption = HeadCaption(item, context);
  const AnsiStr id = item.GetControlIdPrefix(context, AnsiStr());
  const std::int32_t mandatory = item.edit && item.mandatory ? 1 : 0;
  JuxLib::CJuxValueArray caption_list;
  if (captions != nullptr && captions->IsArray()) {
    DropResult("taking the compared objects' labels", caption_list.Assign(*captions));
  }
  const bool has_cell_texts = item.layout_cell[0];
  HRESULT result = CallWriter(context, writer, &IFlatViewWriter::WriteFloatEntry, EntryMode(item),
                              mandatory, static_cast<std::int32_t>(item.layout_word), level,
                              caption != nullptr ? caption->GetChars() : nullptr, id.GetChars(), "",
                              has_cell_texts ? item.layout_cell_texts[0].GetChars() : "",
                              has_cell_texts ? item.layout_cell_texts[1].GetChars() : "",
                              static_cast<std::int32_t>(item.value_kind),
                              captions != nullptr ? &caption_list : nullptr);
  if (SUCCEEDED(result) && SUCCEEDED(load_result)) {
    result = InvokeBeginValue(context, writer, nullptr, nullptr);
  }
  return result;
}

HRESULT WriteTail(Item& item, ViewProcessContext& context, VCFlatViewWriter& writer,
                  HRESULT load_result, const AnsiStr& text) {
  if (SUCCEEDED(load_result)) {
    const HRESULT ended =
        InvokeEndValue(context, writer, text.GetChars(), item.value_mode == Item::kRawTextValue);
    if (FAILED(ended)) return ended;
  }
  return CallWriter(context, writer, &IFlatViewWriter::EndElement);
}

}  // namespace

HRESULT Item::WriteFloatEntry(ViewProcessContext& context, std::int32_t level,
                              const CJuxValue& value, VCFlatViewWriter& writer, HRESULT load_result,
                              const CJuxValue* captions) {
  if (!readable || (hide_when_empty && JuxLib::IsEmptyValue(value))) return S_OK;
  HRESULT result = WriteHead(*this, context, writer, level, load_result, captions);
  AnsiStr text;
  if (SUCCEEDED(result) && SUCCEEDED(load_result)) {
    result = WriteValue(context, level + 1, value, 0, &text);
  }
  if (SUCCEEDED(result)) result = WriteTail(*this, context, writer, load_result, text);
  return result;
}

HRESULT Item::WriteEntryBranches(ViewProcessContext&, bool) { return S_OK; }
