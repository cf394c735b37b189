#include "language/jse/jsewordops.h"

#include "com/bstr.h"
#include "com/varops.h"

#include <cstdint>
#include <limits>
#include <string_view>

namespace {

// The rank of an integer type in the result type of the OLE operators.
int IntegerRank(VARTYPE vt) {
  switch (vt) {
    case VT_I2:
      return 1;
    case VT_I4:
      return 2;
    case VT_I8:
      return 3;
    default:
      return 0;
  }
}

std::int64_t IntegerOf(const VARIANT& value) {
  switch (value.vt) {
    case VT_I2:
      return value.iVal;
    case VT_I4:
      return value.lVal;
    default:
      return value.llVal;
  }
}

// As the operators store a result of integer type `rank`: widened until it
// fits, never narrowed below VT_I8 once that is the type.
void StoreInteger(std::int64_t value, int rank, VARIANT* target) {
  if (rank == 1 && value >= std::numeric_limits<SHORT>::min() &&
      value <= std::numeric_limits<SHORT>::max()) {
    target->vt = VT_I2;
    target->iVal = static_cast<SHORT>(value);
  } else if (rank != 3 && value >= std::numeric_limits<LONG>::min() &&
             value <= std::numeric_limits<LONG>::max()) {
    target->vt = VT_I4;
    target->lVal = static_cast<LONG>(value);
  } else {
    target->vt = VT_I8;
    target->llVal = value;
  }
}

// «+» of two texts: one allocation, for the result.
bool ConcatenateTexts(BSTR left, BSTR right, VARIANT* target) {
  const std::u16string_view x = BstrView(left);
  const std::u16string_view y = BstrView(right);
  BSTR text = SysAllocStringLen(nullptr, static_cast<UINT>(x.size() + y.size()));
  if (!text) return false;
  x.copy(text, x.size());
  y.copy(text + x.size(), y.size());
  target->vt = VT_BSTR;
  target->bstrVal = text;
  return true;
}

template <class T>
HRESULT Order(T x, T y) {
  return x < y ? VARCMP_LT : (y < x ? VARCMP_GT : VARCMP_EQ);
}

}  // namespace

bool CombineWords(JseOperator op, const VARIANT& left, const VARIANT& right, VARIANT* target) {
  if (op == JseOperator::kAdd && left.vt == VT_BSTR && right.vt == VT_BSTR) {
    return ConcatenateTexts(left.bstrVal, right.bstrVal, target);
  }
  const int left_rank = IntegerRank(left.vt);
  const int right_rank = IntegerRank(right.vt);
  if (left_rank == 0 || right_rank == 0) return false;
  std::int64_t r = 0;
  if (!CombineIntegers(op, IntegerOf(left), IntegerOf(right), &r)) return false;
  StoreInteger(r, left_rank > right_rank ? left_rank : right_rank, target);
  return true;
}

bool CompareWords(const VARIANT& left, const VARIANT& right, HRESULT* order) {
  if (IntegerRank(left.vt) != 0 && IntegerRank(right.vt) != 0) {
    *order = Order(IntegerOf(left), IntegerOf(right));
  } else if (left.vt == VT_R8 && right.vt == VT_R8) {
    *order = Order(left.dblVal, right.dblVal);
  } else if (left.vt == VT_BSTR && right.vt == VT_BSTR) {
    *order = Order(BstrView(left.bstrVal), BstrView(right.bstrVal));
  } else {
    return false;
  }
  return true;
}
