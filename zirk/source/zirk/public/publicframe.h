// The frame of every public page, written before its content: the shared
// object's page and the refusal pages alike (publicrefusal.h).
//
// A page load gets the portal frame of the web client:
//   Page (themeaddr) > PortalRoot > Portal (htm, logo) > Button ...,
//   DashboardHeader > jQuery (when the kernel gives a widget),
//   PortalHeader (showsupport, when the feedback switch is on),
//   HeaderLayout (portal schema), Page (portal schema)
// a script request a plain Page (caption, uribase = token path + "/",
// mode 1, overlaycnt 0) with the HeaderLayout of the page schema. With an
// object follow its BreadCrumb (its name and address) and a DocQueuedEvent
// "UpdateDescription" with its name; in the script form the Page also gets
// the breadcrumb flag (the page load's innermost element is the portal's
// Page, which has no such flag; its BreadCrumb element says it all). Last
// comes DocBody, left open for the content.
//
// Each step runs only while the steps before succeeded; the first failure
// is the answer, and nothing further is written.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

struct PublicUI;

// The name a public page shows for `object`: its label (JUX.1.1.1.84),
// else its name.
WytGuiBase::AnsiStr PublicObjectName(const PublicUI& page, const JuxLib::CJuxObject& object);

// `caption` is the script form's; `object` may be blank.
[[nodiscard]] HRESULT WritePublicPageData(PublicUI& page, const WytGuiBase::AnsiStr& caption,
                                          const JuxLib::CJuxValue& object);

// HeaderLayout with the logo and the background colour the kernel gives
// for `object` (JUX.1.1001.1.244659 on it, JUX.1.1001.1.434593 on the
// colour source it names, else on the current user), closed again: in the
// page schema when `page_form`, else in the portal schema.
[[nodiscard]] HRESULT WritePublicHeaderLayout(PublicUI& page, const JuxLib::CJuxValue& object,
                                              bool page_form);
