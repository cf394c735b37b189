/*
 * Checks the quotes of the whole text first, then splits it into name and value pairs that Find
 * searches in order.
 */
#include "references/controlarguments.h"

#include "wytgui/escape.h"
#include "wytgui/textiterator.h"

namespace {

// A double quote that a backslash does not escape opens or closes a part.
bool QuoteStaysOpen(std::string_view text) {
  bool open = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash escapes only inside quotes, so "a\" stays open, while outside them it is an
    // ordinary character.
    if (open && text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      open = !open;
    }
  }
  return open;
}

}  // namespace

// The pointer refers into entries, so the next parse into the same object or any other change of
// the list can invalidate it.
const std::string* ControlArguments::Find(std::string_view name) const {
  for (const auto& [key, value] : entries) {
    if (key == name) return &value;
  }
  return nullptr;
}

HRESULT ParseControlArguments(const char* text, ControlArguments& arguments) {
  arguments.entries.clear();
  const std::string_view whole = text != nullptr ? text : "";
  if (QuoteStaysOpen(whole)) return E_INVALIDARG;
  WytGuiBase::TokenIterator tokens(whole);
  while (tokens.ToNext()) {
    const std::string_view token = tokens.GetToken();
    // Only the first equals sign cuts: a=b=c gives the name a and the value b=c.
    const std::size_t equals = token.find('=');
    if (equals == std::string_view::npos) {
      arguments.entries.emplace_back(std::string(token), std::string());
      continue;
    }
    arguments.entries.emplace_back(std::string(token.substr(0, equals)),
                                   WytGuiBase::ExtendedUnQuote(token.substr(equals + 1)));
  }
  return S_OK;
}
