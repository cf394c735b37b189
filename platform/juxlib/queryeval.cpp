/*
 * Evaluates a parsed query to a list of object ids. Run first binds every name and literal, then
 * collects candidates from classes or from a scope variable, and finally filters them by domain,
 * read right and condition until the limit is reached. Bindings are stored under the addresses of
 * the syntax tree's nodes, so the query must neither move nor change during a run. Operands
 * evaluate to lists of values, and a comparison holds as soon as one pair of values satisfies it.
 */
#include "juxlib/queryeval.h"

#include "h/juxvaluearray.h"
#include "juxlib/metamodel.h"
#include "juxlib/querylexer.h"
#include "juxlib/querytext.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"
#include "juxlib/valueconvert.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <deque>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace JuxLib {

namespace {

// One value of an operand.
struct Value {
  // The kind tells which of the fields below counts; the others keep their defaults.
  enum class Kind : std::uint8_t { kText, kNumber, kDateTime, kObject, kOther };

  Kind kind = Kind::kOther;
  std::string text;
  bool is_integer = true;  // kNumber: `integer` is exact, else `real`
  std::int64_t integer = 0;
  double real = 0;
  WytGuiBase::DateTime date_time;
  ObjectId object = 0;
  CJuxValue raw;  // kOther: aggregates are stepped through it

  static Value Text(std::string text) {
    Value value;
    value.kind = Kind::kText;
    value.text = std::move(text);
    return value;
  }
  // Fills `real` as well, so that CompareSameKind can set an integer against a fraction: 3 against
  // 3.5 is compared as 3.0 against 3.5.
  static Value Integer(std::int64_t number) {
    Value value;
    value.kind = Kind::kNumber;
    value.integer = number;
    value.real = static_cast<double>(number);
    return value;
  }
  static Value Real(double number) {
    Value value;
    value.kind = Kind::kNumber;
    value.is_integer = false;
    value.real = number;
    return value;
  }
  static Value DateTime(const WytGuiBase::DateTime& date_time) {
    Value value;
    value.kind = Kind::kDateTime;
    value.date_time = date_time;
    return value;
  }
  static Value Object(ObjectId id) {
    Value value;
    value.kind = Kind::kObject;
    value.object = id;
    return value;
  }
  static Value Other(const CJuxValue& raw) {
    Value value;
    value.raw = raw;
    return value;
  }
};
using Values = std::vector<Value>;

// kUnequal: different, but without an order (objects).
enum class Order : std::uint8_t { kLess, kEqual, kGreater, kUnequal, kNone };

template <typename T>
Order OrderOf(const T& a, const T& b) {
  return a < b ? Order::kLess : b < a ? Order::kGreater : Order::kEqual;
}

// Turns the result of Compare(b, a) into that of Compare(a, b). Equal, unequal and no order read
// the same from both sides.
Order Reverse(Order order) {
  if (order == Order::kLess) return Order::kGreater;
  if (order == Order::kGreater) return Order::kLess;
  return order;
}

// Objects that differ (kUnequal) and values that cannot be compared (kNone) satisfy none of the
// ordering operators. Both satisfy kNotEqual here, but HoldsPredicate asks for kEqual and negates
// the outcome instead.
bool Satisfies(Order order, QueryTokenKind comparison) {
  switch (comparison) {
    case QueryTokenKind::kEqual:
      return order == Order::kEqual;
    case QueryTokenKind::kNotEqual:
      return order != Order::kEqual;
    case QueryTokenKind::kLess:
      return order == Order::kLess;
    case QueryTokenKind::kLessEqual:
      return order == Order::kLess || order == Order::kEqual;
    case QueryTokenKind::kGreater:
      return order == Order::kGreater;
    case QueryTokenKind::kGreaterEqual:
      return order == Order::kGreater || order == Order::kEqual;
    default:
      return false;
  }
}

Order CompareSameKind(const Value& a, const Value& b) {
  switch (a.kind) {
    case Value::Kind::kText:
      return OrderOf(a.text, b.text);
    case Value::Kind::kNumber:
      // Two integers are compared exactly. As doubles, 9007199254740993 and 9007199254740992 would
      // come out equal.
      return a.is_integer && b.is_integer ? OrderOf(a.integer, b.integer) : OrderOf(a.real, b.real);
    case Value::Kind::kDateTime: {
      const int sign = WytGuiBase::CompareDateTime(a.date_time, b.date_time);
      return sign < 0 ? Order::kLess : sign > 0 ? Order::kGreater : Order::kEqual;
    }
    case Value::Kind::kObject:
      return a.object == b.object ? Order::kEqual : Order::kUnequal;
    case Value::Kind::kOther:
      return Order::kNone;
  }
  return Order::kNone;
}

// For "  42\n" the first character kept is at 2 and the last at 3, so the length is 3 - 2 + 1 = 2.
// A text of blanks alone gives an empty view.
std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The number must take up the whole text: "12" is read, "12a" is not, because from_chars stops
// before the "a". An empty text or a number out of range fails as well.
template <typename Number>
bool ReadWhole(std::string_view text, Number& number) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

std::optional<Value> ReadNumber(std::string_view text) {
  text = TrimBlanks(text);
  // from_chars does not accept a leading plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t integer = 0;
  // Integers come first to stay exact. "2.5" stops at the point and is read as a real; so is
  // 9223372036854775808, one more than an int64 can hold.
  if (ReadWhole(text, integer)) return Value::Integer(integer);
  double real = 0;
  if (ReadWhole(text, real)) return Value::Real(real);
  return std::nullopt;
}

// A text that is exactly one date-time literal of the query language.
std::optional<Value> ReadDateTime(std::string_view text) {
  QueryLexer lexer(text);
  const QueryToken token = lexer.Next();
  // The second Next must report the end, otherwise text after the date would be ignored.
  if (token.kind != QueryTokenKind::kDateTime || lexer.Next().kind != QueryTokenKind::kEof) {
    return std::nullopt;
  }
  return Value::DateTime(token.date_time);
}

// Decides a condition made of an operand alone. Booleans arrive as integers from
// AppendKernelValues, so false is 0 and fails; a date, an object or an aggregate counts as true by
// being there.
bool IsTruthy(const Value& value) {
  if (value.kind == Value::Kind::kNumber) {
    return value.is_integer ? value.integer != 0 : value.real != 0;
  }
  if (value.kind == Value::Kind::kText) return !value.text.empty();
  return true;
}

// A name without a component part, which FindName may look up in the SCOPE component first.
bool IsBareName(std::string_view text) {
  return text.find_first_of("@:") == std::string_view::npos;
}

// How an attribute step of a path was resolved.
struct StepBinding {
  enum class Kind : std::uint8_t { kAttribute, kFullText, kRecursive };

