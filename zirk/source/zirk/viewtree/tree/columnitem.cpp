#include "viewtree/tree/columnitem.h"

ColumnItem::ColumnItem(std::int32_t item_mode) : Item(kColumnKind, item_mode) {}

ColumnItem::~ColumnItem() = default;

HRESULT ColumnItem::Prepare(ViewProcessContext& context, bool force) {
  const HRESULT hr = PrepareItem(context, force);
  if (!keeps_complex) complex = false;
  return hr;
}
