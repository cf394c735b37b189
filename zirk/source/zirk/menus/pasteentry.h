// The clipboard paste entry: when the user has an object on the clipboard
// that may be pasted into the menu object in its view, an entry that names
// it and, chosen, calls the client's zirksb.paste('<address>', '<name>',
// '<icon address>') with the three texts single-quoted.
#pragma once

#include "com/hresult.h"
#include "h/juxvaluearray.h"

class MenuTreeBuilder;

// Appends the entry to `entries` when the builder offers pasting (its paste
// flag) and the clipboard object passes the tests: the user may read it,
// its class is allowed in the menu object and the object may be put there
// (modes 3 with the kind-2 flag, else 2). The clipboard object is the
// builder's clipboard objects when given, else, unless the client keeps the
// clipboard itself, the user's named value "clipboard_objects". S_OK
// without an entry when any of that fails: the menu does without it; else
// the result of writing the entry.
[[nodiscard]] HRESULT AddClipboardPasteEntry(const MenuTreeBuilder& builder,
                                             JuxLib::CJuxValueArray& entries);
