// The caption of an attribute page of an object (a page the explore and
// object-information forms build from the object's attribute definitions):
// with view flag 0x1, a page per attribute, the attribute's kernel name, a
// text of the model; otherwise a text of the object's data, written as it
// stands: its title (JuxRef_objecttitle) when the caption is taken from the
// object, else its caption (JuxRef_objcaption), which a page taken from the
// object without a title shows inside JuxStringRef_StrAttributesOf.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "language/texts/htmltemplate.h"
#include "viewtree/viewsetup.h"

// `caption` := the caption of the page of `object` that begins with
// `attribute`. S_OK, or the failure of making the template.
[[nodiscard]] HRESULT GetAttributePageCaption(const ViewSetup& setup,
                                              const JuxLib::CJuxObject& object,
                                              const JuxLib::CJuxObject& attribute,
                                              bool caption_from_object, HtmlTemplate& caption);
