// A form item without a grid cell, written as a float entry of the flat
// view: its head (with the item's branches, for an item whose value is no
// form of its own), its value and its end; and the branches that open each
// entry of an item with sub-items.
#include "forms/grid/invokecalls.h"
#include "h/droppedresult.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/zoomstate.h"
#include "viewtree/containers/writercalls.h"
#include "viewtree/item/item.h"

namespace {

using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

// The branches a float entry writes ahead of its value: each with its key,
// none deferred or skipped.
constexpr TemplateBranchWalk kHeadBranches{.with_key = true};
// The entry branches of an item with sub-items: without keys, default
// branches left out.
constexpr TemplateBranchWalk kEntryBranches{.skip_default = true};

// An item whose value is no form of its own writes its branches in its
// entry's head; the others write them per entry (WriteEntryBranches).
bool WritesHeadBranches(const Item& item) {
  const bool sub_items = item.children.GetCount() != 0 && !item.value_form;
  return !sub_items && item.form_page == nullptr;
}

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
  if (SUCCEEDED(result) && SUCCEEDED(load_result) && WritesHeadBranches(item)) {
    const WriterScope<ITemplateBranch> scope = VC::EnterScope(context, writer);
    result = item.WriteTemplateBranches(context, item.application_branches, kHeadBranches);
  }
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
    if (WritesHeadBranches(item)) {
      if (const HRESULT closed = item.DetachControl(&context); FAILED(closed)) return closed;
    }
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

HRESULT Item::WriteEntryBranches(ViewProcessContext& context, bool) {
  // The branches open in the item's flat view.
  const WriterScope<ITemplateBranch> scope = VC::EnterScope(context, flat_view);
  const HRESULT written = WriteTemplateBranches(context, application_branches, kEntryBranches);
  if (FAILED(written)) return written;
  // A branch the walk left open is ended with the entry's head.
  return DetachControl(&context);
}
