/*
 * Evaluates arithmetic, bitwise and comparison operators on pairs of VARIANTs. An operand is first
 * resolved through references and default values and sorted into a Kind; the two kinds then choose
 * the result type. Evaluate reads both operands as 64-bit integers or as doubles, applies the
 * operation, and stores the outcome in the chosen type or a wider one. The value is built in a
 * temporary and moved to the caller's result as the last step, so the result may be one of the
 * operands and keeps its old value on failure. VarCmp shares the operand reading but answers
 * through its return code.
 */
#include "com/varops.h"

#include "com/dispatch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace {

// How an operand takes part, in rising order of the result type it asks
// for in Add (booleans rank as VT_I2, text as VT_R8).
enum class Kind : std::uint8_t {
  // The order of these values is used in comparisons: AddType and ModType take the higher kind,
  // and CompareNumbers treats everything up to kI8 as an integer. A new kind has to be placed with
  // all three in mind.
  kEmpty,
  kUI1,
  kBool,
  kI2,
  kI4,
  kI8,
  kR4,
  kR8,
  kText,
  kDate,
  kNull,
  kError
};

// Types without a kind of their own join the next one that holds their range: VT_UI2 reaches
// 65535, too much for VT_I2, so it counts as kI4. VT_UI8 has no wider integer and joins kI8; a
// value above 2^63 - 1 then fails with DISP_E_OVERFLOW when it is read as an integer.
std::optional<Kind> KindOf(VARTYPE vt) {
  switch (vt) {
    case VT_EMPTY:
      return Kind::kEmpty;
    case VT_NULL:
      return Kind::kNull;
    case VT_UI1:
      return Kind::kUI1;
    case VT_BOOL:
      return Kind::kBool;
    case VT_I1:
    case VT_I2:
      return Kind::kI2;
    case VT_UI2:
    case VT_I4:
    case VT_INT:
      return Kind::kI4;
    case VT_UI4:
    case VT_UINT:
    case VT_I8:
    case VT_UI8:
      return Kind::kI8;
    case VT_R4:
      return Kind::kR4;
    case VT_R8:
      return Kind::kR8;
    case VT_BSTR:
      return Kind::kText;
    case VT_DATE:
      return Kind::kDate;
    case VT_ERROR:
      return Kind::kError;
    default:
      return std::nullopt;
  }
}

// The code for an operand type that takes no part.
HRESULT RefusalOf(VARTYPE vt) {
  // Init reads one default value and no further, so a default value that is itself an object ends
  // here as a mismatch. VT_CY and VT_DECIMAL, though valid to copy, give DISP_E_BADVARTYPE.
  const bool mismatch = vt == VT_UNKNOWN || vt == VT_DISPATCH || (vt & VT_ARRAY);
  return mismatch ? DISP_E_TYPEMISMATCH : DISP_E_BADVARTYPE;
}

// One operand, read through references and default values.
class Operand {
 public:
  // Afterwards `value_` points either at the caller's VARIANT, which is not copied and must stay
  // unchanged while the operand is in use, or at `held_`. An initialized Operand must therefore
  // not be moved: its pointer would still lead to the old `held_`.
  HRESULT Init(const VARIANT* v) {
    if (!v) return E_INVALIDARG;
    if (v->vt & VT_BYREF) {
      if (HRESULT hr = VariantCopyInd(held_.Put(), v); FAILED(hr)) return hr;
      v = held_.Get();
    }
    // Tested after the reference is resolved, so a reference to an object is read through its
    // default value too.
    if (v->vt == VT_DISPATCH) {
      // A separate Variant is needed because `v` may point at `held_`; writing the default value
      // straight into it would release the object while it is being read.
      Variant value;
      if (FAILED(DispatchDefaultValue(v->pdispVal, LOCALE_USER_DEFAULT, value.Put()))) {
        return DISP_E_TYPEMISMATCH;
      }
      held_ = std::move(value);
      v = held_.Get();
    }
    const auto kind = KindOf(v->vt);
    if (!kind) return RefusalOf(v->vt);
    value_ = v;
    kind_ = *kind;
    return S_OK;
  }

  Kind kind() const { return kind_; }
  // Valid after a successful Init; before that `value_` is null.
  const VARIANT& value() const { return *value_; }
  std::u16string_view Text() const {
    return kind_ == Kind::kText ? BstrView(value_->bstrVal) : std::u16string_view();
  }

