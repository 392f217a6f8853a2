// clang-format off
#include "Platform/Physics/RigidBody.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Services/Log.h"
#include "Platform/Audio/AudioSource.h"
#include <glm/glm.hpp>
  #  include <Platform/Engine/Engine.h>
