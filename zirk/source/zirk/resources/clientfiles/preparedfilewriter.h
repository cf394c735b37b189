// The writer of every file the preparation generates rather than copies:
// combined scripts and style sheets, style sources, the scripts of client
// libraries and control classes, and "const.js".
//
// A generated file is the UTF-8 byte order mark, the text of each content
// followed by a line feed, then the footer. It appears whole or not at all:
// it is written under a name of its own beside its target and replaces the
// target only when complete, so a failure leaves the earlier file whole and
// no unfinished file behind.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "resources/clientfiles/preparecontext.h"
#include "resources/startpage/stringscript.h"

#include <string>
#include <string_view>

struct PreparedFile {
  std::string directory;
  std::string name;
  std::string Path() const { return directory + "/" + name; }
};

// Writes `contents` (a value array of contents or one content; none writes
// nothing and answers 0). With `constants`, "OVT.<name>" is substituted
// (SubstituteClientConstants); with `compress`, the page-data names the
// texts ask for are shortened (CompressClientSchemas). An unreadable content
// fails the file with the kernel's error. `date`, when present, becomes the
// file's modification time.
[[nodiscard]] HRESULT WritePreparedFile(PrepareContext& context, const PreparedFile& file,
                                        const JuxLib::CJuxValue& contents,
                                        const JuxLib::CJuxValue& date, std::string_view footer,
                                        bool compress, const ClientConstants* constants);

// The byte order mark and `text`; an empty text writes nothing, so an
// earlier file stays.
[[nodiscard]] HRESULT WritePreparedText(PrepareContext& context, const PreparedFile& file,
                                        std::string_view text);