 private:
  Variant held_;
  const VARIANT* value_ = nullptr;
  Kind kind_ = Kind::kEmpty;
};

bool IsTextOrEmpty(const Operand& x) { return x.kind() == Kind::kText || x.kind() == Kind::kEmpty; }

// ---- Result types --------------------------------------------------------

VARTYPE TypeOf(Kind k) {
  // The default branch covers kEmpty, kNull and kError. The callers keep these out: AddType
  // answers for two empties itself, IntegerKind turns kEmpty into kI2, and nulls and errors are
  // handled before a type is chosen.
  switch (k) {
    case Kind::kUI1:
      return VT_UI1;
    case Kind::kBool:
    case Kind::kI2:
      return VT_I2;
    case Kind::kI4:
      return VT_I4;
    case Kind::kI8:
      return VT_I8;
    case Kind::kR4:
      return VT_R4;
    case Kind::kR8:
    case Kind::kText:
      return VT_R8;
    case Kind::kDate:
      return VT_DATE;
    default:
      return VT_EMPTY;
  }
}

VARTYPE AddType(Kind a, Kind b) {
  if (a == Kind::kEmpty && b == Kind::kEmpty) return VT_I2;
  // minmax returns references to `a` and `b`, which are parameters and so outlive their use here.
  const auto [low, high] = std::minmax(a, b);
  // A float holds 24 significant bits, too few for every 32-bit or 64-bit integer, so VT_I4 +
  // VT_R4 gives VT_R8 while VT_I2 + VT_R4 stays VT_R4.
  if (high == Kind::kR4 && (low == Kind::kI4 || low == Kind::kI8)) return VT_R8;
  return TypeOf(high);
}

VARTYPE SubType(Kind a, Kind b) {
  // The distance between two dates is a plain number of days; a date minus a number is still a
  // date.
  return a == Kind::kDate && b == Kind::kDate ? VT_R8 : AddType(a, b);
}

VARTYPE MulType(Kind a, Kind b) {
  const VARTYPE type = AddType(a, b);
  return type == VT_DATE ? VT_R8 : type;
}

// Division never yields an integer type: 7 / 2 with VT_I4 operands is 3.5 as VT_R8.
VARTYPE DivType(Kind a, Kind b) { return AddType(a, b) == VT_R4 ? VT_R4 : VT_R8; }

// The integer an operand becomes in Mod and the bitwise operations.
Kind IntegerKind(Kind k) {
  // Real numbers, text and dates count as VT_I4 for the result type, but ReadInteger reads them as
  // 64-bit, so larger values still work and widen the result. Rounding comes first: 5.5 Mod 2 is 6
  // Mod 2 = 0.
  switch (k) {
    case Kind::kEmpty:
    case Kind::kBool:
      return Kind::kI2;
    case Kind::kR4:
    case Kind::kR8:
    case Kind::kText:
    case Kind::kDate:
      return Kind::kI4;
    default:
      return k;
  }
}

VARTYPE ModType(Kind a, Kind b) { return TypeOf(std::max(IntegerKind(a), IntegerKind(b))); }

// Booleans stay booleans; text takes the other operand's part.
VARTYPE LogicType(Kind a, Kind b) {
  // True And 3 is not boolish on both sides, so it is bitwise in VT_I2: -1 & 3 = 3. With "6" And a
  // VT_I4, the text counts as VT_I4; with "6" And True, the result is VT_BOOL.
  auto boolish = [](Kind k) { return k == Kind::kBool || k == Kind::kText; };
  if (boolish(a) && boolish(b)) return VT_BOOL;
  if (a == Kind::kText) a = b;
  if (b == Kind::kText) b = a;
  return ModType(a, b);
}

// Text needs its own case because LogicType would see two boolish operands and answer VT_BOOL. Not
// "5" is -6 as VT_I4.
VARTYPE NotType(Kind k) { return k == Kind::kText ? VT_I4 : LogicType(k, k); }

bool IsRealType(VARTYPE vt) { return vt == VT_R4 || vt == VT_R8 || vt == VT_DATE; }

std::int64_t AllOnes(VARTYPE vt) { return vt == VT_UI1 ? 0xFF : -1; }

