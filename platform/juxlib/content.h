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
#pragma once

#include "h/juxvalue.h"
