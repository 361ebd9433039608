// Loading of the authored scene files and prefabs (see SceneLibrary.h, docs/scenes.md).
// Depends on nlohmann-json, the component registry, the World and its scene manager, the
// physics system (scene settings) and the debug log.
#include "platform/scene/SceneLibrary.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/JsonReader.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Pictures.h"

namespace engine {

using nlohmann::json;

namespace {

// The first problem found; loading stops at it.
struct LoadError {
  // Shown to the caller as it stands, so whoever throws puts the file and place into it.
  std::string message;
};

namespace fs = std::filesystem;

// Bounds the recursion of build through nested children; the 65th level is refused.
constexpr int kMaxChildDepth = 64;       // plain children nested in children
// A prefab that contains itself would otherwise be built without end; the 17th nested instance is
// refused.
constexpr int kMaxPrefabDepth = 16;      // prefab instances inside prefabs
constexpr double kMinFixedStep = 0.001;  // seconds
constexpr double kMaxFixedStep = 0.1;

// Where in a JSON text the parser stopped: the path of named objects, the component and the
// field being read ("object 'Pitch/Ball' component 'Rigidbody' field 'mass'"). Found by reading
// the text again as a stream of events, so it works on text that does not parse.
class ErrorLocator {
 public:
  using number_integer_t = json::number_integer_t;
  using number_unsigned_t = json::number_unsigned_t;
  using number_float_t = json::number_float_t;
  using string_t = json::string_t;
  using binary_t = json::binary_t;

  // Numbers, booleans and nulls cannot name a place, so these events only answer true, which keeps
  // the parser going.
  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(number_integer_t) { return true; }
  bool number_unsigned(number_unsigned_t) { return true; }
  bool number_float(number_float_t, const string_t&) { return true; }
  bool binary(binary_t&) { return true; }
  bool string(string_t& v) {
    // A text inside a list has the list's frame on top and is passed over, so only a direct value
    // of an object can become its name or type.
    if (!frames_.empty() && frames_.back().object) {
      Frame& f = frames_.back();
      if (f.key == "name" && f.name.empty()) f.name = v;
      if (f.key == "type" && f.type.empty()) f.type = v;
    }
    return true;
  }
  bool start_object(std::size_t) {
    frames_.push_back({true, {}, {}, {}});
    return true;
  }
  // The key stays in the frame while its value is read, so at an error it is still the field being
  // read.
  bool key(string_t& k) {
    frames_.back().key = k;
    return true;
  }
  bool end_object() {
    // A finished object leaves the stack, so only the objects still open at the error take part in
    // the place.
    frames_.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    frames_.push_back({false, {}, {}, {}});
    return true;
  }
  bool end_array() {
    frames_.pop_back();
    return true;
  }
  // Returning false stops the parse and leaves the open frames as they were, which is what where()
  // reads.
  bool parse_error(std::size_t, const std::string&, const json::exception&) { return false; }

  // Walks from the outermost open object inwards: names join into a path, a type becomes the
  // component, and the innermost key ends up as the field. For text that breaks in the value of
  // "gravity" inside "settings", the result is "settings field 'gravity'".
  std::string where() const {
    std::string path, component, field, section;
    for (const Frame& f : frames_) {
      if (!f.object) continue;
      if (!f.type.empty()) {
        component = f.type;
      } else if (!f.name.empty()) {
        path += (path.empty() ? "" : "/") + f.name;
        // A named object further in starts a new place, so a component found further out no longer
        // applies.
        component.clear();
      }
      // Only the outermost object can give a section; "objects" and "scenes" are left out because
      // the path of names says more.
      if (&f == &frames_.front() && f.key != "objects" && f.key != "scenes") section = f.key;
      field = f.key;
    }
    std::string out;
    if (!path.empty()) out = "object '" + path + "'";
    else if (!section.empty()) out = section;
    if (!component.empty()) out += (out.empty() ? "" : " ") + ("component '" + component + "'");
    // When the error sits directly in a section's value, key and section are the same word, which
    // is then given once.
    if (!field.empty() && field != section) out += (out.empty() ? "" : " ") + ("field '" + field + "'");
    return out;
  }

