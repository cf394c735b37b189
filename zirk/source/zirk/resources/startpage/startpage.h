// The HTML start page of the web client: the document frame, the meta tags
// its browser needs, the icon and title of the product edition, the client
// configuration the kernel model computes (null without one), the dispatcher's script and
// style-sheet references, the client string script, optional first page
// data and extra script, and a body whose load handler starts the client
// with the files it still has to load. With `document_frame` (head only)
// the writer leaves out the frame and the body.
//
//   StartPageClient client{IsInternetExplorer(agent), IsMobileUserAgent(agent)};
//   HRESULT hr = WriteStartPage(arguments, client);   // page in *arguments.out
//
// Kernel calls that fail leave their values blank; the page is written with
// what there is. Texts the page writes into its scripts reach them as
// string literals (or, for the model's configuration, with every "<" as
// "\u003C"), so no text can end a script element early.
#pragma once

#include "com/hresult.h"
#include "h/contract/engineservices.h"

// What the caller's client detection says of the request's user agent.
struct StartPageClient {
  bool internet_explorer = false;
  bool mobile = false;
};

// Writes the start page into `*arguments.out` (left as it is on failure);
// E_OUTOFMEMORY when the page could not be held, E_POINTER without an out
// text.
[[nodiscard]] HRESULT WriteStartPage(const StartPageArguments& arguments,
                                     const StartPageClient& client);
