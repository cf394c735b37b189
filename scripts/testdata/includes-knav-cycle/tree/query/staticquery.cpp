// A page control's search view kept in the query family: allowed by the
// table, but it closes the circle pages -> values -> query -> pages.
#include "pages/page.h"
