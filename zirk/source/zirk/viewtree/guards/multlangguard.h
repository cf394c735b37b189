// Whether the user works multilingually (the user environment's boolean
// JUX.1.1.1.2119).
#pragma once

#include "viewtree/guards/viewguard.h"

#include <cstdint>

class CheckMultLangGuard final : public ViewGuard {
 public:
  explicit CheckMultLangGuard(std::uint8_t multilingual) : multilingual(multilingual) {}

  // S_FALSE when the current user environment's switch differs from the
  // recorded one, else S_OK.
  [[nodiscard]] HRESULT Check(ViewProcessContext& context, Item* item) override;

  std::uint8_t multilingual;
};

// The current user environment's multilingual switch, in `transaction`.
std::uint8_t ReadMultilingualSwitch(const ViewProcessContext& context);
