// Aggregates (CJuxAggregate, declared with the value word in h/juxvalue.h):
// typed containers of attribute values. The type is an aggregate type
// (Meta::kAggregateType) whose Meta::kAggregateAttributes lists its fields.
//
//   Create(type or attribute definition)   an empty aggregate of the type (of
//                              the attribute's type); blank when it names no
//                              aggregate type
//   GetTypeDefinition          the type object
//   GetAttribute               a field's values as a list (empty when unset)
//   GetAttributeValue          value `index`; blank past the end
//   SetAttribute               replaces a field's values, converted as the
//                              field's attribute definition asks; a field the
//                              type does not list, or a value that does not
//                              fit, fails with the store's errors
//   SetAttributeValue          writes value `index` (the count appends, blank
//                              removes)
//   HasAttributeValue          value `index` is set
//   GetStr                     a string field's text, or a multilingual
//                              field's text in the user's language
//   Copy                       an aggregate with the same fields
//   operator==                 the same type and equal values in every field
//
// Aggregates are values: holders share one record until one of them
// changes it, which first copies a shared record (copy on write).
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"
