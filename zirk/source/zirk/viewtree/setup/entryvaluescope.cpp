#include "viewtree/setup/entryvaluescope.h"

bool PrepareEntryValueScope(EntryValueScope&, ViewProcessContext&, Item&, const JuxLib::CJuxValue&,
                            const JuxLib::CJuxValue&) {
  return true;
}
