/*
 * Reduces a session to one 64-bit number by feeding its saved values, then its active scene's
 * object tree, through a running byte hash. StateHash prefers the value the session kept at its
 * quit and falls back to CurrentStateHash, which does the walk. Since every step depends on the
 * ones before, the order of the fields is part of the result: adding, dropping or moving one
 * changes the hashes, and recordings made earlier no longer match.
 */
#include "App/Replay/StateHash.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>

#include "App/GameSession.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/UI/RectTransform.h"

namespace Tollmere::App {

namespace {

class Fnv1a {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            _hash = (_hash ^ bytes[i]) * 1099511628211ull;
        }
    }
    // The length goes in first to keep neighbouring texts apart: "ab" then "c" would otherwise
    // give the same bytes as "a" then "bc".
    void Text(std::string_view text) {
        Number(static_cast<std::uint64_t>(text.size()));
        Bytes(text.data(), text.size());
    }
    void Number(std::uint64_t value) { Bytes(&value, sizeof value); }
    // Hashes the bit pattern, not the numeric value, so 0.0 and -0.0 count as different and no
    // rounding hides a small drift.
    void Float(float value) { Number(std::bit_cast<std::uint32_t>(value)); }
    std::uint64_t Value() const { return _hash; }

private:
    std::uint64_t _hash = 14695981039346656037ull;
};

void HashObject(Fnv1a& hash, const Platform::SceneObject& object) {
    hash.Text(object.Name());
    hash.Number(object.ActiveInHierarchy() ? 1 : 0);
    const Platform::Transform& transform = object.GetTransform();
    const glm::vec3 position = transform.Position();
    const glm::quat rotation = transform.Rotation();
    const glm::vec3 scale = transform.LocalScale();
    for (const float value : {position.x, position.y, position.z, rotation.w, rotation.x, rotation.y,
                              rotation.z, scale.x, scale.y, scale.z}) {
        hash.Float(value);
    }
    // Interface objects are placed by their rectangle; a coin's flight shows only there.
    if (const Platform::RectTransform* rect = object.GetComponent<Platform::RectTransform>()) {
        for (const float value : {rect->anchoredPosition.x, rect->anchoredPosition.y}) {
            hash.Float(value);
        }
    }
    // The child count marks where each object's subtree ends, so moving an object from child to
    // sibling changes the hash even if its own values stay the same.
    hash.Number(object.ChildCount());
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        HashObject(hash, *object.GetChild(i));
    }
}

}  // namespace

std::uint64_t StateHash(GameSession& session) {
    if (const std::optional<std::uint64_t> atQuit = session.StateHashAtQuit()) {
        return *atQuit;
    }
    return CurrentStateHash(session);
}

std::uint64_t CurrentStateHash(GameSession& session) {
    Fnv1a hash;
    // Entries are hashed in the order the store lists them, so that order counts too.
    for (const auto& [key, value] : session.Store().All()) {
        hash.Text(key);
        hash.Number(static_cast<std::uint64_t>(value.type));
        switch (value.type) {
            case Platform::StoreValueType::Int:
                // Widened with its sign: -1 goes in as 0xffffffffffffffff.
                hash.Number(static_cast<std::uint64_t>(static_cast<std::int64_t>(value.intValue)));
                break;
            case Platform::StoreValueType::Float:
                hash.Float(value.floatValue);
                break;
            case Platform::StoreValueType::Text:
                hash.Text(value.textValue);
                break;
        }
    }
    Platform::Engine& engine = session.GetEngine();
    hash.Number(static_cast<std::uint64_t>(static_cast<std::int64_t>(engine.Scenes().ActiveSceneIndex())));
    // With no active scene, the hash covers just the saved values and the scene index.
    if (const Platform::Scene* scene = engine.ActiveScene()) {
        hash.Number(scene->RootCount());
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            HashObject(hash, *scene->GetRoot(i));
        }
    }
    return hash.Value();
}

std::string HashText(std::uint64_t hash) {
    return fmt::format("0x{:016x}", hash);
}

}  // namespace Tollmere::App
