// BuildAttributePages: the pages of an object's attribute definitions that
// the explore and object-information forms show beside their forms' pages
// (a form's item tree, JUX.1.1.1.2719, and the attributes of the objects
// without form before a form that shows them, JUX.1.1.1.12855). One page
// for them all, or with view flag 0x1 one per multi-valued object
// attribute, each captioned as GetAttributePageCaption says and, under
// dispatcher option 3 without view flag 0x40, with the attribute's icon
// (the object's, when the attribute shows its class's icon). An attribute
// placed before, hidden, not searchable in a search view, refused by view
// flag 0x2 (IsMultipleAttributeAllowed) or not locatable under flag 0x8 is
// left out. The pages of an object of JUX.1.1.1.19114 are also held for
// placeholder B, once per item placed on them.
//
// The caption of an attribute page: with view flag 0x1, a page per
// attribute, the attribute's kernel name, a text of the model; otherwise a
// text of the object's data, written as it stands: its title
// (JuxRef_objecttitle) when the caption is taken from the object, else its
// caption (JuxRef_objcaption), which a page taken from the object without a
// title shows inside JuxStringRef_StrAttributesOf.
#pragma once

#include "com/hresult.h"
#include "forms/formpage.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "language/texts/htmltemplate.h"
#include "viewtree/viewsetup.h"

class AppView;

// `caption` := the caption of the page of `object` that begins with
// `attribute`. S_OK, or the failure of making the template.
[[nodiscard]] HRESULT GetAttributePageCaption(const ViewSetup& setup,
                                              const JuxLib::CJuxObject& object,
                                              const JuxLib::CJuxObject& attribute,
                                              bool caption_from_object, HtmlTemplate& caption);

// Builds the pages of `attributes` of `object` into `view`, each attribute
// placed joining `build.shown`; without form templates allowed only that
// list grows. `built` is raised when a page is made. When the set-up
// collects page records, the last page made gives one, an entry for each
// attribute placed since the first page, through `build`'s evaluation
// values. The first failure of an item's set-up or of the record; the pages
// and items made stay. E_OUTOFMEMORY when a page or item cannot be made.
[[nodiscard]] HRESULT BuildAttributePages(ViewSetup& setup, AppView& view,
                                          const JuxLib::CJuxObject& object,
                                          bool caption_from_object,
                                          const JuxLib::CJuxValueArray& attributes,
                                          FormPageBuild& build, bool& built);
