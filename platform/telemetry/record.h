// One journal line about one call.
#pragma once

#include "telemetry/apm.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace ApmRecorder {

// Collects the fields of a line, starting with the call's name, thread, time
// and the thread's context, and appends it to the journal on Write. Does
// nothing when the journal is not open.
class Record {
 public:
  explicit Record(std::string_view call);
  ~Record();
  Record(Record&&) noexcept;
  Record& operator=(Record&&) noexcept;

  Record& Set(std::string_view key, std::int32_t value);
  Record& Set(std::string_view key, std::uint32_t value);
  Record& Set(std::string_view key, std::int64_t value);
  Record& Set(std::string_view key, std::uint64_t value);
  // A null text is recorded as null.
  Record& SetText(std::string_view key, const char* text);
  // Bytes as lowercase hex digits.
  Record& SetHex(std::string_view key, const void* data, std::size_t size);
  Record& SetContext(std::string_view key, const ApmContext& context);
  // "module", and "moduleTitle" when the module is registered.
  Record& SetModule(std::uint32_t module);
  // "event", and "eventName" when the event is registered for the module.
  Record& SetEvent(std::uint32_t module, std::uint32_t event);
  // "types" and "values" of an argument list, as far as `size` covers them.
  Record& SetArgs(std::uint8_t count, const std::uint8_t* types, const std::int64_t* values,
                  std::uint32_t size);
  // "block" and "params" of a parameter block.
  Record& SetParams(const ApmParamBlock* block);

  void Write();

 private:
  struct Fields;
  std::unique_ptr<Fields> fields_;  // null when nothing is recorded
};

}  // namespace ApmRecorder
