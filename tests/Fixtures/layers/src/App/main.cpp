// clang-format off
#include <SDL2/SDL.h>
#include "App/Driver/Driver.h"
#include "Content/SceneBuilders.h"
#include "MenuTemplate/Popup.h"
#include "Platform/Engine/Engine.h"
#include "Scripts/Spawner.h"
