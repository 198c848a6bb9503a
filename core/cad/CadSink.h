#pragma once
// The CAD sink the export builds into; it lives with the other stand-ins in platform/ so that the
// DXF writer there can write the recorded drawing.
#include "platform/CadSink.h"  // IWYU pragma: export
