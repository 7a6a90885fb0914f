#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

/// A method made callable by name, for events set up in content.
struct MethodInfo {
    std::string name;
    /// typeid(void(P...)) with the parameters decayed (`const std::string&` reads `std::string`).
    std::type_index signature = typeid(void());
    std::vector<std::type_index> parameters;
    /// Calls the method on `target` (which must be of the table's type); `args[i]` points to
    /// a value of the i-th decayed parameter type.
    std::function<void(Object& target, const void* const* args)> call;
};

/// The methods of one type that content may call by name.
class MethodList {
public:
    std::vector<MethodInfo> methods;

    const MethodInfo* Find(std::string_view name, std::type_index signature) const;
    bool Has(std::string_view name) const;
};

/// Filled by a type's `static void Methods(engine::MethodTable<T>& m)`, beside `Describe`:
///
///     static void Methods(engine::MethodTable<MainMenu>& m) {
///         m.Base<engine::Behaviour>();
///         m.Method("OpenOptions", &MainMenu::OpenOptions).Method("SetVolume", &MainMenu::SetVolume);
///     }
///
/// `Methods` must be public, like `Describe` (a private or protected one stops the build).
/// Methods take no parameter, the event's parameters, or one constant of type bool, int, float or
/// std::string (given in content). Return values are ignored. An overloaded method needs a cast
/// to pick one overload.
template <typename T>
class MethodTable {
public:
    explicit MethodTable(MethodList& list) : _list(list) {}

    /// Adds the methods of base class P (when P lists any).
    template <typename P>
    void Base();

    template <typename R, typename C, typename... P>
    MethodTable& Method(std::string name, R (C::*fn)(P...)) {
        return Add<R (C::*)(P...), P...>(std::move(name), fn);
    }
    template <typename R, typename C, typename... P>
    MethodTable& Method(std::string name, R (C::*fn)(P...) const) {
        return Add<R (C::*)(P...) const, P...>(std::move(name), fn);
    }

private:
    template <typename Fn, typename... P>
    MethodTable& Add(std::string name, Fn fn) {
        static_assert(std::is_base_of_v<Object, T>, "methods are called on engine objects");
        static_assert(((!std::is_lvalue_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>)&&...),
                      "method parameters must be values or const references");
        MethodInfo m;
        m.name = std::move(name);
        m.signature = typeid(void(std::decay_t<P>...));
        m.parameters = {std::type_index(typeid(std::decay_t<P>))...};
        m.call = [fn](Object& target, const void* const* args) {
            CallWith<Fn, P...>(static_cast<T&>(target), fn, args, std::index_sequence_for<P...>{});
        };
        _list.methods.push_back(std::move(m));
        return *this;
    }
    template <typename Fn, typename... P, size_t... I>
    static void CallWith(T& target, Fn fn, const void* const* args, std::index_sequence<I...>) {
        (void)args;
        (target.*fn)(*static_cast<const std::decay_t<P>*>(args[I])...);
    }

    MethodList& _list;
};

namespace detail {
template <typename T>
concept HasMethods = requires(MethodTable<T>& t) {
    T::Methods(t);
};
// As for Describe (see Fields.h): a Methods of any access makes the lookup ambiguous.
struct MethodsProbe {
    static void Methods();
};
template <typename T>
struct MethodsLookup : T, MethodsProbe {};
template <typename T>
concept DeclaresMethods = std::is_class_v<T> && !std::is_final_v<T> && !requires {
    &MethodsLookup<T>::Methods;
};
/// A Methods the reflection cannot call (private or protected), as opposed to one inherited.
template <typename T>
concept HidesMethods = DeclaresMethods<T> && !HasMethods<T> && !requires {
    &T::Methods;
};
}  // namespace detail

/// The methods type T lists in its `Methods` (built once).
template <typename T>
const MethodList& MethodListOf() {
    static_assert(!detail::HidesMethods<T>,
                  "Methods must be public: the reflection cannot call a private or protected one, and "
                  "events could not reach the type's methods");
    static const MethodList list = [] {
        MethodList l;
        if constexpr (detail::HasMethods<T>) {
            MethodTable<T> table(l);
            T::Methods(table);
        }
        return l;
    }();
    return list;
}

template <typename T>
template <typename P>
void MethodTable<T>::Base() {
    static_assert(std::is_base_of_v<P, T>, "Base<P>() needs a base class of T");
    // A base's entries cast the target to P, which is right for a T too.
    for (const MethodInfo& m : MethodListOf<P>().methods) _list.methods.push_back(m);
}

/// The built-in methods of game objects that content may call ("SetActive").
const MethodList& GameObjectMethods();

using ListenerId = uint64_t;

/// Run-time listeners: plain functions called in the order they were added. A listener added
/// during `Invoke` is first called by the next `Invoke`; one removed during `Invoke` is not
/// called after its removal.
///
/// The first `kInlineListeners` listeners live in the event itself and a removed listener's
/// room is taken by the next one added, so an event with few listeners, or one whose listeners
/// come and go, allocates nothing once it has held its most.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    static constexpr size_t kInlineListeners = 2;

    Event() = default;
    Event(const Event& other) { CopyFrom(other); }
    Event& operator=(const Event& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }

    /// Returns the id to pass to `RemoveListener`.
    ListenerId AddListener(Listener fn) {
        const ListenerId id = _nextId++;
        Append(id, std::move(fn));
        return id;
    }
    /// False when no listener has this id.
    bool RemoveListener(ListenerId id) {
        const size_t n = size();
        for (size_t i = 0; i < n; ++i) {
            Entry& e = At(i);
            if (e.id != id || e.removed) continue;
            e.removed = true;
            if (_invoking > 0)
                _dirty = true;
            else
                Compact();
            return true;
        }
        return false;
    }
    void RemoveAllListeners() {
        const size_t n = size();
        for (size_t i = 0; i < n; ++i) At(i).removed = true;
        if (_invoking > 0)
            _dirty = true;
        else
            Compact();
    }
    size_t listenerCount() const {
        size_t n = 0;
        for (size_t i = 0; i < size(); ++i) n += !At(i).removed;
        return n;
    }

    void Invoke(Args... args) { InvokeListeners(args...); }

