// The JSON form of page data. Members of an object: the set attributes in
// the order of the schema's attribute table, then the children grouped by
// element (own schema first, then each foreign schema), then the text under
// "_". A group is an array when the schema lets the child repeat (foreign
// groups always are), else a single value; a childless leaf element is
// written as its bare text.
#include "h/copybytes.h"
#include "h/elementnode.h"
#include "h/nodevalues.h"
#include "h/strbuffer.h"
#include "wytgui/trace.h"

#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The writer writes straight into the buffer's room: each member asks once
// for room enough for its key, its value escaped and the punctuation
// around it, and the text's end is committed when the document is done.
class JsonWriter {
 public:
  JsonWriter(StrBuffer& buffer, bool tiny) : buffer_(buffer), tiny_(tiny), keys_(ThreadKeys()) {}

  // Writes the object of `node` and commits it to the buffer.
  void WriteDocument(const ElementNode& node) {
    WriteObject(node);
    if (out_ != nullptr) buffer_.Commit(out_);
  }

 private:
  // A member's key as written behind another member, `,"key":`; the first
  // member of an object leaves the comma out. The keys of page schemas fit
  // a block, which is copied whole.
  class Key {
   public:
    static constexpr std::size_t kBlock = 32;

    Key() = default;
    explicit Key(std::string text) : size_(text.size()) {
      if (size_ <= kBlock) {
        text.copy(block_.data(), size_);
      } else {
        long_ = std::move(text);
      }
    }

    bool IsEmpty() const { return size_ == 0; }
    std::size_t GetSize() const { return size_; }
    // Writes the key, its comma only when `comma`, at `out`, which has room
    // for kBlock bytes and the key; the end of what it wrote.
    char* Write(char* out, bool comma) const {
      const std::size_t skip = comma ? 0 : 1;
      if (size_ <= kBlock) [[likely]] {
        std::memcpy(out, block_.data() + skip, kBlock);
      } else {
        std::memcpy(out, long_.data() + skip, size_ - skip);
      }
      return out + size_ - skip;
    }

   private:
    // One byte more than a block, so that a block from the second byte on
    // is still inside.
    std::array<char, kBlock + 1> block_{};
    std::size_t size_ = 0;
    std::string long_;
  };

  // The keys of one name table, each made when first written: a page
  // writes the same few keys for many elements.
  struct KeyTable {
    const char* const* names;
    const char* prefix;
    bool tiny;
    std::vector<Key> keys;
  };

  // A thread writes the same tables page after page, so it keeps their
  // keys. Name tables are constants of libraries that stay loaded, so a
  // table's address names it for good. An element's members take its
  // attribute table, then its children's element table: each kind keeps
  // the one it took last.
  struct KeyTables {
    std::vector<KeyTable> tables;
    std::size_t last_attributes = 0;
    std::size_t last_elements = 0;
  };

  // Values longer than this are appended in slices rather than in one room
  // for their worst case.
  static constexpr std::size_t kLongValue = 4096;
  // Room for the punctuation around a member: a comma, two quotes and the
  // bracket that may open behind a key.
  static constexpr std::size_t kPunctuation = 4;
  static_assert(NodeValues::kReadPadding >= StrBuffer::kEscapeBlock - 1,
                "node values are read a block at a time");

  static KeyTables& ThreadKeys() {
    thread_local KeyTables keys;
    return keys;
  }

  void WriteObject(const ElementNode& node) {
    Put('{');
    bool any = false;
    const CmGen::SchemaInfo& schema = node.schema_;
    const char* const* names = tiny_ ? schema.short_attribute_names : schema.long_attribute_names;
    // Looked up once: nothing adds tables before the children.
    KeyTable* keys = nullptr;
    node.ForEachSetAttribute(schema.GetAttributeCount(), [&](std::uint32_t i,
                                                             const ElementNode::Value& value) {
      if (value.IsEmpty()) return;
      if (keys == nullptr) {
        keys = &TableOf(names, schema.prefix, schema.GetAttributeCount(), keys_.last_attributes);
      }
      WriteMember(any, KeyOf(*keys, i), value);
    });
    WriteChildren(node, any);
    if (const ElementNode::Value text = node.GetText(); !text.IsEmpty()) {
      static const Key kTextKey(",\"_\":");
      WriteMember(any, kTextKey, text);
    }
    Put('}');
  }

