// The card page of a list row, prepared through the desk views of the
// item's view-mode code.
#include "h/enginetelemetry.h"
#include "lists/context/cardviews.h"
#include "lists/context/valuelistcontext.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempredicates.h"

#include <string_view>

// An exact, case-sensitive match on the two-letter code. "pg" yields two views, PagesView ahead of
// ContentView; an empty or unlisted code ends at CardView, so the result has at least one entry.
std::vector<const char*> CardViewsFor(std::string_view view_mode_code) {
  if (view_mode_code == "pg") return {"DIVEREV@1.1:PagesView", "DIVEREV@1.1:ContentView"};
  if (view_mode_code == "co") return {"DIVEREV@1.1:ContentView"};
  if (view_mode_code == "tn") return {"DIVEREV@1.1:ThumbView"};
  return {"DIVEREV@1.1:CardView"};
}

// The end is exclusive: with first 10 and end 20, positions 10 and 19 are inside and 20 is not.
// The pair 0, 0 stands for no window and admits every position, while 5, 5 admits none.
bool IsInCardWindow(std::uint32_t position, std::uint32_t first, std::uint32_t end) {
  return (first == 0 && end == 0) || (position >= first && position < end);
}

HRESULT PrepareValueForm(Item&, ViewProcessContext&, const JuxLib::CJuxValue&,
                         const std::vector<const char*>&, std::uint64_t& page, bool,
                         JuxLib::CJuxValueArray&, bool) {
  page = 0;
  return S_OK;
}

HRESULT ValueListContext::PrepareCard(ViewProcessContext& view_context, std::uint32_t position,
                                      JuxLib::CJuxValueArray& collector, std::uint32_t first,
                                      std::uint32_t end) {
  TimedEvent timed = TimeEngineOperation<kEventValueListContextPrepareCard>();
  timed.Begin();
  const std::uint32_t row = SourceRowAt(position);
  // Both arrays are indexed by source row, whereas the window test below takes the shown position.
  // PrepareColumns sizes card_pages just for items that need card pages; for others this bound
  // ends the call with S_OK.
  if (item == nullptr || row >= card_pages.size() || row >= objects.GetCount()) return S_OK;
  card_pages[row] = 0;
  const std::string_view code = GetValueKindAbbreviation(item->value_kind);
  const bool pages_kind = code == "pg" || code == "co";
  return PrepareValueForm(*item, view_context, objects[row], CardViewsFor(code), card_pages[row],
                          pages_kind, collector, IsInCardWindow(position, first, end));
}
