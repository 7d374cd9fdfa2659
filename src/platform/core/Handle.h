// Engine objects and the checked handles that refer to them.
//
// Every game object and component carries a life token. A Handle<T> keeps the token, not the object, so a
// handle to something destroyed reads as empty instead of dangling. Hold other objects through handles;
// raw pointers are for the duration of a call only.
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace platform {

namespace detail {
struct Life {
    bool alive = true;
};
}   // namespace detail

class Object {
public:
    Object() : life_(std::make_shared<detail::Life>()) {}
    // A copy is a new object with a life of its own.
    Object(const Object&) : life_(std::make_shared<detail::Life>()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { life_->alive = false; }

    const std::shared_ptr<detail::Life>& life() const { return life_; }

protected:
    void endLife() { life_->alive = false; }

private:
    std::shared_ptr<detail::Life> life_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : ptr_(object), life_(object ? object->life() : nullptr) {}
    Handle(T& object) : Handle(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.get()) {}

    /// The object, or nullptr once it has been destroyed (or if the handle was never set).
    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferenced a handle to a destroyed or unset object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

    /// The stored pointer even if the object is gone; only for identity bookkeeping (remapping copies).
    T* rawPointer() const { return ptr_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<detail::Life> life_;
};

/// A handle to `from` viewed as a U, empty if it is not one.
template <class U, class T>
Handle<U> handleCast(const Handle<T>& from) {
    return Handle<U>(dynamic_cast<U*>(from.get()));
}

}   // namespace platform
