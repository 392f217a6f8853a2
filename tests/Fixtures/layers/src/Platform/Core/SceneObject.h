// clang-format off
#pragma once
#include <glm/glm.hpp>
#include "Platform/Core/Scene.h"
#include "Scripts/Managers/GameManager.h"
