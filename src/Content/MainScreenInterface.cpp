/*
 * Builds the controls of the main screen: money, lives and collecting, the upgrades, the scrolling
 * list of levels with its popup, the audio switches and the layer for flying coins. Widgets whose
 * text or state changes later are made here with a starting look and handed to the button or
 * interface manager. Presses come back through listeners that hold a Ref and test it before use.
 * Choosing a level runs from a button in the list to the shared popup, and from its Play to the
 * select signal and the button manager. Several objects are found by their place among their
 * siblings, so the order of creation matters.
 */
#include "Content/MainScreenInterface.h"

#include <array>
#include <string>

#include "Content/GameClips.h"
#include "Content/InterfaceWidgets.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Templates.h"
#include "Platform/Engine/Engine.h"
#include "Platform/MenuKit/AudioSwitch.h"
#include "Platform/MenuKit/PlayPopup.h"
#include "Platform/MenuKit/PlayPopupOpener.h"
#include "Platform/MenuKit/Popup.h"
#include "Platform/UI/RectMask.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/SnapScrollView.h"
#include "Platform/UI/SpriteSheet.h"
#include "Scripts/Managers/ButtonManager.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/Objects/ButtonData.h"
#include "Scripts/Objects/CoinScript.h"
#include "Scripts/Objects/StarOpener.h"
#include "Scripts/SavedKeys.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Scripts/Spawners/CoinSpawner.h"

namespace Tollmere::Content {

using namespace Tollmere::Platform;
using Scripts::Managers::ButtonManager;
using Scripts::Managers::UIManager;

namespace {

// Sets the number of buttons, the width of the list's content and the pivot that centres the first
// panel, so the three change together. At 250 a panel the content is 25000 wide.
constexpr int kLevelButtons = 100;
constexpr float kLevelPanelWidth = 250.0f;
// The sprite sheet's key and the name given to the button manager must be the same, so both are
// taken from here.
constexpr const char* kPastLevelSprite = "LevelPast";
constexpr glm::vec4 kPastLevel{0.3f, 0.74f, 0.42f, 1.0f};
constexpr glm::vec4 kLocked{0.24f, 0.26f, 0.33f, 0.95f};
// Where the money icon sits, from the canvas's top left corner: the coins fly there.
constexpr glm::vec2 kCoinIconAt{100.0f, -100.0f};

// Anchor and pivot are both the top left corner, so the position runs from the parent's corner to
// the widget's own. Upwards is positive, so a place further down has a negative y.
Place TopLeft(glm::vec2 position, glm::vec2 size) {
    return {kTopLeft, kTopLeft, position, size};
}
Place Centred(glm::vec2 position, glm::vec2 size) {
    return {kCentre, kCentre, position, size};
}

void BuildLives(Scene& scene, SceneObject& canvas, UIManager& hud, ButtonManager& buttons) {
    // The timer box is the bar's earlier child, so the lives box covers it at its resting y
    // and it shows below when it slides down.
    SceneObject& bar =
        MakeRect(scene, "LivesBar", canvas, {kTopRight, kTopRight, {-40.0f, -40.0f}, {470.0f, 120.0f}});
    // Anchored to the bar's top by its own centre, so its y is that of the box's middle, as
    // kTimerHiddenY is meant here.
    Image& timerBox =
        MakeBox(scene, "timer", bar, {kTop, kCentre, {0.0f, UIManager::kTimerHiddenY}, {320.0f, 76.0f}},
                Palette::kPanel, 38.0f);
    hud.timer = &timerBox.GetSceneObject();
    // The text hangs near the box's lower edge, the part that comes out from under the lives box
    // when the timer slides down.
    hud.timerText = &MakeLabel(scene, "timerText", timerBox.GetSceneObject(),
                               {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 4.0f}, {320.0f, 44.0f}}, "", 38.0f);

