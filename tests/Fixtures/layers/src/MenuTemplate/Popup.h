#pragma once
#include "Platform/UI/Canvas.h"
