// The file options of a content-valued field: an EditFile element when the
// file can be replaced or edited here, else a ViewFile element for reading
// and exporting it; and the file types an upload accepts.
#pragma once

#include "h/cmgenschemas.h"
#include "h/juxvalue.h"
#include "juxlib/uictx.h"

// What the field control hands over: its context, its writer (and through
// it the element stack) and the field's attribute definition.
struct ContentField {
  UICtx& context;
  CmGen::OVTZIRK_1_1001_SchemaBase& writer;
  JuxLib::CJuxObject attribute;
};

// Writes one complete EditFile or ViewFile element at the current position.
// `value_is_empty`: the content value is unset, blank or a null content.
// The first failing write is returned (E_UNEXPECTED without element stack).
[[nodiscard]] HRESULT WriteContentFileOptions(const ContentField& field, bool value_is_empty);

// The accepted file types, comma-separated: the option "Accept", then with
// "AcceptClass" the current object's class's extensions (kind 1, with ".")
// and media types (kind 3), then with "AcceptAttr" the extension of a
// content attribute. Blank when there are none.
JuxLib::CJuxValue BuildFileAcceptList(const ContentField& field);