    Image& box = MakeBox(scene, "LivesBox", bar, {kTop, kTop, {0.0f, 0.0f}, {470.0f, 120.0f}},
                         Palette::kSolidPanel, 60.0f);
    // Slot centres run from 52 to 316 in steps of 66, so the last slot ends at 349. The extra life
    // button, 100 wide around 400, begins at 350. mainLiveIcons must have room for all five.
    for (int i = 0; i < 5; ++i) {
        const Place slot{
            {0.0f, 0.5f}, kCentre, {52.0f + 66.0f * static_cast<float>(i), 0.0f}, {66.0f, 80.0f}};
        Text& empty =
            MakeLabel(scene, "LifeSlot" + std::to_string(i), box.GetSceneObject(), slot, "\u2665", 64.0f);
        empty.colour = Palette::kSpent;
        // The icons open one by one once the lives are counted; until then the slots show empty.
        Text& icon = MakeLabel(scene, "mainLiveIcons[" + std::to_string(i) + "]", empty.GetSceneObject(),
                               Centred({0.0f, 0.0f}, {66.0f, 80.0f}), "\u2665", 64.0f);
        icon.colour = Palette::kHeart;
        // Only the icon is switched off. It is a child of the grey heart and lies exactly over it,
        // so the slot keeps its place and look when the life is spent.
        icon.GetSceneObject().SetActive(false);
        hud.mainLiveIcons[static_cast<std::size_t>(i)] = &icon.GetSceneObject();
    }
    Button& extra = MakeButton(scene, "extraLiveButton", box.GetSceneObject(),
                               {{1.0f, 0.5f}, kCentre, {-70.0f, 0.0f}, {100.0f, 100.0f}}, "+", Palette::kGo,
                               CallOn(Ref<ButtonManager>(&buttons), &ButtonManager::ExtraLiveButton));
    // Both managers are given the same button, each under its own field name.
    buttons.extraLiveButton = &extra;
    hud.liveShopButton = &extra;
}

// The text starts 110 into the box to leave room for the icon. The icon's centre is 100 from the
// canvas's left edge, thus 60 into a box that starts at 40, and at 80 wide it ends at 100.
void BuildMoney(Scene& scene, SceneObject& canvas, UIManager& hud) {
    Image& pill = MakeBox(scene, "MoneyBox", canvas, TopLeft({40.0f, -40.0f}, {500.0f, 120.0f}),
                          Palette::kSolidPanel, 60.0f);
    // The icon itself is on the coin layer, over this box, so that the coins can fly to it.
    Text& money = MakeLabel(scene, "moneyTexts[0]", pill.GetSceneObject(),
                            {{0.0f, 0.5f}, {0.0f, 0.5f}, {110.0f, 0.0f}, {370.0f, 100.0f}}, "$0", 60.0f);
    // "$2147483647" fits at this size; the fit is the safety net for a larger font.
    money.bestFit = true;
    // Lower limit for the fit, half the normal size.
    money.minFontSize = 30.0f;
    hud.moneyTexts.emplace_back(&money);
}

void BuildCollectButton(Scene& scene, SceneObject& canvas, ButtonManager& buttons) {
    // Below the money, where the coins of a collection appear before they fly up to it.
    Button& collect =
        MakeButton(scene, "incomeButton", canvas, TopLeft({40.0f, -185.0f}, {500.0f, 110.0f}), "",
                   Palette::kGold, CallOn(Ref<ButtonManager>(&buttons), &ButtonManager::CollectButton));
    SceneObject& object = collect.GetSceneObject();
    // Relies on MakeButton making its label child 0 of the button. The caption is squeezed into
    // the left 60 percent, 0 to 300 of the 500 width, and the amount, 190 wide around 80 percent,
    // takes 305 to 495.
    object.GetChild(0)->GetComponent<Text>()->text = "COLLECT";
    object.GetChild(0)->GetComponent<RectTransform>()->SetAnchors({0.0f, 0.0f}, {0.6f, 1.0f});
    Text& amount = MakeLabel(scene, "incomeText", object,
                             {{0.8f, 0.5f}, kCentre, {0.0f, 0.0f}, {190.0f, 90.0f}}, "0", 50.0f);
    amount.bestFit = true;
    buttons.incomeButton = &collect;
    buttons.incomeText = &amount;
}

}  // namespace

