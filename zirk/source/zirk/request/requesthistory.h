// The operation a request runs, as the host's status record of the request
// shows it. (The history of what the request shows is kept through the
// adapter: APPControl::History*, request/appcontrol.h.)
#pragma once

#include <string_view>

class CZIRKControl;

// Writes the operation letter ('D', 'K', 'X', 'V'; 0 clears it) into the
// host's status record of `control` under the record's lock (site
// "ProcessRequest"); a direct call ('D') also records the `method` it
// calls. Nothing when the host keeps no record.
void HistorySetOperation(CZIRKControl& control, char letter, std::string_view method = {});
