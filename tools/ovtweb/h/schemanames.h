// The short form of page-data names inside a text: a long JSON name of a
// schema (its lower-cased prefix, "$" and an element or attribute name with
// the first letter lowered, such as "c$optionList") becomes the schema's
// short name alone ("C"). Controls hand texts they built with long names to
// it before they go to the client in the short form.
#pragma once

#include "com/hresult.h"
#include "h/schemainfo.h"
#include "wytgui/ansistr.h"

// Rewrites every long name of `schema` in `text`: element names take
// precedence over attribute names. A name counts only as a whole word: no
// letter or digit may follow it, and none (nor "$") may come before its
// prefix, so that "ap$icon" is not taken for the name "p$icon" of another
// schema. E_POINTER without a text; S_OK otherwise, also when nothing
// changed.
[[nodiscard]] HRESULT ShortenSchemaNames(const CmGen::SchemaInfo& schema,
                                         WytGuiBase::AnsiStr* text);
