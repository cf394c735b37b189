/*
 * Stores no property: Set drops its pointer without taking ownership, Get gives null, and
 * QueryProperty fails without writing its output.
 */
#include "viewtree/itemsettings.h"

HRESULT ItemSettings::QueryProperty(std::int32_t, JuxLib::CJuxValue*) const { return E_FAIL; }

std::uint64_t ItemSettings::GetFlagBits() const { return 0; }

bool ItemSettings::HasOption11(bool forced) const { return forced; }

ItemProperty* ItemSettings::Get(std::int32_t) const { return nullptr; }

void ItemSettings::Set(std::int32_t, ItemProperty*) {}