  static std::string locate(const std::string& text) {
    ErrorLocator locator;
    json::sax_parse(text, &locator);
    return locator.where();
  }

 private:
  struct Frame {
    bool object;
    std::string name, type, key;
  };
  std::vector<Frame> frames_;
};

// Parses JSON text; any error of the JSON library (bad syntax, a number too large for the
// machine) comes back as a message naming the file and the place. The quick reader reads what
// it can; the library reads the rest, and says what is wrong with a text.
std::optional<json> parseJson(const std::string& text, const std::string& label, std::string* error) {
  if (std::optional<json> quick = readJson(text)) return quick;
  try {
    return json::parse(text);
  } catch (const json::exception& e) {
    const std::string where = ErrorLocator::locate(text);
    const char* what = dynamic_cast<const json::parse_error*>(&e) ? "not valid JSON" : "not a usable value";
    *error = label + ": " + what + (where.empty() ? "" : " at " + where) + ": " + e.what();
    return std::nullopt;
  }
}

std::optional<json> readJsonFile(const DataFiles& files, const fs::path& name, std::string* error) {
  auto text = files.read(name, error);
  if (!text) return std::nullopt;
  return parseJson(*text, files.where(name), error);
}

// Names the objects of one file (or one prefab instance) by id.
struct Scope {
  // The scope the prefab instance was written in, searched after this one; null for the scene and
  // for a prefab built as an asset.
  Scope* parent = nullptr;
  GameObject* root = nullptr;  // null for the scene scope
  std::map<std::string, GameObject*> ids;
};

struct PendingFields {
  Component* component;
  const json* fields;
  Scope* scope;
  std::string where;  // "object 'A/B' component 'T'"
  bool componentKeys;  // the component's own "type" and "enabled" stand among its fields
};

class Loader;

// Reads a component's authored fields from JSON by name.
class JsonFields final : public Reflector {
 public:
  // The fields of `j` for the component `where` names (a text that outlives these fields).
  JsonFields(Loader& loader, const json& j, Scope* scope, std::string_view where, bool element)
      : loader_(loader), j_(j), scope_(scope), where_(where), element_(element) {}
  // The fields of `j`, the element `index` of the list `key` of `parent` (or its structure `key`
  // without an index); messages name the field through them.
  JsonFields(const JsonFields& parent, const json& j, std::string_view key, std::optional<size_t> index)
      : loader_(parent.loader_),
        j_(j),
        scope_(parent.scope_),
        where_(parent.where_),
        element_(index.has_value()),
        parent_(&parent),
        key_(key),
        index_(index) {}

  void value(std::string_view n, bool& v) override {
    if (auto* x = find(n)) {
      if (!x->is_boolean()) fail(n, "expected true or false");
      v = x->get<bool>();
    }
  }
  void value(std::string_view n, int& v) override {
    if (auto* x = find(n)) {
      if (!x->is_number_integer()) fail(n, "expected a whole number");
      if (x->is_number_unsigned() ? x->get<json::number_unsigned_t>() > static_cast<json::number_unsigned_t>(INT_MAX)
                                  : x->get<json::number_integer_t>() < INT_MIN || x->get<json::number_integer_t>() > INT_MAX) {
        fail(n, "the whole number " + x->dump() + " is out of range");
      }
      v = x->get<int>();
    }
  }
  void value(std::string_view n, float& v) override {
    if (auto* x = find(n)) v = number(n, *x, "expected a number");
  }
  void value(std::string_view n, std::string& v) override {
    if (auto* x = find(n)) {
      if (!x->is_string()) fail(n, "expected a text");
      v = x->get<std::string>();
    }
  }
  void value(std::string_view n, glm::vec2& v) override {
    if (auto* x = find(n)) v = vec<2>(n, *x);
  }
  void value(std::string_view n, glm::vec3& v) override {
    if (auto* x = find(n)) v = vec<3>(n, *x);
  }
  void value(std::string_view n, glm::vec4& v) override {
    if (auto* x = find(n)) v = colour(n, *x);
  }
  void reference(std::string_view n, RefSlot& slot) override;
  void list(std::string_view n, ListSlot& slot) override {
    const json* x = find(n);
    if (!x) return;
    if (!x->is_array()) fail(n, "expected a list");
    slot.resize(x->size());
    for (size_t i = 0; i < x->size(); ++i) {
      JsonFields e(*this, (*x)[i], n, i);
      slot.visit(i, e);
    }
  }
  void structure(std::string_view n, StructSlot& slot) override {
    const json* x = find(n);
    if (!x) return;
    if (!x->is_object()) fail(n, "expected an object of fields");
    JsonFields s(*this, *x, n, std::nullopt);
    slot.visit(s);
    s.checkUnknown(false);
  }

