// The input element of a text field of the generic field schema: one
// element with the field's text and the input options every text input
// carries (width, change code, placeholder, mask, autocomplete, multi-line).
//
//   WriteInputElement(context, writer, Element::kEditNumber, "12",
//                     InputWidth{29, 29}, nullptr);
#pragma once

#include "com/hresult.h"
#include "h/cmgenschemas.h"
#include "h/juxvalue.h"
#include "juxlib/uictx.h"

#include <cstdint>
#include <optional>

// The `maxlength` and `size` of an input; an absent size takes the
// maximum length.
struct InputWidth {
  std::optional<std::int32_t> max_length;
  std::optional<std::int32_t> size;
};

// Opens `element` of `writer` with `text` (null or empty: none), sets the
// options and closes it. The column width is the item's context value 3
// when that is a text without "%" (a relative width is the page's to lay
// out), else `column_width` when given. Always S_OK: an input that cannot
// be written leaves the page without it and the field unread, which the
// engine's read-back tolerates.
[[nodiscard]] HRESULT WriteInputElement(UICtx& context,
                                        const CmGen::OVTZIRK_1_1001_SchemaBase& writer,
                                        std::uint8_t element, const char* text, InputWidth width,
                                        const char* column_width);

// The option "InputAutocomplete" of a password input as text;
// "new-password" when the option is not given, so that browsers do not
// fill a stored password in.
JuxLib::CJuxString GetInputAutocompleteOption(UICtx& context);