// ---- Reading operands and storing results ---------------------------------

HRESULT ReadInteger(const Operand& x, VARTYPE type, std::int64_t* out) {
  Variant v;
  // `type` matters here just for VT_BOOL, where any number other than 0 reads as -1. Otherwise the
  // value is read at full 64-bit width, and StoreInteger deals with the range.
  VARTYPE as = type == VT_BOOL ? VT_BOOL : VT_I8;
  HRESULT hr = VariantChangeType(v.Get(), &x.value(), 0, as);
  // A number is tried first, so "12" stays 12 and "True" becomes -1. Text that is neither fails
  // the second time as well; an overflow is reported without a retry.
  if (hr == DISP_E_TYPEMISMATCH && x.kind() == Kind::kText && as != VT_BOOL) {
    as = VT_BOOL;  // "True" and "False"
    hr = VariantChangeType(v.Get(), &x.value(), 0, as);
  }
  if (FAILED(hr)) return hr;
  *out = as == VT_BOOL ? v.Get()->boolVal : v.Get()->llVal;
  return S_OK;
}

// Has no second try for the words, so "True" * 2 is DISP_E_TYPEMISMATCH although "True" And 2
// works.
HRESULT ReadReal(const Operand& x, double* out) {
  Variant v;
  if (HRESULT hr = VariantChangeType(v.Get(), &x.value(), 0, VT_R8); FAILED(hr)) return hr;
  *out = v.Get()->dblVal;
  return S_OK;
}

template <class T>
bool Fits(std::int64_t value) {
  return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
}

// Stores `value` as `type`, widening VT_UI1 -> VT_I2 -> VT_I4 -> VT_I8 until
// it fits.
HRESULT StoreInteger(std::int64_t value, VARTYPE type, VARIANT* out) {
  // Writes without clearing, so `out` must own nothing. The type can grow but not shrink: VT_UI1
  // 200 + 100 gives VT_I2 300, VT_UI1 3 - 5 gives VT_I2 -2, and a VT_I4 result of 5 stays VT_I4.
  // VT_BOOL needs no range test because its operands were read as 0 or -1, and the bitwise
  // operations keep them so.
  if (type == VT_BOOL) {
    out->boolVal = static_cast<VARIANT_BOOL>(value);
  } else if (type == VT_UI1 && Fits<BYTE>(value)) {
    out->bVal = static_cast<BYTE>(value);
  } else if ((type == VT_UI1 || type == VT_I2) && Fits<SHORT>(value)) {
    type = VT_I2;
    out->iVal = static_cast<SHORT>(value);
  } else if (type != VT_I8 && Fits<LONG>(value)) {
    type = VT_I4;
    out->lVal = static_cast<LONG>(value);
  } else {
    type = VT_I8;
    out->llVal = value;
  }
  out->vt = type;
  return S_OK;
}

HRESULT StoreReal(double value, VARTYPE type, VARIANT* out) {
  // Infinity means the double itself overflowed, as in 1E+308 * 10. A result too large for a float
  // alone moves to VT_R8: 1E+30 * 1E+30 in VT_R4 becomes 1E+60.
  if (std::isinf(value)) return DISP_E_OVERFLOW;
  if (type == VT_R4 && !std::isinf(static_cast<float>(value))) {
    out->fltVal = static_cast<float>(value);
  } else if (type == VT_DATE) {
    out->date = value;
  } else {
    type = VT_R8;
    out->dblVal = value;
  }
  out->vt = type;
  return S_OK;
}

HRESULT StoreNull(VARIANT* out) {
  out->vt = VT_NULL;
  return S_OK;
}

// ---- The engine ------------------------------------------------------------

// What VT_NULL does to an operation.
enum class NullRule { kPropagate, kAnd, kOr };

// A binary operation: its result type, its work on integers (null when the
// result is never an integer) and on floats (null when it is never a float).
struct BinaryOp {
  // Evaluate calls the function that matches the result type without testing it for null, so
  // `result_type` must not return a real type when `on_reals` is null, nor an integer type when
  // `on_integers` is null.
  VARTYPE (*result_type)(Kind, Kind);
  HRESULT (*on_integers)(std::int64_t, std::int64_t, std::int64_t*);
  HRESULT (*on_reals)(double, double, double*);
  NullRule null_rule;
};

