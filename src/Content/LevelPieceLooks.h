#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "Content/LevelSceneValues.h"
#include "Platform/Render/MeshRenderer.h"

namespace Tollmere::Content {

// What each piece of a level board looks like, beyond the box it fills: shapes added to the
// piece's own mesh renderer (so the piece is still shown, hidden and moved as one), in the
// piece's local space, drawn `meshDrop` low like every level mesh. Nothing here touches a
// collider or a position: a piece plays exactly as its box does. Each piece that stands up off
// the board casts a soft shadow on whatever it stands on; a flat slab (a stop, a station) would
// hide its own, so it has none.

// A locomotive facing +z in a box of `size` whose bottom is `bottom` up: a cab at the back (the
// first shape, which carries the number) with a dark roof, on a dark chassis, and a boiler in
// front of it ending in a dark nose, with a chimney.
void DressLocomotive(Platform::MeshRenderer& mesh, const LevelSceneValues& values, glm::vec3 size,
                     float bottom, glm::vec4 colour);
// An open wagon: a body in `colour` with a darker rim round its top and one dark seat mark
// under each seat, where a boarded passenger then stands, so its marks show how many it takes
// and how many are taken.
void DressWagon(Platform::MeshRenderer& mesh, const LevelSceneValues& values, glm::vec3 size, float bottom,
                glm::vec4 colour, const std::vector<glm::vec3>& seats);
// A platform in a pale shade of `colour` with a kerb in `colour` and a roundel in the middle
// behind the number.
void DressStop(Platform::MeshRenderer& mesh, const LevelSceneValues& values, glm::vec3 size,
               glm::vec4 colour);
// A station in `colour`: a lamp at each far corner, a pale mark on
// each place where a delivered passenger will stand, and the roundel behind the number.
void DressEndStop(Platform::MeshRenderer& mesh, const LevelSceneValues& values, glm::vec3 size,
                  glm::vec4 colour, const std::vector<glm::vec2>& places);
// A waiting or riding passenger, standing on its object's origin: a body in `colour` and a
// round head, big enough to count from the far side of the busiest board.
void DressPassenger(Platform::MeshRenderer& mesh, const LevelSceneValues& values, glm::vec4 colour);
// An obstacle of `size`: a long thin one is a brick wall with a pale coping and end pillars,
// any other a heap of grey boulders.
void DressObstacle(Platform::MeshRenderer& mesh, const LevelSceneValues& values, glm::vec3 size);
bool IsWall(glm::vec3 obstacleSize);

}  // namespace Tollmere::Content
