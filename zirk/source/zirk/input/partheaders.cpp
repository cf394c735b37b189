#include "input/partheaders.h"

#include "wytgui/ansistr.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view kTokenSpecials = "()<>@,;:\\\"/[]?=";

bool IsSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

// A byte of a header field's name: printable ASCII but ':'.
bool IsNameByte(char c) { return c > ' ' && c < '\x7f' && c != ':'; }

// A byte of a token (RFC 2045): printable ASCII but the specials.
bool IsTokenByte(char c) {
  return IsNameByte(c) && kTokenSpecials.find(c) == std::string_view::npos;
}

// A byte of an unquoted parameter value. Looser than a token, so that
// "name=a/b" reads as it is meant.
bool IsValueByte(char c) {
  return static_cast<unsigned char>(c) > ' ' && c != '\x7f' && c != ';' && c != '"';
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return WytGuiBase::AnsiStr::Compare(a, b, true) == 0;
}

void SkipBlanks(std::string_view& text) {
  while (!text.empty() && IsSpaceOrTab(text.front())) text.remove_prefix(1);
}

template <class Accepts>
std::string_view TakeWhile(std::string_view& text, Accepts accepts) {
  const auto end = std::find_if_not(text.begin(), text.end(), accepts);
  const std::string_view taken = text.substr(0, static_cast<std::size_t>(end - text.begin()));
  text.remove_prefix(taken.size());
  return taken;
}

bool Fail(std::string& error, std::string_view what) {
  error = what;
  return false;
}

// A quoted string whose opening quote has been taken; false when it does
// not end.
bool TakeQuoted(std::string_view& text, std::string& value) {
  while (!text.empty()) {
    char c = text.front();
    text.remove_prefix(1);
    if (c == '"') return true;
    if (c == '\\' && !text.empty() && (text.front() == '"' || text.front() == '\\')) {
      c = text.front();
      text.remove_prefix(1);
    }
    value += c;
  }
  return false;
}

// One parameter at the front of `text`: its name, '=' and its value.
bool TakeParameter(std::string_view& text, std::string_view& name, std::string& value,
                   std::string& error) {
  name = TakeWhile(text, IsTokenByte);
  SkipBlanks(text);
  if (name.empty() || text.empty() || text.front() != '=') {
    return Fail(error, "Content-Disposition: a parameter without '='");
  }
  text.remove_prefix(1);
  SkipBlanks(text);
  if (text.empty() || text.front() != '"') {
    value = TakeWhile(text, IsValueByte);
    return true;
  }
  text.remove_prefix(1);
  return TakeQuoted(text, value) || Fail(error, "Content-Disposition: unterminated quoted string");
}

// The value of a Content-Disposition field: "form-data" and its parameters.
bool ParseDisposition(std::string_view text, PartDisposition& disposition, std::string& error) {
  SkipBlanks(text);
  const std::string_view type = TakeWhile(text, IsTokenByte);
  if (!EqualsIgnoringCase(type, "form-data")) {
    return Fail(error, "Content-Disposition is not form-data");
  }
  std::optional<std::string> name;
  std::optional<std::string> file_name;
  for (SkipBlanks(text); !text.empty(); SkipBlanks(text)) {
    if (text.front() != ';') return Fail(error, "Content-Disposition: text where ';' belongs");
    text.remove_prefix(1);
    SkipBlanks(text);
    // An empty parameter, as a trailing ';' gives, is nothing.
    if (text.empty() || text.front() == ';') continue;
    std::string_view parameter;
    std::string value;
    if (!TakeParameter(text, parameter, value, error)) return false;
    std::optional<std::string>* kept = EqualsIgnoringCase(parameter, "name")       ? &name
                                       : EqualsIgnoringCase(parameter, "filename") ? &file_name
                                                                                   : nullptr;
    if (kept == nullptr) continue;
    if (kept->has_value()) return Fail(error, "Content-Disposition: a parameter given twice");
    *kept = std::move(value);
  }
  disposition.name = name.value_or("");
  disposition.file_name = file_name.value_or("");
  return true;
}

// The lines joined into fields: a line that begins with white space
// continues the one before.
bool Unfold(const std::vector<std::string>& lines, std::vector<std::string>& fields,
            std::string& error) {
  for (const std::string& line : lines) {
    if (line.empty() || !IsSpaceOrTab(line.front())) {
      fields.push_back(line);
    } else if (fields.empty()) {
      return Fail(error, "the headers begin with a continuation line");
    } else {
      fields.back() += line;
    }
  }
  return true;
}

}  // namespace

bool ParsePartHeaders(const std::vector<std::string>& lines, PartDisposition& disposition,
                      std::string& error) {
  std::vector<std::string> fields;
  if (!Unfold(lines, fields, error)) return false;
  bool found = false;
  for (const std::string& field : fields) {
    const std::size_t colon = field.find(':');
    if (colon == std::string::npos) return Fail(error, "a header line without ':'");
    std::string_view name = std::string_view(field).substr(0, colon);
    while (!name.empty() && IsSpaceOrTab(name.back())) name.remove_suffix(1);
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsNameByte)) {
      return Fail(error, "a header line without a valid name");
    }
    if (!EqualsIgnoringCase(name, "Content-Disposition")) continue;
    if (found) return Fail(error, "two Content-Disposition headers");
    found = true;
    if (!ParseDisposition(std::string_view(field).substr(colon + 1), disposition, error)) {
      return false;
    }
  }
  return found || Fail(error, "no Content-Disposition header");
}
