// The shell of every public page, written after its content: it closes the
// element tree that the frame (publicframe.h) opened, adds the footers and
// the page's client files, and answers the page.
//
// The client files are named below the site's prepared-files root:
//   resource base   <base path>/ovtasp/
//   temp root       <resource base>content/tmp/
//   dispatcher URL  <temp root><"y" for the default profile, else the
//                   profile's simple reference>/
//   theme URL       <temp root><the theme's prepared name>/
// A page load is answered by the HTML start page of the web client with the
// page data and the theme script
//   zirktheme.idents={"<theme address>":"<theme name>"};zirktheme.tmproot="<temp root>";
// embedded; a script request by the page data alone, as JSON.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

#include <string>

struct PublicUI;

// The URLs of the page's client files.
struct PublicResourceUrls {
  std::string resource_base;
  std::string temp_root;
  std::string dispatcher;
  std::string theme;
};

PublicResourceUrls GetPublicResourceUrls(const PublicUI& page);

// Closes DocBody, writes one Footer per text of `footers` (HTML-escaped; a
// single value counts as one), closes the portal frame of a page load, sets
// lookelements on the page schema's Page when there are client files and
// closes it; then answers the page into `*out`. Each step only while the
// steps before succeeded; on failure `*out` stays as it was.
[[nodiscard]] HRESULT WritePublicPageShell(PublicUI& page, WytGuiBase::AnsiStr* out,
                                           const JuxLib::CJuxValue& footers);

// The element tree of `page` as JSON into `*out`; the page's buffer is
// emptied.
[[nodiscard]] HRESULT TakePublicPageData(PublicUI& page, WytGuiBase::AnsiStr* out);
