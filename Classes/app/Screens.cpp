#include "app/Screens.h"

#include "closet/dressUp.h"
#include "makeup/makeUp.h"
#include "menu/MainMenuScene.h"
#include "shell/ScreenPreparation.h"
#include "shell/ScreenTable.h"
#include "spa/HelloWorld.h"

namespace {

// Every screen: its scene, the pictures made ready before it opens and its card
// on the main menu's strip (spa, make-up, closet from the left).
constexpr ScreenEntry kScreens[] = {
    {ScreenId::MainMenu, &MainMenuScene::scene, nullptr, nullptr},
    {ScreenId::Spa, &HelloWorld::scene, ScreenPreparation::kSpaPictures, "main menu/main_spa.png"},
    {ScreenId::MakeUp, &makeUp::scene, ScreenPreparation::kMakeUpPictures,
     "main menu/main_makeup.png"},
    {ScreenId::Closet, &dressUp::scene, ScreenPreparation::kClosetPictures,
     "main menu/main_closet.png"},
};

} // namespace

void fillScreenTable() {
    screen_table::fill(kScreens);
}
