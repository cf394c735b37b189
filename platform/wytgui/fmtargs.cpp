#include "wytgui/fmtargs.h"

#include "wytgui/trace.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace WytGuiBase {

namespace {

struct Specifier {
  std::string_view text;      // from "%" to the conversion, both included
  std::string printf_prefix;  // "%", flags, width and precision
  char conversion = 0;
  bool oversized = false;  // a width or precision above kMaxFieldSize
};

bool IsIn(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

// A width or precision of digits (none counts as fitting) no larger than
// kMaxFieldSize; a longer run of digits never fits.
bool FitsFieldSize(std::string_view digits) {
  std::size_t size = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
  return digits.empty() || (error == std::errc() && size <= kMaxFieldSize);
}

// The specifier at `format[start]` ("%"), or none when the text ends first
// or holds a character no specifier has.
bool ReadSpecifier(std::string_view format, std::size_t start, Specifier& out) {
  std::size_t at = start + 1;
  bool oversized = false;
  const auto take = [&](std::string_view set) {
    while (at < format.size() && IsIn(format[at], set)) ++at;
  };
  const auto take_size = [&] {
    const std::size_t digits = at;
    take("0123456789");
    oversized = oversized || !FitsFieldSize(format.substr(digits, at - digits));
  };
  take("-+ #0");
  take_size();
  if (at < format.size() && format[at] == '.') {
    ++at;
    take_size();
  }
  const std::size_t prefix_end = at;
  take("hljzt");
  if (at >= format.size()) return false;
  out.conversion = format[at];
  out.text = format.substr(start, at + 1 - start);
  out.printf_prefix = std::string(format.substr(start, prefix_end - start));
  out.oversized = oversized;
  return true;
}

std::string FormatNumber(const Specifier& spec, std::int64_t number) {
  const std::string pattern = spec.printf_prefix + "ll" + spec.conversion;
  const int size = std::snprintf(nullptr, 0, pattern.c_str(), static_cast<long long>(number));
  if (size < 0) return std::string(spec.text);
  std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
  std::snprintf(buffer.data(), buffer.size(), pattern.c_str(), static_cast<long long>(number));
  return std::string(buffer.data(), static_cast<std::size_t>(size));
}

std::string FormatText(const Specifier& spec, std::string_view text) {
  const std::string owned(text);
  const std::string pattern = spec.printf_prefix + 's';
  const int size = std::snprintf(nullptr, 0, pattern.c_str(), owned.c_str());
  if (size < 0) return std::string(spec.text);
  std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
  std::snprintf(buffer.data(), buffer.size(), pattern.c_str(), owned.c_str());
  return std::string(buffer.data(), static_cast<std::size_t>(size));
}

// The argument in place of `spec`, or the specifier itself when it does not
// fit.
std::string Substitute(const Specifier& spec, const FmtArg* argument) {
  if (argument == nullptr) return std::string(spec.text);
  if (spec.oversized) {
    const std::string text(spec.text);
    WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 2, "wytgui",
                          "FmtArgs: Field size of [%s] above %zu: written as it stands",
                          text.c_str(), kMaxFieldSize);
    return text;
  }
  if (spec.conversion == 's') {
    const auto* text = std::get_if<std::string_view>(argument);
    return text != nullptr ? FormatText(spec, *text) : std::string(spec.text);
  }
  if (IsIn(spec.conversion, "diuxXoc")) {
    const auto* number = std::get_if<std::int64_t>(argument);
    return number != nullptr ? FormatNumber(spec, *number) : std::string(spec.text);
  }
  return std::string(spec.text);
}

}  // namespace

std::string FmtArgs(std::string_view format, std::initializer_list<FmtArg> arguments) {
  std::string out;
  out.reserve(format.size());
  const FmtArg* next = arguments.begin();
  std::size_t at = 0;
  while (at < format.size()) {
    const std::size_t percent = format.find('%', at);
    out.append(format.substr(at, percent - at));
    if (percent == std::string_view::npos) break;
    if (percent + 1 < format.size() && format[percent + 1] == '%') {
      out += '%';
      at = percent + 2;
      continue;
    }
    Specifier spec;
    if (!ReadSpecifier(format, percent, spec)) {
      out.append(format.substr(percent));
      break;
    }
    const FmtArg* argument = next != arguments.end() ? next++ : nullptr;
    out += Substitute(spec, argument);
    at = percent + spec.text.size();
  }
  return out;
}

}  // namespace WytGuiBase
