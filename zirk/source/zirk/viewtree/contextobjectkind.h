// Whether the context object of a view stands for an object of the kind
// its pages check apart. Least form: no object does, until view
// generation classifies the context object by its class.
#pragma once

class AppView;
struct ViewProcessContext;

bool ResolveContextObjectKind(const AppView& view, const ViewProcessContext& context);
