// The pages with which a public request is refused, written into a public
// page context between the frame (publicframe.h) and the shell
// (publicshell.h):
//
//   - the not-found page, for every refusal but a missing password: the
//     frame with the caption "Not found" (JUX.1.1001.1.116746) and, when the
//     kernel gives one (JUX.1.1001.1.156513), a PageData with the RawText
//     the kernel wrote;
//   - the password page: a Page (caption of JUX.1.1.1.12584, uribase, mode
//     5, overlaycnt 1, size 10) with a DocBody whose PageData holds the one
//     PasswordEdit (no preset value), the DocError of a refused password,
//     and the submit branch (arg1 0, caption JUX.1.1.1.764, xheadername
//     "X-OVT-PUBLICAUTH", xheadervalue "1"), which makes the client post the
//     password as the field "f0_0" with that header. A script request that
//     carried a password gets the ControlContainer with its DocError alone,
//     as JSON.
#pragma once

#include "com/hresult.h"
#include "wytgui/ansistr.h"

struct PublicUI;

// The answer body into `*out`; on failure it stays as it was.
[[nodiscard]] HRESULT WritePublicNotFoundPage(PublicUI& page, WytGuiBase::AnsiStr* out);

// `message` is the refusal's text when the request carried a password,
// empty otherwise.
[[nodiscard]] HRESULT WritePublicPasswordPage(PublicUI& page, const WytGuiBase::AnsiStr& message,
                                              WytGuiBase::AnsiStr* out);
