/*
 * Loading and parsing answer E_NOTIMPL and leave the entry as it was, while the apply functions
 * answer S_OK and change neither view nor item. TargetsApplyToView accepts any target list. The
 * two named-target tests match nothing and write no output, so a caller must set its counts
 * beforehand.
 */
#include "viewtree/itemproperty.h"

// A default-constructed expression, whatever the entry's text and flag.
JuxLib::CJuxExpression ItemProperty::GetExpression() const { return {}; }

HRESULT LoadPropertyEntry(ItemProperty&, const JuxLib::CJuxValue&) { return E_NOTIMPL; }

HRESULT ParsePropertyEntry(ItemProperty&, const JuxLib::CJuxValue&, const WytGuiBase::AnsiStr&,
                           const JuxLib::CJuxValue&) {
  return E_NOTIMPL;
}

bool TargetsApplyToView(const JuxLib::CJuxValueArray&, const JuxLib::CJuxValue&) { return true; }

bool MatchNamedTarget(const JuxLib::CJuxValueArray&, const JuxLib::CJuxValue&, const char*,
                      const char*, WytGuiBase::AnsiStr*) {
  return false;
}

bool CountNamedTargets(const JuxLib::CJuxValueArray&, const JuxLib::CJuxValue&, const char*,
                       const char*, std::uint32_t*, std::uint32_t*, JuxLib::CJuxValueArray*) {
  return false;
}

HRESULT ApplyPageProperty(AppView&, ItemProperty&) { return S_OK; }

HRESULT ApplyItemProperty(Item&, ItemProperty&) { return S_OK; }

HRESULT RouteItemProperty(Item&, ItemProperty&) { return S_OK; }
