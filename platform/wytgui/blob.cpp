/*
 * Allocates, fills and frees the blocks behind Blob, header and bytes in one piece.
 */
#include "wytgui/blob.h"

#include "wytgui/particle.h"

#include <cstring>

namespace WytGuiBase {

Blob::Imp* Blob::Imp::Alloc(std::uint32_t size) {
  auto* imp = static_cast<Imp*>(AllocParticle(sizeof(Imp) + size));
  if (imp == nullptr) return nullptr;
  imp->refs = 1;
  imp->size = size;
  return imp;
}

void Blob::Imp::Free(Imp* imp) {
  // The freed size is worked out from `size`, so that field must keep its value from Alloc.
  if (imp != nullptr) FreeParticle(imp, sizeof(Imp) + imp->size);
}

Blob::Blob(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > UINT32_MAX) return;
  Imp* imp = Imp::Alloc(static_cast<std::uint32_t>(bytes.size()));
  if (imp == nullptr) return;
  std::memcpy(imp->GetBytes(), bytes.data(), bytes.size());
  imp_.Reset(imp);
}

}  // namespace WytGuiBase
