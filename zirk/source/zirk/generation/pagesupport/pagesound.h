// The attributes a page is written with that come from the view, the
// request and the user: the sound the page plays.
#pragma once

#include <cstdint>

class AppView;
struct ViewProcessContext;

// The request's sound (OVTZIRKSetSound) when it set one, else 2 for a page
// with read errors, 3 for a titled view of mode 5, else 0; a sound other
// than 0 only while the user has sounds on (JUX.1.1001.1.156270).
// (generation/pagesupport/pagechecks.cpp)
std::int32_t GetPageSound(const AppView& view, ViewProcessContext& context);
