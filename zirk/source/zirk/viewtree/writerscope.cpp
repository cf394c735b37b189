/*
 * Fetches a container's writer through COM, so on success the caller owns a reference to release.
 */
#include "viewtree/writerscope.h"

#include "viewtree/vc.h"

HRESULT EnterWriterScope(VCSingle& container, ViewProcessContext&, const IID& iid, void** writer) {
  *writer = nullptr;
  if (!container.writer) return E_NOINTERFACE;
  return container.writer->QueryInterface(iid, writer);
}
