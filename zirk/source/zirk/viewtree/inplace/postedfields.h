// What the posted-values reader asks of the view tree while it hands a
// posted view back to its controls: the posted fields of an item selected
// from the request's form, client event arguments split, and lookups in
// the named controls of the view processing context.
//
// Posted field names are a letter and a digit followed by the rest of the
// control id: "f" for ordinary fields, "i" for in-place fields, "t" for
// in-place text fields ("f3_0_12", "i2_1").
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "wytgui/ansistr.h"

#include <cstdint>
#include <string_view>
#include <vector>

class RequestInput;
struct NamedControls;
struct PostedFieldList;
struct ViewProcessContext;
struct ViewResult;

// A posted field the selection leaves out, and why.
struct RefusedField {
  enum class Reason {
    kNoField,  // the name is not the letter and at least two indices
    kNotUtf8,  // the value is not well-formed UTF-8
  };
  WytGuiBase::AnsiStr name;
  Reason reason = Reason::kNoField;
};

// (viewtree/inplace/postedfields.cpp)
// Reads the request's posted form once and appends its "f" fields to
// `fields`: the name, the value as the first and again as the second
// text. The fields go in the order the page writer numbers them (by their
// indices, "f0_2" before "f0_15", a name's repeated values as posted),
// whatever order the client sent them in, since the reader walks the
// items forward. A name that is not the letter and at least two indices
// ("f0", "f0_-1", "f0_x"), and a value that is not UTF-8, go to `refused`
// instead, when given.
// E_POINTER without a request; a failing read of the form is answered
// unchanged and selects nothing.
[[nodiscard]] HRESULT SelectPostedFields(RequestInput* request, PostedFieldList& fields,
                                         std::vector<RefusedField>* refused = nullptr);

// As SelectPostedFields for the list selections: the "l" fields.
[[nodiscard]] HRESULT SelectPostedSelections(RequestInput* request, PostedFieldList& fields,
                                             std::vector<RefusedField>* refused = nullptr);

// As SelectPostedFields for the in-place fields: the "i" fields, unless
// `textOnly` or the form has none; then the "t" fields.
[[nodiscard]] HRESULT SelectInplaceFields(RequestInput* request, PostedFieldList& fields,
                                          bool text_only);

// A client event argument "command|argument": `command` becomes the text
// before the first "|" and `argument` the text after it; a text without
// "|" is all command and leaves `argument` as it was.
void SplitEventArgument(std::string_view text, WytGuiBase::AnsiStr& command,
                        WytGuiBase::AnsiStr& argument);

// The arguments of a posted event for the item it addresses: first the
// branch page and the branch index path joined by "_" ("0_3_1"); for a
// refresh (a command beginning "REFRESH", or a code below 5001) also the
// command's text after its first ":", unless that is empty. Fails only out
// of memory.
[[nodiscard]] HRESULT BuildEventArguments(const ViewResult& event,
                                          JuxLib::CJuxValueArray& arguments);

// The text of `record` at the position of `name` among its names; `out`
// becomes unset when the name is not listed. The names are taken as they
// are posted until the posted-values reader resolves query field names.
void GetNthEntryName(const NamedControls& record, std::string_view name, JuxLib::CJuxValue& out);

// The 1-based position of the first of `names` that equals `name`; 0 when
// none does.
std::uint32_t FindNameIndex(const std::vector<WytGuiBase::AnsiStr>& names, std::string_view name);

// The context's named controls have a text equal to the text of `value`;
// false when the context hands in no named controls.
bool IsNameListed(const ViewProcessContext& context, const JuxLib::CJuxValue& value);

// A name of the context's named controls begins with `prefix`; false when
// the context hands in no named controls.
bool IsPrefixListed(const ViewProcessContext& context, std::string_view prefix);
