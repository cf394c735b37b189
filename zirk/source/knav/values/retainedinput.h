// The retained input of a field: a posted text that could not be read back
// is kept in the view's store and shown again in the field's input, so the
// user corrects what was typed instead of typing it again. The entry goes
// once the field's text is read back or posted empty.
//
// Keys are "error_" + the base key + "-<definition address>-<index>" for
// each step of the current value's path, so that the same field in two rows
// keeps two texts. Number fields use NumberInputKey; the date control its
// "_date" and "_time".
//
//   SetRetainedInput(context, NumberInputKey(definition), "12x");
//   JuxLib::CJuxString shown = GetRetainedInput(context, NumberInputKey(definition));
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/uictx.h"

#include <string>
#include <string_view>

// The base key of a number field: "value_" and the reference of its
// attribute definition.
std::string NumberInputKey(const JuxLib::CJuxValue& attribute_definition);

// The full key of `base_key` at the context's current value path; without a
// path (or its service) the key has no path part.
std::string RetainedInputKey(UICtx& context, std::string_view base_key);

// Whether the view's store holds any text: a page without errors needs no
// key built.
bool HasRetainedInputs(UICtx& context);

// The retained text, blank when the store holds none or the engine has no
// view store.
JuxLib::CJuxString GetRetainedInput(UICtx& context, std::string_view base_key);

// Keeps `text` for the field; the store's failure, E_NOINTERFACE without
// one.
[[nodiscard]] HRESULT SetRetainedInput(UICtx& context, std::string_view base_key, const char* text);

// Forgets the field's text; S_OK when there was none or no store.
[[nodiscard]] HRESULT RemoveRetainedInput(UICtx& context, std::string_view base_key);