  void WriteChildren(const ElementNode& node, bool& any) {
    const ElementNode* first = node.children_.GetFirst();
    if (first == nullptr) return;
    // Most lists are one group: written in one walk, nothing marked.
    if (!node.HasMixedChildren()) {
      WriteGroup(node, *first, MayRepeat(node, *first), any, false);
      return;
    }
    for (const ElementNode* child = first; child; child = child->next_) {
      if (child->written_ || !child->schema_.IsSameSchema(node.schema_)) continue;
      WriteGroup(node, *child, MayRepeat(node, *child), any, true);
    }
    // Foreign schemas in the order they first appear, and within one the
    // elements in the order they first appear.
    for (const ElementNode* child = first; child; child = child->next_) {
      if (child->written_) continue;
      for (const ElementNode* other = child; other; other = other->next_) {
        if (!other->written_ && other->schema_.IsSameSchema(child->schema_)) {
          WriteGroup(node, *other, true, any, true);
        }
      }
    }
    for (const ElementNode* child = first; child; child = child->next_) child->written_ = false;
  }

  // Whether `child` is written in an array: a foreign group always is.
  static bool MayRepeat(const ElementNode& parent, const ElementNode& child) {
    return !child.schema_.IsSameSchema(parent.schema_) ||
           parent.schema_.MayRepeat(parent.element_, child.element_);
  }

  // The member of every child from `first` on of its schema and element;
  // with `mark`, each is marked written.
  void WriteGroup(const ElementNode& parent, const ElementNode& first, bool array, bool& any,
                  bool mark) {
    const CmGen::SchemaInfo& schema = first.schema_;
    const Key& key = KeyOf(TableOf(tiny_ ? schema.short_element_names : schema.long_element_names,
                                   schema.prefix, schema.GetElementCount(), keys_.last_elements),
                           first.element_);
    if (!Room(Key::kBlock + key.GetSize() + kPunctuation)) return;
    WriteKey(any, key);
    if (array) *out_++ = '[';
    const bool leaf = schema.IsLeaf(first.element_);
    bool wrote = false;
    bool dropped = false;
    for (const ElementNode* child = &first; child; child = child->next_) {
      if (child->element_ != first.element_ || !child->schema_.IsSameSchema(schema)) continue;
      if (mark) child->written_ = true;
      if (wrote && !array) {
        if (!dropped) TraceDropped(parent, first);
        dropped = true;
        continue;
      }
      if (wrote) Put(',');
      WriteChild(*child, leaf);
      wrote = true;
    }
    if (array) Put(']');
  }

  // `leaf`: the schema makes the child's element a leaf.
  void WriteChild(const ElementNode& child, bool leaf) {
    if (leaf && child.children_.IsEmpty()) {
      const ElementNode::Value text = child.GetText();
      if (Room(ValueRoom(text))) WriteValue(text);
    } else {
      WriteObject(child);
    }
  }

  // `"key":value`, behind a comma when a member came before.
  void WriteMember(bool& any, const Key& key, const ElementNode::Value& value) {
    if (!Room(Key::kBlock + key.GetSize() + ValueRoom(value))) return;
    WriteKey(any, key);
    WriteValue(value);
  }

  // Within room asked for.
  void WriteKey(bool& any, const Key& key) {
    out_ = key.Write(out_, any);
    any = true;
  }

  // Strings quoted and escaped, numbers bare. An empty value is always a
  // string, so a member never lacks its value. Within room asked for, but
  // for a long string, which is appended in slices.
  void WriteValue(const ElementNode::Value& value) {
    char* out = out_;
    if (!value.is_string && !value.IsEmpty()) {
      CopyBytes(out, value.chars, value.length);
      out_ = out + value.length;
      return;
    }
    *out++ = '"';
    if (IsLong(value)) [[unlikely]] {
      buffer_.Commit(out);
      buffer_.AppendJsonString(value.View());
      out_ = limit_ = nullptr;
      Put('"');
      return;
    }
    if (!value.IsEmpty()) out = StrBuffer::WriteJsonString(out, value.View());
    *out++ = '"';
    out_ = out;
  }

