/*
 * Computes the value of an expression by walking its tree of nodes recursively. Evaluate picks a
 * handler by the node's operator, and the handlers get their operands through EvaluateOperand or
 * straight from Evaluate again. A failed status passes up unchanged and ends the walk; errors
 * found here are raised by Fail with the position of a node. Literals and names were resolved
 * before the walk and are read from token_values_, while variables come from scope_. The handlers
 * share result_attribute_, which tells afterwards whether the outermost step was an attribute
 * read.
 */
#include "juxlib/expreval.h"

#include "h/juxvaluearray.h"
#include "juxlib/aggregateimp.h"
#include "juxlib/kernelerror.h"
#include "juxlib/session.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"
#include "juxlib/valueconvert.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace JuxLib {
namespace {

// Enumerations count as integers. Null references are not ruled out here, so callers test for them
// as well.
bool IsIntegral(const CJuxValue& value) {
  return value.GetTag() == JuxTag::kInteger || value.GetTag() == JuxTag::kEnum;
}

bool IsNumber(const CJuxValue& value) {
  return !value.IsNullReference() && (IsIntegral(value) || value.GetTag() == JuxTag::kFloat);
}

bool IsString(const CJuxValue& value) {
  return value.GetTag() == JuxTag::kString && !value.IsNullReference();
}

bool IsDateTime(const CJuxValue& value) {
  return value.GetTag() == JuxTag::kDateTime && !value.IsNullReference();
}

// Expects a value that passed IsNumber. Integers beyond 2^53 are rounded, so 9007199254740993
// becomes 9007199254740992.
double ToDouble(const CJuxValue& value) {
  return value.GetTag() == JuxTag::kFloat ? ReadFloat(value)
                                          : static_cast<double>(value.ToInteger());
}

CJuxValue MakeFloat(double number) {
  CJuxValue value;
  StoreFloat(value, number);
  return value;
}

CJuxValue MakeString(std::string_view text) {
  return CJuxString::FromAnsiStr(WytGuiBase::AnsiStr(text));
}

// The names carry their article because they are put into messages as they are, as in "arithmetic
// on a string and an integer". Emptiness is tested before the tag, so an empty value is called
// that whatever its kind.
std::string_view KindName(const CJuxValue& value) {
  if (IsEmptyValue(value)) return "an empty value";
  switch (value.GetTag()) {
    case JuxTag::kString:
      return "a string";
    case JuxTag::kInteger:
      return "an integer";
    case JuxTag::kFloat:
      return "a float";
    case JuxTag::kBoolean:
      return "a boolean";
    case JuxTag::kDateTime:
      return "a date-time";
    case JuxTag::kContent:
      return "a content";
    case JuxTag::kEnum:
      return "an enumeration";
    case JuxTag::kObject:
      return "an object";
    case JuxTag::kAggregate:
      return "an aggregate";
    case JuxTag::kInterface:
      return "an interface";
    case JuxTag::kDictionary:
      return "a dictionary";
    case JuxTag::kArray:
      return "a list";
    default:
      return "a value";
  }
}

// -1, 0 or 1.
template <class T>
int Order(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Expects one of the six comparison operators; the default branch stands for greater or equal.
bool TestOrder(ExprOp op, int order) {
  switch (op) {
    case ExprOp::kEqual:
      return order == 0;
    case ExprOp::kNotEqual:
      return order != 0;
    case ExprOp::kLess:
      return order < 0;
    case ExprOp::kLessEqual:
      return order <= 0;
    case ExprOp::kGreater:
      return order > 0;
    default:
      return order >= 0;
  }
}

// The entry `name` of a scope: a dictionary, or a list of dictionaries
// searched in order. False when none holds it.
bool FindScopeEntry(const CJuxValue& scope, const std::string& name, CJuxValue& entry) {
  // A single dictionary is walked as a list of one, so both forms of scope take the same loop.
  const CJuxValue* element = CJuxValueArray::GetData(scope);
  for (std::uint32_t i = 0, count = scope.GetValueCount(); i < count; ++i, ++element) {
    if (element->GetTag() != JuxTag::kDictionary || element->IsNullReference()) continue;
    const CJuxDictionary dictionary = CJuxDictionary::FromValue(*element);
    // Presence is asked before reading, so an entry that holds nothing counts as found and hides
    // one of the same name in a later dictionary or scope.
    if (dictionary.TestEntry(name.c_str())) {
      entry = dictionary.GetEntry(name.c_str());
      return true;
    }
  }
  return false;
}

}  // namespace

// Returns the failed status of the raised error, so callers can write return Fail(...). The
// position is the node's, as in "division by zero at 2".
HRESULT ExprEvaluator::Fail(const ExprNode& node, std::string_view what) {
  const std::string text = fmt::format("{} at {}", what, node.position);
  return RaiseKernelError(kErrExpressionEvaluation, {text});
}

HRESULT ExprEvaluator::Evaluate(const ExprNode& node, CJuxValue& result) {
  HRESULT hr = S_OK;
  switch (node.op) {
    case ExprOp::kLiteral:
      result = token_values_[node.token];
      break;
    case ExprOp::kNull:
      result = CJuxValue();
      break;
    case ExprOp::kObject:
      hr = EvaluateObject(node, result);
      break;
    case ExprOp::kVariable:
      hr = EvaluateVariable(node, result);
      break;
    case ExprOp::kLocal:
      hr = EvaluateScoped(node, scope_.local, result);
      break;
    case ExprOp::kGlobal:
      hr = EvaluateScoped(node, scope_.global, result);
      break;
    case ExprOp::kList:
      hr = EvaluateList(node, result);
      break;
    case ExprOp::kMember:
      hr = EvaluateMember(node, result);
      break;
    case ExprOp::kCall:
      hr = EvaluateCall(node, result);
      break;
    case ExprOp::kIndex:
      hr = EvaluateIndex(node, result);
      break;
    case ExprOp::kBoolean:
    case ExprOp::kString:
    case ExprOp::kInteger:
      hr = EvaluateConversion(node, result);
      break;
    case ExprOp::kNegate:
      hr = EvaluateNegate(node, result);
      break;
    case ExprOp::kNot:
      hr = EvaluateNot(node, result);
      break;
    case ExprOp::kAnd:
    case ExprOp::kOr:
      hr = EvaluateLogical(node, result);
      break;
    case ExprOp::kMultiply:
    case ExprOp::kDivide:
    case ExprOp::kRemainder:
    case ExprOp::kAdd:
    case ExprOp::kSubtract:
      hr = EvaluateArithmetic(node, result);
      break;
    case ExprOp::kEqual:
    case ExprOp::kNotEqual:
    case ExprOp::kLess:
    case ExprOp::kLessEqual:
    case ExprOp::kGreater:
    case ExprOp::kGreaterEqual:
      hr = EvaluateComparison(node, result);
      break;
  }
  // Runs after the operands, so an attribute read deeper in the tree is forgotten: juxobj.title
  // keeps its attribute, juxobj.title + '' does not. EvaluateMember sets the field itself.
  if (node.op != ExprOp::kMember) result_attribute_ = 0;
  return hr;
}

// Unwraps a list of one value, so an attribute holding a single object in a list can serve as
// receiver or operand. The work goes into a local, which leaves result unchanged on failure.
HRESULT ExprEvaluator::EvaluateOperand(const ExprNode& node, std::size_t index, CJuxValue& result) {
  CJuxValue value;
  if (HRESULT hr = Evaluate(*node.operands[index], value); FAILED(hr)) return hr;
  result = value.GetValueCount() == 1 ? value.Scalar() : value;
  return S_OK;
}

// The right operand is not evaluated once the left one fails, so the leftmost error is the one
// reported.
HRESULT ExprEvaluator::EvaluateOperands(const ExprNode& node, CJuxValue& left, CJuxValue& right) {
  const HRESULT hr = EvaluateOperand(node, 0, left);
  return SUCCEEDED(hr) ? EvaluateOperand(node, 1, right) : hr;
}

HRESULT ExprEvaluator::EvaluateObject(const ExprNode& node, CJuxValue& result) {
  const CJuxValue& object = token_values_[node.token];
  // An address that names no object parses without error and is refused here, when its value is
  // needed.
  if (object.GetTag() != JuxTag::kObject) {
    return Fail(node, fmt::format("unknown object '{}'", node.name));
  }
  result = object;
  return S_OK;
}

HRESULT ExprEvaluator::EvaluateVariable(const ExprNode& node, CJuxValue& result) {
  // The two predefined names come first, so scope entries called juxobj or juxuser cannot replace
  // them.
  if (node.name == "juxobj") {
    result = scope_.this_object;
    return S_OK;
  }
  if (node.name == "juxuser") {
    const ObjectId user = CurrentSession().user;
    result = user != 0 ? CJuxValue(Store::Get().MakeObject(user)) : CJuxValue();
    return S_OK;
  }
  // The local scope wins over the global one: with x as 5 and 7 the result is 5. An object that
  // the word names is tried last, so variables hide objects of the same name.
  if (FindScopeEntry(scope_.local, node.name, result) ||
      FindScopeEntry(scope_.global, node.name, result)) {
    return S_OK;
  }
  if (token_values_[node.token].GetTag() == JuxTag::kObject) {
    result = token_values_[node.token];
    return S_OK;
  }
  return Fail(node, fmt::format("unknown variable '{}'", node.name));
}

HRESULT ExprEvaluator::EvaluateScoped(const ExprNode& node, const CJuxValue& scope,
                                      CJuxValue& result) {
  // Looks in the given scope alone, without a fallback to the other scope or to named objects.
  if (FindScopeEntry(scope, node.name, result)) return S_OK;
  return Fail(node, fmt::format("unknown variable '{}'", node.name));
}

HRESULT ExprEvaluator::EvaluateList(const ExprNode& node, CJuxValue& result) {
  CJuxValueArray list;
  for (const auto& operand : node.operands) {
    CJuxValue element;
    // Elements are evaluated without unwrapping, so a nested list keeps its shape, as in [1, 'x',
    // [true, 2]].
    HRESULT hr = Evaluate(*operand, element);
    if (SUCCEEDED(hr)) hr = list.Append(element);
    if (FAILED(hr)) return hr;
  }
  result = std::move(list);
  return S_OK;
}

HRESULT ExprEvaluator::GetMemberObject(const ExprNode& node, ObjectId& member) {
  // The name was looked up before evaluation; a table value without an object key means that it
  // named nothing.
  const std::optional<ObjectKey> key = Store::KeyOf(token_values_[node.token]);
  if (!key) return Fail(node, fmt::format("unknown attribute or action '{}'", node.name));
  member = key->id;
  return S_OK;
}

HRESULT ExprEvaluator::EvaluateMember(const ExprNode& node, CJuxValue& result) {
  CJuxValue receiver;
  HRESULT hr = EvaluateOperand(node, 0, receiver);
  if (FAILED(hr)) return hr;
  // Dictionaries are handled before the name is resolved, since a key such as inner need not name
  // any object.
  if (receiver.GetTag() == JuxTag::kDictionary && !receiver.IsNullReference()) {
    result = CJuxDictionary::FromValue(receiver).GetEntry(node.name.c_str());
    // Evaluate leaves the field alone for member nodes, so an attribute read in the receiver would
    // otherwise remain as the result's attribute.
    result_attribute_ = 0;
    return S_OK;
  }
  ObjectId attribute = 0;
  // Resolving the name comes before the test for an empty receiver, so an unknown name is reported
  // as such even on NULL.
  hr = GetMemberObject(node, attribute);
  if (FAILED(hr)) return hr;
  if (IsEmptyValue(receiver)) {
    return Fail(node, fmt::format("attribute '{}' of an empty value", node.name));
  }
  if (receiver.GetTag() == JuxTag::kAggregate) {
    result = GetAggregateField(receiver, attribute);
  } else if (const std::optional<ObjectKey> key = Store::KeyOf(receiver)) {
    // Refusals of the store, such as a missing read right, pass through with their own kernel
    // error and no position.
    hr = Store::Get().Read(scope_.transaction, *key, attribute, result);
    if (FAILED(hr)) return hr;
  } else {
    return Fail(node, fmt::format("attribute '{}' of {}", node.name, KindName(receiver)));
  }
  // Set last, so it replaces what the receiver left: juxobj.owner.title sets the owner attribute
  // first and ends with title.
  result_attribute_ = attribute;
  return S_OK;
}

HRESULT ExprEvaluator::EvaluateCall(const ExprNode& node, CJuxValue& result) {
  // Bit k-1 of the out-mask marks argument k: 31 arguments and the result.
  constexpr std::size_t kMaxArguments = 31;
  CJuxValue receiver;
  HRESULT hr = EvaluateOperand(node, 0, receiver);
  if (FAILED(hr)) return hr;
  ObjectId action = 0;
  hr = GetMemberObject(node, action);
  if (FAILED(hr)) return hr;
  if (receiver.GetTag() != JuxTag::kObject || IsEmptyValue(receiver)) {
    return Fail(node, fmt::format("action '{}' called on {}", node.name, KindName(receiver)));
  }
  // Operand 0 is the receiver; the arguments follow from operand 1.
  const std::size_t count = node.operands.size() - 1;
  // The limit keeps the shift below within 32 bits: with 31 arguments the result takes bit 31.
  if (count > kMaxArguments) return Fail(node, "too many arguments");
  std::vector<CJuxValue> arguments(count + 1);  // the last one receives the value
  for (std::size_t i = 0; i < count; ++i) {
    // Unlike the receiver, an argument is not unwrapped, so a list of one reaches the action as a
    // list.
    hr = Evaluate(*node.operands[i + 1], arguments[i]);
    if (FAILED(hr)) return hr;
  }
  std::vector<CJuxValue*> pointers;
  // The vector no longer grows from here on, so the pointers stay valid through the call.
  for (CJuxValue& argument : arguments) pointers.push_back(&argument);
  const CJuxObject object = CJuxObject::FromValue(receiver);
  // For Twice(21) count is 1: two values are passed, and the mask 1 << 1 = 2 marks the second as
  // the output.
  hr = object.CallActionEx(scope_.transaction, Store::Get().MakeObject(action),
                           static_cast<std::uint32_t>(count + 1), 1u << count, pointers.data());
  if (FAILED(hr)) return hr;
  result = std::move(arguments[count]);
  return S_OK;
}

HRESULT ExprEvaluator::EvaluateIndex(const ExprNode& node, CJuxValue& result) {
  CJuxValue list;
  CJuxValue index;
  // The list is taken as evaluated; a single value counts as one element, so 5[0] gives 5.
  HRESULT hr = Evaluate(*node.operands[0], list);
  if (SUCCEEDED(hr)) hr = EvaluateOperand(node, 1, index);
  if (FAILED(hr)) return hr;
  if (!IsIntegral(index) || index.IsNullReference()) {
    return Fail(node, fmt::format("index is {}", KindName(index)));
  }
  const std::int64_t position = index.ToInteger();
  // Indexes start at 0: [10, 20, 30][1] is 20, and [1][1] is already out of range.
  if (position < 0 || position >= list.GetValueCount()) {
    return Fail(node, fmt::format("index {} out of range", position));
  }
  result = CJuxValueArray::GetData(list)[position];
  return S_OK;
}

// An empty value is false, and other kinds go through ConvertValue, which accepts 'true' but
// refuses 'yes'. The node serves for the error position alone.
HRESULT ExprEvaluator::ToTruth(const ExprNode& node, const CJuxValue& value, bool& truth) {
  CJuxValue boolean;
  if (IsEmptyValue(value)) {
    truth = false;
  } else if (SUCCEEDED(ConvertValue(CJuxType::BOOLEAN, value, boolean))) {
    truth = boolean.ToBoolean();
  } else {
    return Fail(node, fmt::format("{} is no truth value", KindName(value)));
  }
  return S_OK;
}

HRESULT ExprEvaluator::EvaluateLogical(const ExprNode& node, CJuxValue& result) {
  // AND stops at the first false operand, OR at the first true one.
  const bool stop = node.op == ExprOp::kOr;
  // Starts with the value that does not stop the loop: true for AND, false for OR. For true ||
  // nosuch the first operand sets truth to stop, so nosuch is not evaluated.
  bool truth = !stop;
  for (std::size_t i = 0; i < node.operands.size() && truth != stop; ++i) {
    CJuxValue operand;
    HRESULT hr = EvaluateOperand(node, i, operand);
    // The operand's own node goes in, so an error points at the operand and not at the operator.
    if (SUCCEEDED(hr)) hr = ToTruth(*node.operands[i], operand, truth);
    if (FAILED(hr)) return hr;
  }
  result = CJuxBoolean::FromBool(truth);
  return S_OK;
}

HRESULT ExprEvaluator::EvaluateNot(const ExprNode& node, CJuxValue& result) {
  CJuxValue operand;
  bool truth = false;
  HRESULT hr = EvaluateOperand(node, 0, operand);
  if (SUCCEEDED(hr)) hr = ToTruth(node, operand, truth);
  if (FAILED(hr)) return hr;
  result = CJuxBoolean::FromBool(!truth);
  return S_OK;
}

HRESULT ExprEvaluator::EvaluateConversion(const ExprNode& node, CJuxValue& result) {
  CJuxValue operand;
  HRESULT hr = EvaluateOperand(node, 0, operand);
  if (FAILED(hr)) return hr;
  if (node.op == ExprOp::kBoolean) {
    bool truth = false;
    hr = ToTruth(node, operand, truth);
    if (SUCCEEDED(hr)) result = CJuxBoolean::FromBool(truth);
    return hr;
  }
  // STRING(NULL) stays empty instead of going through the conversion.
  if (node.op == ExprOp::kString && IsEmptyValue(operand)) {
    result = CJuxValue();
    return S_OK;
  }
  const bool text = node.op == ExprOp::kString;
  // A failed conversion is raised anew with the kind and the position, as in "a float is no
  // integer at 0" for INTEGER(2.5).
  if (FAILED(ConvertValue(text ? CJuxType::STRING : CJuxType::INTEGER, operand, result))) {
    return Fail(node, fmt::format("{} is no {}", KindName(operand), text ? "text" : "integer"));
  }
  return S_OK;
}

HRESULT ExprEvaluator::EvaluateNegate(const ExprNode& node, CJuxValue& result) {
  CJuxValue operand;
  if (HRESULT hr = EvaluateOperand(node, 0, operand); FAILED(hr)) return hr;
  if (!IsNumber(operand)) return Fail(node, fmt::format("'-' of {}", KindName(operand)));
  if (operand.GetTag() == JuxTag::kFloat) {
    result = MakeFloat(-ToDouble(operand));
    return S_OK;
  }
  std::int64_t negated = 0;
  // Subtracting from zero with a check catches the one integer without a positive counterpart,
  // -9223372036854775808.
  if (__builtin_sub_overflow(std::int64_t{0}, operand.ToInteger(), &negated)) {
    return Fail(node, "integer overflow");
  }
  result = CJuxInteger::FromInt64(negated);
  return S_OK;
}

HRESULT ExprEvaluator::EvaluateArithmetic(const ExprNode& node, CJuxValue& result) {
  CJuxValue left;
  CJuxValue right;
  if (HRESULT hr = EvaluateOperands(node, left, right); FAILED(hr)) return hr;
  // An empty operand joins as the empty text: '' itself reads as empty.
  const bool joins = (IsString(left) || IsEmptyValue(left)) &&
                     (IsString(right) || IsEmptyValue(right)) &&
                     (IsString(left) || IsString(right));
  // Joining needs at least one real string: 'a' + NULL is 'a', while NULL + NULL goes on to the
  // arithmetic error below.
  if (node.op == ExprOp::kAdd && joins) {
    result = MakeString(fmt::format("{}{}", CJuxString::ToAnsiStr(left).View(),
                                    CJuxString::ToAnsiStr(right).View()));
    return S_OK;
  }
  if (!IsNumber(left) || !IsNumber(right)) {
    return Fail(node, fmt::format("arithmetic on {} and {}", KindName(left), KindName(right)));
  }
  const bool divides = node.op == ExprOp::kDivide || node.op == ExprOp::kRemainder;
  // One float makes the whole operation a float one: 7 / 2.0 is 3.5, where 7 / 2 is 3.
  if (left.GetTag() == JuxTag::kFloat || right.GetTag() == JuxTag::kFloat) {
    const double a = ToDouble(left);
    const double b = ToDouble(right);
    if (divides && b == 0) return Fail(node, "division by zero");
    double number = 0;
    switch (node.op) {
      case ExprOp::kMultiply:
        number = a * b;
        break;
      case ExprOp::kDivide:
        number = a / b;
        break;
      case ExprOp::kRemainder:
        // fmod takes the sign of the dividend, as the integer remainder does.
        number = std::fmod(a, b);
        break;
      case ExprOp::kAdd:
        number = a + b;
        break;
      default:
        number = a - b;
        break;
    }
    // Keeps infinities out of results: 1e308 * 10 ends here.
    if (!std::isfinite(number)) return Fail(node, "number out of range");
    result = MakeFloat(number);
    return S_OK;
  }
  const std::int64_t a = left.ToInteger();
  const std::int64_t b = right.ToInteger();
  // Must come before the switch, as an integer division by zero is undefined in C++.
  if (divides && b == 0) return Fail(node, "division by zero");
  std::int64_t number = 0;
  bool overflow = false;
  switch (node.op) {
    case ExprOp::kMultiply:
      overflow = __builtin_mul_overflow(a, b, &number);
      break;
    case ExprOp::kAdd:
      overflow = __builtin_add_overflow(a, b, &number);
      break;
    case ExprOp::kSubtract:
      overflow = __builtin_sub_overflow(a, b, &number);
      break;
    default:
      // The one quotient that does not fit: the smallest number by -1.
      overflow = a == INT64_MIN && b == -1;
      // Computed only when it fits, because the remainder of that pair is undefined in C++ as well
      // as the quotient.
      if (!overflow) number = node.op == ExprOp::kDivide ? a / b : a % b;
      break;
  }
  if (overflow) return Fail(node, "integer overflow");
  result = CJuxInteger::FromInt64(number);
  return S_OK;
}

HRESULT ExprEvaluator::EvaluateComparison(const ExprNode& node, CJuxValue& result) {
  CJuxValue left;
  CJuxValue right;
  if (HRESULT hr = EvaluateOperands(node, left, right); FAILED(hr)) return hr;
  // Each branch below reduces the pair to an order of -1, 0 or 1, which TestOrder turns into the
  // answer. The two equality operators go further down the chain than the ordering ones, which end
  // at the error for kinds without an order.
  const bool equality = node.op == ExprOp::kEqual || node.op == ExprOp::kNotEqual;
  int order = 0;
  if (IsNumber(left) && IsNumber(right)) {
    // Two integers are compared as integers, which keeps large values exact; a float on either
    // side makes both doubles.
    const bool floats = left.GetTag() == JuxTag::kFloat || right.GetTag() == JuxTag::kFloat;
    order = floats ? Order(ToDouble(left), ToDouble(right))
                   : Order(left.ToInteger(), right.ToInteger());
  } else if (IsString(left) && IsString(right)) {
    // Strings compare byte by byte, without regard to language or case rules.
    order = Order(CJuxString::ToAnsiStr(left).View(), CJuxString::ToAnsiStr(right).View());
  } else if (IsDateTime(left) && IsDateTime(right)) {
    // The packed form below the zone byte orders by date and time.
    constexpr std::uint64_t kWithoutZone = (std::uint64_t{1} << 48) - 1;
    // Two date-times that differ in their zone byte alone therefore count as equal.
    order =
        Order(left.GetPackedDateTime() & kWithoutZone, right.GetPackedDateTime() & kWithoutZone);
  } else if (!equality) {
    // Reached by the ordering operators, also when a side is empty: NULL < 1 is an error, while
    // NULL = 1 is false.
    return Fail(node, fmt::format("{} and {} are not ordered", KindName(left), KindName(right)));
  } else if (IsEmptyValue(left) || IsEmptyValue(right)) {
    // Two empty values are equal whatever their kinds, so '' = NULL is true; an empty and a filled
    // one differ, so NULL == 0 is false.
    order = IsEmptyValue(left) == IsEmptyValue(right) ? 0 : 1;
  } else if (left.GetTag() == JuxTag::kBoolean && right.GetTag() == JuxTag::kBoolean) {
    order = left.ToBoolean() == right.ToBoolean() ? 0 : 1;
  } else {
    // Mixed kinds such as '1' = 1 end here. Only equality gets this far, so the 1 means different
    // and not greater.
    order = left == right ? 0 : 1;
  }
  result = CJuxBoolean::FromBool(TestOrder(node.op, order));
  return S_OK;
}

}  // namespace JuxLib
