// The bytes of kernel values in backup texts (backuptext.h frames them).
// Each value is a kind byte and its fields; numbers are LEB128 varints
// (signed ones zigzag-coded), texts and contents their length and bytes,
// floats their eight payload bytes, so that values come back exactly.
// Objects travel as id and version, interfaces not at all (they come back
// blank). Internal to the kernel.
//
//   BackupWriter writer;
//   writer.List(entry.list);
//   ...
//   BackupReader reader(writer.Data());
//   CJuxValue list = reader.List();  // throws std::invalid_argument when damaged
#pragma once

#include "h/juxvalue.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace JuxLib {

class BackupWriter {
 public:
  void Byte(std::uint8_t byte) { data_.push_back(static_cast<char>(byte)); }
  void Unsigned(std::uint64_t number);
  void Signed(std::int64_t number);
  void Bytes(std::string_view bytes);
  void Value(const CJuxValue& value);
  // Any value counted as a list (GetValueCount): its elements.
  void List(const CJuxValue& list);

  std::string& Data() { return data_; }

 private:
  std::string data_;
};

// Reads what a BackupWriter wrote. Every read throws std::invalid_argument
// on bytes a writer cannot have made (cut, unknown kinds, nesting deeper than
// kMaxDepth) and std::bad_alloc when a record cannot be made.
class BackupReader {
 public:
  // Values nest (lists in aggregates in dictionaries ...), but never this
  // deep; deeper input is refused before the reader recurses into it.
  static constexpr int kMaxDepth = 64;

  explicit BackupReader(std::string_view data) : rest_(data) {}

  std::uint8_t Byte();
  std::uint64_t Unsigned();
  std::int64_t Signed();
  // A view into the data.
  std::string_view Bytes();
  CJuxValue Value();
  CJuxValue List();
  // A count of items of at least one byte each, checked against what is left.
  std::uint32_t Count();
  bool AtEnd() const { return rest_.empty(); }

 private:
  CJuxValue Dictionary();
  CJuxValue Aggregate();

  std::string_view rest_;
  int depth_ = 0;
  std::string scratch_;  // the text of a string value, NUL-terminated
};

}  // namespace JuxLib
