/*
 * Fills a view's definition record from one aggregate, replacing both entry lists and reporting no
 * failure.
 */
#include "forms/definitionrecord.h"

#include "h/juxrefs.h"

void InitDefinitionRecord(ViewDefinitionRecord& record, const JuxLib::CJuxAggregate& aggregate) {
  record.first_entries = AggregateGetAggregateList_viewentryfirst(aggregate);
  record.second_entries = AggregateGetAggregateList_viewentrysecond(aggregate);
}
