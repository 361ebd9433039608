// Component services and calls by name (see Component.h).
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace engine {

namespace {
// Looks up one method by name: passed to a component's reflect, it is offered the named methods
// and keeps the first match, ignoring later ones of the same name. It stores only a view, so the
// name must outlive it.
class FindMethod final : public MethodReflector {
 public:
  explicit FindMethod(std::string_view name) : name_(name) {}
  void method(std::string_view name, MethodFn fn, bool) override {
    if (!found && name == name_) {
      found = true;
      fn_ = std::move(fn);
    }
  }
  bool found = false;
  MethodFn fn_;

 private:
  std::string_view name_;
};
}  // namespace

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
Time& Component::time() const { return world().time(); }
Input& Component::input() const { return world().input(); }
PhysicsSystem& Component::physics() const { return world().physics(); }
SceneManager& Component::scenes() const { return world().scenes(); }
Random& Component::random() const { return world().random(); }
PrefStore& Component::prefs() const { return world().prefs(); }

// Ref::get reads this, so a handle turns empty once the component or its owner is marked
// destroyed, even while a shared_ptr still holds the memory.
bool Component::alive() const { return !destroyed_ && owner_ && owner_->alive(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (owner_) world().structureChanged();
  // On an inactive object only the flag changes; no hook runs from here.
  if (!owner_ || destroyed_ || !owner_->activeInHierarchy()) return;
  if (on) {
    world().componentAdded(*owner_, *this);  // awake if needed, then onEnable
  } else if (enabledCalled_) {
    // Cleared before the hook, so enabledInScene() already reads false inside onDisable.
    enabledCalled_ = false;
    world().guarded(*this, "onDisable", [&] { onDisable(); });
  }
}

RoutineHandle Component::startRoutine(Routine routine, std::string_view name) {
  if (!owner_ || !owner_->activeInHierarchy() || destroyed_) {
    warn("Coroutine couldn't be started because the game object '" + (owner_ ? owner_->name() : std::string("?")) +
         "' is inactive!");
    return {};
  }
  return world().routines().start(*this, std::move(routine), name);
}

void Component::stopRoutine(RoutineHandle handle) { world().routines().stop(handle); }
void Component::stopAllRoutines() { world().routines().stopAll(*this); }

void Component::invoke(std::string_view method, float delaySeconds) { world().routines().invoke(*this, method, delaySeconds); }
void Component::cancelInvoke(std::string_view method) { world().routines().cancelInvoke(*this, method); }
bool Component::isInvoking(std::string_view method) const { return world().routines().isInvoking(*this, method); }

void Component::warnMissing(std::string_view field) {
  for (const auto& warned : warnedFields_) {
    if (warned == field) return;
  }
  // Stored as a string of its own, since the caller's view may not outlive the call.
  warnedFields_.emplace_back(field);
  warn(concat(typeName(), " on '", owner_ ? owner_->name() : std::string("?"), "': ", field,
              " is not set; the steps that use it are skipped"));
}

bool Component::hasMethod(std::string_view method) const {
  FindMethod f(method);
  // reflect is non-const, but the lookup drops the function it found without calling it.
  const_cast<Component*>(this)->reflect(f);
  return f.found;
}

// An unknown name runs nothing and gives false. For a Routine method, true means only that the
// call was made: startRoutine may still refuse it on an inactive object. Exceptions pass through
// to the caller.
bool Component::callMethod(std::string_view method, const MethodArg& arg) {
  FindMethod f(method);
  reflect(f);
  if (!f.found) return false;
  f.fn_(arg);
  return true;
}

}  // namespace engine
