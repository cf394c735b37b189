/*
 * Joins the parts of a list line's key in a fixed order that differs from the order of the fields.
 */
#include "viewtree/scopes/listlinekey.h"

#include <string>

WytGuiBase::AnsiStr JoinKeyParts(const ListLineKey& key) {
  // These strings must outlive `parts`, which only holds views into them. With text1 "a" and
  // number 5 alone the key is ";a;;;5;;;;".
  const std::string number = key.number != 0 ? std::to_string(key.number) : std::string();
  const std::string character = key.character != 0 ? std::string(1, key.character) : std::string();
  const std::string_view parts[] = {key.text3.View(), key.text1.View(), key.text4.View(),
                                    key.text2.View(), number,           key.text5.View(),
                                    character,        key.text6.View(), key.text7.View()};
  WytGuiBase::AnsiStr joined;
  for (std::size_t i = 0; i < std::size(parts); ++i) {
    if (i > 0) joined.AppendChar(';');
    joined.Append(parts[i]);
  }
  return joined;
}
