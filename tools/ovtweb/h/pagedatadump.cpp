#include "h/pagedatadump.h"

#include "h/droppedresult.h"
#include "h/elementnode.h"
#include "h/elementstack.h"
#include "h/lazystatic.h"
#include "h/strbuffer.h"
#include "wytgui/ansistr.h"
#include "wytgui/directory.h"
#include "wytgui/env.h"
#include "wytgui/file.h"
#include "wytgui/trace.h"
#include "wytgui/writestream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

// The path with its extension replaced.
std::string WithExtension(const std::string& path, std::string_view extension) {
  return path.substr(0, path.find_last_of('.')).append(extension);
}

// Writes `text` to `path`, owner only. The file is made with that mode before
// the stream empties and fills it, and a link planted under the name is
// refused rather than followed.
void WriteDump(const std::string& path, std::string_view text, const char* what) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 || fchmod(fd, 0600) != 0 || close(fd) != 0) return;
  WytGuiBase::WriteStream stream;
  if (stream.Open(WytGuiBase::File(path))) {
    stream.Write(text);
    stream.Close();
  }
  WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtzirk",
                        "ElementStack::GenerateOutput: %s %s", what, path.c_str());
}

}  // namespace

PageDataDump::PageDataDump(const WytGuiBase::Directory& directory)
    : path_(WytGuiBase::File(directory, "zirkdump.js", false).GetPath()) {}

void PageDataDump::Write(const ElementNode& root) const {
  if (path_.empty()) return;
  StrBuffer text;
  // A dump is a developer's aid: what the buffer missed shows in the file.
  DropResult("serialising the JSON dump", root.SerializeJSON(text, false));
  WriteDump(path_, text.View(), "JSON");
  text.Reset();
  DropResult("serialising the tiny JSON dump", root.SerializeJSON(text, true));
  WriteDump(WithExtension(path_, ".js0"), text.View(), "JSON tiny");
  text.Reset();
  text.Append(ElementStack::kXmlHeader);
  DropResult("serialising the XML dump", root.SerializeXML(text));
  WriteDump(WithExtension(path_, ".xml"), text.View(), "XML");
}

bool IsDumpJsonEnabled(std::string_view value) {
  return WytGuiBase::AnsiStr::Compare(value, "yes", true) == 0;
}

const PageDataDump* GetPageDataDump() {
  return LazyStatic(
             "bool s_active",
             []() -> std::unique_ptr<PageDataDump> {
               if (!IsDumpJsonEnabled(WytGuiBase::GetEnv("DUMPJSON", "no"))) return nullptr;
               WytGuiBase::Directory directory(WytGuiBase::DirectoryType::kBase);
               if (!directory.AppendUnique("zirkdump", true)) return nullptr;
               return std::make_unique<PageDataDump>(directory);
             },
             WytGuiBase::LockThreshold::kUnknown)
      .get();
}
