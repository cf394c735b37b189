/*
 * Carries out a step such as "r = Init('SELECT ...', 20)" or "r = Next()": a search whose result
 * is then paged. ParseQueryStep reads the name and the move; Init searches and stores the whole
 * list, while the other moves compute a new page over the stored list without searching again.
 * Both ways end in StorePage. The entries under the step's name in the parameters are all that
 * lasts between steps, so Init has to run before a move has objects to show. WalkQueryStep follows
 * the same grammar for kept fragments, so a change to one belongs in the other.
 */
#include "language/texts/querystepparser.h"

#include "com/bstr.h"
#include "com/variant.h"
#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "h/kerneltokenreader.h"
#include "juxlib/juxruntime.h"
#include "language/jse/jseparser.h"
#include "language/jse/lookupscopeentry.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using JuxLib::CJuxInteger;
using JuxLib::CJuxType;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

enum class PageMove { kInit, kNext, kPrev, kFirst, kLast };

struct PageMoveName {
  std::string_view name;
  PageMove move;
};

// Both the parser and the walk look moves up here; a new move also needs its case in MovePage.
constexpr std::array<PageMoveName, 5> kPageMoves = {{
    {"Init", PageMove::kInit},
    {"Next", PageMove::kNext},
    {"Prev", PageMove::kPrev},
    {"First", PageMove::kFirst},
    {"Last", PageMove::kLast},
}};

constexpr std::int64_t kDefaultPageSize = 15;
// Positions and sizes read from the dictionary are kept within this bound,
// so that moving a page cannot overflow.
constexpr std::int64_t kPositionBound = std::int64_t{1} << 32;
constexpr std::uint32_t kTokenReaderFlags = 10;

// The dictionary entries of a query step named `name`.
struct ResultEntries {
  explicit ResultEntries(std::string_view name)
      : page(name),
        list(fmt::format("{}_resultlist", name)),
        count(fmt::format("{}_resultcount", name)),
        step(fmt::format("{}_resultstep", name)),
        head(fmt::format("{}_resulthead", name)),
        tail(fmt::format("{}_resulttail", name)) {}

  // SetEntries gets pointers to these strings, so the object must outlive the write;
  // ParseQueryStep holds it for the whole step.
  std::string page, list, count, step, head, tail;
};

// A page of objects: 0-based positions, empty when head > tail.
struct PageRange {
  std::int64_t head = 0;
  std::int64_t tail = -1;
};

// The name must match in letter case too. The token is passed only after a match, so on an error
// the parser still stands at the wrong word.
bool ParsePageMove(JseParser& parser, PageMove& move) {
  if (parser.Token() == SYM_JSEIDENT) {
    for (const PageMoveName& candidate : kPageMoves) {
      if (parser.TokenText().View() == candidate.name) {
        move = candidate.move;
        parser.ScanToken();
        return true;
      }
    }
  }
  return parser.ParseError("Init, Next, Prev, First or Last expected");
}

// An expression converted to `type` (VT_BSTR or VT_I4) in `out`; a failed
// conversion is the conversion error `name`.
bool ParseConverted(JseParser& parser, VARTYPE type, std::string_view name, Variant& out) {
  Variant value;
  if (!parser.ParseAssignment(value.Get())) return false;
  const HRESULT hr = VariantChangeType(out.Put(), value.Get(), 0, type);
  return SUCCEEDED(hr) || parser.ReportConversionError(name, value.Get(), hr);
}

// The query with "LIMIT 100 " in front, unless a LIMIT comes before the
// first SELECT. A text the kernel cannot read has no tokens and gets it.
std::string WithDefaultLimit(const JuxLib::CJuxTransaction& transaction, std::string query) {
  KernelTokenReader reader;
  DropResult(
      "reading the query's tokens",
      ParseKernelExpression(reader, transaction, WytGuiBase::AnsiStr(query), kTokenReaderFlags));
  // Only the words up to the first SELECT count: "LIMIT 12 SELECT ..." comes back unchanged, while
  // "SELECT ... LIMIT 5" still gets the default in front.
  while (reader.Next()) {
    if (reader.GetKind() != KernelTokenReader::kIdentString) continue;
    if (reader.CompareWord("LIMIT", 5, true)) return query;
    if (reader.CompareWord("SELECT", 6, true)) break;
  }
  return "LIMIT 100 " + query;
}