void BuildTopBar(Scene& scene, SceneObject& canvas, UIManager& hud, ButtonManager& buttons) {
    BuildMoney(scene, canvas, hud);
    BuildLives(scene, canvas, hud, buttons);
    BuildCollectButton(scene, canvas, buttons);
}

void BuildUpgradeButtons(Scene& scene, SceneObject& canvas, ButtonManager& buttons) {
    // One row for each upgrade. Pointers to members say which handler to call and which fields of
    // the button manager to fill, so one loop can build all the buttons alike.
    struct Track {
        const char* name;
        const char* caption;
        void (ButtonManager::*buy)();
        Ref<Button> ButtonManager::*button;
        Ref<Text> ButtonManager::*levelText;
        Ref<Text> ButtonManager::*priceText;
    };
    const std::array<Track, 3> tracks{{
        {"customerButton", "CUSTOMERS", &ButtonManager::AddCustomerButton, &ButtonManager::customerButton,
         &ButtonManager::customerLevelText, &ButtonManager::customerPriceText},
        {"wagonButton", "WAGONS", &ButtonManager::AddWagonButton, &ButtonManager::wagonButton,
         &ButtonManager::wagonLevelText, &ButtonManager::wagonPriceText},
        {"tripButton", "SPEED", &ButtonManager::AddTripButton, &ButtonManager::tripButton,
         &ButtonManager::tripLevelText, &ButtonManager::tripPriceText},
    }};
    // Goes with the tracks by index, so both lists must keep the same order. The prefixes make
    // object names such as customerLevelText and customerPriceText.
    const std::string prefixes[] = {"customer", "wagon", "trip"};
    const Ref<ButtonManager> manager(&buttons);
    // The buttons are centred on -340, 0 and 340. At 320 wide they leave gaps of 20 and cover 1000
    // in all, the width of the level list below them.
    float x = -340.0f;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const Track& track = tracks[i];
        Image& face = MakeBox(scene, track.name, canvas, {kBottom, kBottom, {x, 515.0f}, {320.0f, 150.0f}},
                              Palette::kCalm, 40.0f);
        SceneObject& object = face.GetSceneObject();
        auto& button = object.AddComponent<Button>();
        button.AddListener(CallOn(manager, track.buy));
        MakeLabel(scene, "Caption", object, {kTop, kTop, {0.0f, -8.0f}, {300.0f, 44.0f}}, track.caption,
                  38.0f);
        Text& level = MakeLabel(scene, prefixes[i] + "LevelText", object,
                                {kTop, kTop, {0.0f, -50.0f}, {300.0f, 40.0f}}, "Level 1", 34.0f);
        level.bold = false;
        // The price tag is the button's last child: the max state hides it.
        Image& tag = MakeBox(scene, "PriceTag", object, {kBottom, kBottom, {0.0f, 12.0f}, {280.0f, 56.0f}},
                             Palette::kPill, 28.0f);
        Text& coin = MakeLabel(scene, "PriceCoin", tag.GetSceneObject(),
                               {{0.0f, 0.5f}, kCentre, {34.0f, 0.0f}, {40.0f, 48.0f}}, "\u25CF", 36.0f);
        coin.colour = Palette::kGold;
        Text& price = MakeLabel(scene, prefixes[i] + "PriceText", tag.GetSceneObject(),
                                {{0.0f, 0.5f}, {0.0f, 0.5f}, {60.0f, 0.0f}, {200.0f, 50.0f}}, "", 40.0f);
        price.bestFit = true;
        // The dot in track.button binds before the member pointer operator, so the first row
        // writes buttons.customerButton.
        buttons.*track.button = &button;
        buttons.*track.levelText = &level;
        buttons.*track.priceText = &price;
        x += 340.0f;
    }
}

