/*
 * Turns a script into typed commands in two passes: Tokenize cuts the text into pieces, then
 * Parser takes a command name and the arguments which that command needs. Nothing is drawn here.
 * Either pass can fail with a text, and the result then holds no commands, so a caller cannot
 * carry out half a script.
 */
#include "wytimg/drawscript.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

namespace WytOssImg {
namespace {

// The text is a view into the script, which must outlive the parsing; the strings kept in commands
// are copies. As the quotes are gone, a quoted number or command name reads like a bare one.
struct Token {
  std::string_view text;
  int line = 1;
};

// std::isspace is undefined for negative values, which bytes of UTF-8 text can be where char is
// signed; hence the cast.
bool IsSeparator(char c) { return c == ',' || std::isspace(static_cast<unsigned char>(c)); }

bool IsQuote(char c) { return c == '\'' || c == '"'; }

// Splits a script into tokens, quotes removed; an unclosed quote sets `error`.
std::vector<Token> Tokenize(std::string_view text, std::string& error) {
  std::vector<Token> tokens;
  int line = 1;
  std::size_t i = 0;
  // The position moves only through here, so newlines inside quoted texts are counted too.
  const auto advance_to = [&](std::size_t end) {
    line += static_cast<int>(std::count(text.begin() + i, text.begin() + end, '\n'));
    i = end;
  };
  while (i < text.size()) {
    // Separators in a row make no empty tokens: "1,,2" is two numbers.
    if (IsSeparator(text[i])) {
      advance_to(i + 1);
      continue;
    }
    const int start_line = line;
    if (IsQuote(text[i])) {
      std::size_t close = i + 1;
      // A matching quote closes only before a separator or the end. In ''' the second quote is
      // followed by a quote and so belongs to the text; the third closes it, leaving a single ' as
      // the token.
      while (close < text.size() && !(text[close] == text[i] &&
                                      (close + 1 == text.size() || IsSeparator(text[close + 1])))) {
        ++close;
      }
      if (close == text.size()) {
        // The position has not moved yet, so this is the line of the opening quote.
        error = fmt::format("line {}: unclosed quote", line);
        return {};
      }
      tokens.push_back({text.substr(i + 1, close - i - 1), start_line});
      advance_to(close + 1);
    } else {
      // A quote inside a bare word has no special meaning: it's stays one token.
      std::size_t end = i;
      while (end < text.size() && !IsSeparator(text[end])) ++end;
      tokens.push_back({text.substr(i, end - i), start_line});
      advance_to(end);
    }
  }
  return tokens;
}

std::optional<double> ToNumber(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole token, so "12px" is refused. std::from_chars also reads "nan"
  // and "inf", which must not reach the drawing as coordinates.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string Lowercase(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::optional<Gravity> ToGravity(std::string_view text) {
  // Names are compared after lowering the input, so entries here must be lowercase.
  static constexpr std::array<std::pair<std::string_view, Gravity>, 10> kNames = {{
      {"none", Gravity::kNone},
      {"northwest", Gravity::kNorthWest},
      {"north", Gravity::kNorth},
      {"northeast", Gravity::kNorthEast},
      {"west", Gravity::kWest},
      {"center", Gravity::kCenter},
      {"east", Gravity::kEast},
      {"southwest", Gravity::kSouthWest},
      {"south", Gravity::kSouth},
      {"southeast", Gravity::kSouthEast},
  }};
  const std::string name = Lowercase(text);
  for (const auto& [known, gravity] : kNames) {
    if (known == name) return gravity;
  }
  return std::nullopt;
}

// Reads commands from the tokens; the first failure stops it with `error` set.
class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  DrawScript Parse() {
    DrawScript script;
    while (next_ < tokens_.size() && error_.empty()) {
      // The name is taken here and its arguments by ReadCommand, so next_ stands at the next
      // command's name afterwards.
      if (auto command = ReadCommand(tokens_[next_++]))
        script.commands.push_back(std::move(*command));
    }
    // Commands read before the failure are dropped.
    if (!error_.empty()) return {{}, std::move(error_)};
    return script;
  }

