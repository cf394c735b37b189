// A posted field the reader cannot place: a name that is not a page
// writer's ("f0", "f0_-1"), or one whose page or item the view does not
// have ("f0_99", "f7_0"). It is a read error of the field, so the view is
// shown again with the message and nothing of the post is kept, never a
// field silently dropped from a save.
#pragma once

#include <string_view>

struct ViewProcessContext;

// Records the read error of `name` (the posted name, letter included) in
// the context's read errors, under the field without its letter.
void RecordUnplacedField(ViewProcessContext& context, std::string_view name);
