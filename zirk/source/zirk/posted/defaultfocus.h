// The focus of a posted view answered without one: a page whose focus item
// takes input answers as if that item had the focus, so that a form sent
// with the enter key acts on its field.
#pragma once

struct PostedAnswer;
struct ViewProcessContext;

// With no zoom level open and neither "p2" nor "p3" posted: when the page
// the view was last opened with (its `current_page`; the choice is not made
// again, so the view's state and the trail stay as they were) has a focus
// item (its first focusable child, else its first child) that is writable,
// the answer's focus becomes "<page>_<position>": the position among all
// children of the first focusable, writable one, else of the last child.
// Otherwise the answer is left as it is.
void FillDefaultFocus(const ViewProcessContext& context, PostedAnswer& answer);
