// The answer that ends an application the kernel ran for a request
// (OVTZIRKStopping, entry/startstop/startstopusecases.h), by the request kind:
//
//   script answer (5) with queued events   the page element in JSON with
//                                          only "clientaction"
//   page load (1)                          an HTML page whose script runs
//                                          the events text, the client
//                                          script, the script callback (with
//                                          the return address as a quoted
//                                          script string, ";" as "%3B"), the
//                                          JSON callback and, for close mode
//                                          1, "window.close()"
//   other "xhr" (3)                        an HTML page handing the page
//                                          element to
//                                          window.parent.zirkctl.switchResponse,
//                                          or null when nothing is to answer
//   any other kind                         the page element in JSON
//
// The page element ("Page" of the page schema) carries the return address
// ("redirect", "isswitchout"), the queued events ("DocQueuedEvent"), the
// refresh ("refreshpending", "RefreshSelection" per object of the request's
// refresh list), the sound when the user's environment allows sounds
// (JUX.1.1001.1.156270), the events text, the client script, the final
// script (the script callback, replaced by the JSON callback), the thread's
// trace entries and the close mode. Nothing is answered when there is
// nothing to say, but for kind 3, whose client always waits for the switch.
//
// What goes into a script comes from the engine or has passed the return-URL
// checks (gate/returnurl.h): the caller splits a kept return value with
// SplitReturnUrl; SecureRU vets the script callback here.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>
#include <optional>
#include <string>

class APPControl;

struct StopAnswer {
  // Taken out of the request.
  std::string client_script;
  std::string events_text;
  // The queued events: names, arguments and focus flags.
  JuxLib::CJuxValue event_names;
  JuxLib::CJuxValue event_arguments;
  JuxLib::CJuxValue event_flags;
  // The kept return value, split (gate/returnurl.h).
  std::string script_callback;
  std::string json_callback;
  std::string address;
  // "cm", or "cm0" when "cm" is not set.
  std::optional<std::int64_t> close_mode;
  bool refresh = false;
  JuxLib::CJuxValue sound;
  // The start dictionary's "sys_isswitchout" (taken when the answer names
  // an address).
  JuxLib::CJuxValue start;
  // The client waits for page data: the page element is answered even when
  // it has nothing else to say.
  bool page_awaited = false;
};

// Writes the answer into the request's response buffer and sets the
// content type; S_OK without writing when nothing is to answer. The
// buffer's status, or E_POINTER when there is no request control to answer.
[[nodiscard]] HRESULT WriteStopAnswer(APPControl& adapter,
                                      const JuxLib::CJuxTransaction& transaction,
                                      StopAnswer& answer);

// The answer of a page request ("xhr=1") whose application ended on the
// engine's own request road (`control`, the road's request value) without
// writing a page: the page element in JSON, with the client script and the
// client events the run left, so that the client gets page data, not an
// empty body. Any other request, or one already answered, is left alone
// (S_OK).
[[nodiscard]] HRESULT WriteEndedRunAnswer(const JuxLib::CJuxValue& control,
                                          const JuxLib::CJuxTransaction& transaction);