  // Fails at the first key of the object that no field read (but "type" and "enabled" with
  // `componentKeys`).
  void checkUnknown(bool componentKeys) {
    if (element_ || !j_.is_object()) return;
    for (auto it = j_.begin(); it != j_.end(); ++it) {
      const bool seen = std::find(seen_.begin(), seen_.end(), &it.key()) != seen_.end();
      const bool own = componentKeys && (it.key() == "type" || it.key() == "enabled");
      if (!seen && !own) fail(it.key(), "unknown field");
    }
  }

  [[noreturn]] void fail(std::string_view n, const std::string& what) const {
    throw LoadError{std::string(where_) + " field '" + prefix() + std::string(n) + "': " + what};
  }

 private:
  // How the fields read here are named: "" at the top, "list[2]" in an element, "s." in a structure.
  std::string prefix() const {
    if (!parent_) return "";
    return parent_->prefix() + std::string(key_) + (index_ ? "[" + std::to_string(*index_) + "]" : ".");
  }
  const json* find(std::string_view n) {
    if (element_) return &j_;
    if (!j_.is_object()) return nullptr;
    auto it = j_.find(n);
    if (it == j_.end()) return nullptr;
    seen_.push_back(&it.key());
    return &*it;
  }
  template <int N>
  glm::vec<N, float> vec(std::string_view n, const json& x) {
    glm::vec<N, float> out(0.0f);
    if (!x.is_array() || x.size() != N) fail(n, "expected a list of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
      out[i] = number(n, x[static_cast<size_t>(i)], "expected a list of " + std::to_string(N) + " numbers");
    }
    return out;
  }
  glm::vec4 colour(std::string_view n, const json& x) {
    if (x.is_string()) {
      const std::string s = x.get<std::string>();
      auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
      if ((s.size() == 7 || s.size() == 9) && s[0] == '#' && std::all_of(s.begin() + 1, s.end(), hex)) {
        unsigned long v = std::stoul(s.substr(1), nullptr, 16);
        if (s.size() == 7) v = (v << 8) | 0xff;
        return {((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f};
      }
      fail(n, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\" (six or eight hex digits)");
    }
    if (x.is_array() && x.size() == 3) {
      glm::vec3 c = vec<3>(n, x);
      return {c, 1.0f};
    }
    return vec<4>(n, x);
  }

  // A number that fits a float (finite, within about ±3.4e38).
  float number(std::string_view n, const json& x, const std::string& expected) const {
    if (!x.is_number()) fail(n, expected);
    const double d = x.get<double>();
    // Checked as a double, because converting a value outside the float range, such as 1e39, is
    // undefined behaviour.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) fail(n, "the number " + x.dump() + " is out of range");
    return static_cast<float>(d);
  }

  Loader& loader_;
  const json& j_;
  Scope* scope_;
  std::string_view where_;  // the component, as messages name it (kept by the caller)
  bool element_;
  const JsonFields* parent_ = nullptr;  // the fields this list element or structure is in
  std::string_view key_;
  std::optional<size_t> index_;
  std::vector<const std::string*> seen_;  // the keys of j_ read so far (a few per component)
};

class Loader {
 public:
  Loader(World& w, SceneLibrary& lib, const ComponentRegistry& reg, std::string file)
      : world(w), library(lib), registry(reg), file_(std::move(file)) {}

  World& world;
  SceneLibrary& library;
  const ComponentRegistry& registry;

  [[noreturn]] void fail(const std::string& what) const { throw LoadError{file_ + ": " + what}; }

  // The prefab's file must lie inside the scenes (the reader refuses a name that leaves them).
  const json& prefabJson(const std::string& name) {
    // Each prefab file is read once per load, however many instances use it.
    auto it = prefabs_.find(name);
    if (it != prefabs_.end()) return it->second;
    std::string err;
    std::optional<json> j = readJsonFile(library.files(), fs::path("prefabs") / (name + ".json"), &err);
    if (!j) fail("prefab '" + name + "': " + err);
    // Returns the stored copy, not the local one: queued fields keep pointing into it.
    return prefabs_[name] = std::move(*j);
  }

  // The prefab as an asset object for fields to refer to, built once per load, so fields naming
  // the same prefab share it.
  GameObject* prefabAsset(const std::string& name) {
    auto it = assets_.find(name);
    if (it != assets_.end()) return it->second;
    const json& def = prefabJson(name);
    // This scope has no parent, so an asset's references look inside the prefab and then in the
    // world, not among the ids of the scene that uses it.
    scopes_.push_back(std::make_unique<Scope>());
    Scope* s = scopes_.back().get();
    GameObject* root = build(def, nullptr, *s, "", /*asset=*/true);
    s->root = root;
    // Stored before its fields are applied, since those are only queued; a prefab with a field
    // that names itself therefore finds this entry instead of building again.
    assets_[name] = root;
    return root;
  }

  // Searches from the innermost scope outwards, ids before paths below the scope's root, and asks
  // the world last. A prefab's own object thus wins over one of the same name in the scene. Null
  // when nothing matches.
  GameObject* resolve(const std::string& ref, Scope* scope) {
    for (Scope* s = scope; s; s = s->parent) {
      auto it = s->ids.find(ref);
      if (it != s->ids.end()) return it->second;
      if (s->root) {
        if (Transform* t = s->root->transform().find(ref)) return &t->gameObject();
      }
    }
    if (GameObject* o = world.findAny(ref)) return o;
    return nullptr;
  }

  GameObject* build(const json& def, Transform* parent, Scope& scope, const std::string& parentPath, bool asset) {
    if (!def.is_object()) fail("an object must be written as {...} (under '" + parentPath + "')");
    if (def.contains("prefab")) return buildInstance(def, parent, scope, parentPath, asset);
    if (!def.contains("name") || !def["name"].is_string()) {
      fail("an object without a \"name\" (under '" + (parentPath.empty() ? std::string("the scene") : parentPath) + "')");
    }
    std::string name = def["name"].get<std::string>();
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    GameObject& o = asset && !parent ? world.createAsset(name) : world.createObject(name, parent);
    static const std::set<std::string> kObjectKeys = {"name"};
    applyObjectFields(o, def, scope, path, kObjectKeys);
    return &o;
  }

  // Fields of an object definition besides its name (also used for prefab instance overrides).
  void applyObjectFields(GameObject& o, const json& def, Scope& scope, const std::string& path,
                         const std::set<std::string>& alsoAllowed) {
    // One pass over the keys finds the known ones; they are applied below in a fixed order.
    const json *id = nullptr, *tag = nullptr, *active = nullptr, *position = nullptr, *rotation = nullptr, *scale = nullptr;
    const json *components = nullptr, *children = nullptr;
    const std::pair<const char*, const json**> known[] = {{"id", &id},
                                                          {"tag", &tag},
                                                          {"active", &active},
                                                          {"position", &position},
                                                          {"rotation", &rotation},
                                                          {"scale", &scale},
                                                          {"components", &components},
                                                          {"children", &children}};
    for (auto it = def.begin(); it != def.end(); ++it) {
      bool found = false;
      for (const auto& [key, slot] : known) {
        if (it.key() == key) {
          *slot = &*it;
          found = true;
          break;
        }
      }
      if (!found && !alsoAllowed.count(it.key())) fail("object '" + path + "': unknown key '" + it.key() + "'");
    }
    auto objField = [&](const char* key) -> std::string { return "object '" + path + "' field '" + key + "': "; };
    if (id) {
      if (!id->is_string()) fail(objField("id") + "expected a text");
      const std::string& name = id->get_ref<const std::string&>();
      if (scope.ids.count(name)) fail(objField("id") + "the id '" + name + "' is used twice");
      scope.ids[name] = &o;
    }
    if (tag) {
      if (!tag->is_string()) fail(objField("tag") + "expected a text");
      o.setTag(tag->get<std::string>());
    }
    if (active) {
      if (!active->is_boolean()) fail(objField("active") + "expected true or false");
      o.setActive(active->get<bool>());
    }
    auto number = [&](const char* key, const json& x) {
      const double d = x.get<double>();
      if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) {
        fail(objField(key) + "the number " + x.dump() + " is out of range");
      }
      return static_cast<float>(d);
    };
    auto v3 = [&](const char* key, const json& x) {
      if (x.is_number() && std::string(key) == "scale") return glm::vec3(number(key, x));
      if (!x.is_array() || x.size() != 3 || !x[0].is_number() || !x[1].is_number() || !x[2].is_number()) {
        fail(objField(key) + "expected a list of 3 numbers");
      }
      return glm::vec3(number(key, x[0]), number(key, x[1]), number(key, x[2]));
    };
    if (position) o.transform().setLocalPosition(v3("position", *position));
    if (rotation) o.transform().setLocalEulerAngles(v3("rotation", *rotation));
    if (scale) o.transform().setLocalScale(v3("scale", *scale));
    if (components) {
      const json& cs = *components;
      if (!cs.is_array()) fail(objField("components") + "expected a list");
      for (const json& c : cs) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
          fail("object '" + path + "': a component needs a \"type\"");
        }
        std::string type = c["type"].get<std::string>();
        auto comp = registry.create(type);
        if (!comp) fail("object '" + path + "' component '" + type + "': unknown component");
        if (c.contains("enabled")) {
          if (!c["enabled"].is_boolean()) {
            fail("object '" + path + "' component '" + type + "' field 'enabled': expected true or false");
          }
          comp->setEnabled(c["enabled"].get<bool>());
        }
        Component& added = o.addComponent(std::move(comp));
        pending_.push_back({&added, &c, &scope, "object '" + path + "' component '" + type + "'", true});
      }
    }
    if (children) {
      const json& ch = *children;
      if (!ch.is_array()) fail(objField("children") + "expected a list");
      if (++childDepth_ > kMaxChildDepth) {
        fail("object '" + path + "' field 'children': objects nested deeper than " + std::to_string(kMaxChildDepth) + " levels");
      }
      for (const json& c : ch) build(c, &o.transform(), scope, path, false);
      --childDepth_;
    }
  }

