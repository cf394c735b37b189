// What the set-up of an application view keeps of its view definition for
// the checks of its pages.
#pragma once

#include "h/juxvaluearray.h"

struct ViewDefinitionRecord {
  // Pages are asked whether they have something to show.
  bool check_pages = true;
  // The two entry lists of the definition aggregate the record is read
  // from (InitDefinitionRecord, forms/definitionrecord.h).
  JuxLib::CJuxValueArray first_entries;
  JuxLib::CJuxValueArray second_entries;
};
