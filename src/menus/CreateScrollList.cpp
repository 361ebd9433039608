// The ball list picker's rows (see CreateScrollList.h). Depends on the engine core, the UI
// components and the preference store.
#include "menus/CreateScrollList.h"

#include "core/ComponentSteps.h"
#include "menus/SampleButtonScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/RectTransform.h"

namespace game {

// Builds one UI row for each authored entry by copying a template row, then filling the copy from
// the entry and the store. start() runs PopulateList(), which does the work once both references
// resolve, while two small helpers let a row lack a marker or a button. Ownership and selection
// are read while a row is built, so a later change in the store does not reach rows already made.
void item::reflect(engine::Reflector& r) {
  engine::field(r, "name", name);
  engine::field(r, "score", score);
  engine::field(r, "indexer", indexer);
  engine::field(r, "face", face);
  engine::field(r, "isChampion", isChampion);
  engine::field(r, "thingtodo", thingtodo);
  engine::field(r, "g", g);
  engine::field(r, "ownedToBall", ownedToBall);
}

void CreateScrollList::reflect(engine::Reflector& r) {
  engine::field(r, "sampleButton", sampleButton);
  engine::field(r, "contentPanel", contentPanel);
  engine::field(r, "list", list);
  engine::field(r, "rowSpacing", rowSpacing);
  engine::method(r, "PopulateList", this, &CreateScrollList::PopulateList);
  engine::method(r, "getButtonName", this, &CreateScrollList::getButtonName);
}

void CreateScrollList::start() { PopulateList(); }

void CreateScrollList::getButtonName(std::string) {}

namespace {

void setClicks(const engine::Ref<engine::Button>& button, const std::vector<engine::ClickCall>& calls) {
  if (auto* b = button.get()) b->onClick = calls;
}

}  // namespace

void CreateScrollList::PopulateList() {
  auto* sample = need(sampleButton, "sampleButton");
  auto* panel = need(contentPanel, "contentPanel");
  if (!sample || !panel) return;
  int position = 0;
  for (const item& p : list) {
    engine::GameObject& row = world().instantiate(*sample, panel);
    row.setActive(true);
    if (auto* rect = row.getComponent<engine::RectTransform>())
      rect->anchoredPosition.y -= rowSpacing * static_cast<float>(position);
    ++position;
    auto* b = row.getComponent<SampleButtonScript>();
    if (!b) {
      warnMissing("sampleButton's SampleButtonScript");
      world().destroy(row);
      return;
    }
    if (auto* t = b->PowerLabel.get()) t->setText(p.name);
    if (auto* t = b->scoreLabel.get()) t->setText(std::to_string(p.score));
    if (auto* i = b->BallImage.get()) i->sprite = p.face;
    setShownIfAny(b->Equiped, p.isChampion);
    setShownIfAny(b->owned, prefs().getInt("Owned" + std::to_string(p.indexer)) == 1);
    setShownIfAny(b->Equiped, prefs().getInt("BallSelection") == p.indexer);
    setClicks(b->scorebutton, p.thingtodo);
    setClicks(b->watchVideo, p.g);
    setClicks(b->ownedtoBall, p.ownedToBall);
  }
}

}  // namespace game
