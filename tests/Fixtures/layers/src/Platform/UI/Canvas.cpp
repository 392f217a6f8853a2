// clang-format off
#include "Platform/UI/Canvas.h"
#include "Platform/Core/Rect.h"
#include "Platform/Gadgets/Gadget.h"
