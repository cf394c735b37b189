// The items of one posted page read back from their posted fields: each
// input item the page wrote is found by its position, its value is loaded,
// its fields are read into it by the item's shape (posted/valueread.h: a
// table's rows and columns, a list's indices, else the control) and a
// changed value is stored along the item's path. A field that
// cannot be stored is a read error of the field (viewcache/readerrors.h);
// the read goes on.
#pragma once

#include "com/hresult.h"
#include "h/juxvaluearray.h"

#include <string>
#include <vector>

class Page;
struct PostedFieldList;
struct QueryTextTerms;
struct ViewProcessContext;

struct PageReadOptions {
  // The items may be edited (the view's item preparation flag).
  bool edit = true;
  // The posted values are dropped.
  bool ignore_values = false;
  // A table line read empty stays (posted/valueread.h).
  bool keep_empty_lines = false;
  // The request is an in-place step of a list: the step reads the cells it
  // edits itself (lists/context/valuelistcontext.h), so a table's posted
  // cells are not read here.
  bool cells_in_place = false;
  // When set, receives the attribute definition of each item that took a
  // posted value (a compound's members).
  JuxLib::CJuxValueArray* posted_definitions = nullptr;
  // The focus keys of a row read (posted/focuskeys.h); empty reads all.
  std::vector<std::string> keys;
  // The page's posted list selections ("l" fields, offset behind the page
  // index), applied after the values (posted/selectionread.h); none when
  // null or when the values are dropped.
  PostedFieldList* selections = nullptr;
  // The view's search terms a search-form item's field is read into
  // (posted/queryfield.h); such an item stores no value.
  QueryTextTerms* query = nullptr;
};

// Reads `group` (the posted fields of `page`, its offset behind the page
// index) into the page's items, numbered as the page writer numbers them.
// Only an item written as an input stores a value: one that is not edited in
// this read, under the display-only switch (variable 17 of the engine's
// component) or in a read-only zoom level stores nothing, and neither does a
// field that names no item (each traced). `changed` is set when a stored
// value differs. Fails only on posted indices that are no numbers or out of
// order, and when an item's preparation fails.
[[nodiscard]] HRESULT ReadPageItems(Page& page, ViewProcessContext& context, PostedFieldList& group,
                                    const PageReadOptions& options, bool& changed);
