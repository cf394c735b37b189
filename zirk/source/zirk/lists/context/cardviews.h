// The desk views through which a list shows its rows as cards, thumbnails,
// contents or pages (the item's view-mode code), and the form that shows
// one row object through them.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

#include <cstdint>
#include <string_view>
#include <vector>

class Item;
struct ViewProcessContext;

// (lists/context/listcards.cpp)
// The views of a view-mode code: "pg" the pages and then the content view,
// "co" the content view, "tn" the thumbnail view, any other the card view.
std::vector<const char*> CardViewsFor(std::string_view view_mode_code);
// Display position `position` lies in the window `first` to `end` (one past
// the last); 0 and 0 is no window, which holds every position.
bool IsInCardWindow(std::uint32_t position, std::uint32_t first, std::uint32_t end);

// Prepares the page through which `item` shows `object` in `views` into
// `page` (0: none), gathering the attribute definitions the page needs in
// `collector`; `pages_kind` for the pages and content views, `in_window`
// for a row on the shown page. Its least form until the item forms show
// objects through desk views: no page, S_OK.
[[nodiscard]] HRESULT PrepareValueForm(Item& item, ViewProcessContext& context,
                                       const JuxLib::CJuxValue& object,
                                       const std::vector<const char*>& views, std::uint64_t& page,
                                       bool pages_kind, JuxLib::CJuxValueArray& collector,
                                       bool in_window);
