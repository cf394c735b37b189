// A file entry of a dispatcher's, theme's, client library's or control
// class's list, as the preparation reads it: owner, file name, content
// record, and the key by which it counts once per call.
#pragma once

#include "h/juxvalue.h"

#include <string>

struct FileEntry {
  // JUX.1.1001.1.156123, else JUX.1.1.1.144.
  JuxLib::CJuxObject owner;
  std::string owner_reference;  // its simple reference
  std::string file_name;        // JUX.1.1001.1.32519
  // JUX.1.1001.1.32518 with the content JUX.1.1.1.77, the extension
  // JUX.1.1.1.81 and the date-time JUX.1.1.1.79.
  JuxLib::CJuxAggregate content_record;

  // The owner's reference, "::" and the file name.
  std::string Key() const { return owner_reference + "::" + file_name; }
  JuxLib::CJuxValue Content() const;
  std::string Extension() const;
  JuxLib::CJuxValue Date() const;
};

FileEntry ReadFileEntry(const JuxLib::CJuxValue& aggregate);

// The owner's directory below `directory`, named by the owner's reference.
std::string OwnerDirectory(const std::string& directory, const FileEntry& entry);
