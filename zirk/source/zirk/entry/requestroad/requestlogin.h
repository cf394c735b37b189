// The road's arguments and login: "dx", "ax" (with the fallbacks of "mx"
// and "bx"), "op", "ovtargs" and "cd"; the host's refusals; the login of
// the dispatcher, the role selection and the content-switch cookie.
#pragma once

struct RequestRoad;

// Reads the arguments and asks the host whether it refuses the request.
void ReadRoadArguments(RequestRoad& road);

// With a good result: the dispatcher's login, the role selection and the
// content-switch cookie.
void LogIn(RequestRoad& road);
