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

class JsonWriter {
 public:
  JsonWriter(StrBuffer& buffer, bool tiny) : out_(buffer), tiny_(tiny) {}

  void WriteObject(const ElementNode& node) {
    out_.AppendChar('{');
    bool any = false;
    const CmGen::SchemaInfo& schema = node.schema_;
    const char* const* names = tiny_ ? schema.short_attribute_names : schema.long_attribute_names;
    node.ForEachSetAttribute(schema.GetAttributeCount(), [&](std::uint32_t i) {
      const ElementNode::Slot& slot = node.attributes_[i];
      if (slot.text.IsEmpty()) return;
      WriteKey(any, schema, names, i);
      WriteValue(slot);
    });
    WriteChildren(node, any);
    if (!node.text_.text.IsEmpty()) {
      Separate(any);
      out_.Append("\"_\":");
      WriteValue(node.text_);
    }
    out_.AppendChar('}');
  }

 private:
  void WriteChildren(const ElementNode& node, bool& any) {
    const ElementNode* first = node.children_.GetFirst();
    for (const ElementNode* child = first; child; child = child->next_) {
      if (child->written_ || !child->schema_.IsSameSchema(node.schema_)) continue;
      WriteGroup(node, *child, node.schema_.MayRepeat(node.element_, child->element_), any);
    }
    // Foreign schemas in the order they first appear, and within one the
    // elements in the order they first appear.
    for (const ElementNode* child = first; child; child = child->next_) {
      if (child->written_) continue;
      for (const ElementNode* other = child; other; other = other->next_) {
        if (!other->written_ && other->schema_.IsSameSchema(child->schema_)) {
          WriteGroup(node, *other, true, any);
        }
      }
    }
    for (const ElementNode* child = first; child; child = child->next_) child->written_ = false;
  }

  // The member of every child from `first` on of its schema and element.
  void WriteGroup(const ElementNode& parent, const ElementNode& first, bool array, bool& any) {
    const CmGen::SchemaInfo& schema = first.schema_;
    WriteKey(any, schema, tiny_ ? schema.short_element_names : schema.long_element_names,
             first.element_);
    if (array) out_.AppendChar('[');
    bool wrote = false;
    bool dropped = false;
    for (const ElementNode* child = &first; child; child = child->next_) {
      if (child->element_ != first.element_ || !child->schema_.IsSameSchema(schema)) continue;
      child->written_ = true;
      if (wrote && !array) {
        if (!dropped) TraceDropped(parent, first);
        dropped = true;
        continue;
      }
      if (wrote) out_.AppendChar(',');
      WriteChild(*child);
      wrote = true;
    }
    if (array) out_.AppendChar(']');
  }

  void WriteChild(const ElementNode& child) {
    if (child.children_.IsEmpty() && child.schema_.IsLeaf(child.element_)) {
      WriteValue(child.text_);
    } else {
      WriteObject(child);
    }
  }

  // A comma when a member came before.
  void Separate(bool& any) {
    if (any) out_.AppendChar(',');
    any = true;
  }

  // `"key":` of a member; long keys are the lower-cased prefix, "$" and the
  // name with its first letter lowered.
  void WriteKey(bool& any, const CmGen::SchemaInfo& schema, const char* const* names,
                std::uint32_t index) {
    Separate(any);
    out_.AppendChar('"');
    const char* name = names[index];
    if (!tiny_) {
      out_.Append(LongKeyPrefix(schema.prefix));
      if (*name) out_.AppendChar(LowerAscii(*name++));
    }
    out_.AppendCStr(name).Append("\":");
  }

  // The lowered prefix and "$" (nothing for an empty prefix); kept for the
  // schema last asked, as neighbouring members mostly share one.
  std::string_view LongKeyPrefix(const char* prefix) {
    if (prefix != last_prefix_) {
      last_prefix_ = prefix;
      long_prefix_.clear();
      for (const char* p = prefix; *p; ++p) long_prefix_ += LowerAscii(*p);
      if (*prefix) long_prefix_ += '$';
    }
    return long_prefix_;
  }

  // Strings quoted and escaped, numbers bare. An empty value is always a
  // string, so a member never lacks its value.
  void WriteValue(const ElementNode::Slot& slot) {
    if (slot.is_string || slot.text.IsEmpty()) {
      out_.AppendChar('"').AppendJsonString(slot.text.GetChars()).AppendChar('"');
    } else {
      out_.AppendAnsiStr(slot.text);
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
  const char* last_prefix_ = nullptr;
  std::string long_prefix_;
};

HRESULT ElementNode::SerializeJSON(StrBuffer& buffer, bool tiny) const {
  JsonWriter(buffer, tiny).WriteObject(*this);
  return S_OK;
}
