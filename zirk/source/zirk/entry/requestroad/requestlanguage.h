// The language and locale of a request. The language is "lx" (argument,
// else X-OVT-LX): an address of a language object, or a language tag; a
// native client's tag that matches its environment's language keeps that
// language. Without "lx" the environment's language, else the browser's
// Accept-Language; the installation's default language when nothing fits.
// A language that "lx" chose is kept in the control (RequestLanguage), so
// that a restored transaction is switched to it.
// The locale follows Accept-Language unless the environment fixes one.
#pragma once

struct RequestRoad;

// With a good result: the kernel's user language (and locale) for the
// request.
void SetRequestLanguage(RequestRoad& road);
void SetRequestLocale(RequestRoad& road);