namespace {

// The popup a level button opens: the level's number, its stars, Play and a close button.
MenuKit::PlayPopup& BuildPlayPopup(Scene& scene, SceneObject& canvas) {
    // Tall enough that the stars, under the title, stand clear of Play, above Close.
    Image& card = MakeBox(scene, "PlayPopup", canvas, Centred({0.0f, 0.0f}, {800.0f, 840.0f}),
                          Palette::kSolidPanel, 60.0f);
    // The card itself takes presses, so that one landing between its buttons does not reach the
    // level list underneath.
    card.raycastTarget = true;
    SceneObject& panel = card.GetSceneObject();
    auto& popup = panel.AddComponent<MenuKit::Popup>();
    auto& play = panel.AddComponent<MenuKit::PlayPopup>();
    play.title = &MakeLabel(scene, "PlayPopupTitle", panel, {kTop, kTop, {0.0f, -60.0f}, {720.0f, 120.0f}},
                            "Level 1", 90.0f);
    // The middle star stands 25 higher than its neighbours. The outer ones end 225 + 180 = 405
    // below the card's top, and Play, whose upper edge is 350 above the bottom of the 840 high
    // card, starts at 490.
    for (int i = 0; i < 3; ++i) {
        const float x = -200.0f + 200.0f * static_cast<float>(i);
        Text& slot =
            MakeLabel(scene, "PlayPopupStarSlot" + std::to_string(i), panel,
                      {kTop, kTop, {x, i == 1 ? -200.0f : -225.0f}, {180.0f, 180.0f}}, "\u2605", 160.0f);
        slot.colour = Palette::kSpent;
        Text& star = MakeLabel(scene, "PlayPopupStar" + std::to_string(i), slot.GetSceneObject(),
                               Centred({0.0f, 0.0f}, {180.0f, 180.0f}), "\u2605", 160.0f);
        star.colour = Palette::kGold;
        // The gold star waits hidden over the grey one of its slot; the popup is handed only the
        // gold ones, from left to right.
        star.GetSceneObject().SetActive(false);
        play.stars.emplace_back(&star.GetSceneObject());
    }
    play.playButton =
        &MakeButton(scene, "PlayLevelButton", panel, {kBottom, kBottom, {0.0f, 190.0f}, {520.0f, 160.0f}},
                    "PLAY", Palette::kGo, [] {});
    // The empty function above merely fills MakeButton's parameter. It is taken off again, so the
    // button leaves here without a listener and the level to play is still open.
    play.playButton->RemoveAllListeners();
    MakeButton(scene, "PlayPopupCloseButton", panel, {kBottom, kBottom, {0.0f, 50.0f}, {360.0f, 110.0f}},
               "CLOSE", Palette::kCalm, [popupRef = Ref<MenuKit::Popup>(&popup)] {
                   if (popupRef) {
                       popupRef->Close();
                   }
               });
    panel.SetActive(false);
    return play;
}

// Level button i: child 0 the locked view, child 1 the unlocked view with its current-level
// marker, stars, shine, badge and number, in the order the button manager relies on.
void BuildLevelButton(Scene& scene, SceneObject& content, int index, ButtonManager& buttons,
                      const Ref<MenuKit::PlayPopup>& popup) {
    // The index counts from 0 and is what the select handler passes on; the number on the button
    // is one higher.
    const std::string number = std::to_string(index + 1);
    // Panels are 250 wide and the button stands in the middle of its own: index 0 at 125 from the
    // content's left edge, index 1 at 375. The 220 wide face leaves 30 between neighbours.
    SceneObject& levelButton = MakeRect(scene, "LevelButton" + std::to_string(index), content,
                                        {{0.0f, 0.5f},
                                         kCentre,
                                         {kLevelPanelWidth * (static_cast<float>(index) + 0.5f), 0.0f},
                                         {220.0f, 220.0f}});
    // Made before the unlocked view, which makes it child 0.
    Image& locked =
        MakeBox(scene, "Locked", levelButton, Centred({0.0f, 0.0f}, {220.0f, 220.0f}), kLocked, 40.0f);
    Text& lockedNumber = MakeLabel(scene, "LockedNumber", locked.GetSceneObject(),
                                   Centred({0.0f, 10.0f}, {200.0f, 110.0f}), number, 80.0f);
    lockedNumber.colour = Palette::kSpent;
    // The locked face lets the list's drag through: only an unlocked level is a button.
    locked.raycastTarget = true;

    // The unlocked view carries the level's button, so it shares the level button's name: the
    // driver clicks "LevelButtonN" and reaches it.
    Image& face = MakeBox(scene, levelButton.Name(), levelButton, Centred({0.0f, 0.0f}, {220.0f, 220.0f}),
                          Palette::kPanel, 40.0f);
    SceneObject& unlocked = face.GetSceneObject();
    auto& button = unlocked.AddComponent<Button>();
    unlocked.AddComponent<Scripts::Objects::ButtonData>();
    auto& stars = unlocked.AddComponent<Scripts::Objects::StarOpener>();
    auto& opener = unlocked.AddComponent<MenuKit::PlayPopupOpener>();
    // The openers of all the level buttons share this one popup.
    opener.popup = popup;
    const Ref<ButtonManager> manager(&buttons);
    // The engine outlives every scene it builds, so the popup may keep it.
    opener.onPlay = [manager, engine = &scene.GetEngine()](int level) {
        // Play in the popup plays that level, whatever was selected before.
        if (auto* core = Scripts::Signals::CoreGameSignals::Instance(*engine)) {
            // Raised before Play is called, so that the choice has gone out by then. Without a
            // signals instance this step is left out and Play still runs.
            core->OnSelectLevel.Raise(level);
        }
        if (manager) {
            manager->PlayButton();
        }
    };
    // A press runs two listeners, this one to select the level and the next to open the popup. The
    // index is captured by value, since the parameter is gone when the press comes.
    button.AddListener([manager, index] {
        if (manager) {
            manager->SelectLevel(index);
        }
    });
    button.AddListener([openerRef = Ref<MenuKit::PlayPopupOpener>(&opener)] {
        if (openerRef) {
            openerRef->Open();
        }
    });

    // Child 0 of the unlocked view, hidden at first. At y = 22 it stands partly above the button's
    // upper edge.
    Image& marker = MakeBox(scene, "CurrentLevelMarker", unlocked,
                            {kTop, kTop, {0.0f, 22.0f}, {170.0f, 50.0f}}, Palette::kGold, 25.0f);
    MakeLabel(scene, "MarkerText", marker.GetSceneObject(), Centred({0.0f, 0.0f}, {170.0f, 44.0f}), "NEXT",
              32.0f);
    marker.GetSceneObject().SetActive(false);
    SceneObject& row = MakeRect(scene, "Stars", unlocked, {kBottom, kBottom, {0.0f, 16.0f}, {200.0f, 56.0f}});
    // Slot centres are 36, 100 and 164 in a row 200 wide, which leaves 4 between the 60 wide slots
    // and 6 at either end.
    for (int i = 0; i < 3; ++i) {
        Text& slot =
            MakeLabel(scene, "StarSlot" + std::to_string(i), row,
                      {{0.0f, 0.5f}, kCentre, {36.0f + 64.0f * static_cast<float>(i), 0.0f}, {60.0f, 56.0f}},
                      "\u2605", 50.0f);
        slot.colour = Palette::kSpent;
        Text& star = MakeLabel(scene, "Star" + std::to_string(i), slot.GetSceneObject(),
                               Centred({0.0f, 0.0f}, {60.0f, 56.0f}), "\u2605", 50.0f);
        star.colour = Palette::kGold;
        star.GetSceneObject().SetActive(false);
        // The array is filled from left to right and must hold three.
        stars.stars[static_cast<std::size_t>(i)] = &star.GetSceneObject();
    }
    // An empty rectangle that draws nothing here but holds its place as child 2, after the marker
    // and the stars and before the badge and the number. Leaving it out would move the badge and
    // the number up by one.
    MakeRect(scene, "Shine", unlocked, Centred({0.0f, 0.0f}, {1.0f, 1.0f}));
    // A corner radius of half the size makes the box a circle. The number is added after it so
    // that it draws on top.
    MakeBox(scene, "Badge", unlocked, Centred({0.0f, 24.0f}, {130.0f, 130.0f}), Palette::kCalm, 65.0f);
    MakeLabel(scene, "LevelNumber", unlocked, Centred({0.0f, 24.0f}, {130.0f, 110.0f}), number, 72.0f)
        .bestFit = true;
    // The locked view stays on, so a level shows as locked until its views are switched.
    unlocked.SetActive(false);
}

}  // namespace