  Kind kind = Kind::kAttribute;
  ObjectId attribute = 0;      // kAttribute, kRecursive
  std::int64_t subscript = 2;  // kRecursive: 1 the start object, 2 the objects reached
};

struct Domain {
  std::int64_t major = 0;
  std::int64_t minor = 0;
};

class Evaluator {
 public:
  Evaluator(const CJuxTransaction& transaction, const CJuxDictionary* scope, QueryError& error)
      : transaction_(transaction), scope_(scope), error_(error), store_(Store::Get()) {}

  bool Run(const Query& query, std::vector<ObjectId>& objects);

 private:
  // Returns false so that a binding step can record its error and give up in one statement. The
  // offset points into the query text.
  bool Fail(std::size_t offset, std::string message) {
    error_.offset = offset;
    error_.message = std::move(message);
    return false;
  }

  // Binding: every name of the query is resolved before the first object
  // is looked at, so a bad name fails even when nothing is found.
  bool BindScope(const Query& query);
  bool BindDomains(const Query& query);
  bool BindCondition(const QueryCondition& condition);
  bool BindOperand(const QueryOperand& operand);
  bool BindLiteral(const QueryOperand& operand);
  bool BindStep(const QueryStep& step);
  bool BindRecursive(const QueryStep& step);
  ObjectId FindName(const QueryName& name, ObjectId kind) const;

  bool CollectCandidates(const Query& query, std::vector<ObjectId>& candidates);
  bool CollectClassObjects(const Query& query, std::vector<ObjectId>& candidates);
  bool CollectVariableObjects(const Query& query, std::vector<ObjectId>& candidates);
  bool InDomains(ObjectId id) const;
  bool Readable(ObjectId id);