// Positions 15 to 29 copy 15 elements from the sixteenth on. A page that is not empty must lie
// within the list, which the callers ensure by clipping it to the count. An empty page leaves the
// output as it was.
HRESULT PageObjects(const CJuxValue& objects, const PageRange& page, CJuxValueArray& out) {
  if (page.head > page.tail) return S_OK;
  return out.Assign(CJuxType::EMPTY, CJuxValueArray::GetData(objects) + page.head,
                    static_cast<std::uint32_t>(page.tail - page.head + 1));
}

// Sets the entries in order, a list as the entry's values; the first
// failure ends the writes.
HRESULT SetEntries(const CJuxValue& parameters,
                   const std::vector<std::pair<const std::string*, CJuxValue>>& entries) {
  JuxLib::CJuxDictionary dictionary;
  HRESULT hr = dictionary.Assign(parameters);
  for (auto entry = entries.begin(); SUCCEEDED(hr) && entry != entries.end(); ++entry) {
    hr = dictionary.SetEntry(entry->first->c_str(), entry->second);
  }
  return hr;
}

// Stores the page with its positions, after the entries Init adds.
bool StorePage(JseParser& parser, const ResultEntries& names, const CJuxValue& objects,
               const PageRange& page,
               std::initializer_list<std::pair<const std::string*, CJuxValue>> init_entries = {}) {
  CJuxValueArray page_objects;
  HRESULT hr = PageObjects(objects, page, page_objects);
  if (FAILED(hr)) return parser.Fail(hr);
  std::vector<std::pair<const std::string*, CJuxValue>> entries = {{&names.page, page_objects}};
  entries.insert(entries.end(), init_entries.begin(), init_entries.end());
  // Stored positions count from 1: the page 0 to 14 is kept as 1 and 15, and the empty page 0 to
  // -1 as 1 and 0. RunMove takes the 1 off again.
  entries.emplace_back(&names.head, CJuxInteger::FromInt64(page.head + 1));
  entries.emplace_back(&names.tail, CJuxInteger::FromInt64(page.tail + 1));
  hr = SetEntries(parser.Parameters(), entries);
  return SUCCEEDED(hr) || parser.Fail(hr);
}

// "(" query ["," pagesize] ")": runs the query and shows its first page.
bool RunInit(JseParser& parser, const ResultEntries& names) {
  Variant text;
  if (!parser.ExpectLeftParen() || !ParseConverted(parser, VT_BSTR, "string", text)) return false;
  const std::string query =
      WithDefaultLimit(parser.Transaction(), Utf8FromBstr(text.Get()->bstrVal));
  // The search runs before the page size and the closing parenthesis are read, so a failing query
  // is reported ahead of an error in either.
  const CJuxValue objects = JuxLib::CJuxRuntime::SearchObjects(parser.Transaction(), query);
  if (objects.GetTag() == JuxLib::JuxTag::kUnset || objects.GetTag() == JuxLib::JuxTag::kStatus) {
    return parser.ReportUnaryOperationError(fmt::format("query {}", query), nullptr,
                                            objects.GetResult());
  }
  std::int64_t size = kDefaultPageSize;
  if (parser.Token() == SYM_JSECOMMA) {
    parser.ScanToken();
    Variant given;
    if (!ParseConverted(parser, VT_I4, "int", given)) return false;
    // Sizes of 0 and below become 1, so a page over a list that has objects is not empty.
    size = std::max<std::int64_t>(given.Get()->lVal, 1);
  }
  if (!parser.ExpectRightParen()) return false;
  // With no parameters to store in, the step succeeds once its text has been read and the query
  // run.
  if (!JuxLib::HasValue(parser.Parameters())) return true;
  const std::int64_t count = objects.GetValueCount();
  // 40 objects at size 15 give 0 to 14, 3 objects give 0 to 2, and none give 0 to -1, the empty
  // page.
  return StorePage(parser, names, objects, PageRange{0, std::min(count, size) - 1},
                   {{&names.list, objects},
                    {&names.count, CJuxInteger::FromInt64(count)},
                    {&names.step, CJuxInteger::FromInt64(size)}});
}

// The page size kept by Init: 15 when there is none, 1 when it is not a
// positive number.
std::int64_t PageSize(const CJuxValue& step) {
  if (!JuxLib::HasValue(step)) return kDefaultPageSize;
  const CJuxType type = step.Scalar().GetType();
  const bool number =
      type == CJuxType::INTEGER || type == CJuxType::ENUM || type == CJuxType::BOOLEAN;
  // The type is tested, not the text: a string "20" gives 1. The upper bound keeps the sums in
  // MovePage far inside 64 bits.
  return number && step.ToInteger() > 0 ? std::min(step.ToInteger(), kPositionBound) : 1;
}

