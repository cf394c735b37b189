// A view's definition record read from one of its definition aggregates:
// its entry lists JuxRef_viewentryfirst and JuxRef_viewentrysecond.
#pragma once

#include "h/juxvalue.h"
#include "viewtree/tree/viewdefinitionrecord.h"

// `record` takes the two entry lists of `aggregate`; a list the aggregate
// does not hold is empty.
void InitDefinitionRecord(ViewDefinitionRecord& record, const JuxLib::CJuxAggregate& aggregate);
