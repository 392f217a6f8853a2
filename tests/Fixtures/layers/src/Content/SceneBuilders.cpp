// clang-format off
#include "Content/SceneBuilders.h"
#include "MenuTemplate/Popup.h"
#include "Platform/Engine/Engine.h"
#include "Scripts/Spawner.h"
#include "App/Driver/Driver.h"
