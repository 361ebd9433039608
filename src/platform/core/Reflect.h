// Authored fields and named methods of components.
//
// A component declares what scene authoring may set, and which of its methods can be called by
// name (delayed calls, messages, button handlers), in one function:
//
//   void reflect(Reflector& r) override {
//     field(r, "mass", mass);               // bool, int, float, string, vec2/3/4 (colours)
//     field(r, "target", target);           // Ref<GameObject>, Ref<Transform>, Ref<SomeComponent>
//     field(r, "lights", lights);           // std::vector of any of these, or of a struct with reflect()
//     method(r, "DelayLaunch", this, &BallLauncher::DelayLaunch);  // void() / void(int) / void(std::string) / Routine()
//   }
//
// The same declaration serves the scene loader (JSON by field name), the copy of a template
// (every declared field is copied, references inside the copied tree are pointed into the copy)
// and the method lookup by name. Fields not declared are run-time state: a copy starts them at
// their defaults.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Ref.h"

namespace engine {

class GameObject;
class Component;
class Transform;
class Reflector;
class Routine;

// Argument of a method called by name: none, an int or a string (button handlers), or a float.
using MethodArg = std::variant<std::monostate, int, float, std::string>;
using MethodFn = std::function<void(const MethodArg&)>;

// A reference field, type-erased.
class RefSlot {
 public:
  virtual ~RefSlot() = default;
  // Kind of object the field takes: "GameObject", "Transform" or a component type's name.
  virtual std::string_view targetKind() const = 0;
  // The object the field points at (its owner for a component or transform), or null.
  virtual GameObject* target() const = 0;
  // Points the field at `object` (the component of the field's type on it); false when the
  // object does not carry such a component. A null object empties the field.
  virtual bool assign(GameObject* object) = 0;
};

// A list field, type-erased.
class ListSlot {
 public:
  virtual ~ListSlot() = default;
  virtual size_t size() const = 0;
  virtual void resize(size_t n) = 0;
  // Visits element i as an unnamed field.
  virtual void visit(size_t i, Reflector& r) = 0;
};

// A nested plain struct (with its own reflect()).
class StructSlot {
 public:
  virtual ~StructSlot() = default;
  virtual void visit(Reflector& r) = 0;
};

class Reflector {
 public:
  virtual ~Reflector() = default;
  virtual void value(std::string_view name, bool& v) = 0;
  virtual void value(std::string_view name, int& v) = 0;
  virtual void value(std::string_view name, float& v) = 0;
  virtual void value(std::string_view name, std::string& v) = 0;
  virtual void value(std::string_view name, glm::vec2& v) = 0;
  virtual void value(std::string_view name, glm::vec3& v) = 0;
  virtual void value(std::string_view name, glm::vec4& v) = 0;
  virtual void reference(std::string_view name, RefSlot& slot) = 0;
  virtual void list(std::string_view name, ListSlot& slot) = 0;
  virtual void structure(std::string_view name, StructSlot& slot) = 0;
  // Methods are only collected by reflectors that ask for them.
  virtual bool wantsMethods() const { return false; }
  virtual void method(std::string_view /*name*/, MethodFn /*fn*/, bool /*returnsRoutine*/) {}
};

// Reflector that visits nothing but methods; base for method lookups.
class MethodReflector : public Reflector {
 public:
  void value(std::string_view, bool&) override {}
  void value(std::string_view, int&) override {}
  void value(std::string_view, float&) override {}
  void value(std::string_view, std::string&) override {}
  void value(std::string_view, glm::vec2&) override {}
  void value(std::string_view, glm::vec3&) override {}
  void value(std::string_view, glm::vec4&) override {}
  void reference(std::string_view, RefSlot&) override {}
  void list(std::string_view, ListSlot&) override {}
  void structure(std::string_view, StructSlot&) override {}
  bool wantsMethods() const override { return true; }
};

namespace detail {

// Resolves `object` to the T a Ref<T> field holds; defined in GameObject.h.
template <class T>
Ref<T> refFromObject(GameObject* object);
template <class T>
GameObject* objectOfRef(const Ref<T>& ref);
template <class T>
std::string_view refKind();

template <class T>
class RefSlotOf final : public RefSlot {
 public:
  explicit RefSlotOf(Ref<T>& r) : ref_(r) {}
  std::string_view targetKind() const override { return refKind<T>(); }
  GameObject* target() const override { return objectOfRef(ref_); }
  bool assign(GameObject* object) override {
    if (!object) {
      ref_.reset();
      return true;
    }
    Ref<T> r = refFromObject<T>(object);
    if (!r) return false;
    ref_ = r;
    return true;
  }

 private:
  Ref<T>& ref_;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
concept Primitive =
    std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string> ||
    std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>;

template <class T>
concept Reflectable = requires(T& t, Reflector& r) {
  t.reflect(r);
};

}  // namespace detail

template <class T>
void field(Reflector& r, std::string_view name, T& v);

namespace detail {

template <class T>
class ListSlotOf final : public ListSlot {
 public:
  explicit ListSlotOf(std::vector<T>& v) : v_(v) {}
  size_t size() const override { return v_.size(); }
  void resize(size_t n) override { v_.resize(n); }
  void visit(size_t i, Reflector& r) override { field(r, "", v_[i]); }

 private:
  std::vector<T>& v_;
};

template <class T>
class StructSlotOf final : public StructSlot {
 public:
  explicit StructSlotOf(T& v) : v_(v) {}
  void visit(Reflector& r) override { v_.reflect(r); }

 private:
  T& v_;
};

}  // namespace detail

// Declares an authored field (see the banner).
template <class T>
void field(Reflector& r, std::string_view name, T& v) {
  if constexpr (detail::Primitive<T>) {
    r.value(name, v);
  } else if constexpr (std::is_enum_v<T>) {
    int i = static_cast<int>(v);
    r.value(name, i);
    v = static_cast<T>(i);
  } else if constexpr (detail::IsRef<T>::value) {
    detail::RefSlotOf<typename T::element_type> slot(v);
    r.reference(name, slot);
  } else if constexpr (detail::IsVector<T>::value) {
    detail::ListSlotOf<typename T::value_type> slot(v);
    r.list(name, slot);
  } else if constexpr (detail::Reflectable<T>) {
    detail::StructSlotOf<T> slot(v);
    r.structure(name, slot);
  } else {
    static_assert(sizeof(T) == 0, "unsupported field type");
  }
}

// Declares a method callable by name. Supported: void(), void(int), void(float),
// void(std::string), void(const std::string&), and Routine() (called by name it is started as
// a routine of its component).
template <class C, class R, class... A>
void method(Reflector& r, std::string_view name, C* self, R (C::*fn)(A...));

}  // namespace engine
