#include "generation/errorapplication.h"

HRESULT ShowErrorApplication(ViewProcessContext&, HRESULT result, const JuxLib::CJuxValue&,
                             const JuxLib::CJuxValue&, std::uint32_t) {
  return result;
}
