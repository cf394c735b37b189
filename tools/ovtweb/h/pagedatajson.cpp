// The JSON form of page data. Members of an object: the set attributes in
// the order of the schema's attribute table, then the children grouped by
// element (own schema first, then each foreign schema), then the text under
// "_". A group is an array when the schema lets the child repeat (foreign
// groups always are), else a single value; a childless leaf element is
// written as its bare text.
#include "h/elementnode.h"
#include "h/strbuffer.h"
#include "wytgui/trace.h"

#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
 public:
  JsonWriter(StrBuffer& buffer, bool tiny) : out_(buffer), tiny_(tiny), keys_(ThreadKeys()) {}

  void WriteObject(const ElementNode& node) {
    out_.AppendChar('{');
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
      WriteKey(any, *keys, i);
      WriteValue(value);
    });
    WriteChildren(node, any);
    if (const ElementNode::Value text = node.GetText(); !text.IsEmpty()) {
      Separate(any);
      out_.Append("\"_\":");
      WriteValue(text);
    }
    out_.AppendChar('}');
  }

 private:
  // The keys of one name table, each made when first written: a page
  // writes the same few keys for many elements.
  struct KeyTable {
    const char* const* names;
    const char* prefix;
    bool tiny;
    std::vector<std::string> keys;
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

  static KeyTables& ThreadKeys() {
    thread_local KeyTables keys;
    return keys;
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
    WriteKey(any,
             TableOf(tiny_ ? schema.short_element_names : schema.long_element_names, schema.prefix,
                     schema.GetElementCount(), keys_.last_elements),
             first.element_);
    if (array) out_.AppendChar('[');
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
      if (wrote) out_.AppendChar(',');
      WriteChild(*child, leaf);
      wrote = true;
    }
    if (array) out_.AppendChar(']');
  }

  // `leaf`: the schema makes the child's element a leaf.
  void WriteChild(const ElementNode& child, bool leaf) {
    if (leaf && child.children_.IsEmpty()) {
      WriteValue(child.GetText());
    } else {
      WriteObject(child);
    }
  }

  // A comma when a member came before.
  void Separate(bool& any) {
    if (any) out_.AppendChar(',');
    any = true;
  }

  // `"key":` of member `index` of `table`.
  void WriteKey(bool& any, KeyTable& table, std::uint32_t index) {
    Separate(any);
    if (index >= table.keys.size()) table.keys.resize(index + 1);
    std::string& key = table.keys[index];
    if (key.empty()) [[unlikely]]
      key = MakeKey(table.prefix, table.names[index]);
    out_.Append(key);
  }

  // Long keys are the lower-cased prefix, "$" and the name with its first
  // letter lowered; tiny keys the name alone.
  std::string MakeKey(const char* prefix, const char* name) const {
    std::string key = "\"";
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
    return tables.emplace_back(KeyTable{names, prefix, tiny_, std::vector<std::string>(count)});
  }

  // Strings quoted and escaped, numbers bare. An empty value is always a
  // string, so a member never lacks its value.
  void WriteValue(const ElementNode::Value& value) {
    if (value.is_string || value.IsEmpty()) {
      out_.AppendChar('"').AppendJsonString(value.View()).AppendChar('"');
    } else {
      out_.Append(value.View());
    }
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

  StrBuffer& out_;
  const bool tiny_;
  KeyTables& keys_;
};

HRESULT ElementNode::SerializeJSON(StrBuffer& buffer, bool tiny) const {
  JsonWriter(buffer, tiny).WriteObject(*this);
  return S_OK;
}
