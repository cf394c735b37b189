// The implementation record of a content: a file and its hash. A content
// made by the kernel owns its file in the kernel's private directory and
// removes it with the last reference; a content bound to a caller's file
// leaves that file alone. The record does not change once its file is set:
// writing new bytes makes a new record.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/address.h"
#include "wytgui/datetime.h"

#include <string>
#include <string_view>
#include <utility>

namespace JuxLib {

struct JuxContentImp {
  JuxContentImp(std::string path, bool owned, ObjectId owner)
      : path(std::move(path)), owned(owned), owner(owner) {}

  std::int32_t refs = 1;  // first: the counted-block rule
  std::string path;
  bool owned = false;
  std::string hash;  // of the bytes; that of no bytes when empty
  std::int64_t size = 0;
  WytGuiBase::DateTime date;
  ObjectId owner = 0;

  ~JuxContentImp();
  // A record owning a new file in the kernel's directory that holds `bytes`;
  // null when the file cannot be written.
  static JuxContentImp* FromBytes(std::string_view bytes, ObjectId owner);
  // A record for the file at `path`: taken over into the kernel's directory
  // (`takeOver`) or bound where it is. Null when the file cannot be read or
  // moved.
  static JuxContentImp* FromFile(std::string_view path, bool take_over, ObjectId owner);
  // The bytes; false when the file cannot be read.
  bool ReadBytes(std::string& bytes) const;
};

// The content value taking over the caller's reference to `imp`.
CJuxContent AdoptContent(JuxContentImp* imp);
// The record a content value holds (scalar); null for other values.
JuxContentImp* GetContentImp(const CJuxValue& value);
// The same file, or equal sizes, hash texts and bytes.
bool ContentsEqual(const JuxContentImp& a, const JuxContentImp& b);

}  // namespace JuxLib
