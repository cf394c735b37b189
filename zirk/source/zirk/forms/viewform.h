// ResolveViewForm: the form a view of a given kind is built from, and
// whether the template category's form comes first. Kind 5 (object
// information) asks the kernel for the form of the object and, without
// one, of each object up its chain (JUX.1.1.1.217; an object met again
// ends the walk, traced); any other kind takes the form its form text
// names (ResolveFormText).
//
// The category comes first when the form text is one of the search or
// attribute-edit forms ("JUXSEARCH@1.1:SearchObjects",
// "JUXATTREDIT@1.1:EditObjectAttributes",
// "JUXATTREDIT@1.1:ReadObjectAttributes") unless the form's own
// JUX.1.1.1.17662 says otherwise, which it decides when set; for kind 17
// also when the form text addresses JUX.1.1.1.17691.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "viewtree/viewsetup.h"

#include <cstdint>
#include <string_view>

struct ViewForm {
  JuxLib::CJuxObject form;
  bool category_first = false;
};

// Kind 5's form lookups are recorded as form guards. The failure of a
// lookup, which ends the walk.
[[nodiscard]] HRESULT ResolveViewForm(ViewSetup& setup, std::uint64_t kind,
                                      const JuxLib::CJuxObject& object, std::string_view form_text,
                                      ViewForm& out);