  bool Holds(const QueryCondition& condition, ObjectId object);
  bool HoldsPredicate(const QueryCondition& condition, ObjectId object);
  bool AnyPair(const Values& left, const Values& right,
               const std::function<bool(const Value&, const Value&)>& test);
  bool AnyListed(const Values& left, const QueryCondition& condition, ObjectId object);
  bool AnyBetween(const Values& left, const QueryCondition& condition, ObjectId object);
  Order Compare(const Value& a, const Value& b);
  std::optional<Value> ReadTextAs(const std::string& text, Value::Kind kind);

  Values Evaluate(const QueryOperand& operand, ObjectId object);
  Values VariableValues(const std::string& name);
  Values ApplyStep(const QueryStep& step, const Values& in);
  void AppendAttribute(ObjectId id, ObjectId attribute, Values& out);
  void AppendFullText(ObjectId id, Values& out);
  void AppendReached(ObjectId start, ObjectId attribute, Values& out);
  void AppendKernelValues(const CJuxValue& list, Values& out);
  const std::vector<ObjectId>& ClassAttributes(ObjectId class_id);

  const CJuxTransaction& transaction_;
  const CJuxDictionary* scope_;
  QueryError& error_;
  Store& store_;

  std::string scope_component_;  // "COMP@a.b" of the SCOPE object
  std::vector<Domain> domains_;
  // Filled by BindStep and BindRecursive and read by ApplyStep, which relies on each step it meets
  // having been bound.
  std::unordered_map<const QueryStep*, StepBinding> steps_;
  std::unordered_map<const QueryOperand*, Value> literals_;
  // The answer of Readable per object, for one run.
  std::unordered_map<ObjectId, bool> readable_;
  // Texts already looked up as objects; an empty optional records that the text names none, so the
  // store is not asked again for each candidate.
  std::unordered_map<std::string, std::optional<ObjectId>> text_objects_;
  std::unordered_map<ObjectId, std::vector<ObjectId>> class_attributes_;
};

bool Evaluator::Run(const Query& query, std::vector<ObjectId>& objects) {
  objects.clear();
  // The scope goes first because FindName uses its component for bare domain, attribute and class
  // names.
  if (!BindScope(query) || !BindDomains(query)) return false;
  if (query.where && !BindCondition(*query.where)) return false;
  std::vector<ObjectId> candidates;
  if (!CollectCandidates(query, candidates)) return false;
  // No limit, 0 or a negative number means that everything is returned.
  const std::int64_t limit = query.limit.value_or(0);
  for (ObjectId id : candidates) {
    // Counts objects that passed, not candidates. With limit 2 and candidates 5, 7, 9, 12, where 5
    // is not readable, the result is 7 and 9, and 12 is not looked at.
    if (limit > 0 && static_cast<std::int64_t>(objects.size()) >= limit) break;
    // These tests come before the condition, so it is not evaluated for an object that would be
    // dropped anyway.
    if (!InDomains(id) || !Readable(id)) continue;
    if (query.where && !Holds(*query.where, id)) continue;
    objects.push_back(id);
  }
  return true;
}

// ---- Binding

ObjectId Evaluator::FindName(const QueryName& name, ObjectId kind) const {
  // An address must name an existing object, but `kind` is not looked at on this path. BindStep
  // and CollectClassObjects therefore check what they get back.
  if (ParseAddress(name.text)) {
    const auto key = store_.Resolve(name.text);
    return key && store_.Exists(transaction_, *key) ? key->id : 0;
  }
  if (!scope_component_.empty() && IsBareName(name.text)) {
    if (ObjectId id = store_.FindByReference(scope_component_ + ":" + name.text, kind)) return id;
  }
  return store_.FindByReference(name.text, kind);
}

bool Evaluator::BindScope(const Query& query) {
  if (!query.scope) return true;
  const auto key = store_.Resolve(query.scope->text);
  if (!key) {
    return Fail(query.scope->offset, fmt::format("unknown SCOPE object '{}'", query.scope->text));
  }
  // An object whose reference does not parse leaves the component empty; bare names are then
  // looked up without it, and the query still runs.
  if (auto reference = ParseReference(store_.GetReference(transaction_, key->id, true))) {
    reference->name.clear();
    scope_component_ = FormatReference(*reference);
  }
  return true;
}

bool Evaluator::BindDomains(const Query& query) {
  for (const QueryName& name : query.domains) {
    const ObjectId id = FindName(name, 0);
    if (id == 0) return Fail(name.offset, fmt::format("unknown domain '{}'", name.text));
    const ObjectKey key{id, 0};
    domains_.push_back({store_.ReadUnchecked(transaction_, key, Meta::kDomainMajor).ToInteger(),
                        store_.ReadUnchecked(transaction_, key, Meta::kDomainMinor).ToInteger()});
  }
  return true;
}

// Walks the whole tree and stops at the first failure, so the error reported is that of the first
// bad name met. And, or and not have no operands of their own to bind.
bool Evaluator::BindCondition(const QueryCondition& condition) {
  for (const QueryCondition& child : condition.children) {
    if (!BindCondition(child)) return false;
  }
  if (condition.kind != QueryCondition::Kind::kPredicate) return true;
  if (!BindOperand(condition.left)) return false;
  return std::all_of(condition.right.begin(), condition.right.end(),
                     [this](const QueryOperand& operand) { return BindOperand(operand); });
}

bool Evaluator::BindOperand(const QueryOperand& operand) {
  if (operand.base == QueryOperand::Base::kLiteral && !BindLiteral(operand)) return false;
  // Checked here because VariableValues uses the dictionary without testing it for null.
  if (operand.base == QueryOperand::Base::kVariable && scope_ == nullptr) {
    return Fail(operand.offset, fmt::format("${} needs a scope dictionary", operand.variable));
  }
  return std::all_of(operand.steps.begin(), operand.steps.end(),
                     [this](const QueryStep& step) { return BindStep(step); });
}

// A quoted text that a path starts from must name an object.
bool Evaluator::BindLiteral(const QueryOperand& operand) {
  struct Visitor {
    Value operator()(const std::string& text) { return Value::Text(text); }
    Value operator()(std::int64_t number) { return Value::Integer(number); }
    Value operator()(double number) { return Value::Real(number); }
    Value operator()(const WytGuiBase::DateTime& date_time) { return Value::DateTime(date_time); }
    Value operator()(const QueryAddress& address) {
      const auto parsed = ParseAddress(address.text);
      // An address that does not parse stays a text and is compared as one.
      return parsed ? Value::Object(parsed->address.GetID()) : Value::Text(address.text);
    }
  };
  Value value = std::visit(Visitor{}, operand.literal);
  // Steps lead on from objects, so a literal in front of a step is resolved once, here. Without
  // steps, a quoted text stays a text and Compare converts it as the other side requires.
  if (!operand.steps.empty() && value.kind != Value::Kind::kObject) {
    const auto object = ReadTextAs(value.text, Value::Kind::kObject);
    if (!object) return Fail(operand.offset, fmt::format("no object '{}'", value.text));
    value = *object;
  }
  literals_.emplace(&operand, std::move(value));
  return true;
}

bool Evaluator::BindStep(const QueryStep& step) {
  if (step.is_call) return BindRecursive(step);
  StepBinding binding;
  // The name is looked up as an attribute first. A name that is no attribute but does name some
  // other object turns the step into a full-text step, and a name that finds nothing is an error.
  binding.attribute = FindName(step.name, Meta::kAttributeDefinition);
  if (binding.attribute == 0 || !store_.GetAttributeInfo(binding.attribute)) {
    if (FindName(step.name, 0) == 0) {
      return Fail(step.name.offset, fmt::format("unknown attribute '{}'", step.name.text));
    }
    binding.kind = StepBinding::Kind::kFullText;
  }
  steps_.emplace(&step, binding);
  return true;
}

// The attribute argument: an address, a quoted name or a bare name.
std::optional<QueryName> RecursiveAttributeName(const QueryStep& step) {
  if (step.arguments.size() != 1) return std::nullopt;
  const QueryOperand& argument = step.arguments[0];
  // The parser gives a bare name the form of a path from the object under test with one step; the
  // step's name is what is meant here, not its value.
  if (argument.base == QueryOperand::Base::kThisObject && argument.steps.size() == 1 &&
      !argument.steps[0].is_call) {
    return argument.steps[0].name;
  }
  if (argument.base != QueryOperand::Base::kLiteral || !argument.steps.empty()) return std::nullopt;
  if (const auto* text = std::get_if<std::string>(&argument.literal)) {
    return QueryName{*text, argument.offset};
  }
  if (const auto* address = std::get_if<QueryAddress>(&argument.literal)) {
    return QueryName{address->text, argument.offset};
  }
  return std::nullopt;
}

// The argument is taken as a name and is never bound or evaluated as an operand. Without a
// subscript the method means [2], the objects reached.
bool Evaluator::BindRecursive(const QueryStep& step) {
  if (step.name.text != "GetAttributeRecursive") {
    return Fail(step.name.offset, fmt::format("unknown method '{}'", step.name.text));
  }
  const auto name = RecursiveAttributeName(step);
  StepBinding binding{StepBinding::Kind::kRecursive,
                      name ? FindName(*name, Meta::kAttributeDefinition) : 0,
                      step.subscript.value_or(2)};
  if (binding.attribute == 0 || !store_.GetAttributeInfo(binding.attribute)) {
    return Fail(step.name.offset, "GetAttributeRecursive takes one attribute");
  }
  if (binding.subscript != 1 && binding.subscript != 2) {
    return Fail(step.name.offset, "GetAttributeRecursive has the subscripts [1] and [2]");
  }
  steps_.emplace(&step, binding);
  return true;
}

// ---- Candidates

bool Evaluator::CollectCandidates(const Query& query, std::vector<ObjectId>& candidates) {
  return query.kind == Query::Kind::kSelect ? CollectClassObjects(query, candidates)
                                            : CollectVariableObjects(query, candidates);
}

bool Evaluator::CollectClassObjects(const Query& query, std::vector<ObjectId>& candidates) {
  for (const QueryName& name : query.classes) {
    const ObjectId class_id = FindName(name, Meta::kObjectClass);
    // A name given as an address may be any object, so the found object's own class must derive
    // from the class of classes.
    if (class_id == 0 ||
        !store_.IsDerivedFrom(store_.GetClass(transaction_, ObjectKey{class_id, 0}),
                              Meta::kObjectClass)) {
      return Fail(name.offset, fmt::format("unknown class '{}'", name.text));
    }
    const auto found = store_.GetObjectsOfClass(transaction_, class_id, true);
    candidates.insert(candidates.end(), found.begin(), found.end());
  }
  // An object can be found through several of the listed classes. Sorting puts equal ids side by
  // side, which unique needs: 5, 9 and 7, 9 become 5, 7, 9, 9 and then 5, 7, 9. With a limit, the
  // lowest matching ids are therefore the ones returned.
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  return true;
}

bool Evaluator::CollectVariableObjects(const Query& query, std::vector<ObjectId>& candidates) {
  if (scope_ == nullptr) {
    return Fail(query.source.offset,
                fmt::format("${} needs a scope dictionary", query.source.text));
  }
  // Unlike the class query, this keeps the order of the variable's list. A repeated object counts
  // at its first place, and values that are not objects are passed over.
  std::unordered_set<ObjectId> seen;
  for (const Value& value : VariableValues(query.source.text)) {
    if (value.kind == Value::Kind::kObject && seen.insert(value.object).second) {
      candidates.push_back(value.object);
    }
  }
  return true;
}

bool Evaluator::InDomains(ObjectId id) const {
  if (domains_.empty()) return true;
  const Address address = Address::FromID(id);
  // Both numbers must agree with the same domain; several domains widen the result.
  return std::any_of(domains_.begin(), domains_.end(), [&](const Domain& domain) {
    return domain.major == address.major && domain.minor == address.minor;
  });
}

bool Evaluator::Readable(ObjectId id) {
  // Inserts a placeholder and fills it in below on the first request, so existence and read right
  // are asked once per object. AppendAttribute uses the same answers for objects reached along a
  // path.
  auto [it, inserted] = readable_.try_emplace(id, false);
  if (inserted) {
    const ObjectKey key{id, 0};
    it->second =
        store_.Exists(transaction_, key) && store_.CheckRight(transaction_, key, Meta::kRightRead);
  }
  return it->second;
}

// ---- Conditions

bool Evaluator::Holds(const QueryCondition& condition, ObjectId object) {
  switch (condition.kind) {
    case QueryCondition::Kind::kAnd:
      return std::all_of(condition.children.begin(), condition.children.end(),
                         [&](const QueryCondition& child) { return Holds(child, object); });
    case QueryCondition::Kind::kOr:
      return std::any_of(condition.children.begin(), condition.children.end(),
                         [&](const QueryCondition& child) { return Holds(child, object); });
    case QueryCondition::Kind::kNot:
      // Relies on the parser giving a negation exactly one child.
      return !Holds(condition.children[0], object);
    case QueryCondition::Kind::kPredicate:
      break;
  }
  // Comparing with `negated` flips the result for the NOT forms. For an empty left list, LIKE is
  // false and NOT LIKE is therefore true.
  return HoldsPredicate(condition, object) != condition.negated;
}

// The positive form; Holds applies the negation.
bool Evaluator::HoldsPredicate(const QueryCondition& condition, ObjectId object) {
  const Values left = Evaluate(condition.left, object);
  // For predicates on texts: pairs in which either side is not a text never match, so a number is
  // not converted for LIKE. It reads right[0], so it may be called just for predicates that have a
  // right operand.
  auto texts = [&](auto test) {
    return AnyPair(left, Evaluate(condition.right[0], object), [&](const Value& a, const Value& b) {
      return a.kind == Value::Kind::kText && b.kind == Value::Kind::kText && test(a.text, b.text);
    });
  };
  switch (condition.predicate) {
    case QueryPredicate::kTruth:
      return std::any_of(left.begin(), left.end(), IsTruthy);
    case QueryPredicate::kIsNull:
      // Null elements are dropped when values are read, so an attribute holding nothing but nulls
      // counts as null. So does one that the user may not read or the class does not define, as
      // AppendAttribute adds nothing for it.
      return left.empty();
    case QueryPredicate::kCompare: {
      // "<>" is the negation of "=".
      const bool not_equal = condition.comparison == QueryTokenKind::kNotEqual;
      const QueryTokenKind comparison = not_equal ? QueryTokenKind::kEqual : condition.comparison;
      const bool found = AnyPair(
          left, Evaluate(condition.right[0], object),
          [&](const Value& a, const Value& b) { return Satisfies(Compare(a, b), comparison); });
      return found != not_equal;
    }
    case QueryPredicate::kLike:
      return texts(MatchesLikePattern);
    case QueryPredicate::kSoundsLike:
      return texts(SoundsAlike);
    case QueryPredicate::kContains:
      return texts(ContainsWords);
    case QueryPredicate::kIn:
    case QueryPredicate::kIncludes:
      return AnyListed(left, condition, object);
    case QueryPredicate::kBetween:
      return AnyBetween(left, condition, object);
  }
  return false;
}

// With either list empty there is no pair, and the answer is false.
bool Evaluator::AnyPair(const Values& left, const Values& right,
                        const std::function<bool(const Value&, const Value&)>& test) {
  for (const Value& a : left) {
    for (const Value& b : right) {
      if (test(a, b)) return true;
    }
  }
  return false;
}

// IN and INCLUDES share this test. Items are evaluated one at a time, and those after the first
// match are not evaluated.
bool Evaluator::AnyListed(const Values& left, const QueryCondition& condition, ObjectId object) {
  return std::any_of(condition.right.begin(), condition.right.end(), [&](const QueryOperand& item) {
    return AnyPair(left, Evaluate(item, object),
                   [&](const Value& a, const Value& b) { return Compare(a, b) == Order::kEqual; });
  });
}

bool Evaluator::AnyBetween(const Values& left, const QueryCondition& condition, ObjectId object) {
  const Values low = Evaluate(condition.right[0], object);
  const Values high = Evaluate(condition.right[1], object);
  // One and the same value has to lie within both bounds. For {1, 9} BETWEEN 3 AND 5 the 9 passes
  // the lower bound and the 1 the upper, but neither passes both, so the result is false.
  return std::any_of(left.begin(), left.end(), [&](const Value& value) {
    auto within = [&](const Values& bounds, QueryTokenKind comparison) {
      return std::any_of(bounds.begin(), bounds.end(), [&](const Value& bound) {
        return Satisfies(Compare(value, bound), comparison);
      });
    };
    return within(low, QueryTokenKind::kGreaterEqual) && within(high, QueryTokenKind::kLessEqual);
  });
}

Order Evaluator::Compare(const Value& a, const Value& b) {
  if (a.kind == b.kind) return CompareSameKind(a, b);
  // The text is converted to the other side's kind, never the reverse: "10" against 9 compares 10
  // with 9 and is greater, where comparing texts would make it less. A text that cannot be
  // converted has no order.
  if (a.kind == Value::Kind::kText) {
    const auto read = ReadTextAs(a.text, b.kind);
    return read ? CompareSameKind(*read, b) : Order::kNone;
  }
  // Swaps the sides once. The text is then on the left, so the inner call takes the branch above
  // and goes no deeper.
  if (b.kind == Value::Kind::kText) return Reverse(Compare(b, a));
  return Order::kNone;
}

std::optional<Value> Evaluator::ReadTextAs(const std::string& text, Value::Kind kind) {
  switch (kind) {
    case Value::Kind::kNumber:
      return ReadNumber(text);
    case Value::Kind::kDateTime:
      return ReadDateTime(text);
    case Value::Kind::kObject: {
      // The new entry starts empty and stays so when nothing is found, which keeps the failure
      // too.
      auto [it, inserted] = text_objects_.try_emplace(text);
      if (inserted) {
        if (const auto key = store_.Resolve(text)) it->second = key->id;
      }
      if (!it->second) return std::nullopt;
      return Value::Object(*it->second);
    }
    // Reached for kOther: a text is never comparable with such a value.
    default:
      return std::nullopt;
  }
}

// ---- Values

Values Evaluator::Evaluate(const QueryOperand& operand, ObjectId object) {
  Values values;
  switch (operand.base) {
    case QueryOperand::Base::kThisObject:
      // Without steps, this object itself is what gets compared.
      values.push_back(Value::Object(object));
      break;
    case QueryOperand::Base::kLiteral:
      // BindLiteral has stored the value under this operand's address; at() throws for an operand
      // that was not bound.
      values.push_back(literals_.at(&operand));
      break;
    case QueryOperand::Base::kVariable:
      values = VariableValues(operand.variable);
      break;
  }
  // Each step replaces the whole list. If the first step yields objects x and y, the second yields
  // the values of x followed by those of y; a list that has become empty stays empty.
  for (const QueryStep& step : operand.steps) values = ApplyStep(step, values);
  return values;
}

Values Evaluator::VariableValues(const std::string& name) {
  Values values;
  // Needs a dictionary; BindOperand and CollectVariableObjects have both refused the query without
  // one.
  AppendKernelValues(scope_->GetEntry(name.c_str()), values);
  return values;
}

Values Evaluator::ApplyStep(const QueryStep& step, const Values& in) {
  const StepBinding& binding = steps_.at(&step);
  Values out;
  for (const Value& value : in) {
    // An aggregate is no stored object, so its attribute is read from the value itself, without
    // the right and class checks of AppendAttribute. Full-text and recursive steps drop it.
    if (value.kind == Value::Kind::kOther && value.raw.GetTag() == JuxTag::kAggregate &&
        binding.kind == StepBinding::Kind::kAttribute) {
      AppendKernelValues(
          CJuxAggregate::FromValue(value.raw).GetAttribute(store_.MakeObject(binding.attribute)),
          out);
    }
    // Texts, numbers and dates have nothing to step into and disappear from the list.
    if (value.kind != Value::Kind::kObject) continue;
    switch (binding.kind) {
      case StepBinding::Kind::kAttribute:
        AppendAttribute(value.object, binding.attribute, out);
        break;
      case StepBinding::Kind::kFullText:
        AppendFullText(value.object, out);
        break;
      case StepBinding::Kind::kRecursive:
        // [1] yields the start object itself and does not read the attribute.
        if (binding.subscript == 1) {
          out.push_back(value);
        } else {
          AppendReached(value.object, binding.attribute, out);
        }
        break;
    }
  }
  return out;
}

// Only what the user may read, and only attributes the class defines.
void Evaluator::AppendAttribute(ObjectId id, ObjectId attribute, Values& out) {
  const ObjectKey key{id, 0};
  if (!Readable(id) || !store_.ClassDefines(store_.GetClass(transaction_, key), attribute)) return;
  CJuxValue list;
  // A failed read adds nothing and looks like an empty attribute to the condition.
  if (SUCCEEDED(store_.Read(transaction_, key, attribute, list))) AppendKernelValues(list, out);
}

void Evaluator::AppendFullText(ObjectId id, Values& out) {
  if (!Readable(id)) return;
  // The reference name, the name and then the string attributes all join one list, so a text
  // predicate holds when it matches any of them.
  out.push_back(Value::Text(store_.GetReferenceName(transaction_, id)));
  out.push_back(Value::Text(store_.GetName(transaction_, ObjectKey{id, 0})));
  for (ObjectId attribute : ClassAttributes(store_.GetClass(transaction_, ObjectKey{id, 0}))) {
    const auto info = store_.GetAttributeInfo(attribute);
    if (info && info->value_type == CJuxType::STRING) AppendAttribute(id, attribute, out);
  }
}

// Breadth first, each object once, so cycles end.
void Evaluator::AppendReached(ObjectId start, ObjectId attribute, Values& out) {
  // The start counts as seen, so it is not among the results even when a cycle leads back to it:
  // from A, with A to B, B to C and C to A, the result is B and C.
  std::unordered_set<ObjectId> seen{start};
  std::deque<ObjectId> pending{start};
  while (!pending.empty()) {
    Values next;
    // Goes through AppendAttribute, so the search does not continue past an object the user may
    // not read.
    AppendAttribute(pending.front(), attribute, next);
    pending.pop_front();
    for (Value& value : next) {
      if (value.kind != Value::Kind::kObject || !seen.insert(value.object).second) continue;
      pending.push_back(value.object);
      out.push_back(std::move(value));
    }
  }
}

void Evaluator::AppendKernelValues(const CJuxValue& list, Values& out) {
  const CJuxValue* element = CJuxValueArray::GetData(list);
  for (std::uint32_t i = 0, count = list.GetValueCount(); i < count; ++i, ++element) {
    // IS NULL depends on this: a null element must not make the list look filled.
    if (IsNullValue(*element)) continue;
    switch (element->GetTag()) {
      case JuxTag::kString:
        out.push_back(Value::Text(std::string(CJuxString::ToAnsiStr(*element).View())));
        break;
      // Enums and booleans become plain integers, so true equals 1 in a query.
      case JuxTag::kInteger:
      case JuxTag::kEnum:
      case JuxTag::kBoolean:
        out.push_back(Value::Integer(element->ToInteger()));
        break;
      case JuxTag::kFloat:
        out.push_back(Value::Real(ReadFloat(*element)));
        break;
      case JuxTag::kDateTime: {
        WytGuiBase::DateTime date_time;
        CJuxDateTime::Unpack(*element, date_time);
        out.push_back(Value::DateTime(date_time));
        break;
      }
      case JuxTag::kObject:
        // An object value without a key adds nothing.
        if (const auto key = Store::KeyOf(*element)) out.push_back(Value::Object(key->id));
        break;
      case JuxTag::kArray:
        // Nested arrays are flattened into the same list, in their order.
        AppendKernelValues(*element, out);
        break;
      default:
        // Kept whole, since ApplyStep can still step into it when it is an aggregate.
        out.push_back(Value::Other(*element));
        break;
    }
  }
}

// The attributes the class and its bases define.
const std::vector<ObjectId>& Evaluator::ClassAttributes(ObjectId class_id) {
  // The reference returned points into the map and stays valid when other classes are added, as
  // unordered_map does not move its elements.
  auto [it, inserted] = class_attributes_.try_emplace(class_id);
  if (!inserted) return it->second;
  std::vector<ObjectId> pending{class_id};
  std::unordered_set<ObjectId> seen{class_id};
  while (!pending.empty()) {
    const ObjectId current = pending.back();
    pending.pop_back();
    Values defined;
    AppendKernelValues(
        store_.ReadUnchecked(transaction_, ObjectKey{current, 0}, Meta::kClassAttributes), defined);
    for (const Value& value : defined) {
      if (value.kind == Value::Kind::kObject) it->second.push_back(value.object);
    }
    for (ObjectId base : store_.GetBaseClasses(current)) {
      // Marks a base as seen when it is queued, so a base shared by two classes is read once and
      // its attributes are listed once.
      if (seen.insert(base).second) pending.push_back(base);
    }
  }
  return it->second;
}

}  // namespace

// Each call gets an evaluator of its own, so bindings and remembered rights never pass from one
// query to the next. When the result is false, `objects` is empty and `error` holds the offset and
// the message; on success `error` is left as it was.
bool RunQuery(const CJuxTransaction& transaction, const Query& query, const CJuxDictionary* scope,
              std::vector<ObjectId>& objects, QueryError& error) {
  return Evaluator(transaction, scope, error).Run(query, objects);
}

}  // namespace JuxLib
