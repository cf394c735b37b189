// The client files a control class brings to a page, as paths relative to
// where the page's prepared files lie, each ending in its version query
// (viewtree/controlclientfiles/clientfilepath.h): "lib/<library>.js" for its script
// libraries, "<class>.css" and "<class>.js" for the bundles of its own
// style sheets and scripts, "<entry>/<file>" for a single script, and
// "<class>_<language>.js" for its language script.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

// Appends the client files of `control_class`, as seen by `dispatcher`, to
// `normal` (where a class's scripts come as one bundle) and to `trace`
// (where they come one by one); either may be null. In order: the
// libraries (JUX.1.1001.1.156297, each with the language suffix of its
// language variants JUX.1.1.1.4598); in `trace` only, the single scripts
// of the class's file list ("js" at the end in any case); the style-sheet
// bundle when a file ends in "css" in any case; in `normal` only, the
// script bundle; the language script when the class has language variants.
void CollectControlClientFiles(const JuxLib::CJuxTransaction& transaction,
                               const JuxLib::CJuxObject& dispatcher,
                               const JuxLib::CJuxObject& control_class,
                               JuxLib::CJuxValueArray* normal, JuxLib::CJuxValueArray* trace);
