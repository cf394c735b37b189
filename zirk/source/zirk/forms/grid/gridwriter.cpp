/*
 * Writes items through a grid or plainly and remembers which of them are to be announced as named
 * cells. WriteGridItem writes first and notes afterwards, so a failed item is not announced.
 * WriteNamedCells later walks the notes in writing order and takes prefix and branch flag from the
 * context it is given then. The notes are two parallel vectors, and the item pointers are not
 * owned: the items must live until the cells are announced.
 */
#include "forms/grid/gridwriter.h"

#include "h/contract/controlcontract.h"
#include "h/indexpath.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempredicates.h"

#include <algorithm>

namespace {

// The scope's control-id prefix; empty without one.
std::string ScopeIdPrefix(const ViewProcessContext& context) {
  if (context.scope.GetTag() != JuxLib::JuxTag::kDictionary) return {};
  const JuxLib::CJuxValue prefix =
      JuxLib::CJuxDictionary::FromValue(context.scope).GetEntryValue("sys_ctrlidpfx");
  if (prefix.GetTag() != JuxLib::JuxTag::kString) return {};
  return JuxLib::CJuxString::GetChars(prefix);
}

// A shown branch of the item leads somewhere.
bool HasShownBranchTargets(const Item& item) {
  const auto* node = item.application_branches.GetHead();
  for (std::uint32_t n = item.application_branches.GetCount(); n > 0; --n, node = node->next) {
    const TemplateBranch* branch = node->element;
    if (branch != nullptr && branch->shown && branch->target_count != 0) return true;
  }
  return false;
}

bool OffersBranches(const ViewProcessContext& context, const Item& item) {
  if (IsPageOrControlIdPrefixed(context)) return false;
  if (item.own_entries.GetCount() != 0) return true;
  // Application branches count only without a zoom row; own entries have already answered above in
  // either case.
  return context.zoom_row == nullptr && HasShownBranchTargets(item);
}

}  // namespace

HRESULT GridWriter::WriteGridItem(const ViewProcessContext& context, IFlatViewWriter& writer,
                                  const Item& item, const ItemWrite& write) {
  HRESULT result = S_OK;
  if (grid != nullptr) {
    result = grid->WriteItem(context, writer, &item, write.name, write.mode, write.write_control);
  } else if (item.shown && item.IsWritable()) {
    result = write.write_plain();
  }
  if (FAILED(result)) return result;
  // A hidden item without a grid is noted too, although nothing was written for it.
  if (!write.unnamed) {
    named_items.push_back(&item);
    named_ids.emplace_back(
        FormatIndexPath(context.index_entries.data(), context.index_count, 0, '_').GetChars());
  }
  return result;
}

HRESULT GridWriter::WriteNamedCells(const ViewProcessContext& context,
                                    IFlatViewWriter& writer) const {
  const std::string prefix = ScopeIdPrefix(context);
  // Both vectors are public, so the shorter one bounds the index.
  const std::size_t count = std::min(named_items.size(), named_ids.size());
  for (std::size_t i = 0; i < count; ++i) {
    const Item& item = *named_items[i];
    // With the prefix "p_" and the index path 3, 0 the id is "p_3_0"; the note itself holds only
    // "3_0".
    const std::string control_id = prefix + named_ids[i];
    const HRESULT result = writer.WriteFlatInfo(
        item.control_id_prefix.GetChars(), control_id.c_str(), item.label.GetChars(),
        item.GetEffectiveName().GetChars(), OffersBranches(context, item) ? 1 : 0, "", 0);
    if (FAILED(result)) return result;
  }
  return S_OK;
}