 private:
  std::optional<DrawCommand> ReadCommand(const Token& name) {
    // Kept for Fail, which names the command and its line, even if the bad argument stands on a
    // later line. Command names must match in case, unlike colours and gravities.
    command_ = name;
    const std::string_view word = name.text;
    if (word == "fill") return Make<SetFill>(ReadColour());
    if (word == "stroke") return Make<SetStroke>(ReadColour());
    if (word == "stroke-width") return Make<SetStrokeWidth>(ReadSize(/*zero_allowed=*/true));
    if (word == "font-size") return Make<SetFontSize>(ReadSize(/*zero_allowed=*/false));
    if (word == "font-family") return Make<SetFontFamily>(ReadText());
    if (word == "gravity") return Make<SetGravity>(ReadGravity());
    if (word == "translate") return Make<Translate>(ReadPoint());
    if (word == "polyline") return Make<DrawPolyline>(ReadPoints());
    if (word == "rectangle") {
      const auto from = ReadPoint();
      // The second point is read only after the first, so an empty result here covers a failure of
      // either.
      const auto to = from ? ReadPoint() : std::nullopt;
      if (!to) return std::nullopt;
      return DrawRectangle{*from, *to};
    }
    if (word == "text") {
      const auto at = ReadPoint();
      auto text = at ? ReadText() : std::nullopt;
      if (!text) return std::nullopt;
      return DrawText{*at, std::move(*text)};
    }
    return Fail("unknown drawing command");
  }

  // Wraps a value just read in the command type T. An empty value passes through, as its reader
  // has already set error_.
  template <typename T, typename Value>
  static std::optional<DrawCommand> Make(std::optional<Value> value) {
    if (!value) return std::nullopt;
    return T{std::move(*value)};
  }

  // Returning std::nullopt lets readers of any optional type end with "return Fail(...)". The
  // first message wins.
  std::nullopt_t Fail(std::string_view what) {
    if (error_.empty())
      error_ = fmt::format("line {}: '{}': {}", command_.line, command_.text, what);
    return std::nullopt;
  }

  // Null at the end of the script. The pointer stays valid because tokens_ does not change after
  // construction.
  const Token* Take() { return next_ < tokens_.size() ? &tokens_[next_++] : nullptr; }

  std::optional<double> ReadNumber() {
    const Token* token = Take();
    if (auto number = token ? ToNumber(token->text) : std::nullopt) return number;
    return Fail("expects a number");
  }

  std::optional<double> ReadSize(bool zero_allowed) {
    const auto size = ReadNumber();
    // A missing number passes through with the message it already has.
    if (!size || *size > 0 || (zero_allowed && *size == 0)) return size;
    return Fail(zero_allowed ? "expects a number of 0 or more" : "expects a number above 0");
  }

  std::optional<Point> ReadPoint() {
    const auto x = ReadNumber();
    const auto y = x ? ReadNumber() : std::nullopt;
    if (!y) return std::nullopt;
    return Point{*x, *y};
  }

  std::optional<std::vector<Point>> ReadPoints() {
    std::vector<Point> points;
    // The list has no count and ends at the first token that is not a number. In "polyline 1, 2 3"
    // the 3 starts a second point, which then fails for want of a y.
    while (next_ < tokens_.size() && ToNumber(tokens_[next_].text)) {
      const auto point = ReadPoint();
      if (!point) return std::nullopt;
      points.push_back(*point);
    }
    if (points.size() < 2) return Fail("expects two or more points");
    return points;
  }

  std::optional<std::string> ReadText() {
    if (const Token* token = Take()) return std::string(token->text);
    return Fail("expects a text");
  }

  std::optional<Colour> ReadColour() {
    const Token* token = Take();
    if (!token) return Fail("expects a colour");
    if (auto colour = ParseColour(Lowercase(token->text))) return colour;
    // The message shows the colour as the script spells it, not in lowercase.
    return Fail(fmt::format("unknown colour '{}'", token->text));
  }

  std::optional<Gravity> ReadGravity() {
    const Token* token = Take();
    if (auto gravity = token ? ToGravity(token->text) : std::nullopt) return gravity;
    return Fail("expects a gravity");
  }

  std::vector<Token> tokens_;
  std::size_t next_ = 0;
  Token command_;
  std::string error_;
};

}  // namespace

DrawScript ParseDrawScript(std::string_view text) {
  std::string error;
  std::vector<Token> tokens = Tokenize(text, error);
  // After an unclosed quote the token list is empty and would parse as a valid empty script, so
  // the error has to be returned here.
  if (!error.empty()) return {{}, std::move(error)};
  return Parser(std::move(tokens)).Parse();
}

}  // namespace WytOssImg
