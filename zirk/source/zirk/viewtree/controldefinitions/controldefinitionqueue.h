// The control definitions a control writer may create its control from:
// queued from the lines a caller gives, from the attribute's own control
// list, or chosen by the attribute's classes. The queued definitions live
// in an owner's store; the writer's list only points at them.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "h/linkedlist.h"
#include "juxlib/transaction.h"
#include "viewtree/setup/controldefinition.h"
#include "wytgui/ansistr.h"

#include <cstdint>
#include <memory>
#include <string_view>

class VCControlWriter;

using ControlDefinitionStore = WytGuiBase::PtrStore<ControlDefinition>;

// Appends `definition` to the writer's definitions (kept in `store`) and
// answers false; answers true and discards it when its ProgID is empty or,
// with `check_class`, names no registered class.
bool QueueControlEntry(VCControlWriter& writer, ControlDefinitionStore& store,
                       std::unique_ptr<ControlDefinition> definition, bool check_class);

// What an item's set-up asks for when it queues the definitions of an
// attribute.
struct AttributeDefinitionQuery {
  JuxLib::CJuxObject attribute_definition;
  WytGuiBase::AnsiStr template_name;
  bool check_class = false;
  // Lines queued before the attribute's own; null when none are given.
  const JuxLib::CJuxValueArray* given_lines = nullptr;
  // The values a line's filters (JUX.1.1001.1.156135 and 156136) must hold.
  std::int64_t filter_a = 0;
  std::int64_t filter_b = 0;
  // Set: a multilingual aggregate attribute gets no class-table control.
  bool flag = false;
  // The request's dispatcher, whose client files the definitions list.
  JuxLib::CJuxObject dispatcher;
};

// Makes the writer the control of the query's attribute definition with
// its template name, then queues, while the writer has none: each given
// line; else the attribute's lines (JUX.1.1.1.2655) whose kind is unset or
// 5 and whose filters pass; else, when no line had such a kind, the one
// control object the attribute's classes choose (the class table).
void QueueAttributeDefinitions(VCControlWriter& writer, ControlDefinitionStore& store,
                               const JuxLib::CJuxTransaction& transaction,
                               const AttributeDefinitionQuery& query);

// A definition queued on `writer` has the ProgID "RIDUZI.XMLDashboard"
// and, for a non-empty `name`, a name text that contains it.
bool HasDashboardDefinition(const VCControlWriter& writer, std::string_view name);
