#pragma once
#include "platform/DrawDevice.h"  // IWYU pragma: export
