/*
 * Turns a StationDefinition into the main screen's station. BuildStation registers the templates,
 * then hangs scenery, tunnels, trains, doors and places under one turned "Station" object, so
 * their positions can be given in the line's own frame. The helpers append door groups and waiting
 * places to the station manager's lists in level and place order, and the manager relies on
 * transforms of objects made here. The pool and stats managers stand outside the line and take
 * only sizes and prices.
 */
#include "Content/StationBuilder.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "Content/LevelMeshes.h"
#include "Content/StationDefinition.h"
#include "Content/TrainColours.h"
#include "Platform/Core/Scene.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/RigidBody.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/ParticleEffect.h"
#include "Scripts/Controllers/IdleTunnelController.h"
#include "Scripts/Managers/PoolManager.h"
#include "Scripts/Managers/StationManager.h"
#include "Scripts/Managers/StatsManager.h"

namespace Tollmere::Content {

using namespace Tollmere::Platform;
using Scripts::Managers::StationManager;

namespace {

constexpr glm::vec4 kPlatform{0.78f, 0.76f, 0.72f, 1.0f};
constexpr glm::vec4 kPlatformEdge{0.93f, 0.8f, 0.3f, 1.0f};
constexpr glm::vec4 kBallast{0.45f, 0.4f, 0.36f, 1.0f};
constexpr glm::vec4 kSteel{0.62f, 0.64f, 0.68f, 1.0f};
constexpr glm::vec4 kHill{0.33f, 0.52f, 0.3f, 1.0f};
constexpr glm::vec4 kTunnelMouth{0.12f, 0.11f, 0.12f, 1.0f};
constexpr glm::vec4 kStone{0.55f, 0.52f, 0.5f, 1.0f};
constexpr glm::vec4 kShirt{0.95f, 0.95f, 0.97f, 1.0f};
constexpr glm::vec4 kSkin{0.96f, 0.8f, 0.66f, 1.0f};
constexpr glm::vec4 kPuff{1.0f, 1.0f, 1.0f, 0.9f};
constexpr glm::vec4 kUpgradeSparkle{1.0f, 0.86f, 0.3f, 1.0f};
constexpr float kRailGauge = 0.5f;
constexpr float kDoorStandOff = 0.15f;
constexpr float kBodyOriginHeight = 1.0f;

// `offset` shifts the drawn shape against the object's origin without moving the object or its
// children. The mesh is returned so that a caller can set more on it, as the locomotive does with
// its label.
MeshRenderer& AddMesh(SceneObject& object, MeshShape shape, glm::vec3 size, glm::vec3 offset,
                      glm::vec4 colour) {
    auto& mesh = object.AddComponent<MeshRenderer>();
    mesh.shape = shape;
    mesh.size = size;
    mesh.offset = offset;
    mesh.colour = colour;
    return mesh;
}

// `position` is in the parent's frame, not the world's.
SceneObject& Place(Scene& scene, std::string name, SceneObject& parent, glm::vec3 position) {
    SceneObject& object = scene.CreateObject(std::move(name), &parent);
    object.GetTransform().SetLocalPosition(position);
    return object;
}

void BuildScenery(Scene& scene, SceneObject& line, const StationDefinition& station) {
    SceneObject& platform = Place(scene, "Platform", line, station.platform.center);
    AddMesh(platform, MeshShape::Box, station.platform.size, {0.0f, 0.0f, 0.0f}, kPlatform);
    // Yellow safety lines along both edges.
    for (const float side : {-1.0f, 1.0f}) {
        // The strip's middle lies 0.08 inside the edge: a platform 2.4 deep gives 1.2 - 0.08 =
        // 1.12, and the strip, 0.1 wide, ends at 1.17. It is centred on the top surface, so half
        // its thickness shows.
        const float z = side * (station.platform.size.z * 0.5f - 0.08f);
        AddMesh(Place(scene, "PlatformEdge", platform, {0.0f, station.platform.size.y * 0.5f, z}),
                MeshShape::Box, {station.platform.size.x, 0.02f, 0.1f}, {0.0f, 0.0f, 0.0f}, kPlatformEdge);
    }
    for (std::size_t t = 0; t < station.trains.size(); ++t) {
        // The bed takes only z from the train, as the rails are centred on x = 0. Its middle at
        // 0.04 and thickness of 0.08 rest it on y = 0, and the rails, 0.08 above that middle,
        // stand on its top, from 0.08 to 0.16.
        SceneObject& bed =
            Place(scene, "Track" + std::to_string(t), line, {0.0f, 0.04f, station.trains[t].basePoint.z});
        AddMesh(bed, MeshShape::Box, {station.trackLength, 0.08f, 1.2f}, {0.0f, 0.0f, 0.0f}, kBallast);
        for (const float side : {-kRailGauge, kRailGauge}) {
            AddMesh(Place(scene, "Rail", bed, {0.0f, 0.08f, side}), MeshShape::Box,
                    {station.trackLength, 0.08f, 0.08f}, {0.0f, 0.0f, 0.0f}, kSteel);
        }
    }
}

// A hill over the far part of each tunnel volume, with a dark mouth facing the platform and a
// stone frame: the trains disappear into it, and its solid sides hide them while they are away.
void BuildTunnel(Scene& scene, SceneObject& line, const StationTunnelDefinition& tunnel, std::size_t index) {
    SceneObject& volume = Place(scene, "Tunnel" + std::to_string(index), line, tunnel.center);
    auto& trigger = volume.AddComponent<BoxCollider>();
    trigger.SetSize(tunnel.size);
    trigger.SetTrigger(true);
    volume.AddComponent<Scripts::Controllers::IdleTunnelController>();

    // The mouth is on the end nearer x = 0. A tunnel centred at x = 30 and 10 long gets -1 and a
    // mouth at -5 in its own frame, which is x = 25 on the line.
    const float towardsPlatform = tunnel.center.x > 0.0f ? -1.0f : 1.0f;
    const float mouthX = towardsPlatform * tunnel.size.x * 0.5f;
    const float height = tunnel.size.y + 1.2f;
    // Subtracting the volume's own height puts the hill's foot at y = 0 wherever the volume is
    // centred. With a volume 3 high centred at 1.5, the hill is 4.2 high and its offset 2.1 - 1.5
    // = 0.6, so it spans 0 to 4.2. The mouth and the frame use the same subtraction.
    AddMesh(volume, MeshShape::Box, {tunnel.size.x, height, tunnel.size.z + 2.0f},
            {0.0f, height * 0.5f - tunnel.center.y, 0.0f}, kHill);
    // The small steps outwards keep surfaces from coinciding, which would flicker. The mouth
    // reaches 0.11 beyond the hill's end and the frame 0.10.
    SceneObject& mouth = Place(scene, "TunnelMouth", volume, {mouthX + towardsPlatform * 0.06f, 0.0f, 0.0f});
    AddMesh(mouth, MeshShape::Box, {0.1f, tunnel.size.y - 0.4f, tunnel.size.z - 0.6f},
            {0.0f, (tunnel.size.y - 0.4f) * 0.5f - tunnel.center.y, 0.0f}, kTunnelMouth);
    SceneObject& frame = Place(scene, "TunnelFrame", volume, {mouthX + towardsPlatform * 0.04f, 0.0f, 0.0f});
    // A single beam over the mouth. For a volume 3 high it spans 2.625 to 2.975, just clear of the
    // mouth's top at 2.6.
    AddMesh(frame, MeshShape::Box, {0.12f, 0.35f, tunnel.size.z},
            {0.0f, tunnel.size.y - 0.2f - tunnel.center.y, 0.0f}, kStone);
}

// Shadows fall on the rails, a little wider than the body that casts them.
constexpr float kShadowHeight = 0.1f;
glm::vec2 ShadowFootprint(glm::vec3 size) {
    return {size.x * 1.1f, size.z * 1.4f};
}

// A train facing +x in its own frame: the locomotive's nose at x = 0 and the wagons behind it.
// The second train is turned half round, so the same bodies face -x.
void BuildTrainBodies(Scene& scene, SceneObject& train, const StationDefinition& station, int number) {
    const glm::vec4 colour = TrainColour(number);
    for (std::size_t level = 0; level < station.bodies.size(); ++level) {
        // The body's origin is the middle of the train, one unit up: its show shrinks and grows it
        // about its middle, and the upgrade effect asked for one unit below it lands on the rails
        // along the whole train.
        const float tail = station.WagonCentre(station.bodies[level] - 1) - station.wagonSize.x * 0.5f;
        // With the default sizes and two wagons, the last wagon's centre is at -3.85, the tail at
        // -4.5 and the middle at -2.25. With no wagons the formula gives -1.6, the locomotive's
        // own tail, so that case needs no branch.
        const glm::vec3 middle{tail * 0.5f, kBodyOriginHeight, 0.0f};
        SceneObject& body = Place(scene, "Body" + std::to_string(level), train, middle);
        // Taking `middle` away turns a place measured from the nose into one measured from the
        // body's origin, and cancels its height of one unit. Every child of the body needs this,
        // or it would stand off the track.
        SceneObject& locomotive = Place(scene, "Locomotive", body,
                                        glm::vec3(-station.locomotiveSize.x * 0.5f, 0.0f, 0.0f) - middle);
        AddMesh(locomotive, MeshShape::Box, station.locomotiveSize,
                {0.0f, station.locomotiveSize.y * 0.5f + 0.15f, 0.0f}, colour)
            .label = std::to_string(number);
        // The tunnels hide the locomotive like a wagon, and its number with it: a number left
        // drawn over the tunnel's roof, or over the level list, has no train under it.
        locomotive.SetTag("Wagon");
        auto& locomotiveBox = locomotive.AddComponent<BoxCollider>();
        locomotiveBox.SetSize(station.locomotiveSize);
        // The same centre as the mesh's offset, 0.15 lift included, so that the trigger covers
        // what is drawn. Change the two together.
        locomotiveBox.SetCenter({0.0f, station.locomotiveSize.y * 0.5f + 0.15f, 0.0f});
        locomotiveBox.SetTrigger(true);
        for (int w = 0; w < station.bodies[level]; ++w) {
            SceneObject& wagon = Place(scene, "Wagon " + std::to_string(w + 1), body,
                                       glm::vec3(station.WagonCentre(w), 0.0f, 0.0f) - middle);
            wagon.SetTag("Wagon");
            auto& box = wagon.AddComponent<BoxCollider>();
            box.SetSize(station.wagonSize);
            box.SetCenter({0.0f, station.wagonSize.y * 0.5f + 0.15f, 0.0f});
            box.SetTrigger(true);
            AddMesh(wagon, MeshShape::Box, station.wagonSize,
                    {0.0f, station.wagonSize.y * 0.5f + 0.15f, 0.0f}, Lighter(colour));
            // AddMesh has to come first, as the renderer it adds is looked up here and
            // dereferenced without a check.
            AddSoftShadow(*wagon.GetComponent<MeshRenderer>(), ShadowFootprint(station.wagonSize),
                          kShadowHeight);
        }
        AddSoftShadow(*locomotive.GetComponent<MeshRenderer>(), ShadowFootprint(station.locomotiveSize),
                      kShadowHeight);
        // The bodies of all levels share the same stretch of track, so two active at once would be
        // drawn through each other.
        body.SetActive(false);
    }
}

// One group of doors per train level, standing on the platform side of each wagon.
void BuildDoors(Scene& scene, SceneObject& line, const StationDefinition& station,
                const StationTrainDefinition& train, std::vector<StationManager::TransformRef>& groups,
                std::size_t trainIndex) {
    // Gives the side of the train that the platform is on. For a track at z = 2, a platform at z =
    // 0 and a wagon 1.0 wide, the doors stand at 2 - (0.5 + 0.15) = 1.35.
    const float towardsPlatform = train.basePoint.z > station.platform.center.z ? -1.0f : 1.0f;
    const float doorZ = train.basePoint.z + towardsPlatform * (station.wagonSize.z * 0.5f + kDoorStandOff);
    for (std::size_t level = 0; level < station.bodies.size(); ++level) {
        // The group hangs on the line at its origin, not on the train, so door positions are plain
        // line coordinates and the doors stay put while the train moves.
        SceneObject& group =
            Place(scene, "BoardingPosLevel" + std::to_string(trainIndex) + "_" + std::to_string(level), line,
                  {0, 0, 0});
        for (int w = 0; w < station.bodies[level]; ++w) {
            // The doors don't inherit the train's half turn, so `facing` mirrors them here. With
            // default sizes the first wagon's centre is -2.4: for a nose at x = 3 its door is at
            // 0.6 when facing +x and at 5.4 when facing -x.
            const float x = train.basePoint.x + train.facing * station.WagonCentre(w);
            Place(scene, "Door", group,
                  {x, station.platform.center.y + station.platform.size.y * 0.5f, doorZ});
        }
        // Added even for a level without wagons, so that a group's position in the list stays
        // equal to its level.
        groups.emplace_back(&group.GetTransform());
    }
}

void BuildPlaces(Scene& scene, SceneObject& line, const StationDefinition& station,
                 const StationPlacesDefinition& places, std::vector<StationManager::TransformRef>& out) {
    // The places are appended in filling order, along a row and then on to the next: with ten to a
    // row, index 12 is the third place of the second row. A count of zero adds none.
    for (int i = 0; i < station.waitingPlaceCount; ++i) {
        out.emplace_back(&Place(scene, "WaitingPos", line, station.WaitingPlace(places, i)).GetTransform());
    }
}

}  // namespace

// The builders capture nothing, so they stay usable after the station that registered them is
// gone. BuildStation calls this each time it runs.
void RegisterStationTemplates(TemplateRegistry& templates) {
    // A figure three units tall; the station scales it to 0.4.
    templates.Register("Spawnables/Stickman", [](Scene& scene, SceneObject* parent) -> SceneObject& {
        SceneObject& figure = scene.CreateObject("Stickman", parent);
        // Raised by half its height so that the feet are at the figure's origin and it can be put
        // straight onto a surface. The head, 0.85 across and centred at 2.45, starts at about
        // 2.03, just over the body's top at 2.
        AddMesh(figure, MeshShape::Capsule, {0.9f, 2.0f, 0.9f}, {0.0f, 1.0f, 0.0f}, kShirt);
        AddMesh(Place(scene, "Head", figure, {0.0f, 2.45f, 0.0f}), MeshShape::Sphere, glm::vec3(0.85f),
                {0.0f, 0.0f, 0.0f}, kSkin);
        AddSoftShadow(*figure.GetComponent<MeshRenderer>(), {1.2f, 1.2f}, 0.03f);
        return figure;
    });
    templates.Register("Spawnables/PassengerPuff", [](Scene& scene, SceneObject* parent) -> SceneObject& {
        SceneObject& puff = scene.CreateObject("PassengerPuff", parent);
        auto& effect = puff.AddComponent<ParticleEffect>();
        effect.style = ParticleStyle::Puff;
        effect.colour = kPuff;
        effect.duration = 0.6f;
        effect.particleCount = 10;
        effect.hideWhenDone = true;
        return puff;
    });
    templates.Register("Spawnables/Upgrade Particle", [](Scene& scene, SceneObject* parent) -> SceneObject& {
        SceneObject& sparkle = scene.CreateObject("Upgrade Particle", parent);
        auto& effect = sparkle.AddComponent<ParticleEffect>();
        // A burst of gold that rises out from under the lifted train, so it shows around it.
        effect.style = ParticleStyle::Confetti;
        effect.colour = kUpgradeSparkle;
        effect.duration = 1.2f;
        effect.particleCount = 60;
        effect.hideWhenDone = true;
        // It plays during the wagon show, while the game's time stands still.
        effect.unscaledTime = true;
        return sparkle;
    });
}

void BuildStation(Scene& scene, const StationDefinition& station) {
    // Comes before the pool and the station manager are added, so that the names are known by the
    // time either wants a figure or an effect.
    RegisterStationTemplates(scene.GetEngine().Templates());
    auto& pool = scene.CreateObject("PoolManager").AddComponent<Scripts::Managers::PoolManager>();
    pool.passengerPuffPoolSize = station.passengerPuffPoolSize;
    pool.upgradeEffectPoolSize = station.upgradeEffectPoolSize;

    SceneObject& line = scene.CreateObject("Station");
    line.GetTransform().SetLocalRotation(
        glm::angleAxis(glm::radians(station.lineRotationY), glm::vec3(0, 1, 0)));
    BuildScenery(scene, line, station);
    for (std::size_t i = 0; i < station.tunnels.size(); ++i) {
        BuildTunnel(scene, line, station.tunnels[i], i);
    }

    // A child of the line without a placement of its own, so its frame is the line's.
    SceneObject& managerObject = scene.CreateObject("StationManager", &line);
    auto& manager = managerObject.AddComponent<StationManager>();
    // Kept at the line's origin and unturned, so that a train's local position is its position on
    // the line and `basePoint` can be used as it is.
    SceneObject& trainRoot = Place(scene, "trainRoot", line, {0.0f, 0.0f, 0.0f});
    manager.trainRoot = &trainRoot.GetTransform();
    for (std::size_t t = 0; t < station.trains.size(); ++t) {
        const StationTrainDefinition& definition = station.trains[t];
        // Position in the list decides the role: index 0 is the first train and any other index
        // counts as the second, so the definition should list two at most, in that order.
        SceneObject& train =
            Place(scene, t == 0 ? "FirstTrain" : "SecondTrain", trainRoot, definition.basePoint);
        if (definition.facing < 0.0f) {
            // The half turn about y sends local -x to +x, so the wagons trail the other way. One
            // at -2.4 behind a nose at x = 3 lands at 5.4, where BuildDoors puts its door; the two
            // must agree.
            train.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
        }
        // Moved by its tweens; the kinematic body carries the wagons' triggers into the tunnels.
        auto& body = train.AddComponent<RigidBody>();
        body.SetKinematic(true);
        body.SetUseGravity(false);
        BuildTrainBodies(scene, train, station, definition.number);
        BuildDoors(scene, line, station, definition,
                   t == 0 ? manager.firstTrainBoardingPosLevels : manager.secondTrainBoardingPosLevels, t);
    }
    manager.trainArrivalTime = station.trainArrivalTime;
    manager.firstTrainDestinationLocalPosX = station.firstTrainDestinationLocalPosX;
    manager.secondTrainDestinationLocalPosX = station.secondTrainDestinationLocalPosX;
    // This and the three places below are empty objects under the line, there only for their
    // transforms.
    manager.firstTrainPassengerPos =
        &Place(scene, "firstTrainPassengerPos", line, station.firstTrainPassengerPos).GetTransform();
    manager.firstTrainLeavingPos =
        &Place(scene, "firstTrainLeavingPos", line, station.firstTrainLeavingPos).GetTransform();
    manager.secondTrainLeavingPos =
        &Place(scene, "secondTrainLeavingPos", line, station.secondTrainLeavingPos).GetTransform();
    manager.secondTrainPassengerPos =
        &Place(scene, "secondTrainPassengerPos", line, station.secondTrainPassengerPos).GetTransform();
    BuildPlaces(scene, line, station, station.firstTrainWaitingPos, manager.firstTrainWaitingPos);
    BuildPlaces(scene, line, station, station.secondTrainWaitingPos, manager.secondTrainWaitingPos);

    auto& stats = scene.CreateObject("StatsManager").AddComponent<Scripts::Managers::StatsManager>();
    // The number of customer prices also sets StationDefinition::LargestPassengerFigure: three
    // prices make it 2 + 2 * 3 = 8.
    stats.addCustomerPrices = station.addCustomerPrices;
    stats.addWagonPrices = station.addWagonPrices;
    stats.addTripPrices = station.addTripPrices;
}

}  // namespace Tollmere::Content
