// The road's request kind and security, run whatever the result (each says
// which result it needs): the request flags ("xhr", "pt", "mssid"), the
// direct call's URL and CORS check, the security headers of a page load,
// the CSRF check of scripted requests, and the application of a page load.
#pragma once

struct RequestRoad;

void SecureRequest(RequestRoad& road);