  GameObject* buildInstance(const json& def, Transform* parent, Scope& scope, const std::string& parentPath, bool asset) {
    if (!def["prefab"].is_string()) fail("a prefab instance needs \"prefab\": \"Name\" (under '" + parentPath + "')");
    std::string prefab = def["prefab"].get<std::string>();
    if (++depth_ > kMaxPrefabDepth) fail("prefab '" + prefab + "' includes itself");
    const json& pdef = prefabJson(prefab);
    scopes_.push_back(std::make_unique<Scope>());
    Scope* inner = scopes_.back().get();
    inner->parent = &scope;
    GameObject* root = build(pdef, parent, *inner, parentPath, asset);
    inner->root = root;
    if (def.contains("name")) {
      if (!def["name"].is_string()) fail("prefab instance of '" + prefab + "': \"name\" must be a text");
      root->setName(def["name"].get<std::string>());
    }
    std::string path = parentPath.empty() ? root->name() : parentPath + "/" + root->name();
    static const std::set<std::string> kInstanceKeys = {"prefab", "name", "overrides"};
    applyObjectFields(*root, def, scope, path, kInstanceKeys);
    if (def.contains("overrides")) {
      const json& ov = def["overrides"];
      if (!ov.is_array()) fail("object '" + path + "' field 'overrides': expected a list");
      for (const json& o : ov) {
        if (!o.is_object() || !o.contains("component") || !o["component"].is_string()) {
          fail("object '" + path + "' field 'overrides': each entry needs \"component\"");
        }
        if (o.contains("object") && !o["object"].is_string()) {
          fail("object '" + path + "' field 'overrides': \"object\" must be a text");
        }
        std::string sub = o.value("object", std::string());
        GameObject* target = root;
        if (!sub.empty()) {
          Transform* t = root->transform().find(sub);
          if (!t) fail("object '" + path + "' field 'overrides': no object '" + sub + "' in prefab '" + prefab + "'");
          target = &t->gameObject();
        }
        std::string type = o["component"].get<std::string>();
        Component* comp = nullptr;
        for (auto& c : target->components()) {
          if (c->typeName() == type) comp = c.get();
        }
        std::string where = "object '" + path + (sub.empty() ? "" : "/" + sub) + "' component '" + type + "'";
        if (!comp) fail(where + ": the prefab's object has no such component");
        static const json empty = json::object();
        for (auto it = o.begin(); it != o.end(); ++it) {
          if (it.key() != "object" && it.key() != "component" && it.key() != "fields" && it.key() != "enabled") {
            fail(where + ": unknown key '" + it.key() + "' in an override");
          }
        }
        const json& fields = o.contains("fields") ? o["fields"] : empty;
        if (!fields.is_object()) fail(where + " field 'fields': expected an object {\"field\": value, ...}");
        if (o.contains("enabled")) {
          if (!o["enabled"].is_boolean()) fail(where + " field 'enabled': expected true or false");
          comp->setEnabled(o["enabled"].get<bool>());
        }
        pending_.push_back({comp, &fields, &scope, where, false});
      }
    }
    --depth_;
    return root;
  }

