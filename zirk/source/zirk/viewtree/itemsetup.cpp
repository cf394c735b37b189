/*
 * Setup of an item answers E_NOTIMPL, which a column passes on unchanged; ValidateValue accepts
 * any value, even without a context.
 */
#include "viewtree/columnitem.h"
#include "viewtree/item.h"

HRESULT Item::Setup(const ItemSetupArguments&) { return E_NOTIMPL; }

HRESULT Item::SetupFrom(const ItemSetupArguments&, Item&) { return E_NOTIMPL; }

HRESULT ColumnItem::Setup(const ItemSetupArguments& arguments) { return Item::Setup(arguments); }

HRESULT Item::ValidateValue(ViewProcessContext*, const JuxLib::CJuxValue&, std::int32_t) {
  return S_OK;
}
