#include "posted/postedanswer.h"

#include "h/juxrefs.h"
#include "input/literalreader.h"
#include "request/appcontrol.h"
#include "viewcache/viewresult.h"

#include <charconv>
#include <utility>

using JuxLib::CJuxValue;

namespace {

// `text` as a decimal number of the whole text; false otherwise.
bool ParseWhole(std::string_view text, std::int64_t& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// The parts of a command cut at the commas outside quotes; a backslash
// inside quotes keeps the character after it.
std::vector<std::string_view> SplitLiterals(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quote != 0) {
      if (c == '\\') {
        ++i;
      } else if (c == quote) {
        quote = 0;
      }
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ',') {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(text.substr(start));
  return parts;
}

// S_FALSE for a field the form does not hold.
HRESULT ReadField(APPControl& adapter, std::string_view name, std::string& out) {
  WytGuiBase::AnsiStr text;
  const HRESULT read = adapter.GetFormValue(name, &text);
  if (FAILED(read)) return read;
  out = std::string(text.View());
  return read;
}

}  // namespace

HRESULT ReadPostedAnswer(APPControl& adapter, PostedAnswer& answer) {
  std::string first;
  const HRESULT answered = ReadField(adapter, "p1", first);
  if (FAILED(answered)) return answered;
  answer.answered = answered == S_OK;
  for (const auto& [name, out] : {std::pair{"p2", &answer.focus},
                                  {"p3", &answer.command},
                                  {"branchisoverlay", &answer.overlay}}) {
    if (const HRESULT read = ReadField(adapter, name, *out); FAILED(read)) return read;
  }
  const std::size_t hash = first.find('#');
  answer.answer = first.substr(0, hash);
  answer.queued = hash == std::string::npos ? std::string() : first.substr(hash + 1);
  if (answer.focus.starts_with('i')) answer.focus.erase(0, 1);
  return S_OK;
}

std::int64_t ReadAnswerCode(std::string_view text, const JuxLib::CJuxValueArray& branches) {
  std::int64_t code = 0;
  if (text.empty() || ParseWhole(text, code)) return code;
  return FindBranchIdByName(branches, text);
}

std::int64_t FindBranchIdByName(const JuxLib::CJuxValueArray& branches, std::string_view name) {
  for (std::uint32_t i = 0; i < branches.GetCount(); ++i) {
    const JuxLib::CJuxAggregate branch = JuxLib::CJuxAggregate::FromValue(branches[i]);
    const char* branch_name = JuxLib::CJuxString::GetChars(AggregateGetString_stepname(branch));
    if (branch_name != nullptr && name == branch_name) return i;
  }
  return kNoBranch;
}

void ReadFocusText(std::string_view text, ViewResult& result) {
  const std::vector<std::string_view> parts = SplitAt(text, '_');
  result.branch_page = JuxLib::CJuxInteger::FromInt64(DecimalOrZero(parts.front()));
  JuxLib::CJuxValueArray index;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    DropResult("reading the focus path",
               index.Append(JuxLib::CJuxInteger::FromInt64(DecimalOrZero(parts[i]))));
  }
  result.branch_index = index;
}

std::string JoinIntegers(const CJuxValue& list) {
  const JuxLib::CJuxValueArray values = JuxLib::CJuxValueArray::FromValue(list);
  std::string text;
  for (std::uint32_t i = 0; i < values.GetCount(); ++i) {
    if (i > 0) text += '_';
    text += std::to_string(values[i].ToInteger());
  }
  return text;
}

HRESULT ReadCommandValues(std::string_view text, const JuxLib::CJuxTransaction& transaction,
                          JuxLib::CJuxValueArray& values) {
  JuxLib::CJuxValueArray read;
  for (const std::string_view part : SplitLiterals(text)) {
    CJuxValue value;
    if (const HRESULT literal = ReadLiteral(part, transaction, value); FAILED(literal)) {
      return literal;
    }
    if (const HRESULT appended = read.Append(value); FAILED(appended)) return appended;
  }
  values = read;
  return S_OK;
}

bool IsIgnoreValuesCommand(std::string_view command) {
  return command.starts_with("IV_") || command.starts_with("INPLACEEDIT_ABORT");
}

void SplitClientCommand(std::string_view command, std::string& head, std::string& tail) {
  const std::size_t bar = command.find('|');
  head = std::string(command.substr(0, bar));
  if (bar != std::string_view::npos) tail = std::string(command.substr(bar + 1));
}

std::int64_t DecimalOrZero(std::string_view text) {
  std::int64_t number = 0;
  return ParseWhole(text, number) ? number : 0;
}

std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t end = text.find(separator); end != std::string_view::npos;
       end = text.find(separator)) {
    parts.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  parts.push_back(text);
  return parts;
}

std::vector<QueuedCommand> SplitQueuedCommands(std::string_view text) {
  std::vector<QueuedCommand> commands;
  if (text.empty()) return commands;
  for (const std::string_view entry : SplitAt(text, '*')) {
    const std::vector<std::string_view> parts = SplitAt(entry, ';');
    const std::int64_t code = DecimalOrZero(parts[0]);
    if (code != kCommandCreateInList && code != kCommandCreateWithText) continue;
    QueuedCommand command{code, {}, {}};
    if (parts.size() > 1) command.focus = std::string(parts[1]);
    if (parts.size() > 2) command.command = std::string(parts[2]);
    commands.push_back(std::move(command));
  }
  return commands;
}