  void applyFields() {
    // Fields are set after every object exists, so references may point forward.
    for (size_t i = 0; i < pending_.size(); ++i) {
      // A copy: a field that names a prefab builds it here, which appends to pending_ and may
      // move its entries (a reference into it would then read freed memory).
      const PendingFields p = pending_[i];
      const std::string where = file_ + ": " + p.where;
      JsonFields r(*this, *p.fields, p.scope, where, false);
      p.component->reflect(r);
      r.checkUnknown(p.componentKeys);
    }
  }

  // Held by pointer so that a scope keeps its address as the vector grows; queued fields and inner
  // scopes point to them.
  std::vector<std::unique_ptr<Scope>> scopes_;

 private:
  std::string file_;
  // A std::map leaves its entries in place when others are added, which the pointers in pending_
  // depend on.
  std::map<std::string, json> prefabs_;
  std::map<std::string, GameObject*> assets_;
  std::vector<PendingFields> pending_;
  int depth_ = 0;
  int childDepth_ = 0;
};

// Three forms are accepted: null clears the reference, "ref" finds an object of the load or the
// world, and "prefab" gives the prefab's asset. The object must hold that one key only.
void JsonFields::reference(std::string_view n, RefSlot& slot) {
  const json* x = find(n);
  if (!x) return;
  if (x->is_null()) {
    slot.assign(nullptr);
    return;
  }
  if (x->is_object() && x->size() == 1 && x->contains("ref") && (*x)["ref"].is_string()) {
    std::string target = (*x)["ref"].get<std::string>();
    GameObject* o = loader_.resolve(target, scope_);
    if (!o) fail(n, "the reference '" + target + "' resolves to nothing");
    // assign() refuses an object that lacks what the field wants, and the message names the
    // missing kind.
    if (!slot.assign(o)) fail(n, "'" + target + "' has no " + std::string(slot.targetKind()));
    return;
  }
  if (x->is_object() && x->size() == 1 && x->contains("prefab") && (*x)["prefab"].is_string()) {
    // May build the prefab now, in the middle of applyFields.
    GameObject* asset = loader_.prefabAsset((*x)["prefab"].get<std::string>());
    if (!slot.assign(asset)) fail(n, "the prefab has no " + std::string(slot.targetKind()));
    return;
  }
  fail(n, "expected {\"ref\": \"object\"}, {\"prefab\": \"Name\"} or null");
}

}  // namespace

