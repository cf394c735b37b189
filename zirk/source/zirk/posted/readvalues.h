// Reading the posted values of a view: what the user chose is decoded into
// the view result (the code, the focus, the command and its values, the
// reader's flags), the posted value fields are read page by page into the
// items of the context's view (posted/itemread.h), and the queued
// sub-commands write their branch context and zoom into their items; then
// the values are checked, empty table lines deleted and the view's
// validation methods run.
#pragma once

#include "com/hresult.h"
#include "h/juxvaluearray.h"
#include "posted/readerflags.h"

struct ViewProcessContext;
struct ViewResult;

// Reads the context's posted view into `result` (initialised by the caller)
// over the view's branch definitions `branches` (in page order, a position is
// a branch id) (telemetry 104):
//   - "p1" is the code, or names its branch; a branch that does not exist
//     fails with "cannot get branch with id <code>" before anything is read,
//     and so do a missing "p1" ("the posted view answer "p1" is missing")
//     and an empty one ("... is not a number");
//   - "p2" gives the branch page and index path (without "p2" and "p3",
//     the focus a writable focus item of the open page gives,
//     posted/defaultfocus.h), "p3" the command: for 5013
//     an object address the user may read becomes the application (an
//     unreadable or missing one is dropped, traced), for 5020 the text is the
//     branch value, otherwise the command's literals are (a command that is
//     no list of literals leaves it unset);
//   - a view that stores what it reads at once (JUX.1.1001.1.32422) and is
//     no search view fails with the engine's "autostore is set and the
//     target parameter has an invalid value: ..." when the context has no
//     object, before anything is read;
//   - 5001, 5024 and 5025 set the context's query mode; a code above 5000
//     posted as an overlay sets "sys_isoverlay";
//   - the "f" fields are read page by page into the items of the context's
//     view (`app_view`; pages it lacks only have their indices checked),
//     in row mode only the focused page's and only the fields on the focus
//     keys, unless the flags forbid any read; an index that is no number, or
//     a lower one after a higher one, fails the read; "sys_modified" and
//     the request control's changed flag tell whether a stored value
//     changed;
//   - the "l" fields (list selections) are read beside them, a page other
//     than the focused one in row mode only into its lists' view variables;
//   - with a focus path on a page of the view, the focus fills the result's
//     branch context and selection (posted/focusread.h), and more selected
//     rows than the limit are a read error of the view;
//   - each queued 5002 or 5020 reads its focus (posted/focusread.h),
//     writes its branch context into the context's variables and zooms
//     into its item (posted/zoomintoitem.h) without taking a zoom entry;
//     what the zoom answers is dropped;
//   - when the flags remove empty lines, each page with something to show
//     is walked by the value checks (posted/checkwalk.h), then the view's
//     validation methods run on the context's object
//     (posted/validationmethods.h): each failure a read error, the read
//     goes on.
// `flags` receives the reader's flags. E_POINTER without a request.
[[nodiscard]] HRESULT ReadValues(ViewProcessContext& context,
                                 const JuxLib::CJuxValueArray& branches, ViewResult& result,
                                 ReaderFlags& flags);
