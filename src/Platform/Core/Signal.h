#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"

namespace Tollmere::Platform {

// The argument of a raise as the raise tap sees it.
using SignalArgument = std::variant<std::monostate, int, bool, std::string>;

// Sees every raise of every signal, before its handlers run: the driver's event log.
using RaiseTap = std::function<void(std::string_view signalName, const SignalArgument& argument)>;
void SetRaiseTap(RaiseTap tap);
const RaiseTap& GetRaiseTap();

// An ordered list of (target, operation) handlers with zero or one argument. It starts with one
// shared do-nothing handler, so raising it never needs an emptiness test. A raise calls the
// list as it stood when the raise began; handlers added or removed meanwhile count from the
// next raise, and a target destroyed meanwhile is skipped. Nested raises are allowed.
template <class... Args>
class Signal {
    static_assert(sizeof...(Args) <= 1, "a signal carries at most one argument");

public:
    explicit Signal(std::string name) : _name(std::move(name)) { _handlers.push_back(DoNothing()); }

    const std::string& Name() const { return _name; }

    template <class T>
    void Add(T* target, void (T::*operation)(Args...)) {
        static_assert(std::is_base_of_v<Component, T>, "signal handlers belong to components");
        _handlers.push_back(MakeHandler(target, operation));
    }

    // Takes out the most recently added equal entry; an entry never added changes nothing.
    template <class T>
    void Remove(T* target, void (T::*operation)(Args...)) {
        const Handler wanted = MakeHandler(target, operation);
        for (std::size_t i = _handlers.size(); i-- > 1;) {
            if (_handlers[i].SameAs(wanted)) {
                _handlers.erase(_handlers.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    void Raise(Args... args) {
        if (const RaiseTap& tap = GetRaiseTap()) {
            tap(_name, ToArgument(args...));
        }
        // A copy: a handler may add or remove handlers of this very signal.
        const std::vector<Handler> snapshot = _handlers;
        for (const Handler& handler : snapshot) {
            if (!handler.target) {
                handler.invoke(nullptr, handler.operation, args...);
                continue;
            }
            Object* object = Object::Lookup(handler.target);
            if (object == nullptr || static_cast<Component*>(object)->IsDestroying()) {
                continue;
            }
            handler.invoke(object, handler.operation, args...);
        }
    }

    // Including the do-nothing handler.
    std::size_t HandlerCount() const { return _handlers.size(); }

private:
    using OperationBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Handler {
        ObjectId target;
        void (*invoke)(Object*, const OperationBytes&, Args...) = nullptr;
        OperationBytes operation{};

        bool SameAs(const Handler& other) const {
            return target == other.target && invoke == other.invoke && operation == other.operation;
        }
    };

    template <class T>
    static Handler MakeHandler(T* target, void (T::*operation)(Args...)) {
        using Member = void (T::*)(Args...);
        static_assert(sizeof(Member) <= sizeof(OperationBytes), "member pointer does not fit");
        Handler handler;
        handler.target = target ? static_cast<Object*>(target)->Id() : ObjectId{};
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

    static SignalArgument ToArgument() { return std::monostate{}; }
    template <class A>
    static SignalArgument ToArgument(const A& value) {
        return SignalArgument(value);
    }

    std::string _name;
    std::vector<Handler> _handlers;
};

}  // namespace Tollmere::Platform