void BuildLevelList(Scene& scene, SceneObject& canvas, ButtonManager& buttons) {
    auto& sheet = canvas.AddComponent<SpriteSheet>();
    // The sheet turns the sprite's name into a plain colour, so a past level needs no picture.
    sheet.colours[kPastLevelSprite] = kPastLevel;
    buttons.pastLevelSprite = kPastLevelSprite;

    // Scroll view (the pager) > viewport (the mask) > content (the level buttons). The content
    // spans every panel, with panel 0 at the viewport's centre when it rests at 0, so that the
    // mask can leave out the panels far from view.
    SceneObject& list =
        MakeRect(scene, "LevelList", canvas, {kBottom, kBottom, {0.0f, 200.0f}, {1000.0f, 250.0f}});
    auto& pager = list.AddComponent<SnapScrollView>();
    // The same width spaces the buttons, so that the pager's steps match the panels. The 1000 wide
    // view has room for four of them.
    pager.panelWidth = kLevelPanelWidth;
    SceneObject& viewport = MakeFill(scene, "LevelViewport", list);
    viewport.AddComponent<RectMask>();
    // The pivot is placed at the middle of the first panel: 0.5 / 100 = 0.005 of the 25000 width
    // is 125, half a panel. Anchored to the viewport's centre, the content therefore shows level 1
    // in the middle at position 0.
    SceneObject& content = MakeRect(scene, "scrollViewContent", viewport,
                                    {kCentre,
                                     {0.5f / static_cast<float>(kLevelButtons), 0.5f},
                                     {0.0f, 0.0f},
                                     {kLevelPanelWidth * static_cast<float>(kLevelButtons), 250.0f}});
    pager.content = content.GetComponent<RectTransform>();
    buttons.scrollViewContent = &content.GetTransform();

    // Made once and before the loop, because each level button's opener is given a Ref to it.
    const Ref<MenuKit::PlayPopup> popup(&BuildPlayPopup(scene, canvas));
    for (int i = 0; i < kLevelButtons; ++i) {
        BuildLevelButton(scene, content, i, buttons, popup);
    }
    // The popup draws over the list.
    popup->GetSceneObject().SetSiblingIndex(canvas.ChildCount() - 1);
}

