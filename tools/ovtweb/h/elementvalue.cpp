#include "h/elementvalue.h"

namespace {

ElementValue NonEmptyText(const char* chars) {
  return *chars ? ElementValue::Text(chars) : ElementValue{};
}

}  // namespace

ElementValue ElementValue::FromString(const JuxLib::CJuxValue& value) {
  return NonEmptyText(JuxLib::CJuxString::GetChars(value));
}

ElementValue ElementValue::FromAnsiStr(const WytGuiBase::AnsiStr& text) {
  return NonEmptyText(text.GetChars());
}
