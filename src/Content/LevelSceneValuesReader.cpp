/*
 * Lays the optional "levelScene" object of game.json over the values passed in, with a range for
 * each number. The layer table is read before the roles, since a role is given as a layer name and
 * stored as the number that name has in the table. A problem is reported through the fields
 * object, which carries the file and the caller's error list, and reading goes on with the next
 * field.
 */
#include "Content/LevelSceneValuesReader.h"

#include "Content/JsonVectors.h"
#include "Platform/Json/JsonReader.h"

namespace Tollmere::Content {

namespace {

constexpr float kLargestSize = 100.0f;

// A table in the file replaces the default one whole. With only {"Board": 8} given, a role can no
// longer name "Train", yet trainLayer still holds 10 until a role sets it.
void ReadLayers(const JsonFields& scene, LevelSceneValues& values) {
    const nlohmann::json* layers = scene.Get("layers");
    if (!layers) {
        return;
    }
    const std::string pointer = scene.PointerTo("layers");
    if (!layers->is_object() || layers->empty()) {
        scene.Fail(pointer, "must be an object that names at least one layer, such as {\"Board\": 8}");
        return;
    }
    values.layers.clear();
    JsonFields table(*layers, scene.File(), pointer, scene.Errors());
    for (const auto& [name, number] : layers->items()) {
        int layer = -1;
        // 31 is the highest layer that LevelSceneValues::MaskOf can turn into a bit of its 32-bit
        // mask. An entry that leaves the -1 in place is not stored.
        table.Int(name.c_str(), layer, 0, 31, true);
        if (layer >= 0) {
            values.layers[name] = layer;
        }
    }
}

void ReadRole(const JsonFields& scene, const char* key, const LevelSceneValues& values, int& layer) {
    const nlohmann::json* field = scene.Get(key);
    if (!field) {
        return;
    }
    std::string name;
    scene.String(key, name);
    // Stops a value of another type here, before an undefined layer is reported for a name the
    // file never gave.
    if (!field->is_string()) {
        return;
    }
    const auto found = values.layers.find(name);
    if (found == values.layers.end()) {
        scene.Fail(scene.PointerTo(key), "names the layer \"" + Platform::TextExcerpt(name) +
                                             "\", which \"layers\" does not define");
        return;
    }
    layer = found->second;
}

}  // namespace

void ReadLevelSceneValues(const JsonFields& game, LevelSceneValues& values) {
    const nlohmann::json* object = game.Get("levelScene");
    if (!object) {
        return;
    }
    JsonFields scene(*object, game.File(), game.PointerTo("levelScene"), game.Errors());
    if (!scene.IsObject()) {
        return;
    }
    scene.Float("spaceBetweenWayPoints", values.spaceBetweenWayPoints, 0.05f, 10.0f);
    scene.Float("explosionForce", values.explosionForce, 0.0f, 1000.0f);
    scene.Float("explosionRadius", values.explosionRadius, 0.0f, 1000.0f);
    scene.Float("upwardsModifier", values.upwardsModifier, -100.0f, 100.0f);
    ReadLayers(scene, values);
    ReadRole(scene, "boardLayer", values, values.boardLayer);
    ReadRole(scene, "endStopLayer", values, values.endStopLayer);
    ReadRole(scene, "trainLayer", values, values.trainLayer);
    ReadRole(scene, "stopLayer", values, values.stopLayer);
    ReadRole(scene, "obstacleLayer", values, values.obstacleLayer);
    // Compares the resolved numbers, so two names that share a number, such as {"Board": 8,
    // "EndStop": 8}, are refused as well. A role left at its default counts too.
    if (values.boardLayer == values.endStopLayer) {
        scene.Fail(scene.PointerTo("endStopLayer"),
                   "must differ from \"boardLayer\": drawing tells an end stop from the ground by its layer");
    }
    ReadVector(scene, "locomotiveSize", values.locomotiveSize, 0.05f, kLargestSize);
    ReadVector(scene, "wagonSize", values.wagonSize, 0.05f, kLargestSize);
    scene.Float("rideHeight", values.rideHeight, 0.0f, 10.0f);
    ReadVector(scene, "stopSize", values.stopSize, 0.05f, kLargestSize);
    ReadVector(scene, "endStopSize", values.endStopSize, 0.05f, kLargestSize);
    scene.Float("groundThickness", values.groundThickness, 0.01f, kLargestSize);
    scene.Float("groundMargin", values.groundMargin, 0.0f, kLargestSize);
    scene.Float("meshDrop", values.meshDrop, 0.0f, 10.0f);
    scene.Float("cameraPitch", values.cameraPitch, 10.0f, 90.0f);
    scene.Float("cameraFieldOfView", values.cameraFieldOfView, 5.0f, 150.0f);
    scene.Float("passengerSpacing", values.passengerSpacing, 0.05f, 10.0f);
}

}  // namespace Tollmere::Content
