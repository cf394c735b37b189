// Finding the page of a cached application view that shows a view object,
// for the text that page gives it (the breadcrumb names its entries so).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <string_view>

class AppView;
struct ViewProcessContext;
struct ViewUseCase;

// The text `view` gets in the application view of the use case's view
// definition that shows `object` (the cache's view for `node_text`), into
// `text`: blank when no page shows it. Telemetry event 226 "FindView"
// (level 60, with `view`) when the thread has an active context. The first
// failure of the lookup or the search.
[[nodiscard]] HRESULT FindView(const ViewUseCase& use_case, std::string_view node_text,
                               const JuxLib::CJuxValue& object, const JuxLib::CJuxObject& view,
                               JuxLib::CJuxValue* text);

// Asks the pages of `app_view` in order whether they are shown in
// `context`; in the first shown page with an item defined by `view`, the
// page's caption is rendered into `text` (blank when empty) and the search
// ends with S_OK. Otherwise the answer of the last page asked: S_OK for a
// shown page, S_FALSE for a hidden one, or the failure of its check; S_OK
// for a view without pages. `text` is left as it is when nothing is found.
[[nodiscard]] HRESULT FindViewInTree(AppView& app_view, ViewProcessContext& context,
                                     const JuxLib::CJuxObject& view, JuxLib::CJuxValue* text);