HRESULT Overflowed(bool overflow) { return overflow ? DISP_E_OVERFLOW : S_OK; }

// Integers widen as far as VT_I8 and then stop: a sum beyond 64 bits is DISP_E_OVERFLOW and does
// not turn into VT_R8. The same holds for kSub and kMul.
constexpr BinaryOp kAdd{AddType,
                        [](std::int64_t x, std::int64_t y, std::int64_t* r) {
                          return Overflowed(__builtin_add_overflow(x, y, r));
                        },
                        [](double x, double y, double* r) { return *r = x + y, S_OK; },
                        NullRule::kPropagate};

constexpr BinaryOp kSub{SubType,
                        [](std::int64_t x, std::int64_t y, std::int64_t* r) {
                          return Overflowed(__builtin_sub_overflow(x, y, r));
                        },
                        [](double x, double y, double* r) { return *r = x - y, S_OK; },
                        NullRule::kPropagate};

constexpr BinaryOp kMul{MulType,
                        [](std::int64_t x, std::int64_t y, std::int64_t* r) {
                          return Overflowed(__builtin_mul_overflow(x, y, r));
                        },
                        [](double x, double y, double* r) { return *r = x * y, S_OK; },
                        NullRule::kPropagate};

constexpr BinaryOp kDiv{DivType, nullptr,
                        [](double x, double y, double* r) {
                          // 0 / 0 reports overflow, any other number over 0 division by zero. An
                          // empty divisor reads as 0 and lands here too.
                          if (y == 0) return x == 0 ? DISP_E_OVERFLOW : DISP_E_DIVBYZERO;
                          return *r = x / y, S_OK;
                        },
                        NullRule::kPropagate};

constexpr BinaryOp kMod{ModType,
                        [](std::int64_t x, std::int64_t y, std::int64_t* r) {
                          // Tests the rounded divisor, so x Mod 0.4 is a division by zero as well.
                          if (y == 0) return DISP_E_DIVBYZERO;
                          // The remainder by -1 is 0 for any x, but the lowest 64-bit integer % -1
                          // overflows in C++ and can trap, so it is not computed. The sign follows
                          // the left operand: -7 Mod 3 is -1.
                          return *r = y == -1 ? 0 : x % y, S_OK;
                        },
                        nullptr, NullRule::kPropagate};

constexpr BinaryOp kAnd{
    LogicType, [](std::int64_t x, std::int64_t y, std::int64_t* r) { return *r = x & y, S_OK; },
    nullptr, NullRule::kAnd};

constexpr BinaryOp kOr{
    LogicType, [](std::int64_t x, std::int64_t y, std::int64_t* r) { return *r = x | y, S_OK; },
    nullptr, NullRule::kOr};

// And/Or with one VT_NULL operand: the other decides when it is 0 (And) or
// all ones (Or), else the result is unknown.
HRESULT DecideWithNull(const BinaryOp& op, const Operand& a, const Operand& b, VARIANT* out) {
  // If both are null, `known` is the null `b` and the next line answers.
  const Operand& known = a.kind() == Kind::kNull ? b : a;
  if (known.kind() == Kind::kNull) return StoreNull(out);
  const VARTYPE type = op.result_type(known.kind(), known.kind());
  std::int64_t x;
  if (HRESULT hr = ReadInteger(known, type, &x); FAILED(hr)) return hr;
  // Null And 0 is 0 and Null Or True is True, whatever the unknown side holds; Null And 5 stays
  // null. For VT_UI1 the deciding Or value is 255.
  const std::int64_t decisive = op.null_rule == NullRule::kAnd ? 0 : AllOnes(type);
  return x == decisive ? StoreInteger(x, type, out) : StoreNull(out);
}

