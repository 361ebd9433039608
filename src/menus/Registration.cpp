// Registers the scene components of this folder with the scene loader.
#include "menus/BGSoundScript.h"
#include "menus/BackToHome.h"
#include "menus/BalanceBar.h"
#include "menus/BallSelection.h"
#include "menus/BallSwitch.h"
#include "menus/Ball_select.h"
#include "menus/ButtonIndex.h"
#include "menus/ButtonSetting.h"
#include "menus/CamSelect.h"
#include "menus/CharacterLook.h"
#include "menus/CharacterSelections.h"
#include "menus/ChosenMarker.h"
#include "menus/ClearedCount.h"
#include "menus/Coinearn.h"
#include "menus/CountUp.h"
#include "menus/CreateScrollList.h"
#include "menus/Equipped.h"
#include "menus/GoldExchange.h"
#include "menus/LevelButtonManager.h"
#include "menus/LevelManager.h"
#include "menus/LevelManagerUnlocked.h"
#include "menus/LevelSelect.h"
#include "menus/LevelTitle.h"
#include "menus/LockLevel.h"
#include "menus/ModeScript.h"
#include "menus/MyReward.h"
#include "menus/PanelSwitch.h"
#include "menus/PreLoader.h"
#include "menus/Purchasing.h"
#include "menus/SampleButtonScript.h"
#include "menus/SettingsScreen.h"
#include "menus/Shop.h"
#include "menus/Sound.h"
#include "menus/SoundControl.h"
#include "menus/SoundKey.h"
#include "menus/WearsLook.h"
#include "menus/levle_page.h"
#include "platform/scene/ComponentRegistry.h"

namespace game {

void register_menus(engine::ComponentRegistry& registry) {
  // one registry.add<T>() line per component of this folder
  registry.add<Sound>();
  registry.add<CountUp>();
  registry.add<BGSoundScript>();
  registry.add<SoundControl>();
  registry.add<SoundKey>();
  registry.add<SoundSound>();
  registry.add<ApplicationManager>();
  registry.add<PreLoader>();
  registry.add<CharacterSelections>();
  registry.add<Ball_select>();
  registry.add<LockLevel>();
  registry.add<Shop>();
  registry.add<Equipped>();
  registry.add<Purchasing>();
  registry.add<BallSelection>();
  registry.add<CamSelect>();
  registry.add<CharacterLook>();
  registry.add<WearsLook>();
  registry.add<ChosenMarker>();
  registry.add<BackToHome>();
  registry.add<Coinearn>();
  registry.add<ModeScript>();
  registry.add<GoldExchange>();
  registry.add<LevelSelect>();
  registry.add<LevelTitle>();
  registry.add<LevelButtonManager>();
  registry.add<ButtonIndex>();
  registry.add<levle_page>();
  registry.add<LevelManager>();
  registry.add<LevelManagerUnlocked>();
  registry.add<ButtonSetting>();
  registry.add<MyReward>();
  registry.add<BalanceBar>();
  registry.add<ClearedCount>();
  registry.add<SampleButtonScript>();
  registry.add<CreateScrollList>();
  registry.add<BallSwitch>();
  registry.add<PanelSwitch>();
  registry.add<SettingsScreen>();
}

}  // namespace game
