// clang-format off
#pragma once
#include "Platform/Engine/Engine.h"