protected:
    template <typename... A>
    void InvokeListeners(A&... args) {
        struct Depth {
            Event& e;
            explicit Depth(Event& ev) : e(ev) { ++e._invoking; }
            ~Depth() {
                if (--e._invoking == 0 && e._dirty) e.Compact();
            }
        } depth(*this);
        // Entries never move while an invocation runs: one added by a listener lands after the
        // `n` seen here, in a slot of its own.
        const size_t n = size();
        for (size_t i = 0; i < n; ++i) {
            Entry& e = At(i);
            if (!e.removed && e.fn) e.fn(args...);
        }
    }

private:
    struct Entry {
        ListenerId id = 0;
        Listener fn;
        bool removed = false;
    };

    // The listeners in order: the inline ones, then the first `_moreCount` of `_more` (the rest
    // of `_more` is room kept from removed listeners). Inline room is used only while `_more`
    // holds none, so the order stays the order of adding.
    size_t size() const { return _inlineCount + _moreCount; }
    Entry& At(size_t i) { return i < _inlineCount ? _inline[i] : *_more[i - _inlineCount]; }
    const Entry& At(size_t i) const { return i < _inlineCount ? _inline[i] : *_more[i - _inlineCount]; }

    void Append(ListenerId id, Listener fn) {
        Entry* e = nullptr;
        if (_moreCount == 0 && _inlineCount < kInlineListeners) {
            e = &_inline[_inlineCount++];
        } else {
            if (_moreCount == _more.size()) _more.push_back(std::make_unique<Entry>());
            e = _more[_moreCount++].get();
        }
        e->id = id;
        e->fn = std::move(fn);
        e->removed = false;
    }
    /// Closes the gaps of removed listeners, keeping the order (never during an invocation).
    void Compact() {
        size_t kept = 0;
        for (size_t i = 0; i < _inlineCount; ++i) {
            if (_inline[i].removed) continue;
            if (kept != i) _inline[kept] = std::move(_inline[i]);
            ++kept;
        }
        for (size_t i = kept; i < _inlineCount; ++i) _inline[i] = Entry{};
        _inlineCount = kept;
        kept = 0;
        for (size_t i = 0; i < _moreCount; ++i) {
            if (_more[i]->removed) continue;
            if (kept != i) std::swap(_more[kept], _more[i]);
            ++kept;
        }
        for (size_t i = kept; i < _moreCount; ++i) *_more[i] = Entry{};
        _moreCount = kept;
        _dirty = false;
    }
    void CopyFrom(const Event& other) {
        for (size_t i = 0; i < size(); ++i) At(i).removed = true;
        Compact();
        for (size_t i = 0; i < other.size(); ++i)
            if (const Entry& e = other.At(i); !e.removed) Append(e.id, e.fn);
        _nextId = other._nextId;
    }

    Entry _inline[kInlineListeners];
    size_t _inlineCount = 0;
    std::vector<std::unique_ptr<Entry>> _more;
    size_t _moreCount = 0;
    ListenerId _nextId = 1;
    int _invoking = 0;
    bool _dirty = false;
};

/// How a persistent call passes its argument.
enum class PersistentCallMode : uint8_t {
    Void,            ///< the method takes nothing
    EventArguments,  ///< the method takes the event's own arguments
    Bool,
    Int,
    Float,
    String,  ///< the method takes the constant set in content
};

/// One call set up in content: a target object, a method name and an optional constant.
struct PersistentCall {
    Ref<Object> target;
    std::string method;
    PersistentCallMode mode = PersistentCallMode::Void;
    bool boolArgument = false;
    int intArgument = 0;
    float floatArgument = 0.0f;
    std::string stringArgument;
    /// The method, found by the loader when it checked the call against the target's type.
    const MethodInfo* resolved = nullptr;
};

/// The content-set part of an event (what the loader and `Instantiate` see).
class PersistentEventBase {
public:
    std::vector<PersistentCall> calls;

    int GetPersistentEventCount() const { return static_cast<int>(calls.size()); }

protected:
    /// Calls each persistent call in order; a call whose target was destroyed is skipped.
    void InvokePersistent(const void* const* eventArgs) const;
};

/// An event set up in content (a button's click, a toggle's change): the persistent calls
/// from the file first, then the run-time listeners added with `AddListener`.
///
/// In content it is a list of calls:
///     "onClick": [{"target": {"ref": "Menu"}, "component": "MainMenu", "method": "Open",
///                  "argument": 2}]
/// "component" picks the component on the target object (optional when exactly one of the
/// object's components, or the object itself, has the method); "argument" is an optional
/// constant (bool, number or string). Without it the method takes the event's arguments or
/// nothing.
template <typename... Args>
class PersistentEvent : public Event<Args...>, public PersistentEventBase {
public:
    /// The signature a method needs to receive the event's arguments.
    static std::type_index Signature() { return typeid(void(std::decay_t<Args>...)); }

    void Invoke(Args... args) {
        const void* argv[sizeof...(Args) + 1] = {std::addressof(args)..., nullptr};
        InvokePersistent(argv);
        this->InvokeListeners(args...);
    }
};

}  // namespace engine
