#include "h/valuedump.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/result.h"

#include <fmt/format.h>

#include <array>
#include <iterator>
#include <string_view>

using JuxLib::CJuxType;
using JuxLib::CJuxValue;

namespace {

std::string_view TypeLabel(CJuxType type) {
  static constexpr std::array<std::string_view, 12> kScalars = {
      "EMPTY",    "STRING",    "INTEGER", "BOOLEAN",   "ENUM",    "FLOAT",
      "DATETIME", "INTERFACE", "OBJECT",  "AGGREGATE", "CONTENT", "DICTIONARY"};
  static constexpr std::array<std::string_view, 12> kArrays = {
      "VALUEARRAY",  "STRINGARRAY",    "INTEGERARRAY",  "BOOLEANARRAY",
      "ENUMARRAY",   "FLOATARRAY",     "DATETIMEARRAY", "INTERFACEARRAY",
      "OBJECTARRAY", "AGGREGATEARRAY", "CONTENTARRAY",  "DICTIONARYARRAY"};
  const auto code = static_cast<std::size_t>(type);
  if (code < kScalars.size()) return kScalars[code];
  if (code >= 20 && code - 20 < kArrays.size()) return kArrays[code - 20];
  return "???";
}

// "FAILED 0x<code> <kernel text>" when `value` failed; false otherwise.
bool AppendFailure(std::string& out, const CJuxValue& value) {
  const HRESULT status = value.GetResult();
  if (SUCCEEDED(status)) return false;
  fmt::format_to(std::back_inserter(out), "FAILED 0x{:x} {}", static_cast<std::uint32_t>(status),
                 JuxLib::CJuxResult::GetResultString(status).GetChars());
  return true;
}

// The common start of the converted dumps: the label, then "..." at the
// depth limit or the failure. False when nothing more is to be written.
bool BeginConverted(std::string& out, std::string_view label, const CJuxValue& value,
                    const DumpLimits& limits) {
  out.assign(label);
  if (limits.depth >= limits.max_depth) {
    AppendNewlineIndent(out, limits.depth);
    out += "...";
    return false;
  }
  return !AppendFailure(out, value);
}

std::string Dumped(const CJuxValue& value, const JuxLib::CJuxTransaction& transaction,
                   const DumpLimits& limits) {
  std::string text;
  DumpKernelValue(text, value, transaction, limits);
  return text;
}

void AppendText(std::string& out, std::string_view label, const CJuxValue& value) {
  JuxLib::CJuxString text = JuxLib::CJuxString::FromValue(value);
  fmt::format_to(std::back_inserter(out), "{} {}", label, text.GetChars());
}

void AppendInterface(std::string& out, const CJuxValue& value) {
  JuxLib::CJuxInterface converted;
  DropResult("converting into an interface", converted.Assign(value));
  const IUnknown* pointer = converted.GetInterface();
  fmt::format_to(std::back_inserter(out), "INTERFACE {} ", static_cast<const void*>(pointer));
  if (pointer != nullptr) out += "RUNTIME";
}

void AppendArray(std::string& out, CJuxType type, const CJuxValue& value,
                 const JuxLib::CJuxTransaction& transaction, const DumpLimits& limits) {
  JuxLib::CJuxValueArray array;
  DropResult("taking the list into array", array.Assign(value));
  const std::uint32_t count = array.GetCount();
  fmt::format_to(std::back_inserter(out), "{} {}", TypeLabel(type), count);
  if (count == 1) {
    out += ' ';
    out += Dumped(array[0], transaction, limits);
    return;
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    AppendNewlineIndent(out, limits.depth);
    if (i >= limits.max_elements) {
      out += "...";
      return;
    }
    fmt::format_to(std::back_inserter(out), "{:02} = {}", i,
                   Dumped(array[i], transaction, limits.Deeper()));
  }
}

template <class Converted>
Converted Convert(const CJuxValue& value) {
  Converted converted;
  DropResult("converting into an object", converted.Assign(value));
  return converted;
}

}  // namespace

void AppendNewlineIndent(std::string& text, std::uint32_t depth) {
  text += '\n';
  text.append(depth, ' ');
}

