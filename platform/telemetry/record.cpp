/*
 * Builds one JSON object per recorded call and hands it to the journal as a single line. The
 * constructor decides once whether anything is recorded: with a closed journal fields_ stays null,
 * and the setters and Write have no effect. Otherwise the setters add to the same object, some
 * looking up names in the registry on the way. Nothing reaches the journal before Write, so a
 * record dropped earlier leaves no line.
 */
#include "telemetry/record.h"

#include "telemetry/context.h"
#include "telemetry/journal.h"
#include "telemetry/paramblock.h"
#include "telemetry/registry.h"

#include <nlohmann/json.hpp>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace ApmRecorder {
namespace {

std::int64_t MicrosecondsSinceEpoch() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

}  // namespace

// ordered_json keeps insertion order, so a line lists its fields in the order they were first set;
// setting a key again replaces the value in its old place.
struct Record::Fields {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
};

Record::Record(std::string_view call) {
  if (!Journal::Get().IsOpen()) return;
  fields_ = std::make_unique<Fields>();
  fields_->json["call"] = call;
  fields_->json["thread"] = static_cast<std::int64_t>(gettid());
  fields_->json["time"] = MicrosecondsSinceEpoch();
  // A thread without a context simply gets no such field; recording does not create one.
  if (const auto context = ThreadContext()) SetContext("context", context->context);
}

// Defaulted here, not in the header, because unique_ptr needs the complete Fields to delete it.
Record::~Record() = default;
Record::Record(Record&&) noexcept = default;
Record& Record::operator=(Record&&) noexcept = default;

Record& Record::Set(std::string_view key, std::int32_t value) {
  return Set(key, std::int64_t{value});
}

Record& Record::Set(std::string_view key, std::uint32_t value) {
  return Set(key, std::uint64_t{value});
}

Record& Record::Set(std::string_view key, std::int64_t value) {
  if (fields_) fields_->json[key] = value;
  return *this;
}

Record& Record::Set(std::string_view key, std::uint64_t value) {
  if (fields_) fields_->json[key] = value;
  return *this;
}

Record& Record::SetText(std::string_view key, const char* text) {
  if (!fields_) return *this;
  // Assigning a null char pointer would read through it as a string, hence the separate JSON null.
  if (text) {
    fields_->json[key] = text;
  } else {
    fields_->json[key] = nullptr;
  }
  return *this;
}

Record& Record::SetHex(std::string_view key, const void* data, std::size_t size) {
  if (!fields_) return *this;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<const unsigned char*>(data)[i];
    // High half first: 0x3A gives "3a".
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  fields_->json[key] = std::move(hex);
  return *this;
}

Record& Record::SetContext(std::string_view key, const ApmContext& context) {
  return SetHex(key, context.bytes, sizeof context.bytes);
}

Record& Record::SetModule(std::uint32_t module) {
  if (!fields_) return *this;
  fields_->json["module"] = module;
  if (auto title = Registry::Get().ModuleTitle(module))
    fields_->json["moduleTitle"] = std::move(*title);
  return *this;
}

Record& Record::SetEvent(std::uint32_t module, std::uint32_t event) {
  if (!fields_) return *this;
  fields_->json["event"] = event;
  if (auto name = Registry::Get().EventName(module, event))
    fields_->json["eventName"] = std::move(*name);
  return *this;
}

Record& Record::SetArgs(std::uint8_t count, const std::uint8_t* types, const std::int64_t* values,
                        std::uint32_t size) {
  if (!fields_) return *this;
  // A count of 3 with a size of 20 gives min(3, 20 / 8) = 2 entries. Both arrays stop there, while
  // "count" and "size" still show what the caller passed. If either array is null, n is 0 and both
  // lists are empty.
  const std::size_t n =
      types && values ? std::min<std::size_t>(count, size / sizeof(std::int64_t)) : 0;
  fields_->json["count"] = count;
  fields_->json["size"] = size;
  fields_->json["types"] = std::vector<std::uint8_t>(types, types + n);
  fields_->json["values"] = std::vector<std::int64_t>(values, values + n);
  return *this;
}

Record& Record::SetParams(const ApmParamBlock* block) {
  if (!fields_) return *this;
  nlohmann::ordered_json params = nlohmann::ordered_json::array();
  if (block) {
    for (const auto& value : block->values) {
      // The generic lambda keeps each alternative's type: integers become JSON numbers, strings
      // JSON strings.
      std::visit([&params](const auto& v) { params.push_back(v); }, value);
    }
  }
  // A null block is recorded as block 0 with an empty "params".
  fields_->json["block"] = block ? block->id : 0;
  fields_->json["params"] = std::move(params);
  return *this;
}

// Indent -1 keeps the JSON on one line and dump escapes line feeds inside texts, so a record never
// spans lines. The fields are kept, so a second call appends them again.
void Record::Write() {
  if (!fields_) return;
  // Callers' texts need not be valid UTF-8; such bytes become U+FFFD.
  Journal::Get().Append(
      fields_->json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace ApmRecorder
