// Internal to wytxml. The process-wide set-up of libxml2 and libxslt.
#pragma once

#include <libxslt/security.h>

namespace WytOssXml::Detail {

// Once per process, safe from any thread: starts the libraries, refuses every
// external entity and external document the parser would load, and routes
// library messages to the calling thread's error scope.
void EnsureXmlLibrary();

// Forbids a transformation every file and network access; the caller writes
// the result itself.
xsltSecurityPrefsPtr ClosedSecurityPrefs();

}  // namespace WytOssXml::Detail