// With 40 objects and size 15, Next goes from 0-14 to 15-29, then to 30-39, then to the empty page
// 40-39, from which Prev gives 25-39. Last gives 25-39 as well, since it counts back from the end.
PageRange MovePage(PageMove move, const PageRange& old, std::int64_t count, std::int64_t size) {
  PageRange page;
  switch (move) {
    case PageMove::kNext:
      page.head = old.tail + 1;
      page.tail = page.head + size - 1;
      break;
    case PageMove::kPrev:
      page.tail = old.head - 1;
      page.head = page.tail - size + 1;
      break;
    case PageMove::kFirst:
      page.head = 0;
      page.tail = size - 1;
      break;
    case PageMove::kLast:
      page.tail = count - 1;
      page.head = page.tail - size + 1;
      break;
    case PageMove::kInit:
      break;
  }
  // Clipping comes after the move and can shorten a page: Prev from 5-19 gives -10 to 4, cut to
  // 0-4. Prev from 0-14 gives a tail of -1 and so an empty page, from which Next leads back to the
  // first.
  page.head = std::max<std::int64_t>(page.head, 0);
  page.tail = std::min(page.tail, count - 1);
  return page;
}

// "(" ")": moves the page over the objects that Init kept.
bool RunMove(JseParser& parser, PageMove move, const ResultEntries& names) {
  if (!parser.ExpectLeftParen() || !parser.ExpectRightParen()) return false;
  if (!JuxLib::HasValue(parser.Parameters())) return true;
  const CJuxValue* scope = JuxLib::HasValue(parser.Scope()) ? &parser.Scope() : nullptr;
  auto read = [&](const std::string& name) {
    CJuxValue value;
    // An unset entry reads as blank, the page's first position.
    DropResult("reading a query page entry",
               LookupScopeEntry(parser.Parameters(), name.c_str(), value, scope));
    return value;
  };
  const CJuxValue objects = read(names.list);
  auto position = [&](const std::string& name) {
    // Clamped before the 1 is taken off, so an extreme stored number cannot overflow.
    return std::clamp(read(name).ToInteger(), -kPositionBound, kPositionBound) - 1;
  };
  const PageRange old{position(names.head), position(names.tail)};
  const PageRange page = MovePage(move, old, objects.GetValueCount(), PageSize(read(names.step)));
  // Passes no further entries, so the list, count and page size that Init stored stay as they are
  // for the next move.
  return StorePage(parser, names, objects, page);
}

}  // namespace

bool WalkQueryStep(JseFragmentReader& reader) {
  if (!reader.Take(SYM_JSEIDENT) || !reader.Take(SYM_JSEASSIGN)) return false;
  // Init is tried apart because it alone takes arguments. The search below stops at the first name
  // that matches, so one word is taken at most.
  const bool init = reader.TakeWord("Init");
  if (!init && std::none_of(kPageMoves.begin(), kPageMoves.end(),
                            [&](const PageMoveName& move) { return reader.TakeWord(move.name); })) {
    return false;
  }
  if (!reader.Take(SYM_JSELPAR)) return false;
  if (init) {
    if (!reader.Expression(JseRule::kAssignment)) return false;
    // The size may be absent, but after a comma an expression must follow.
    if (reader.Take(SYM_JSECOMMA) && !reader.Expression(JseRule::kAssignment)) return false;
  }
  return reader.Take(SYM_JSERPAR);
}

bool ParseQueryStep(JseParser& parser) {
  if (parser.Token() != SYM_JSEIDENT) return parser.ParseError("ident expected");
  // The names are built from the token's text before ScanToken moves on to the next token.
  const ResultEntries names(parser.TokenText().View());
  parser.ScanToken();
  if (parser.Token() != SYM_JSEASSIGN) return parser.ParseError("\"=\" expected");
  parser.ScanToken();
  PageMove move = PageMove::kInit;
  if (!ParsePageMove(parser, move)) return false;
  const bool done = move == PageMove::kInit ? RunInit(parser, names) : RunMove(parser, move, names);
  // The end is checked after the work: "r = Init('...') + 1" stores its page first and then fails
  // at the plus sign.
  return done && parser.ExpectEnd();
}