namespace {

// The sound switch's face: a speaker, a box with its cone and a wave, so that it cannot be taken
// for the music switch's note. The font has no speaker of its own.
void BuildSpeaker(Scene& scene, SceneObject& face) {
    MakeBox(scene, "SpeakerBox", face, Centred({-22.0f, 0.0f}, {16.0f, 26.0f}), Palette::kWhite, 3.0f);
    // The triangle points left, so its narrow end meets the box and it widens towards the wave.
    MakeLabel(scene, "SpeakerCone", face, Centred({-8.0f, 2.0f}, {40.0f, 70.0f}), "\u25C0", 52.0f);
    // A closing bracket serves as the sound wave.
    MakeLabel(scene, "SpeakerWave", face, Centred({22.0f, 3.0f}, {30.0f, 70.0f}), ")", 46.0f);
}

}  // namespace

void BuildAudioSwitches(Scene& scene, SceneObject& canvas) {
    struct Switch {
        const char* name;
        const char* key;
        const char* glyph;  // empty: the speaker
        float y;
    };
    // The two switches stand one below the other under the lives bar, which ends at -160. At 100
    // high and 110 apart they leave a gap of 10.
    for (const Switch& entry : {Switch{"MusicSwitch", Scripts::SavedKeys::kMusicOnKey, "\u266B", -250.0f},
                                Switch{"SoundSwitch", Scripts::SavedKeys::kSoundOnKey, "", -360.0f}}) {
        Button& button =
            MakeButton(scene, entry.name, canvas, {kTopRight, kTopRight, {-40.0f, entry.y}, {100.0f, 100.0f}},
                       entry.glyph, Palette::kPanel, [] {});
        SceneObject& object = button.GetSceneObject();
        // The glyph is a plain character pointer, so it is wrapped in a string to test its content
        // and not its address.
        if (std::string(entry.glyph).empty()) {
            BuildSpeaker(scene, object);
        }
        auto& toggle = object.AddComponent<MenuKit::AudioSwitch>();
        toggle.key = entry.key;
        // A bar across the face, 110 wide on a button of 100, so it stands out by 5 on both sides.
        // It is made after the glyph or the speaker and so lies over them.
        Image& strike =
            MakeBox(scene, "OffMark", object, Centred({0.0f, 0.0f}, {110.0f, 12.0f}), Palette::kWarn, 6.0f);
        toggle.offMark = &strike.GetSceneObject();
        // Clears the placeholder given to MakeButton, which leaves the toggle as the button's one
        // action.
        button.RemoveAllListeners();
        button.AddListener([toggleRef = Ref<MenuKit::AudioSwitch>(&toggle)] {
            if (toggleRef) {
                toggleRef->Toggle();
            }
        });
    }
    // A source of its own for the music, apart from the one the screen's builder puts on the
    // canvas for the star chime. Looping and half volume therefore apply to the music alone.
    auto& music = canvas.AddComponent<AudioSource>();
    music.clip = GameClips::Get().music;
    music.isMusic = true;
    music.loop = true;
    music.volume = 0.5f;
    music.playOnAwake = true;
}