HRESULT Evaluate(const BinaryOp& op, const Operand& a, const Operand& b, VARIANT* out) {
  // Has to come before the result type, which has no answer for kNull. With kPropagate the other
  // operand is not read at all: Null / 0 and Null * "abc" are both null.
  if (a.kind() == Kind::kNull || b.kind() == Kind::kNull) {
    return op.null_rule == NullRule::kPropagate ? StoreNull(out) : DecideWithNull(op, a, b, out);
  }
  // VT_R4 is computed in double and narrowed when stored. VT_I4 2147483647 + 1 is computed in 64
  // bits and stored as VT_I8 2147483648.
  const VARTYPE type = op.result_type(a.kind(), b.kind());
  if (IsRealType(type)) {
    double x, y, r;
    if (HRESULT hr = ReadReal(a, &x); FAILED(hr)) return hr;
    if (HRESULT hr = ReadReal(b, &y); FAILED(hr)) return hr;
    if (HRESULT hr = op.on_reals(x, y, &r); FAILED(hr)) return hr;
    return StoreReal(r, type, out);
  }
  std::int64_t x, y, r;
  if (HRESULT hr = ReadInteger(a, type, &x); FAILED(hr)) return hr;
  if (HRESULT hr = ReadInteger(b, type, &y); FAILED(hr)) return hr;
  if (HRESULT hr = op.on_integers(x, y, &r); FAILED(hr)) return hr;
  return StoreInteger(r, type, out);
}

HRESULT Concatenate(const Operand& a, const Operand& b, VARIANT* out) {
  const std::u16string_view left = a.Text();
  const std::u16string_view right = b.Text();
  // A null source reserves the space and leaves the characters unset; the two copies below fill
  // exactly that length. Working by length keeps embedded zero characters.
  BSTR text = SysAllocStringLen(nullptr, static_cast<UINT>(left.size() + right.size()));
  if (!text) return E_OUTOFMEMORY;
  std::copy(left.begin(), left.end(), text);
  std::copy(right.begin(), right.end(), text + left.size());
  out->bstrVal = text;
  out->vt = VT_BSTR;
  return S_OK;
}

// Moves a computed value into the caller's result.
HRESULT Deliver(Variant& value, VARIANT* result) {
  // `result` must hold a valid VARIANT, since its old value is released here. If that fails, as
  // for a locked array, `result` keeps its value and the computed one is freed by its owner.
  if (HRESULT hr = VariantClear(result); FAILED(hr)) return hr;
  *result = value.Detach();
  return S_OK;
}

HRESULT PrepareOperand(Operand& x, const VARIANT* v) {
  if (HRESULT hr = x.Init(v); FAILED(hr)) return hr;
  // Error values are refused here and not in Init, because VarCmp accepts them.
  return x.kind() == Kind::kError ? DISP_E_TYPEMISMATCH : S_OK;
}

// Prepares both operands, computes with `compute` and delivers the value.
template <class Compute>
HRESULT RunBinary(const VARIANT* left, const VARIANT* right, VARIANT* result, Compute compute) {
  if (!result) return E_INVALIDARG;
  // The left operand is prepared first, so its failure code wins when both are bad.
  Operand a, b;
  if (HRESULT hr = PrepareOperand(a, left); FAILED(hr)) return hr;
  if (HRESULT hr = PrepareOperand(b, right); FAILED(hr)) return hr;
  Variant value;
  if (HRESULT hr = compute(a, b, value.Get()); FAILED(hr)) return hr;
  return Deliver(value, result);
}

HRESULT RunBinary(const BinaryOp& op, const VARIANT* left, const VARIANT* right, VARIANT* result) {
  return RunBinary(left, right, result, [&op](const Operand& a, const Operand& b, VARIANT* out) {
    return Evaluate(op, a, b, out);
  });
}

template <class T>
HRESULT Order(T x, T y) {
  // Needs nothing but operator<. Text is ordered by UTF-16 code units, without locale or case
  // folding, so "B" comes before "a".
  return x < y ? VARCMP_LT : (y < x ? VARCMP_GT : VARCMP_EQ);
}

HRESULT CompareNumbers(const Operand& a, const Operand& b) {
  // Integers are compared as integers because a double cannot tell 9007199254740993 from
  // 9007199254740992. Empty takes part as 0 and True as -1.
  if (a.kind() <= Kind::kI8 && b.kind() <= Kind::kI8) {
    std::int64_t x, y;
    if (HRESULT hr = ReadInteger(a, VT_I8, &x); FAILED(hr)) return hr;
    if (HRESULT hr = ReadInteger(b, VT_I8, &y); FAILED(hr)) return hr;
    return Order(x, y);
  }
  double x, y;
  if (HRESULT hr = ReadReal(a, &x); FAILED(hr)) return hr;
  if (HRESULT hr = ReadReal(b, &y); FAILED(hr)) return hr;
  return Order(x, y);
}

}  // namespace