SceneLibrary::SceneLibrary(std::filesystem::path dir, const ComponentRegistry& registry)
    : SceneLibrary(DataFiles::folder(std::move(dir)), registry) {}

SceneLibrary::SceneLibrary(DataFiles files, const ComponentRegistry& registry) : files_(std::move(files)), registry_(registry) {}

std::optional<std::string> SceneLibrary::readBuildList(const std::filesystem::path& listFile) {
  std::string err;
  const std::string file = files_.where(listFile);
  auto j = readJsonFile(files_, listFile, &err);
  if (!j) return err;
  names_.clear();
  sceneFiles_.clear();
  if (!j->is_object() || !j->contains("scenes") || !(*j)["scenes"].is_array()) {
    return file + ": expected {\"scenes\": [{\"name\": ..., \"file\": ...}, ...]}";
  }
  for (const json& s : (*j)["scenes"]) {
    if (!s.is_object() || !s.contains("name") || !s.contains("file") || !s["name"].is_string() || !s["file"].is_string()) {
      return file + ": every scene needs a \"name\" and a \"file\"";
    }
    std::string name = s["name"].get<std::string>();
    if (sceneFiles_.count(name)) return file + ": the scene '" + name + "' is listed twice";
    std::filesystem::path f = s["file"].get<std::string>();
    if (f.is_absolute() || f.lexically_normal().string().rfind("..", 0) == 0) {
      return file + ": the file of scene '" + name + "' must lie inside the scenes folder";
    }
    names_.push_back(name);
    sceneFiles_[name] = f;
  }
  return std::nullopt;
}

