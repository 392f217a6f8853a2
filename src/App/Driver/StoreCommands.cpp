/*
 * Lists and edits the settings store for the driver. StoreSet and StoreDelete take their key
 * through Key, change the session's store and then call FlushOrRefuse, so an answer without an
 * error means the flush succeeded. An error from that last step does not undo the change, which
 * the running game already has.
 */
#include <fmt/format.h>
#include <cmath>
#include <limits>

#include "App/Driver/BuiltInCommands.h"
#include "App/Driver/DriverRegistry.h"
#include "App/GameSession.h"
#include "Platform/Store/SettingsStore.h"

namespace Tollmere::App {

namespace {

constexpr std::size_t kMaxKeyLength = 256;

Json ValueJson(const Platform::StoreValue& value) {
    switch (value.type) {
        case Platform::StoreValueType::Int:
            return value.intValue;
        case Platform::StoreValueType::Float:
            return value.floatValue;
        case Platform::StoreValueType::Text:
            return value.textValue;
    }
    // Reached only by a type outside the three cases above.
    return nullptr;
}

Json Store(const Request&, DriverContext& context) {
    Json keys = Json::object();
    for (const auto& [key, value] : context.session.Store().All()) {
        Json entry = Json::object();
        entry["type"] = Platform::StoreValueTypeName(value.type);
        entry["value"] = ValueJson(value);
        keys[key] = std::move(entry);
    }
    Json answer = Json::object();
    answer["keys"] = std::move(keys);
    return answer;
}

const std::string& Key(const Request& request) {
    const std::string& key = request.Text("key");
    if (key.empty() || key.size() > kMaxKeyLength) {
        request.Refuse("key", fmt::format("a key of 1 to {} characters", kMaxKeyLength));
    }
    return key;
}

Json StoreSet(const Request& request, DriverContext& context) {
    const std::string& key = Key(request);
    const std::string& typeName = request.Text("type");
    const auto type = Platform::ParseStoreValueType(typeName);
    if (!type) {
        // Refuse throws and does not return, so the type can be dereferenced below.
        request.Refuse("type", "\"int\", \"float\" or \"text\"");
    }
    Platform::SettingsStore& store = context.session.Store();
    switch (*type) {
        case Platform::StoreValueType::Int:
            // The bounds are those of int, so the cast cannot alter the value: 2147483648 is
            // refused, not wrapped round.
            store.SetInt(key, static_cast<int>(request.Integer("value", std::numeric_limits<int>::min(),
                                                               std::numeric_limits<int>::max())));
            break;
        case Platform::StoreValueType::Float: {
            // A double beyond the largest float has no defined conversion to float, so it is
            // refused first. Within the range a value is still rounded: 0.1 becomes the nearest
            // float.
            constexpr double limit = std::numeric_limits<float>::max();
            store.SetFloat(key, static_cast<float>(request.Number("value", -limit, limit)));
            break;
        }
        case Platform::StoreValueType::Text:
            store.SetString(key, request.Text("value"));
            break;
    }
    FlushOrRefuse(store);
    return Json::object();
}

Json StoreDelete(const Request& request, DriverContext& context) {
    const std::string& key = Key(request);
    Platform::SettingsStore& store = context.session.Store();
    // Checked first so that a mistyped key gets an error instead of an answer that looks like a
    // successful deletion.
    if (!store.HasKey(key)) {
        throw CommandError(fmt::format(
            "The store has no key \"{}\", so nothing was deleted; \"store\" lists the keys.", key));
    }
    store.DeleteKey(key);
    FlushOrRefuse(store);
    return Json::object();
}

}  // namespace

// Returns only when the flush succeeded; otherwise it throws, and the calling command's own answer
// is never built. The "raise" command uses it too, after the game's save signal.
void FlushOrRefuse(Platform::SettingsStore& store) {
    if (store.Flush()) {
        return;
    }
    // Asked only after a failed flush, to choose the message: here no later write can be hoped for
    // in this session, while in the other case a later change or the quit tries again.
    if (store.KeepsChangesInMemoryOnly()) {
        throw CommandError(
            "The change is made in the game but kept in memory only: the settings file cannot be written "
            "this session (the log says why), so it will be lost when the game quits.");
    }
    throw CommandError(
        "The change is made in the game but could not be written to the settings file; the log "
        "says why, and the next change or quit tries again.");
}

void RegisterStoreCommands(DriverRegistry& registry) {
    registry.AddCommand("store", Store);
    registry.AddCommand("store_set", StoreSet);
    registry.AddCommand("store_delete", StoreDelete);
}

}  // namespace Tollmere::App
