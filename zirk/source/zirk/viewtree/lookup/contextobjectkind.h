// Whether the context object of a view stands for a component whose kind
// (JUX.1.1.1.135) is 1: a component description (JUX.1.1.1.404) itself, or
// the component (JUX.1.1.1.144) of a component object (JUX.1.1.1.405). A
// view that looks its context up itself, and any other context, answer
// false.
#pragma once

class AppView;
struct ViewProcessContext;

// (viewtree/lookup/contextobjectkind.cpp)
bool ResolveContextObjectKind(const AppView& view, const ViewProcessContext& context);
