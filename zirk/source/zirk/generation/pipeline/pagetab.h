// The pages of an application view on the page control: one page header per
// page (tab) with, for the open page, its controls and on a dashboard its
// zoom branch; a value page stands for one decision value of the view. The
// operations are the view's; they take it as their first argument because
// the view tree cannot see view generation.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

#include <cstdint>

class AppView;
class Page;
struct TemplateText;
struct ViewProcessContext;

// Where a page's position goes on the context's index path.
struct PagePosition {
  std::uint32_t depth = 0;
  std::uint32_t index = 0;
};

// Writes the header of `page` and, when `open`, its controls and its
// dashboard branch, then the page's alternative text with the context's
// focus value (consumed). The result of pushing the position, of the
// controls or of the branch, whichever ran last; E_FAIL at depth 128.
// (generation/pipeline/pagetab.cpp)
[[nodiscard]] HRESULT WritePageTab(AppView& view, ViewProcessContext& context,
                                   const PagePosition& position, Page& page, bool hidden_mode,
                                   bool open, std::int32_t visible_count, bool edit,
                                   bool context_kind);

// Writes `page` as the page of its decision value: the header with the
// page's focus (or only active) item, the page's controls, and the
// alternative text of the value. (generation/pipeline/pagetab.cpp)
[[nodiscard]] HRESULT WriteValuePage(AppView& view, ViewProcessContext& context,
                                     const PagePosition& position, Page& page, bool edit,
                                     bool context_kind);

// The integer `expression` of `page` gives in the page object's control
// scope; 0 without a parsed expression or a value.
std::int64_t EvaluatePageEnumeration(const Page& page, const JuxLib::CJuxExpression& expression,
                                     ViewProcessContext& context);

// The address of the page's target object; empty when it holds none.
WytGuiBase::AnsiStr GetPageTargetAddress(const Page& page);

// The name (JUX.1.1.1.147) of the page's link object when it is of class
// JUX.1.1.1.406; empty otherwise.
WytGuiBase::AnsiStr GetPageLinkText(const Page& page, const ViewProcessContext& context);

// Fills `branch` as the dashboard branch of `page` and `command` with its
// command: empty unless the context writes a dashboard (current value 7)
// or prefixed control ids; "DASHBOARD_ZOOMIN" for a writable focus item of
// a candidate or unique attribute, else "DASHBOARD_AE:" and the focus
// item's object address.
void ComposeDashboardBranch(Page& page, TemplateText& branch, ViewProcessContext& context,
                            WytGuiBase::AnsiStr& command);
