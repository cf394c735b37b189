#include "resources/clientfiles/fileentry.h"

#include "h/juxrefs.h"

FileEntry ReadFileEntry(const JuxLib::CJuxValue& value) {
  const auto aggregate = JuxLib::CJuxAggregate::FromValue(value);
  FileEntry entry;
  entry.owner = AggregateGetObject_fileobject(aggregate);
  if (JuxLib::IsNullValue(entry.owner)) entry.owner = AggregateGetObject_objcomponent(aggregate);
  if (!JuxLib::IsNullValue(entry.owner))
    entry.owner_reference = JuxLib::CJuxString::GetChars(entry.owner.GetSimpleReference(false));
  entry.file_name = JuxLib::CJuxString::GetChars(AggregateGetString_filename(aggregate));
  entry.content_record = AggregateGetAggregate_filecontent(aggregate);
  return entry;
}

JuxLib::CJuxValue FileEntry::Content() const {
  return content_record.GetAttributeValue(*JuxRef_contcontent(), 0);
}

std::string FileEntry::Extension() const {
  return JuxLib::CJuxString::GetChars(AggregateGetString_contextension(content_record));
}

JuxLib::CJuxValue FileEntry::Date() const { return AggregateGetDateTime_contdate(content_record); }

std::string OwnerDirectory(const std::string& directory, const FileEntry& entry) {
  return directory + "/" + entry.owner_reference;
}
