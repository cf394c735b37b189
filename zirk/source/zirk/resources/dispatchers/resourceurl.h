// The three names of a prepared directory below the temporary resource
// directory: its file path, its URL relative to a page ("../tmp/<name>")
// and its bare name. A dispatcher's directory is named after its file
// dispatcher, a theme's after its theme ident.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

class CZIRKControl;

// "y" for the default dispatcher, else its simple reference.
JuxLib::CJuxString DispatcherDirectoryName(const JuxLib::CJuxObject& file_dispatcher);

// The directory `name` as a string in `result` (blank for an empty text):
// with `file_path` (it wins) the holder's directory, "/" and the name; with
// `url` "../tmp/" and the name; else the name. An unset, blank or empty
// `name` is first filled with the directory name of the request's
// dispatcher (that `control` holds; blank without a control), resolved to
// its file dispatcher, so that the caller may reuse it. No separator
// follows the name. Never fails.
void BuildTmpResourceURL(const CZIRKControl* control, const JuxLib::CJuxTransaction& transaction,
                         JuxLib::CJuxValue& result, bool file_path, bool url,
                         JuxLib::CJuxValue& name);