void BuildCoinLayer(Scene& scene, SceneObject& canvas) {
    // Fills the canvas, so a position counted from the layer's top left corner is the same as one
    // counted from the canvas's.
    SceneObject& layer = MakeFill(scene, "CoinLayer", canvas);
    // The money icon, over the money box; coins are laid out in this layer from its top left.
    Text& icon = MakeLabel(scene, "CoinImage", layer, TopLeft(kCoinIconAt, {80.0f, 80.0f}), "\u25CF", 84.0f);
    // TopLeft set the pivot to the icon's corner. Moving it to the middle makes kCoinIconAt the
    // icon's centre, and y = -100 is also the middle of the money box, which reaches from -40 to
    // -160.
    icon.GetSceneObject().GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    icon.colour = Palette::kGold;

    // The spawner is an object of the scene and not a child of the canvas; it reaches the
    // interface through the layer it is given.
    auto& spawner = scene.CreateObject("CoinSpawner").AddComponent<Scripts::Spawners::CoinSpawner>();
    spawner.winTarget = &layer;

    // The registry belongs to the engine, which outlives this scene, so the function captures
    // nothing: a reference to the canvas or the layer would dangle once the scene is gone. What it
    // needs comes in with the call, as the scene and the parent to build into.
    scene.GetEngine().Templates().Register(Scripts::Spawners::CoinSpawner::kCoinTemplate,
                                           [](Scene& into, SceneObject* parent) -> SceneObject& {
                                               SceneObject& coin = into.CreateObject("Coin", parent);
                                               auto& rect = coin.AddComponent<RectTransform>();
                                               // Anchored to the top left like the money icon, so
                                               // that a coin's position and the icon's are counted
                                               // from the same corner.
                                               rect.SetAnchors(kTopLeft, kTopLeft);
                                               rect.sizeDelta = {70.0f, 70.0f};
                                               auto& face = coin.AddComponent<Text>();
                                               face.text = "\u25CF";
                                               face.bold = true;
                                               face.fontSize = 76.0f;
                                               face.colour = Palette::kGold;
                                               auto& tick = coin.AddComponent<AudioSource>();
                                               tick.clip = GameClips::Get().coinTick;
                                               // A coin starts at 0.6 of its size, so its box of 70
                                               // measures 42 on the canvas.
                                               coin.GetTransform().SetLocalScale(glm::vec3(0.6f));
                                               coin.AddComponent<Scripts::Objects::CoinScript>();
                                               return coin;
                                           });
}

}  // namespace Tollmere::Content
