/*
 * Turns the posted parts of a currency search field into a search condition. ReadQuery fetches
 * parallel arrays of texts and names, sorts the texts by name into optional entries, converts each
 * entry, and hands the filled condition to BuildCurrencyCondition. A conversion that fails ends
 * the read before the builder runs, so the caller's query text is not touched by then.
 */
#include "framework/controltelemetry.h"
#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "query/currencyconditionbuilder.h"
#include "query/refusedinput.h"
#include "values/xmlcurr.h"
#include "wytgui/numbers.h"

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The posted texts of a currency search field, by entry.
struct CurrencyEntries {
  std::optional<std::string> currency;
  std::optional<std::string> op;
  std::optional<std::string> lower;
  std::optional<std::string> upper;
};

// Pairs names[i] with texts[i], so both arrays must run in parallel. An empty or unknown name ends
// the sort with a reported error, and a name that occurs twice keeps its last text. An entry that
// was not posted stays nullopt.
HRESULT SortCurrencyEntries(const JuxLib::CJuxValueArray& texts,
                            const JuxLib::CJuxValueArray& names, CurrencyEntries& entries) {
  for (std::uint32_t i = 0; i < names.GetCount(); ++i) {
    const std::string_view name = JuxLib::CJuxString::GetWordChars(names[i]);
    if (name.empty()) return ReportControlErrorText("currency parts miss idtail");
    std::optional<std::string>* slot = name == "2_v" ? &entries.currency
                                       : name == "1" ? &entries.op
                                       : name == "2" ? &entries.lower
                                       : name == "3" ? &entries.upper
                                                     : nullptr;
    if (slot == nullptr) {
      return ReportControlError(WytGuiBase::AnsiStr(
          fmt::format("currency parts have an unexpected idtail \"{}\"", name)));
    }
    *slot = JuxLib::CJuxString::ConvertToString(texts[i]);
  }
  return S_OK;
}

// An amount typed; no amount for none or an empty text. A text that is no
// number is refused: searching 0 instead would report a failure as found.
HRESULT ReadSearchedAmount(const std::optional<std::string>& text, JuxLib::CJuxNumber& amount) {
  if (!text || text->empty()) return S_OK;
  WytGuiBase::Number number;
  std::size_t stop = 0;
  // The stop position must reach the end of the text, so "12x" is refused although it starts with
  // a number.
  if (WytGuiBase::Str2Number(*text, number, true, 24, 24, &stop) != 0 || stop != text->size()) {
    return RefusePostedText();
  }
  amount = JuxLib::CJuxNumber::FromText(number.GetText());
  return S_OK;
}

// The currency arrives as the integer of its enum value, not as a symbol. An absent or empty text
// leaves the symbol as the caller initialised it.
HRESULT ReadSearchedCurrency(const std::optional<std::string>& text, JuxLib::CJuxEnum& symbol) {
  if (!text || text->empty()) return S_OK;
  std::int32_t number = 0;
  std::size_t stop = 0;
  if (WytGuiBase::Str2Long(*text, number, &stop) != 0 || stop != text->size()) {
    return RefusePostedText();
  }
  symbol = JuxLib::CJuxEnum::FromInt64(number);
  return S_OK;
}

}  // namespace

HRESULT CXMLCurr::ReadQuery(const char*, const char*, WytGuiBase::AnsiStr* query, const char*) {
  if (query == nullptr) return E_POINTER;
  DropResult("starting the query read-back", ResetState(1, 1, nullptr, false, false));
  JuxLib::CJuxValueArray texts;
  JuxLib::CJuxValueArray names;
  if (const HRESULT hr = ReadValuesEx(&texts, &names, 0); FAILED(hr)) return hr;
  CurrencyEntries entries;
  if (const HRESULT hr = SortCurrencyEntries(texts, names, entries); FAILED(hr)) return hr;
  QueryCurrencyCondition cond;
  cond.op = 0;
  if (const HRESULT hr = ReadSearchedCurrency(entries.currency, cond.symbol); FAILED(hr)) {
    return hr;
  }
  if (const HRESULT hr = ReadSearchedAmount(entries.lower, cond.amount1); FAILED(hr)) return hr;
  if (const HRESULT hr = ReadSearchedAmount(entries.upper, cond.amount2); FAILED(hr)) return hr;
  // The operator is one digit: "5" gives 5, while an absent entry, "8" or "12" leaves op at 0 and
  // is not refused.
  if (entries.op && entries.op->size() == 1 && (*entries.op)[0] >= '1' && (*entries.op)[0] <= '7') {
    cond.op = (*entries.op)[0] - '0';
  }
  return BuildCurrencyCondition(cond, *query);
}
