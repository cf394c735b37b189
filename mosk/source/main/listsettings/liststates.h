// The states a list's column menu reads: a boolean that is true, false or
// left without a value (not available), and the test of a list's property
// path for a step into aggregate lines, after which the object's and the
// class's defaults are neither loaded nor saved.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <cstdint>
#include <optional>
#include <span>

namespace MoskListSettings {

using ListState = std::optional<bool>;

// Parameter `index` := the state, as a boolean or the blank value.
[[nodiscard]] HRESULT WriteState(JuxLib::CJuxMethod& method, std::uint32_t index, ListState state);

// Parameters `first`, `first` + 1, ... := `states`, in order; the first
// failed write stops the rest and is answered.
[[nodiscard]] HRESULT WriteStates(JuxLib::CJuxMethod& method, std::uint32_t first,
                                  std::span<const ListState> states);

// `found` := some step of the path (parameter `path_index`, its indices
// `indices_index`) names a line attribute; looked at only when the path has
// more than one segment and more than one index. The walk's status.
[[nodiscard]] HRESULT ReadPathLineStep(const JuxLib::CJuxMethod& method, std::uint32_t path_index,
                                       std::uint32_t indices_index, bool& found);

}  // namespace MoskListSettings
