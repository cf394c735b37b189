// The overlay path of a frame grows by the path depths at which overlay
// applications start.
#include "h/juxvaluearray.h"
#include "steps/stack/engstack.h"

#include <utility>

HRESULT EngineStack::AddOverlayIndex(std::int64_t index) {
  JuxLib::CJuxValueArray path;
  HRESULT hr = path.Assign(overlay_path, JuxLib::CJuxType::INTEGER);
  if (FAILED(hr)) return hr;
  const JuxLib::CJuxValue number = JuxLib::CJuxInteger::FromInt64(index);
  // A rising path stays rising: adding 2 to {1, 3} answers S_OK and changes nothing.
  if (JuxLib::ValueArrayFindInteger(path, number, 0) != JuxLib::kNotFound) {
    return S_OK;
  }
  const std::uint32_t count = path.GetCount();
  if (count > 0 && path[count - 1].ToInteger() >= index) return S_OK;
  const JuxLib::CJuxValue mirrored =
      JuxLib::CJuxDictionary::FromValue(global_dictionary).GetEntry("sys_overlaypath");
  // When the lengths differ, the last entry is replaced: {1, 3} against a state entry {1} takes 5
  // as {1, 5}; against {1, 3} it becomes {1, 3, 5}.
  if (count > 0 && count != mirrored.GetValueCount()) hr = path.Delete(count - 1);
  if (SUCCEEDED(hr)) hr = path.Append(number);
  if (FAILED(hr)) return hr;
  overlay_path = std::move(path);
  return S_OK;
}
