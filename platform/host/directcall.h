// The direct call of a request (kernel action JUX.1.1001.1.32564, "op=d"),
// as this host's kernel answers it: the request's "method" names a model
// method and its "args" (posted, else in the query) are the argument text.
// A client-callable method (juxlib/clientcall.h) answers with the text it
// leaves in its parameter 2, as JSON ("200 OK"); a method that is not
// client-callable, or a name that names none, is refused ("403
// Forbidden") with nothing run; a failing method answers "500 Internal
// Server Error". The answer allows the origin the engine allowed (argument
// 4), when it names one.
#pragma once

// Binds the action for every object.
void BindDirectCall();
