// clang-format off
#include "Scripts/Spawner.h"
#include <Platform/Core/Engine.h>
#include "MenuTemplate/Popup.h"
  #  include <Content/SceneBuilders.h>
