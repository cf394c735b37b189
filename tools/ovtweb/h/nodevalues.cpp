#include "h/nodevalues.h"

#include "h/copybytes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

bool NodeValues::Set(std::uint32_t index, std::string_view text, bool is_string) {
  const std::uint32_t position = Find(index);
  if (position < entry_count_ && entries_[position].index == index) {
    Entry& entry = entries_[position];
    if (!Place(entry, text)) return false;
    entry.is_string = is_string;
    return true;
  }
  if (entry_count_ == entry_capacity_ && !GrowEntries()) return false;
  Entry entry;
  entry.index = static_cast<std::uint8_t>(index);
  entry.is_string = is_string;
  if (!Place(entry, text)) return false;
  if (position < entry_count_) {
    std::memmove(entries_ + position + 1, entries_ + position,
                 (entry_count_ - position) * sizeof(Entry));
  }
  entries_[position] = entry;
  ++entry_count_;
  return true;
}

NodeValues::Value NodeValues::Get(std::uint32_t index) const {
  const std::uint32_t position = Find(index);
  if (position < entry_count_ && entries_[position].index == index) {
    return ValueOf(entries_[position]);
  }
  return ValueOf(Entry{});
}

bool NodeValues::SetText(std::string_view text, bool is_string) {
  if (!Place(text_, text)) return false;
  text_.is_string = is_string;
  return true;
}

void NodeValues::ReleaseLargeBlocks() {
  if (bytes_ != inline_bytes_ && byte_capacity_ >= kReleaseSize) {
    std::free(bytes_);
    bytes_ = inline_bytes_;
    byte_capacity_ = kInlineBytes;
  }
  if (entries_ != inline_entries_ && entry_capacity_ * sizeof(Entry) >= kReleaseSize) {
    std::free(entries_);
    entries_ = inline_entries_;
    entry_capacity_ = kInlineEntries;
  }
}

std::size_t NodeValues::GetHeldBytes() const {
  std::size_t held = 0;
  if (bytes_ != inline_bytes_) held += byte_capacity_;
  if (entries_ != inline_entries_) held += entry_capacity_ * sizeof(Entry);
  return held;
}

bool NodeValues::Place(Entry& entry, std::string_view text) {
  if (text.empty()) {
    entry.length = 0;
    return true;
  }
  char* target = nullptr;
  if (entry.length >= text.size()) {
    target = bytes_ + entry.offset;
  } else {
    const std::uint64_t extra = std::uint64_t{text.size()} + 1;
    std::uint32_t end = byte_length_;
    // The last value stored grows where it stands.
    if (entry.length != 0 && entry.offset + entry.length + 1 == end) end = entry.offset;
    if (end + extra + kReadPadding > byte_capacity_) {
      if (!GrowBytes(extra)) return false;
      end = byte_length_;
    }
    entry.offset = end;
    target = bytes_ + end;
    byte_length_ = end + static_cast<std::uint32_t>(extra);
  }
  CopyBytes(target, text.data(), text.size());
  target[text.size()] = '\0';
  entry.length = static_cast<std::uint32_t>(text.size());
  return true;
}

bool NodeValues::GrowBytes(std::uint64_t extra) {
  std::uint64_t live = 0;
  for (std::uint32_t i = 0; i < entry_count_; ++i) {
    if (entries_[i].length != 0) live += entries_[i].length + 1;
  }
  if (text_.length != 0) live += text_.length + 1;
  const std::uint64_t needed = live + extra + kReadPadding;
  if (needed > UINT32_MAX) return false;
  const std::uint64_t capacity =
      std::min<std::uint64_t>(std::max<std::uint64_t>(needed * 2, 2 * kInlineBytes), UINT32_MAX);
  // Zeroed, so that the padding read behind a value is never undefined.
  auto* block = static_cast<char*>(std::calloc(capacity, 1));
  if (block == nullptr) return false;
  std::uint32_t length = 0;
  auto move = [&](Entry& entry) {
    if (entry.length == 0) return;
    std::memcpy(block + length, bytes_ + entry.offset, entry.length + 1);
    entry.offset = length;
    length += entry.length + 1;
  };
  for (std::uint32_t i = 0; i < entry_count_; ++i) move(entries_[i]);
  move(text_);
  if (bytes_ != inline_bytes_) std::free(bytes_);
  bytes_ = block;
  byte_capacity_ = static_cast<std::uint32_t>(capacity);
  byte_length_ = length;
  return true;
}

std::uint32_t NodeValues::Find(std::uint32_t index) const {
  // Writers mostly set slots in rising order: a new one goes last.
  if (entry_count_ == 0 || entries_[entry_count_ - 1].index < index) return entry_count_;
  std::uint32_t position = 0;
  while (entries_[position].index < index) ++position;
  return position;
}

bool NodeValues::GrowEntries() {
  const std::uint32_t capacity = entry_capacity_ * 2;
  auto* block = static_cast<Entry*>(std::malloc(capacity * sizeof(Entry)));
  if (block == nullptr) return false;
  std::memcpy(block, entries_, entry_count_ * sizeof(Entry));
  if (entries_ != inline_entries_) std::free(entries_);
  entries_ = block;
  entry_capacity_ = capacity;
  return true;
}

void NodeValues::FreeBlocks() {
  if (bytes_ != inline_bytes_) std::free(bytes_);
  if (entries_ != inline_entries_) std::free(entries_);
}
