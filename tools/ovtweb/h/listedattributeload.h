// Loading, for many listed objects at once, the attributes a list shows of
// each: the fixed ones every listed object shows (its label, icon, font
// effect, state number, list info, mark and hint, and content) and those at
// the end of the given attribute paths, which the kernel reads from its
// variable 995 (aggregates JUX.1.1.1.5442, each a path in JUX.1.1.1.5367)
// for the length of the one call. The engine's items and the environment
// library's lists load through this.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

// A load path aggregate (JUX.1.1.1.5442) of the attribute definitions
// `path`; blank when it cannot be made.
JuxLib::CJuxAggregate MakeLoadPath(const JuxLib::CJuxValue& path);

// Loads the attributes of `objects` in `transaction`: the fixed ones unless
// `paths_only`, and those the load paths `paths` name. What the kernel
// answers is not looked at: a list shows what it can read.
void LoadListedAttributes(const JuxLib::CJuxTransaction& transaction,
                          const JuxLib::CJuxValue& objects, const JuxLib::CJuxValueArray& paths,
                          bool paths_only);