  // A string too long to ask room for its worst case at once.
  static bool IsLong(const ElementNode::Value& value) {
    return value.is_string && value.length > kLongValue;
  }
  // The room of a value with its punctuation; a long one is appended.
  static std::size_t ValueRoom(const ElementNode::Value& value) {
    return (IsLong(value) ? 0 : StrBuffer::GetJsonRoom(value.length)) + kPunctuation;
  }

  void Put(char c) {
    if (Room(1)) *out_++ = c;
  }

  // Whether `count` bytes fit behind the text written so far; false once
  // the buffer has failed.
  bool Room(std::size_t count) {
    if (static_cast<std::size_t>(limit_ - out_) >= count) [[likely]]
      return true;
    return Grow(count);
  }

  [[gnu::noinline]] bool Grow(std::size_t count) {
    if (out_ != nullptr) buffer_.Commit(out_);
    out_ = buffer_.GetRoom(count);
    limit_ = out_ != nullptr ? buffer_.GetRoomEnd() : nullptr;
    return out_ != nullptr;
  }

  // Key `index` of `table`, made when first asked for.
  const Key& KeyOf(KeyTable& table, std::uint32_t index) {
    if (index < table.keys.size() && !table.keys[index].IsEmpty()) [[likely]]
      return table.keys[index];
    return AddKey(table, index);
  }

  // Out of line, so that the common case above stays small.
  [[gnu::noinline]] const Key& AddKey(KeyTable& table, std::uint32_t index) {
    if (index >= table.keys.size()) table.keys.resize(index + 1);
    return table.keys[index] = Key(MakeKey(table.prefix, table.names[index]));
  }

  // Long keys are the lower-cased prefix, "$" and the name with its first
  // letter lowered; tiny keys the name alone.
  std::string MakeKey(const char* prefix, const char* name) const {
    std::string key = ",\"";
    if (!tiny_) {
      for (const char* p = prefix; *p; ++p) key += LowerAscii(*p);
      if (*prefix) key += '$';
      if (*name) key += LowerAscii(*name++);
    }
    return key.append(name).append("\":");
  }

  bool IsTable(const KeyTable& table, const char* const* names, const char* prefix) const {
    return table.names == names && table.prefix == prefix && table.tiny == tiny_;
  }

  // The table of `names`, its index left in `last`.
  KeyTable& TableOf(const char* const* names, const char* prefix, std::uint32_t count,
                    std::size_t& last) {
    if (last < keys_.tables.size()) {
      KeyTable& table = keys_.tables[last];
      if (IsTable(table, names, prefix)) return table;
    }
    return FindTable(names, prefix, count, last);
  }

  // Out of line, so that the common case above stays small.
  [[gnu::noinline]] KeyTable& FindTable(const char* const* names, const char* prefix,
                                        std::uint32_t count, std::size_t& last) {
    std::vector<KeyTable>& tables = keys_.tables;
    for (last = 0; last < tables.size(); ++last) {
      KeyTable& table = tables[last];
      if (IsTable(table, names, prefix)) return table;
    }
    return tables.emplace_back(KeyTable{names, prefix, tiny_, std::vector<Key>(count)});
  }

  static void TraceDropped(const ElementNode& parent, const ElementNode& child) {
    const CmGen::SchemaInfo& schema = parent.schema_;
    WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtzirk",
                          "ElementNode::SerializeJSON: invalid schema value: ignored invalid "
                          "multiple value name %s node %s subnode %s",
                          schema.prefix, schema.long_element_names[parent.element_],
                          schema.long_element_names[child.element_]);
  }

  static char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

  StrBuffer& buffer_;
  const bool tiny_;
  KeyTables& keys_;
  // The end of the text written so far and of the room behind it; both
  // null before the first room and once the buffer has failed.
  char* out_ = nullptr;
  char* limit_ = nullptr;
};

HRESULT ElementNode::SerializeJSON(StrBuffer& buffer, bool tiny) const {
  JsonWriter(buffer, tiny).WriteDocument(*this);
  return S_OK;
}
