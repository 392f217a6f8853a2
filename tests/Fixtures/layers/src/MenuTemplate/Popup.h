// clang-format off
#pragma once
#include "Platform/UI/Canvas.h"
