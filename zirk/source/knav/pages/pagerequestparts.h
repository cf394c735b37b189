// What the page's requests, default actions and role menus share: the
// objects that client commands name and the view environment they set.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

#include <cstdint>
#include <string_view>

class UICtx;

// The kinds of the page's menu entries: the one in force and the others.
inline constexpr std::int32_t kPageEntryInForce = 4;
inline constexpr std::int32_t kPageEntryNotInForce = 5;
// The command number of the dashboard's and the object roles' entries.
inline constexpr std::int32_t kPageMenuCommand = 5020;

// A list of the one `value`.
JuxLib::CJuxValue OneElementList(const JuxLib::CJuxValue& value);

// Whether `text` is an object address: more than 3 characters, beginning
// with "JUX.".
bool IsReferenceAddress(std::string_view text);

// The object a client text names: an address, else a language, else a
// component object by its reference; blank when none.
JuxLib::CJuxObject ResolveReferenceText(const WytGuiBase::AnsiStr& text);

// Sets "mosk_zoomview" and "mosk_openview" of the view environment to
// [`view`], or clears both when `view` is blank. S_FALSE without a view
// environment.
[[nodiscard]] HRESULT SetViewEnvironmentView(UICtx& context, const JuxLib::CJuxValue& view);

// Sets `key` of the view environment to [`value`]. S_FALSE without a view
// environment.
[[nodiscard]] HRESULT SetViewEnvironmentEntry(UICtx& context, const char* key,
                                              const JuxLib::CJuxValue& value);

// The trace of a store of the hidden views that failed; the callers carry
// on as if it had succeeded.
void TraceHiddenViewsNotStored(HRESULT failure);
