// A posted field the reader cannot take: a name that is not a page
// writer's ("f0", "f0_-1"), one whose page or item the view does not have
// ("f0_99", "f7_0"), or a value that is not UTF-8. It is a read error of
// the field, so the view is shown again with the message and nothing of the
// post is kept, never a field silently dropped from a save or bytes stored
// that no answer could carry.
#pragma once

#include <string_view>

struct RefusedField;
struct ViewProcessContext;

// Records the read error of `name` (the posted name, letter included) in
// the context's read errors, under the field without its letter.
void RecordUnplacedField(ViewProcessContext& context, std::string_view name);

// The same for a field the selection refused, by its reason.
void RecordRefusedField(ViewProcessContext& context, const RefusedField& field);
