// The preparation of a dispatcher's or theme's client files below a root
// directory: every content of their lists copied as a file (equal contents
// linked), archives unpacked, style sources placed per theme, and the
// combined files written (combinedfiles.h).
//
// Layout: {root}/{dispatcher directory} ("y" for the default dispatcher,
// else its simple reference) holds "ovtscript.js", "const.js" and the
// control classes' scripts; {target}/{owner reference}/ the entries' plain
// files and unpacked archives; {root}/{theme ident}/ the style sources and
// combined style sheets. A theme's target is {root}/{theme ident} itself.
// In a theme's folder a name the theme's own lists fill is the theme's: the
// dispatcher's preparation leaves it alone (concernedthemes.h).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/ovtexport.h"
#include "juxlib/transaction.h"
#include "resources/clientfiles/preparecontext.h"

#include <string>

// Prepares `object` (a dispatcher in dispatcher mode, else a theme) into
// `target`, whose parent is the root. Goes on after failures and answers
// the first. With `control_classes`, the scripts of the control classes the
// kernel lists (JUX.1.1001.1.156477) are prepared into the target too.
// Names from the model that are not one path segment fail their entry with
// E_INVALIDARG, traced with its key, and nothing is written for it.
[[nodiscard]] HRESULT PrepareDispatcherFiles(PrepareContext& context,
                                             const JuxLib::CJuxObject& object,
                                             const std::string& target, bool dispatcher_mode,
                                             bool control_classes);

// Called on a dispatcher. 1 (in, string): the root directory; E_INVALIDARG,
// and nothing touched, when it is not a present string. An obsolete
// dispatcher (JUX.1.1.1.10339) and one the user may not select
// (JUX.1.1001.1.32595) are skipped. A dispatcher whose files come from a
// base dispatcher (GetFileDispatcher) gets no directory, and its reference
// directory is removed; the default dispatcher's reference directory is
// removed too, its files going to "y".
OVT_EXPORT_NODISCARD HRESULT OVTZIRKPrepareDispatcher(JuxLib::CJuxObject* object,
                                                      JuxLib::CJuxTransaction* transaction,
                                                      JuxLib::CJuxMethod* method);
// Called on a theme. 1 (in, string): the root directory. A theme that is
// not in the themes cache is left alone.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKPrepareTheme(JuxLib::CJuxObject* object,
                                                 JuxLib::CJuxTransaction* transaction,
                                                 JuxLib::CJuxMethod* method);