void DumpKernelValue(std::string& out, const CJuxValue& value,
                     const JuxLib::CJuxTransaction& transaction, const DumpLimits& limits) {
  out.clear();
  if (AppendFailure(out, value)) return;
  const CJuxType type = value.GetType();
  switch (type) {
    case CJuxType::EMPTY:
      out = "EMPTY";
      break;
    case CJuxType::STRING:
      out = fmt::format("STRING \"{}\"", JuxLib::CJuxString::GetChars(value));
      break;
    case CJuxType::INTEGER:
    case CJuxType::ENUM:
      out = fmt::format("{} {}", TypeLabel(type), value.ToInteger());
      break;
    case CJuxType::BOOLEAN:
      out = value.ToBoolean() ? "BOOLEAN true" : "BOOLEAN false";
      break;
    case CJuxType::FLOAT:
    case CJuxType::DATETIME:
      AppendText(out, TypeLabel(type), value);
      break;
    case CJuxType::INTERFACE:
      AppendInterface(out, value);
      break;
    case CJuxType::OBJECT:
      DumpObject(out, Convert<JuxLib::CJuxObject>(value), transaction, limits);
      break;
    case CJuxType::AGGREGATE:
      DumpAggregate(out, Convert<JuxLib::CJuxAggregate>(value), transaction, limits);
      break;
    case CJuxType::CONTENT:
      DumpContent(out, Convert<JuxLib::CJuxContent>(value), transaction, limits);
      break;
    case CJuxType::DICTIONARY:
      DumpDictionary(out, Convert<JuxLib::CJuxDictionary>(value), transaction, limits);
      break;
    default:
      if (JuxLib::IsListType(type)) {
        AppendArray(out, type, value, transaction, limits);
      } else {
        out = "???";
      }
      break;
  }
}

void DumpObject(std::string& out, const JuxLib::CJuxObject& object,
                const JuxLib::CJuxTransaction& transaction, const DumpLimits& limits) {
  if (BeginConverted(out, "OBJECT ", object, limits)) {
    if (object.GetTag() == JuxLib::JuxTag::kObject || object.IsArray()) {
      auto it = std::back_inserter(out);
      fmt::format_to(it, "{} {}", object.GetIdentification().GetChars(),
                     object.GetName(transaction).GetChars());
      if (object.HasClass(*JuxRef_ComponentObject()).ToBoolean()) {
        fmt::format_to(it, " {}", object.GetReference().GetChars());
      }
    } else {
      out += "INVALID";
    }
  }
  const std::int64_t version = object.GetVersNr().ToInteger();
  if (version > 0) fmt::format_to(std::back_inserter(out), " versnr {}", version);
}

void DumpAggregate(std::string& out, const JuxLib::CJuxAggregate& aggregate,
                   const JuxLib::CJuxTransaction& transaction, const DumpLimits& limits) {
  if (!BeginConverted(out, "AGGREGATE ", aggregate, limits)) return;
  if (aggregate.GetTag() != JuxLib::JuxTag::kAggregate) {
    out += "INVALID";
    return;
  }
  const JuxLib::CJuxObject type = aggregate.GetTypeDefinition();
  out += type.GetReference().GetChars();
  const auto fields =
      Convert<JuxLib::CJuxValueArray>(type.GetAttribute(transaction, *JuxRef_aggrattributes()));
  for (std::uint32_t i = 0; i < fields.GetCount(); ++i) {
    const auto field = Convert<JuxLib::CJuxObject>(fields[i]);
    AppendNewlineIndent(out, limits.depth);
    fmt::format_to(std::back_inserter(out), "{:<30} = {}", field.GetReference().GetChars(),
                   Dumped(aggregate.GetAttribute(field), transaction, limits.Deeper()));
  }
}

void DumpContent(std::string& out, const JuxLib::CJuxContent& content,
                 const JuxLib::CJuxTransaction&, const DumpLimits& limits) {
  if (!BeginConverted(out, "CONTENT ", content, limits)) return;
  if (content.GetTag() != JuxLib::JuxTag::kContent) {
    out += "INVALID";
    return;
  }
  // The kernel names a content by its hash.
  out += JuxLib::CJuxString::GetChars(content.GetHash());
}

void DumpDictionary(std::string& out, const JuxLib::CJuxDictionary& dictionary,
                    const JuxLib::CJuxTransaction& transaction, const DumpLimits& limits) {
  if (!BeginConverted(out, "DICTIONARY ", dictionary, limits)) return;
  if (dictionary.GetTag() != JuxLib::JuxTag::kDictionary) {
    out += "INVALID";
    return;
  }
  const std::uint32_t count = dictionary.GetEntryCount();
  auto it = std::back_inserter(out);
  fmt::format_to(it, "entries {} flags 0x{:x}", count,
                 static_cast<unsigned long long>(dictionary.GetFlags()));
  for (std::uint32_t i = 0; i < count; ++i) {
    const WytGuiBase::AnsiStr key = dictionary.GetEntryKey(i);
    AppendNewlineIndent(out, limits.depth);
    fmt::format_to(it, "{:02} {:<16} {}", i, key.GetChars(),
                   Dumped(dictionary.GetEntry(key.GetChars()), transaction, limits.Deeper()));
  }
}
