// The items of a page prepared for a pass: each included or not, prepared
// in order, the page's sole item marked, and each mirror made to show as
// its target with a caption of its own.
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itemcontainer.h"
#include "viewtree/item/itempreparation.h"
#include "viewtree/lists/pagetree.h"
#include "viewtree/setup/controldefinition.h"

#include <string_view>
#include <vector>

namespace {

constexpr char kPickProgId[] = "RIDUZI.XMLPick";
// The item kind flags the included flag reads.
constexpr std::int32_t kKindBit1 = 0x2;
constexpr std::int32_t kKindBit2 = 0x4;

bool IsIncluded(const Item& item, const ChildPreparation& children) {
  if (!children.ignore_layout_only && item.IsLayoutOnly()) return false;
  if (children.require_cell && !item.cell) return false;
  if (children.included_kind) return (item.item_mode & kKindBit2) != 0;
  return (item.item_mode & kKindBit2) == 0 && (item.item_mode & kKindBit1) != 0;
}

// Counted for the sole item: a shown value item that stands for itself.
bool IsCountable(const Item& item) {
  if (item.value_kind != 0 && item.value_kind != 1 && item.value_kind != 4) return false;
  return item.shown && !item.mirror && !item.IsLayoutOnly();
}

bool HasPickControl(const Item& item) {
  for (auto* node = item.control_definitions.GetHead(); node != nullptr; node = node->next) {
    if (node->element->prog_id.View() == std::string_view(kPickProgId)) return true;
  }
  return false;
}

// The one countable item of a page is its sole item when it shows a
// multiple object or aggregate attribute without a pick control.
void MarkSoleItem(Item& candidate, std::uint32_t counted) {
  if (!candidate.multiple || HasPickControl(candidate)) return;
  const bool object_or_aggregate =
      candidate.candidate ||
      (JuxLib::HasValue(candidate.definition) &&
       candidate.definition.HasClass(*JuxRef_AggregateAttribute()).ToBoolean());
  if (object_or_aggregate) candidate.sole_item = counted == 1;
}

// A mirror shows as its target: shown flag, layout and mandatory flag.
void MirrorTarget(Item& mirror, const Item& target) {
  mirror.shown = target.shown;
  mirror.layout_word = target.layout_word;
  mirror.container = target.container;
  mirror.layout_bit0 = target.layout_bit0;
  mirror.layout_bit4 = target.layout_bit4;
  mirror.data_layout_bit0 = target.data_layout_bit0;
  mirror.inline_edit_capable = target.inline_edit_capable;
  mirror.mandatory = target.mandatory;
}

}  // namespace

Item* FindMirrorTarget(const ItemContainer& items, const Item& mirror) {
  for (auto* node = items.GetHead(); node != nullptr; node = node->next) {
    Item& item = *node->element;
    if (item.mirror || item.IsLayoutOnly()) continue;
    if (item.name.View() == mirror.name.View() &&
        item.identifier.View() == mirror.identifier.View()) {
      return &item;
    }
  }
  return nullptr;
}

HRESULT PrepareChildren(ItemContainer& items, ViewProcessContext& context,
                        const ItemPreparation& preparation, bool force,
                        const ChildPreparation& children) {
  TimedEvent timed = TimeEngineOperation<kEventPagePrepareChildren>();
  timed.Begin();
  std::vector<Item*> mirrors;
  Item* candidate = nullptr;
  std::uint32_t counted = 0;
  HRESULT result = S_OK;
  for (auto* node = items.GetHead(); node != nullptr && SUCCEEDED(result); node = node->next) {
    Item& item = *node->element;
    item.sole_item = false;
    if (item.mirror) {
      mirrors.push_back(&item);
      continue;
    }
    if (children.set_included) item.active = IsIncluded(item, children);
    result = item.PrepareItem(context, preparation, force);
    if (!IsCountable(item)) continue;
    if (counted++ == 0) candidate = &item;
  }
  if (preparation.check && candidate != nullptr && !children.suppress_sole) {
    MarkSoleItem(*candidate, counted);
  }
  if (FAILED(result)) return result;
  for (Item* mirror : mirrors) {
    const HRESULT rendered = mirror->RenderCaption(context, mirror->caption_template);
    if (SUCCEEDED(result)) result = rendered;
    if (const Item* target = FindMirrorTarget(items, *mirror)) MirrorTarget(*mirror, *target);
  }
  return result;
}
