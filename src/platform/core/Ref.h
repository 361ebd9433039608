// Weak handles between scene objects.
//
// A Ref<T> names a game object, a transform or a component without owning it. Once the object
// is destroyed (at the end of the frame its destruction was asked for, see World) the handle
// reads as empty. Using an empty handle (operator-> or operator*) throws MissingReference;
// the engine catches it at the boundary of every callback (update, contact handler, routine
// step, button handler), logs it and ends only that callback. Use `get()` or `operator bool`
// to test a handle without the throw.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Thrown when an empty handle is used; caught by the engine at callback boundaries.
class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Thrown for a child index outside the transform's children, a list index outside a list and
// similar mistakes that the original platform reported without stopping the game.
class IndexOutOfRange : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

template <class T>
class Ref {
 public:
  using element_type = T;

  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& p) : p_(p) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : p_(other.weak()) {}

  // The object, or nullptr when the handle is empty or its object has been destroyed.
  T* get() const {
    T* raw = p_.lock().get();
    if (raw && !raw->alive()) return nullptr;
    return raw;
  }
  explicit operator bool() const { return get() != nullptr; }

  T* operator->() const { return require(); }
  T& operator*() const { return *require(); }

  void reset() { p_.reset(); }
  const std::weak_ptr<T>& weak() const { return p_; }

  // Two handles are equal when they name the same object (both empty counts as equal).
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  T* require() const {
    T* raw = get();
    if (!raw) throw MissingReference(std::string("an empty reference to a ") + T::kRefKind + " was used");
    return raw;
  }
  std::weak_ptr<T> p_;
};

}  // namespace engine