HRESULT VarAdd(const VARIANT* left, const VARIANT* right, VARIANT* result) {
  return RunBinary(left, right, result, [](const Operand& a, const Operand& b, VARIANT* out) {
    // "1" + "2" is "12", but "1" + 2 is the number 3. Empty + "a" is "a", two empties add up to
    // VT_I2 0, and a null on either side goes to Evaluate and stays null.
    const bool concatenate = IsTextOrEmpty(a) && IsTextOrEmpty(b) &&
                             (a.kind() == Kind::kText || b.kind() == Kind::kText);
    return concatenate ? Concatenate(a, b, out) : Evaluate(kAdd, a, b, out);
  });
}

HRESULT VarSub(const VARIANT* left, const VARIANT* right, VARIANT* result) {
  return RunBinary(kSub, left, right, result);
}

HRESULT VarMul(const VARIANT* left, const VARIANT* right, VARIANT* result) {
  return RunBinary(kMul, left, right, result);
}

HRESULT VarDiv(const VARIANT* left, const VARIANT* right, VARIANT* result) {
  return RunBinary(kDiv, left, right, result);
}

HRESULT VarMod(const VARIANT* left, const VARIANT* right, VARIANT* result) {
  return RunBinary(kMod, left, right, result);
}

HRESULT VarAnd(const VARIANT* left, const VARIANT* right, VARIANT* result) {
  return RunBinary(kAnd, left, right, result);
}

HRESULT VarOr(const VARIANT* left, const VARIANT* right, VARIANT* result) {
  return RunBinary(kOr, left, right, result);
}

HRESULT VarNeg(const VARIANT* in, VARIANT* result) {
  // Subtracting from a VT_I2 zero reuses the type rules: VT_UI1 5 gives VT_I2 -5, True gives 1,
  // and VT_I2 -32768 widens to VT_I4 32768. The lowest VT_I8 has no positive counterpart and
  // overflows.
  VARIANT zero{};
  zero.vt = VT_I2;
  return VarSub(&zero, in, result);
}

HRESULT VarNot(const VARIANT* in, VARIANT* result) {
  if (!result) return E_INVALIDARG;
  Operand x;
  if (HRESULT hr = PrepareOperand(x, in); FAILED(hr)) return hr;
  Variant value;
  if (x.kind() == Kind::kNull) {
    StoreNull(value.Get());
  } else {
    const VARTYPE type = NotType(x.kind());
    std::int64_t bits;
    if (HRESULT hr = ReadInteger(x, type, &bits); FAILED(hr)) return hr;
    // The mask keeps a VT_UI1 result in its type: Not 5 is 250. Without it the value would be -6
    // and StoreInteger would widen it to VT_I2.
    StoreInteger(~bits & (type == VT_UI1 ? 0xFF : ~std::int64_t{0}), type, value.Get());
  }
  return Deliver(value, result);
}

HRESULT VarCmp(const VARIANT* left, const VARIANT* right, LCID, ULONG flags) {
  // The comparison result is the return value itself, so callers have to tell the VARCMP codes
  // from failure codes. The locale is not used.
  if (flags != 0) return E_INVALIDARG;
  Operand a, b;
  if (HRESULT hr = a.Init(left); FAILED(hr)) return hr;
  if (HRESULT hr = b.Init(right); FAILED(hr)) return hr;
  // Null is tested before errors, so comparing a null with an error gives VARCMP_NULL, not a
  // mismatch.
  if (a.kind() == Kind::kNull || b.kind() == Kind::kNull) return VARCMP_NULL;
  if (a.kind() == Kind::kError || b.kind() == Kind::kError) {
    return a.kind() == b.kind() ? VARCMP_EQ : DISP_E_TYPEMISMATCH;
  }
  if (a.kind() == Kind::kText || b.kind() == Kind::kText) {
    // Text is not converted to a number here: it ranks above any number or date, so "5" is greater
    // than 10. Empty against text counts as "".
    if (!IsTextOrEmpty(a) || !IsTextOrEmpty(b)) {
      return a.kind() == Kind::kText ? VARCMP_GT : VARCMP_LT;
    }
    return Order(a.Text(), b.Text());
  }
  return CompareNumbers(a, b);
}
