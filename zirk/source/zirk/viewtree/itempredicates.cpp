/*
 * Answers each question with a constant, whatever the item, settings or request hold: the tests
 * give false, and the abbreviation is a static text that callers need not free.
 */
#include "viewtree/itempredicates.h"

#include "viewtree/item.h"

bool IsControlIdPrefixed(const ViewProcessContext&) { return false; }

bool IsPageOrControlIdPrefixed(const ViewProcessContext&) { return false; }

bool IsPtRequest(ViewProcessContext&) { return false; }

bool IsTransformRequest(const ViewProcessContext&) { return false; }

bool HasOption31(const ItemSettings&) { return false; }

bool ReadUserFlagSetting(ViewProcessContext&) { return false; }

const char* GetValueKindAbbreviation(std::int64_t) { return ""; }

bool Item::IsWritable() const { return false; }