std::filesystem::path SceneLibrary::fileOf(const std::string& name) const {
  auto it = sceneFiles_.find(name);
  // An unknown scene gives an empty path.
  return it == sceneFiles_.end() ? std::filesystem::path() : std::filesystem::path(files_.where(it->second));
}

// A scene of the build list is read only from inside the scenes (the reader's rules: after
// resolving symlinks, and only from a regular file, in a folder).
std::optional<std::string> SceneLibrary::load(World& world, const std::string& sceneName) {
  auto it = sceneFiles_.find(sceneName);
  if (it == sceneFiles_.end()) return "the scene '" + sceneName + "' is not in the build list";
  std::string err;
  auto text = files_.read(it->second, &err);
  if (!text) return "the scene '" + sceneName + "': " + err;
  return loadText(world, *text, files_.where(it->second));
}

std::optional<std::string> SceneLibrary::loadFile(World& world, const std::filesystem::path& file) {
  // Works outside the build list: the file's own folder becomes the root for reading it, while
  // prefabs still come from the library's files.
  const DataFiles folder = DataFiles::folder(file.has_parent_path() ? file.parent_path() : ".", "folder");
  std::string err;
  auto text = folder.read(file.filename(), &err);
  if (!text) return err;
  return loadText(world, *text, file.string());
}

