// The ball list picker's actions (see BallSwitch.h). Depends on the engine core, the UI
// components, the preference store, the debug log and the model choice.
#include "menus/BallSwitch.h"

#include "core/ComponentSteps.h"
#include "core/PrefKeys.h"
#include "menus/CreateScrollList.h"
#include "menus/Equipped.h"
#include "menus/ModelChoice.h"
#include "menus/SampleButtonScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"

namespace game {

namespace {

// Lets the player obtain balls for gold or by video and switch the visible model. start() restores
// the stored choice, finds the CreateScrollList and fills in the ownership flags; Select and
// WatchVideo then mark balls as owned, while selectBall swaps the model and stores the choice. All
// three go from an index to list items through indexer, and from an item's name to the on-screen
// rows through matchingRows, so item names and row labels have to stay in step.
constexpr const char* kTotalGold = "TotalGold";
constexpr const char* kBallSelection = "BallSelection";
constexpr const char* kRowTag = "BallPurchase";

// Index 3 gives "Owned3". The flags are read and written through this one function, so changing
// the format would orphan the flags already stored.
std::string ownedKey(int index) { return "Owned" + std::to_string(index); }

// The rows whose label is contained in `name`.
std::vector<SampleButtonScript*> matchingRows(engine::World& world, const std::string& name, bool match) {
  std::vector<SampleButtonScript*> out;
  for (engine::GameObject* o : world.findGameObjectsWithTag(kRowTag)) {
    auto* row = o->getComponent<SampleButtonScript>();
    if (!row) continue;
    auto* label = row->PowerLabel.get();
    // A case-sensitive substring test: a row labelled "Fire" matches an item named "Fire Ball". A
    // row without a label matches nothing and so falls into the match == false result.
    bool matches = label && name.find(label->text) != std::string::npos;
    if (matches == match) out.push_back(row);
  }
  return out;
}

}  // namespace

void BallSwitch::reflect(engine::Reflector& r) {
  engine::field(r, "SelectionIndex", SelectionIndex);
  engine::method(r, "Select", this, &BallSwitch::Select);
  engine::method(r, "selectBall", this, &BallSwitch::selectBall);
  engine::method(r, "WatchVideo", this, &BallSwitch::WatchVideo);
  engine::method(r, "setInt", this, &BallSwitch::setInt);
}

void BallSwitch::start() {
  SelectionIndex = prefs().getInt(kBallSelection);
  models = childModels(gameObject());
  for (auto& m : models) m->setActive(false);
  SelectionIndex = showChosenModel(models, SelectionIndex, gameObject().name(), kBallSelection, warnedIndex_);
  // Looked up once. Without a list Select and WatchVideo warn and stop, but selectBall still
  // switches the model.
  csl_ = world().findObjectOfType<CreateScrollList>(true);
  engine::Debug::Log("TotalGold : ", prefs().getInt(kTotalGold));
  setInt();
  // Ball 0 ends up owned whatever arr_ holds for it.
  prefs().setInt(ownedKey(0), 1);
}

void BallSwitch::setInt() {
  // A stored 1 is never overwritten, so balls already owned survive each start; any other stored
  // value is replaced by the default from arr_.
  for (int a = 0; a < static_cast<int>(arr_.size()); ++a)
    if (prefs().getInt(ownedKey(a)) != 1) prefs().setInt(ownedKey(a), arr_[static_cast<size_t>(a)]);
}

// Keeps selectBall inside models and makes choosing the current ball a no-op. With 4 models and
// ball 2 selected, -1, 2 and 4 are ignored while 0, 1 and 3 pass; with no models every index is
// ignored.
bool BallSwitch::ignored(int index) const {
  return index < 0 || index == SelectionIndex || index >= static_cast<int>(models.size());
}

void BallSwitch::markOwned(const item& p) {
  for (SampleButtonScript* row : matchingRows(world(), p.name, true)) {
    setShownIfAny(row->owned, true);
    prefs().setInt(ownedKey(p.indexer), 1);
  }
}

void BallSwitch::Select(int index) {
  if (ignored(index)) return;
  if (!csl_) {
    warnMissing("CreateScrollList");
    return;
  }
  engine::PrefStore::Batch oneChange(prefs());  // the gold and the ball together
  for (const item& p : csl_->list) {
    if (p.indexer != index || prefs().getInt(kTotalGold) < p.score) continue;
    if (prefs().getInt(ownedKey(p.indexer)) == 1) continue;  // an owned ball is not sold again
    engine::Debug::Log(p.score, " ", p.indexer);
    prefs().setInt(kTotalGold, prefs().getInt(kTotalGold) - p.score);
    markOwned(p);
  }
}

// There is no ignored() check here, so the list alone decides which indices count, and the gold is
// neither read nor changed.
void BallSwitch::WatchVideo(int index) {
  if (!csl_) {
    warnMissing("CreateScrollList");
    return;
  }
  for (const item& p : csl_->list) {
    if (p.indexer != index) continue;
    engine::Debug::Log(p.score, " ", p.indexer);
    markOwned(p);
  }
  engine::Debug::Log("Video Watch");
}

void BallSwitch::onEnable() {
  // Shown again after the shop page equipped a ball: follow the choice it stored.
  if (!csl_) return;  // not started yet: start() reads the choice
  const int stored = prefs().getInt(kBallSelection);
  if (stored != SelectionIndex && namesModel(models, stored)) showInUse(stored);
}

void BallSwitch::showInUse(int index) {
  if (namesModel(models, SelectionIndex)) {
    if (auto* m = models[static_cast<size_t>(SelectionIndex)].get()) m->setActive(false);
  }
  SelectionIndex = index;
  if (auto* m = models[static_cast<size_t>(index)].get()) m->setActive(true);
  if (!csl_) return;
  for (const item& p : csl_->list) {
    if (p.indexer != index) continue;
    for (SampleButtonScript* row : matchingRows(world(), p.name, true)) setShownIfAny(row->Equiped, true);
    for (SampleButtonScript* row : matchingRows(world(), p.name, false)) setShownIfAny(row->Equiped, false);
  }
}

void BallSwitch::selectBall(int index) {
  if (ignored(index)) return;
  showInUse(index);
  prefs().setInt(kBallSelection, index);
  // USE puts the ball in play: the levels show "PreferedBall", and the shop page's "equipped"
  // follows so that its next visit keeps this choice instead of restoring its own.
  prefs().setInt(keys::kEquipped, index);
  prefs().setInt(keys::kPreferedBall, index);
  if (auto* page = Equipped::instance.get()) page->Equipped_bll();
}

}  // namespace game
