#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "Platform/Core/Assert.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"

namespace Tollmere::Platform {

// The argument of a raise as the raise tap sees it.
using SignalArgument = std::variant<std::monostate, int, bool, std::string>;

// Sees every raise of every hub signal, before its handlers run: the driver's event log. The tap
// belongs to an engine (Engine::SetRaiseTap), so one engine's log never sees another's.
using RaiseTap = std::function<void(std::string_view signalName, const SignalArgument& argument)>;

// The tap of the engine that runs the hub component; none while the hub is not on an object.
const RaiseTap* RaiseTapOf(const Component& hub);

// How a behaviour takes its own entry out of a signal again, whatever the signal's shape. It
// holds the signal's life token, so a subscription that outlives its signal does nothing.
struct SignalSubscription {
    using OperationBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    std::weak_ptr<const void> signalLife;
    void* signal = nullptr;
    ObjectId listener;
    void (*remove)(void* signal, ObjectId listener, const OperationBytes& operation) = nullptr;
    OperationBytes operation{};
};

// An ordered list of (target, operation) handlers with zero or one argument. It starts with one
// shared do-nothing handler, so raising it never needs an emptiness test. A raise calls the
// list as it stood when the raise began; handlers added or removed meanwhile count from the
// next raise. A target that is destroyed, being destroyed or inactive is skipped: an inactive
// object gets no hook, even if it forgot to unsubscribe. Nested raises are allowed.
template <class... Args>
class Signal {
    static_assert(sizeof...(Args) <= 1, "a signal carries at most one argument");

public:
    // A signal of its own, seen by no raise tap.
    explicit Signal(std::string name) : _name(std::move(name)) { _handlers.push_back(DoNothing()); }
    // A signal of a hub component: its raises go to the tap of the engine that runs the hub.
    Signal(const Component& hub, std::string name) : Signal(std::move(name)) { _hub = &hub; }
    // Subscriptions point at the signal itself, so it stays where it was made.
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    const std::string& Name() const { return _name; }

    // A null target would be called through a null pointer at the next raise: refused.
    template <class T>
    void Add(T* target, void (T::*operation)(Args...)) {
        static_assert(std::is_base_of_v<Component, T>, "signal handlers belong to components");
        if (!TOLLMERE_CHECK(target != nullptr, "a signal handler needs a target (" + _name + ")")) {
            return;
        }
        _handlers.push_back(MakeHandler<T>(static_cast<Object*>(target)->Id(), operation));
    }

    // Takes out the most recently added equal entry; an entry never added changes nothing.
    template <class T>
    void Remove(T* target, void (T::*operation)(Args...)) {
        RemoveHandler(MakeHandler<T>(target ? static_cast<Object*>(target)->Id() : ObjectId{}, operation));
    }

    // Adds the handler and returns what takes it out again (Behaviour::SubscribeTo keeps it).
    template <class T>
    SignalSubscription Subscribe(T* target, void (T::*operation)(Args...)) {
        using Member = void (T::*)(Args...);
        Add(target, operation);
        SignalSubscription subscription;
        subscription.signalLife = _life;
        subscription.signal = this;
        subscription.listener = target ? static_cast<Object*>(target)->Id() : ObjectId{};
        std::memcpy(subscription.operation.data(), &operation, sizeof(Member));
        // By id, not through the listener: it may be half destroyed when this runs.
        subscription.remove = [](void* signal, ObjectId listener, const OperationBytes& bytes) {
            Member member;
            std::memcpy(&member, bytes.data(), sizeof(Member));
            static_cast<Signal*>(signal)->RemoveHandler(MakeHandler<T>(listener, member));
        };
        return subscription;
    }

    void Raise(Args... args) {
        if (_hub) {
            if (const RaiseTap* tap = RaiseTapOf(*_hub); tap && *tap) {
                (*tap)(_name, ToArgument(args...));
            }
        }
        // A copy: a handler may add or remove handlers of this very signal. The copies are
        // reused (one per nesting depth), so a steady game raises without allocating.
        std::vector<Handler> snapshot = TakeSpare();
        snapshot.assign(_handlers.begin(), _handlers.end());
        for (const Handler& handler : snapshot) {
            if (!handler.target) {
                handler.invoke(nullptr, handler.operation, args...);
                continue;
            }
            Object* object = Object::Lookup(handler.target);
            if (object == nullptr || !static_cast<Component*>(object)->IsActive()) {
                continue;
            }
            handler.invoke(object, handler.operation, args...);
        }
        snapshot.clear();
        _spare.push_back(std::move(snapshot));
    }

    // Including the do-nothing handler.
    std::size_t HandlerCount() const { return _handlers.size(); }

private:
    using OperationBytes = SignalSubscription::OperationBytes;

    struct Handler {
        ObjectId target;
        void (*invoke)(Object*, const OperationBytes&, Args...) = nullptr;
        OperationBytes operation{};

        bool SameAs(const Handler& other) const {
            return target == other.target && invoke == other.invoke && operation == other.operation;
        }
    };

    template <class T>
    static Handler MakeHandler(ObjectId target, void (T::*operation)(Args...)) {
        using Member = void (T::*)(Args...);
        static_assert(sizeof(Member) <= sizeof(OperationBytes), "member pointer does not fit");
        Handler handler;
        handler.target = target;
        std::memcpy(handler.operation.data(), &operation, sizeof(Member));
        handler.invoke = [](Object* object, const OperationBytes& bytes, Args... args) {
            Member member;
            std::memcpy(&member, bytes.data(), sizeof(Member));
            (static_cast<T*>(static_cast<Component*>(object))->*member)(args...);
        };
        return handler;
    }

    // One shared do-nothing operation per signal shape for the whole run.
    static Handler DoNothing() {
        static const Handler nothing{ObjectId{}, [](Object*, const OperationBytes&, Args...) {}, {}};
        return nothing;
    }

    void RemoveHandler(const Handler& wanted) {
        for (std::size_t i = _handlers.size(); i-- > 1;) {
            if (_handlers[i].SameAs(wanted)) {
                _handlers.erase(_handlers.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    std::vector<Handler> TakeSpare() {
        if (_spare.empty()) {
            return {};
        }
        std::vector<Handler> spare = std::move(_spare.back());
        _spare.pop_back();
        return spare;
    }

    static SignalArgument ToArgument() { return std::monostate{}; }
    template <class A>
    static SignalArgument ToArgument(const A& value) {
        return SignalArgument(value);
    }

    std::string _name;
    // The component the signal is a member of: it lives exactly as long as the signal.
    const Component* _hub = nullptr;
    std::vector<Handler> _handlers;
    std::vector<std::vector<Handler>> _spare;
    std::shared_ptr<const void> _life = std::make_shared<const int>(0);
};

}  // namespace Tollmere::Platform
