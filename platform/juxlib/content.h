// Contents (CJuxContent, declared with the value word in h/juxvalue.h):
// bytes held in a file. Contents the kernel makes live in a private
// directory of the base library's working directory, owner only, and go
// with their last reference.
//
//   Create(owner)              an empty content of the object (or the user)
//   GetContent(tx, mode, cp)   the bytes as a string value (UTF-8 text; mode
//                              5 and code page 0 are read the same way);
//                              blank for no bytes, the failure when the
//                              file cannot be read
//   SetContent(tx, text, ...)  new bytes: the content gets a new file
//   GetFile(tx, name, mode)    the path of a file holding the bytes (the
//                              kernel's own file; a blank name asks for it)
//   GetFile(path, mode)        copies the bytes to `path`, replacing a file
//                              there whole (wytgui/replacement.h)
//   SetFile(path, takeOver)    the bytes of the file at `path`: taken over
//                              into the kernel's directory (the original is
//                              removed) or bound where it is
//   GetSize, GetHash, GetDate  size as an integer, SHA-256 hash text
//                              (base64url), the date the bytes were set
//   Copy                       the same bytes (shared: contents never change
//                              in place)
//   operator==                 the same file, or equal size, hash and bytes
//
// A content that cannot get its file fails as a full disk would fail it:
// Create answers a status value of the error, SetContent and SetFile the
// error, and the content stays as it was. ContentStoreRoom makes the
// kernel's directory full for tests:
//
//   JuxLib::ContentStoreRoom room(1);  // one more file, then full
//   CJuxContent content = CJuxRuntime::CreateContent();  // takes it
//   content.SetFile(path, true);       // fails: the directory is full
#pragma once

#include "h/juxvalue.h"

#include <cstdint>

namespace JuxLib {

// While it lives, the kernel's directory takes `files` more content files
// and then refuses each with ENOSPC; its end makes the room unbounded
// again. One at a time, for the process.
class ContentStoreRoom {
 public:
  explicit ContentStoreRoom(std::int64_t files);
  ~ContentStoreRoom();
  ContentStoreRoom(const ContentStoreRoom&) = delete;
  ContentStoreRoom& operator=(const ContentStoreRoom&) = delete;
};

}  // namespace JuxLib
