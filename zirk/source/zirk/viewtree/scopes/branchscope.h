// The branch scope: the values with which the step engine runs one branch
// of an application view, read from the branch's parameter dictionary
// ("sys_branchpage", "sys_object", ...), each converted to the kind the
// engine reads it as.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

#include <cstdint>

struct BranchScope {
  JuxLib::CJuxInteger kind;
  JuxLib::CJuxInteger branch_page;           // "sys_branchpage"
  JuxLib::CJuxValueArray branch_indices;     // "sys_branchindex", integers
  JuxLib::CJuxValueArray branch_attributes;  // "sys_branchattr", aggregates
  JuxLib::CJuxString branch_field;           // "sys_branchfield"
  JuxLib::CJuxString branch_expression;      // "sys_branchexpr"
  JuxLib::CJuxString query;                  // "sys_query"
  JuxLib::CJuxValue value;                   // "sys_value", as given
  JuxLib::CJuxValue branch_value;            // "sys_branchvalue", as given
  JuxLib::CJuxObject object;                 // "sys_object"
  JuxLib::CJuxObject view;                   // "sys_view"
  JuxLib::CJuxValue selected_objects;        // "sys_selobjects", as given
  JuxLib::CJuxValueArray selected_indices;   // "sys_selindices", integers
  JuxLib::CJuxString selected_column;        // "sys_selcolumn"
  JuxLib::CJuxObject container;              // "sys_container"
};

// Sets `kind` and reads every field from `parameters`, then sends the
// branch telemetry (level 70) for the values that are set, in the order
// page, field, expression, object, view, container; the object events carry
// the object's id and its class's id. Always S_OK.
// (viewtree/scopes/branchscope.cpp)
[[nodiscard]] HRESULT ReadBranchScope(BranchScope& scope, std::int64_t kind,
                                      const JuxLib::CJuxDictionary& parameters);
