// NodeValues: the attribute values and the text of one element node, packed
// into one byte store beside a small table of the set attributes ordered by
// slot. The first bytes and entries live inside the object, so that most
// elements need no block of their own, and a grown block stays for the
// node's next element: a page is built and written without allocating per
// element, and its values sit next to their node rather than in blocks of
// their own all over the heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class NodeValues {
 public:
  // Values that fit inside the object.
  static constexpr std::uint32_t kInlineEntries = 4;
  static constexpr std::uint32_t kInlineBytes = 64;
  // A block of this many bytes or more is given back on Clear rather than
  // kept, so that rare large values don't stay pinned in the node cache.
  static constexpr std::uint32_t kReleaseSize = 1025;

  // The bytes behind a value's end that may be read, though they hold no
  // part of it: a serialiser scans a value a block of 16 at a time.
  static constexpr std::uint32_t kReadPadding = 15;

  // A value as stored: zero-terminated characters (no zero inside) and
  // whether JSON writes it as a string. A non-empty value's characters are
  // followed by kReadPadding readable bytes (its zero among them).
  struct Value {
    const char* chars;
    std::uint32_t length;
    bool is_string;

    std::string_view View() const { return {chars, length}; }
    bool IsEmpty() const { return length == 0; }
  };

  NodeValues() = default;
  ~NodeValues() { FreeBlocks(); }
  NodeValues(const NodeValues&) = delete;
  NodeValues& operator=(const NodeValues&) = delete;

  // Sets slot `index` (below 256) to `text`. False, and the slot as it was,
  // when the store can't grow.
  bool Set(std::uint32_t index, std::string_view text, bool is_string);
  // Slot `index`; an unset slot is the empty string.
  Value Get(std::uint32_t index) const;
  // The text, with the same rules; empty and a string until set.
  bool SetText(std::string_view text, bool is_string);
  Value GetText() const { return ValueOf(text_); }

  // Calls `visit(index, value)` for each set slot below `end`, in slot order.
  template <typename Visit>
  void ForEach(std::uint32_t end, Visit&& visit) const {
    for (std::uint32_t i = 0; i < entry_count_ && entries_[i].index < end; ++i) {
      visit(std::uint32_t{entries_[i].index}, ValueOf(entries_[i]));
    }
  }

  // Unsets every slot and the text; blocks below kReleaseSize stay. Inline:
  // every node of a released tree is cleared.
  void Clear() {
    entry_count_ = 0;
    byte_length_ = 0;
    text_ = {};
    if (bytes_ != inline_bytes_ || entries_ != inline_entries_) ReleaseLargeBlocks();
  }
  // Bytes of the blocks held beyond the object itself.
  std::size_t GetHeldBytes() const;

 private:
  struct Entry {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    std::uint8_t index = 0;
    bool is_string = true;
  };

  Value ValueOf(const Entry& entry) const {
    return {entry.length == 0 ? "" : bytes_ + entry.offset, entry.length, entry.is_string};
  }
  // Writes `text` where `entry` can hold it: over its old bytes when they
  // are as long, else behind the stored bytes.
  bool Place(Entry& entry, std::string_view text);
  // Room for `extra` more bytes and the padding: a bigger block holding
  // only the live values, so that values set again and again can't grow it
  // without end.
  bool GrowBytes(std::uint64_t extra);
  // The position of `index` in the table, or where it would go.
  std::uint32_t Find(std::uint32_t index) const;
  bool GrowEntries();
  // Gives back the blocks of kReleaseSize bytes or more, for the inline
  // store.
  void ReleaseLargeBlocks();
  void FreeBlocks();

  Entry* entries_ = inline_entries_;
  std::uint32_t entry_count_ = 0;
  std::uint32_t entry_capacity_ = kInlineEntries;
  char* bytes_ = inline_bytes_;
  std::uint32_t byte_length_ = 0;
  std::uint32_t byte_capacity_ = kInlineBytes;
  Entry text_;
  Entry inline_entries_[kInlineEntries];
  // Set once, so that the padding read behind a value is never undefined.
  char inline_bytes_[kInlineBytes] = {};
};