std::optional<std::string> SceneLibrary::loadText(World& world, const std::string& text, const std::string& label) {
  std::string parseError;
  std::optional<json> parsed = parseJson(text, label, &parseError);
  // Parsing is done before beginLoad, so malformed text leaves the world as it was.
  if (!parsed) return parseError;
  json j = std::move(*parsed);
  // Keeps queued pointers into j, which therefore must stay alive and unchanged until applyFields
  // is done.
  Loader loader(world, *this, registry_, label);
  // Paired with endLoad on each way out below: success and both kinds of exception.
  world.beginLoad();
  try {
    if (!j.is_object()) loader.fail("a scene file is an object {\"objects\": [...]}");
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() != "objects" && it.key() != "settings") loader.fail("unknown key '" + it.key() + "'");
    }
    std::map<std::string, bool, std::less<>> switches;
    if (j.contains("settings")) {
      const json& s = j["settings"];
      if (!s.is_object()) loader.fail("\"settings\" must be an object");
      for (auto it = s.begin(); it != s.end(); ++it) {
        const std::string& k = it.key();
        auto finite = [](const json& x) {
          // The limit is that of a float, because these values are stored as floats.
          return x.is_number() && std::isfinite(x.get<double>()) && std::fabs(x.get<double>()) <= FLT_MAX;
        };
        if (k == "gravity") {
          if (!it->is_array() || it->size() != 3 || !finite((*it)[0]) || !finite((*it)[1]) || !finite((*it)[2])) {
            loader.fail("settings field 'gravity': expected a list of 3 numbers");
          }
          world.physics().setGravity({(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()});
        } else if (k == "fixedDeltaTime") {
          if (!finite(*it)) loader.fail("settings field 'fixedDeltaTime': expected a number");
          const double step = it->get<double>();
          // Both ends are allowed, so 0.001 and 0.1 pass and 0.2 is refused.
          if (!(step >= kMinFixedStep && step <= kMaxFixedStep)) {
            loader.fail("settings field 'fixedDeltaTime': " + it->dump() + " s is outside 0.001 to 0.1 s");
          }
          world.time().setFixedDeltaTime(static_cast<float>(step));
        } else if (k == "switches") {
          if (!it->is_object()) loader.fail("settings field 'switches': expected an object of true/false values");
          for (auto sw = it->begin(); sw != it->end(); ++sw) {
            if (!sw->is_boolean()) loader.fail("settings field 'switches': '" + sw.key() + "' must be true or false");
            switches[sw.key()] = sw->get<bool>();
          }
        } else {
          loader.fail("settings: unknown field '" + k + "'");
        }
      }
    }
    // Runs also when the file has no switches, handing over an empty map, and comes before the
    // first object is built.
    world.scenes().setSceneSwitches(std::move(switches));
    Scope sceneScope;
    if (j.contains("objects")) {
      if (!j["objects"].is_array()) loader.fail("\"objects\" must be a list");
      for (const json& o : j["objects"]) loader.build(o, nullptr, sceneScope, "", false);
    }
    // Needs the complete object tree, so that a reference may name an object written later in the
    // file.
    loader.applyFields();
  } catch (const LoadError& e) {
    // The half-built scene is unloaded while the load is still open, and only then is the load
    // ended.
    world.unloadScene();
    world.endLoad();
    return e.message;
  } catch (const json::exception& e) {
    // The library's own exceptions, such as a value of the wrong type, get the same clean-up; they
    // do not know the file, so its label is put in front.
    world.unloadScene();
    world.endLoad();
    return label + ": " + e.what();
  }
  world.endLoad();
  return std::nullopt;
}

// Uses a Loader of its own, so each call reads the file and builds a new asset. Returns null on a
// load error and writes the reason to `error` if one was given.
GameObject* SceneLibrary::loadPrefab(World& world, const std::string& prefabName, std::string* error) {
  Loader loader(world, *this, registry_, files_.where(fs::path("prefabs") / (prefabName + ".json")));
  world.beginLoad();
  GameObject* root = nullptr;
  try {
    root = loader.prefabAsset(prefabName);
    loader.applyFields();
  } catch (const LoadError& e) {
    if (error) *error = e.message;
    if (root) world.destroy(*root);
    root = nullptr;
  }
  world.endLoad();
  return root;
}

// Call it after readBuildList, because the scene names are handed over here.
void SceneLibrary::install(World& world) {
  ui::setPictureFiles(files_);
  world.scenes().setBuildList(names_);
  // The loader keeps a pointer to this library, which must outlive its use by the scene manager.
  world.scenes().setLoader([this](World& w, const std::string& name) { return load(w, name); });
}

}  // namespace engine
