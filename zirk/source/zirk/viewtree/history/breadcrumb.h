// The breadcrumb trail of a view processing call: the objects the user came
// through, each with the view, attribute or form page it was shown through
// (viewtree/history/breadcrumbentry.h). The trail is kept with the transaction, and
// with the application view in its state dictionary ("breadcrumb").
//
// ViewProcessContext::BuildBreadcrumb(state_dictionary, update), once per
// context (a second call answers S_OK at once):
//   - the view to open: "mosk_openview"; else, when the kernel's default
//     view of the context object (JUX.1.1001.1.435945) asks to be opened,
//     "mosk_zoomview" or that default view;
//   - the trail: the posted "bc" decoded by the kernel, without the entries
//     whose object the user may not read (traced); without "bc", the state
//     dictionary's;
//   - with `update`, the trail follows the context object (the dashboard,
//     zoom, open and preferred list variables decide the entries appended),
//     and consecutive entries of one object get the text FindView gives;
//   - the kernel may propose another trail (JUX.1.1001.1.239668, on
//     "mosk_ctx" or on the trail's last object) and is told the result
//     (JUX.1.1001.1.439102);
//   - under time travel the entries' objects become their versions.
//   The trail is stored with the transaction; when it changed, in the state
//   dictionary too ("openview" with it). `plain_object` tells whether the
//   last entry names an object without a view and none opens.
//   The result is the status of reading "bc" (E_POINTER without a request),
//   S_OK once versions were applied.
//
// ViewProcessContext::TrimLastBreadcrumbEntry(): of two last entries of one
// object the last is removed, else the last entry loses its view, attribute
// and text; the trail is stored. Nothing happens to an empty trail. S_OK.
//
// ViewProcessContext::SetLastBreadcrumbView(view, page, text): the last
// entry is shown through `view` (its view and attribute), and `page` and
// `text` when set (its form page and text); the trail is stored. Nothing
// happens to an empty trail. S_OK.
#pragma once

#include "viewcache/viewprocesscontext.h"
#include "viewtree/history/breadcrumbentry.h"

// The kernel's default view of the context object (JUX.1.1001.1.435945)
// when the kernel asks to open it; blank otherwise.
JuxLib::CJuxObject GetDefaultViewToOpen(const ViewProcessContext& context);
