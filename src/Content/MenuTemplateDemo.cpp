/*
 * Builds the menu demo as one scene in which a start page, a loading page, a selection page and
 * seven widget pages all exist from the outset on a single canvas, and just the start page begins
 * shown. Control is meant to run from the start and loading components to the menu, and from there
 * each selection or back button calls ShowPage with a page number. That number indexes menu.pages,
 * so the DemoPage values and the table of page builders must agree. Click handlers copy a Ref into
 * the closure because they run long after the builder's locals are gone.
 */
#include "Content/MenuTemplateDemo.h"

#include <array>
#include <string>

#include "Content/InterfaceWidgets.h"
#include "Content/SceneBuilders.h"
#include "MenuTemplate/CloseButton.h"
#include "MenuTemplate/CustomButton.h"
#include "MenuTemplate/ItemDescription.h"
#include "MenuTemplate/ItemDescriptionShow.h"
#include "MenuTemplate/LoadingScript.h"
#include "MenuTemplate/Map.h"
#include "MenuTemplate/MenuScript.h"
#include "MenuTemplate/Notification.h"
#include "MenuTemplate/OnOff.h"
#include "MenuTemplate/SlideAnimation.h"
#include "MenuTemplate/StartScript.h"
#include "MenuTemplate/Switch_Slide.h"
#include "Platform/Engine/Engine.h"
#include "Platform/UI/Animator.h"
#include "Platform/UI/RectMask.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"

namespace Tollmere::Content {

using namespace Tollmere::Platform;

namespace {

constexpr glm::vec4 kPageColour{0.07f, 0.09f, 0.15f, 1.0f};
constexpr glm::vec4 kWater{0.2f, 0.45f, 0.75f, 1.0f};
constexpr glm::vec4 kLand{0.36f, 0.6f, 0.32f, 1.0f};
constexpr glm::vec4 kField{0.55f, 0.72f, 0.36f, 1.0f};

// The order of the pages the menu switches between; the selection is page 0.
enum DemoPage : int {
    kSelection,
    // From here on the order must match the table in BuildMenuTemplateDemo, which numbers its
    // pages by counting up from this value. Swapping two entries in just one of the places would
    // make a selection button open the wrong page.
    kNotificationPage,
    kCustomButtonPage,
    kCloseButtonPage,
    kItemDescriptionPage,
    kMapPage,
    kOnOffPage,
    kAnimationPage,
    // Must stay last: its value, 8, is the selection plus seven widget pages, and it sizes
    // menu.pages.
    kPageCount
};

// Shared by the clip's registration and the click that fires it, so the two names cannot drift
// apart.
constexpr const char* kSlideTrigger = "Slide";

// Creates a page that fills its parent. The page colour has an alpha of 1, so a shown page covers
// the siblings drawn before it. Callers keep adding children to the returned object even when the
// page starts hidden.
SceneObject& MakePage(Scene& scene, std::string name, SceneObject& parent, bool shown) {
    SceneObject& page = MakeFill(scene, std::move(name), parent);
    page.AddComponent<Image>().colour = kPageColour;
    page.SetActive(shown);
    return page;
}

// Measures from the middle of the parent, so a position of {0, 0} is dead centre, with positive y
// going up.
Place Centred(glm::vec2 position, glm::vec2 size) {
    return {kCentre, kCentre, position, size};
}

// A button whose click the builder binds.
Button& MakeDemoButton(Scene& scene, std::string name, SceneObject& parent, glm::vec2 position,
                       std::string caption, glm::vec4 colour, std::function<void()> onClick) {
    // The height of 130 goes with the step of 170 that callers use for stacked buttons, which
    // leaves a gap of 40 between them.
    return MakeButton(scene, std::move(name), parent, Centred(position, {640.0f, 130.0f}), std::move(caption),
                      colour, std::move(onClick));
}

// The closure takes its own copy of the Ref, since the parameter is just a reference to the
// caller's. An empty Ref makes the click do nothing.
void AddBackButton(Scene& scene, SceneObject& page, const Ref<MenuTemplate::MenuScript>& menu) {
    MakeButton(scene, "BackButton", page, {kBottom, kBottom, {0.0f, 120.0f}, {420.0f, 130.0f}}, "BACK",
               Palette::kCalm, [menu] {
                   if (menu) {
                       menu->ShowPage(kSelection);
                   }
               });
}

void AddPageTitle(Scene& scene, SceneObject& page, std::string title, std::string hint) {
    MakeLabel(scene, "PageTitle", page, {kTop, kTop, {0.0f, -140.0f}, {1000.0f, 120.0f}}, std::move(title),
              84.0f);
    Text& line = MakeLabel(scene, "PageHint", page, {kTop, kTop, {0.0f, -250.0f}, {1000.0f, 60.0f}},
                           std::move(hint), 40.0f);
    line.bold = false;
}

// Fills in the page fields of both components, so they must already exist when this runs. The
// loading page is created after the starting page and therefore lies over it when both are shown.
void BuildStartAndLoading(Scene& scene, SceneObject& canvas, MenuTemplate::StartScript& start,
                          MenuTemplate::LoadingScript& loading) {
    SceneObject& page = MakePage(scene, "StartingPage", canvas, true);
    start.startingPage = &page;

    Image& gems = MakeBox(scene, "GemsAndCoin", page, {kTop, kTop, {0.0f, -60.0f}, {700.0f, 110.0f}},
                          Palette::kPill, 55.0f);
    start.gemsAndCoin = &gems.GetSceneObject();
    Text& gemCount = MakeLabel(scene, "Gems", gems.GetSceneObject(),
                               Centred({-170.0f, 0.0f}, {300.0f, 90.0f}), "\u25C6 25", 56.0f);
    gemCount.colour = {0.55f, 0.85f, 1.0f, 1.0f};
    Text& coinCount = MakeLabel(scene, "Coins", gems.GetSceneObject(),
                                Centred({170.0f, 0.0f}, {300.0f, 90.0f}), "\u25CF 1200", 56.0f);
    coinCount.colour = Palette::kGold;

    Text& subtitle = MakeLabel(scene, "Subtitle", page, Centred({0.0f, 220.0f}, {1000.0f, 70.0f}),
                               "Nine small widgets", 48.0f);
    subtitle.bold = false;
    Button& play = MakeButton(scene, "PlayButton", page, Centred({0.0f, -200.0f}, {560.0f, 180.0f}), "PLAY",
                              Palette::kGo, [] {});
    // The start page binds its own click on its first frame.
    play.RemoveAllListeners();
    start.play = &play;

    SceneObject& loadingPage = MakePage(scene, "Loading", canvas, false);
    start.loading = &loadingPage;
    MakeLabel(scene, "LoadingTitle", loadingPage, Centred({0.0f, 200.0f}, {1000.0f, 120.0f}), "LOADING",
              96.0f);
    Image& track = MakeBox(scene, "LoadingProgress", loadingPage, Centred({0.0f, 0.0f}, {800.0f, 60.0f}),
                           Palette::kPill, 30.0f);
    auto& slider = track.GetSceneObject().AddComponent<Slider>();
    slider.minValue = 0.0f;
    // The bar runs from 0 to 100, the same scale as the "0" the text below it starts with.
    slider.maxValue = 100.0f;
    // The bar only reports progress, so the player must not be able to drag it.
    slider.interactable = false;
    // The fill has no size of its own here; the slider receives its rect through fillRect.
    Image& fill = MakeBox(scene, "Fill", track.GetSceneObject(), Centred({0.0f, 0.0f}, {0.0f, 0.0f}),
                          Palette::kGo, 30.0f);
    slider.fillRect = fill.GetSceneObject().GetComponent<RectTransform>();
    loading.loadingProgress = &slider;
    loading.loadText =
        &MakeLabel(scene, "LoadText", loadingPage, Centred({0.0f, -110.0f}, {400.0f, 80.0f}), "0", 56.0f);
}

void BuildSelection(Scene& scene, SceneObject& page, const Ref<MenuTemplate::MenuScript>& menu) {
    AddPageTitle(scene, page, "DEMOS", "Pick a widget to try.");
    const std::array<std::pair<const char*, DemoPage>, 7> entries{{
        {"NOTIFICATION", kNotificationPage},
        {"TWO-STATE BUTTON", kCustomButtonPage},
        {"CLOSE BUTTON", kCloseButtonPage},
        {"ITEM DESCRIPTION", kItemDescriptionPage},
        {"MAP", kMapPage},
        {"ON / OFF", kOnOffPage},
        {"ANIMATION", kAnimationPage},
    }};
    // Seven buttons going down in steps of 170 end at 480 - 6 * 170 = -540.
    float y = 480.0f;
    for (const auto& [caption, target] : entries) {
        // A plain copy for the closure, because a structured binding such as target cannot be
        // captured by a lambda before C++20.
        const DemoPage opened = target;
        // The page number goes into the object name, so the first button is "Open1" and the last
        // "Open7".
        MakeDemoButton(scene, std::string("Open") + std::to_string(static_cast<int>(opened)), page, {0.0f, y},
                       caption, Palette::kCalm, [menu, opened] {
                           if (menu) {
                               menu->ShowPage(opened);
                           }
                       });
        y -= 170.0f;
    }
}

void BuildNotificationPage(Scene& scene, SceneObject& page) {
    AddPageTitle(scene, page, "NOTIFICATION", "Make a friend.");
    auto& notification = page.AddComponent<MenuTemplate::Notification>();
    notification.outPutText =
        &MakeLabel(scene, "outPutText", page, Centred({0.0f, 380.0f}, {1000.0f, 90.0f}), "", 52.0f);
    const Ref<MenuTemplate::Notification> target(&notification);
    float y = 150.0f;
    for (const char* name : {"Ada", "Bruno", "Chiara", ""}) {
        // The closure keeps this string by value, so the name is still there when the button is
        // clicked.
        const std::string friendName = name;
        // An empty name would leave the button without a caption, so it gets a substitute for its
        // object name and its caption. The handler still passes the name on unchanged.
        MakeDemoButton(scene, "Befriend" + (friendName.empty() ? std::string("Nobody") : friendName), page,
                       {0.0f, y}, friendName.empty() ? std::string("(NO NAME)") : friendName, Palette::kGo,
                       [target, friendName] {
                           if (target) {
                               target->OutPutNotification(friendName);
                           }
                       });
        y -= 170.0f;
    }
}

// The component sits on a holder that has no picture of its own, with the two faces as children.
// That way either face can be switched off without switching off the component.
void BuildCustomButtonPage(Scene& scene, SceneObject& page) {
    AddPageTitle(scene, page, "TWO-STATE BUTTON", "Hold it down, then let go.");
    SceneObject& holder = MakeRect(scene, "CustomButton", page, Centred({0.0f, 100.0f}, {560.0f, 220.0f}));
    auto& custom = holder.AddComponent<MenuTemplate::CustomButton>();
    Image& normal =
        MakeBox(scene, "NormalButton", holder, Centred({0.0f, 0.0f}, {560.0f, 220.0f}), Palette::kGo, 60.0f);
    MakeLabel(scene, "Caption", normal.GetSceneObject(), Centred({0.0f, 0.0f}, {560.0f, 120.0f}), "PRESS ME",
              72.0f);
    // The pressed face is 16 units shorter and 8 lower, so its bottom edge stays at -8 - 102 =
    // -110, level with the normal face, while its top drops from 110 to 94. The button seems to
    // sink in place.
    Image& pressed = MakeBox(scene, "PressedButton", holder, Centred({0.0f, -8.0f}, {540.0f, 204.0f}),
                             Palette::kWarn, 60.0f);
    MakeLabel(scene, "Caption", pressed.GetSceneObject(), Centred({0.0f, 0.0f}, {540.0f, 120.0f}), "PRESSED",
              72.0f);
    pressed.GetSceneObject().SetActive(false);
    custom.NormalButton = &normal.GetSceneObject();
    custom.PressedButton = &pressed.GetSceneObject();
}

void BuildCloseButtonPage(Scene& scene, SceneObject& page) {
    AddPageTitle(scene, page, "CLOSE BUTTON", "The cross closes the panel and itself.");
    Image& panel = MakeBox(scene, "ClosablePanel", page, Centred({0.0f, 150.0f}, {760.0f, 520.0f}),
                           Palette::kSolidPanel, 50.0f);
    MakeLabel(scene, "PanelText", panel.GetSceneObject(), Centred({0.0f, 0.0f}, {700.0f, 100.0f}), "A PANEL",
              72.0f);
    // The cross sits over the panel's corner as its later sibling, so closing hides both.
    Button& cross = MakeButton(scene, "CloseButton", page, Centred({340.0f, 370.0f}, {120.0f, 120.0f}), "X",
                               Palette::kWarn, [] {});
    auto& closer = cross.GetSceneObject().AddComponent<MenuTemplate::CloseButton>();
    closer.Panel = &panel.GetSceneObject();
    // Drops the empty handler MakeButton was given, leaving Close as the one action.
    cross.RemoveAllListeners();
    cross.AddListener(CallOn(Ref<MenuTemplate::CloseButton>(&closer), &MenuTemplate::CloseButton::Close));
    const Ref<SceneObject> panelObject(&panel.GetSceneObject());
    const Ref<SceneObject> crossObject(&cross.GetSceneObject());
    // Brings back both objects, since showing the panel alone would leave no cross to close it
    // with. The button belongs to the page, not the panel, and its top edge at -235 is below the
    // panel's bottom at -110, so it stays reachable in either state.
    MakeDemoButton(scene, "OpenPanelButton", page, {0.0f, -300.0f}, "OPEN THE PANEL", Palette::kCalm,
                   [panelObject, crossObject] {
                       for (const Ref<SceneObject>& object : {panelObject, crossObject}) {
                           if (SceneObject* shown = object.Get()) {
                               shown->SetActive(true);
                           }
                       }
                   });
}

void BuildItemDescriptionPage(Scene& scene, SceneObject& page) {
    AddPageTitle(scene, page, "ITEM DESCRIPTION", "Tap an item to read about it.");
    // Placed on the page instead of the window, so the component stays active while the window is
    // hidden.
    auto& window = page.AddComponent<MenuTemplate::ItemDescription>();
    const Ref<MenuTemplate::ItemDescription> windowRef(&window);
    const std::array<std::pair<const char*, const char*>, 3> items{{
        {"Sword", "Sharp, and a little heavy."},
        {"Shield", "Stops what the sword does not."},
        {"Potion", "Tastes of mint. Heals a bit."},
    }};
    // Three items of width 260 at -300, 0 and 300 form a centred row with gaps of 40.
    float x = -300.0f;
    for (const auto& [name, description] : items) {
        Button& item = MakeButton(scene, name, page, Centred({x, 300.0f}, {260.0f, 260.0f}), name,
                                  Palette::kGold, [] {});
        // Relies on MakeButton putting the caption first among the button's children, with a Text
        // on it. Changing that order there breaks this line.
        item.GetSceneObject().GetChild(0)->GetComponent<Text>()->fontSize = 52.0f;
        auto& opener = item.GetSceneObject().AddComponent<MenuTemplate::ItemDescriptionShow>();
        opener.itemDescription = windowRef;
        item.RemoveAllListeners();
        item.AddListener(CallOn(Ref<MenuTemplate::ItemDescriptionShow>(&opener),
                                &MenuTemplate::ItemDescriptionShow::PressButton));
        x += 300.0f;
    }
    Image& box = MakeBox(scene, "itemDescriptionWindow", page, Centred({0.0f, -180.0f}, {900.0f, 480.0f}),
                         Palette::kSolidPanel, 50.0f);
    SceneObject& windowObject = box.GetSceneObject();
    window.itemDescriptionWindow = &windowObject;
    // Reads the same array as the buttons above, so each entry shares its button's name and
    // objectList follows the order of the row.
    for (const auto& [name, description] : items) {
        SceneObject& entry = MakeRect(scene, name, windowObject, Centred({0.0f, 60.0f}, {860.0f, 260.0f}));
        MakeLabel(scene, "ItemName", entry, Centred({0.0f, 60.0f}, {860.0f, 100.0f}), name, 72.0f);
        Text& line =
            MakeLabel(scene, "ItemText", entry, Centred({0.0f, -50.0f}, {860.0f, 70.0f}), description, 44.0f);
        line.bold = false;
        entry.SetActive(false);
        window.objectList.emplace_back(&entry);
    }
    // A child of the window, so it appears and disappears along with it.
    MakeButton(scene, "CloseDescriptionButton", windowObject,
               {kBottom, kBottom, {0.0f, 40.0f}, {360.0f, 110.0f}}, "CLOSE", Palette::kWarn,
               CallOn(windowRef, &MenuTemplate::ItemDescription::HideItemDescription));
    windowObject.SetActive(false);
}

void BuildMapPage(Scene& scene, SceneObject& page) {
    AddPageTitle(scene, page, "MAP", "Drag the map; it stops at its edges.");
    Image& frame =
        MakeBox(scene, "Viewport", page, Centred({0.0f, 0.0f}, {900.0f, 1000.0f}), Palette::kPill, 0.0f);
    SceneObject& viewport = frame.GetSceneObject();
    // Clips the map to the frame, as the land is much larger than the viewport.
    viewport.AddComponent<RectMask>();
    auto& map = viewport.AddComponent<MenuTemplate::Map>();
    // The land overhangs the viewport by (1800 - 900) / 2 = 450 on the left and right and by (1700
    // - 1000) / 2 = 350 at the top and bottom. That is how far it can move from the centre before
    // an edge shows.
    Image& background =
        MakeBox(scene, "MapBackground", viewport, Centred({0.0f, 0.0f}, {1800.0f, 1700.0f}), kLand, 0.0f);
    // Lets the pointer hit the land itself, which a drag needs.
    background.raycastTarget = true;
    SceneObject& land = background.GetSceneObject();
    // Lake, river, fields and towns are children of the land, placed from its centre, so they move
    // with it. The river's lower end, -100 - 750 = -850, meets the land's bottom edge exactly.
    MakeBox(scene, "Lake", land, Centred({-450.0f, 350.0f}, {520.0f, 380.0f}), kWater, 180.0f);
    MakeBox(scene, "River", land, Centred({300.0f, -100.0f}, {120.0f, 1500.0f}), kWater, 60.0f);
    MakeBox(scene, "Fields", land, Centred({-300.0f, -450.0f}, {600.0f, 400.0f}), kField, 30.0f);
    const std::array<std::pair<const char*, glm::vec2>, 4> towns{{
        {"NORTHWICK", {-450.0f, 620.0f}},
        {"EASTMERE", {650.0f, 300.0f}},
        {"SOUTHBY", {-300.0f, -720.0f}},
        {"MIDDLETON", {-60.0f, 60.0f}},
    }};
    for (const auto& [name, position] : towns) {
        MakeLabel(scene, "Town", land, Centred(position, {420.0f, 80.0f}), name, 52.0f);
    }
    map.MapObj = &land;
    map.Viewport_Dimensions = viewport.GetComponent<RectTransform>();
}

void BuildOnOffPage(Scene& scene, SceneObject& page) {
    AddPageTitle(scene, page, "ON / OFF", "Tap the switch.");
    Image& track =
        MakeBox(scene, "SwitchSlide", page, Centred({0.0f, 150.0f}, {260.0f, 120.0f}), Palette::kPill, 60.0f);
    auto& slide = track.GetSceneObject().AddComponent<MenuTemplate::Switch_Slide>();
    // The knob is placed at the component's own offX, so the picture starts in the off position
    // and follows that value if it changes.
    Image& knob = MakeBox(scene, "Knob", track.GetSceneObject(),
                          Centred({slide.offX, 0.0f}, {110.0f, 110.0f}), Palette::kWhite, 55.0f);
    slide.knob = knob.GetSceneObject().GetComponent<RectTransform>();
    auto& labels = page.AddComponent<MenuTemplate::OnOff>();
    // ON and OFF occupy the same spot, so they are readable only while one of them is hidden. Both
    // go to OnOff together with the switch.
    Text& on = MakeLabel(scene, "textON", page, Centred({0.0f, -20.0f}, {400.0f, 110.0f}), "ON", 96.0f);
    on.colour = Palette::kGo;
    Text& off = MakeLabel(scene, "textOFF", page, Centred({0.0f, -20.0f}, {400.0f, 110.0f}), "OFF", 96.0f);
    off.colour = Palette::kSpent;
    labels.textON = &on.GetSceneObject();
    labels.textOFF = &off.GetSceneObject();
    labels.switchSlide = &slide;
}

void BuildAnimationPage(Scene& scene, SceneObject& page) {
    AddPageTitle(scene, page, "ANIMATION", "The holder keeps the animator for the button.");
    Image& badge = MakeBox(scene, "AnimatedBadge", page, Centred({0.0f, 200.0f}, {360.0f, 360.0f}),
                           Palette::kGold, 180.0f);
    MakeLabel(scene, "BadgeText", badge.GetSceneObject(), Centred({0.0f, 0.0f}, {300.0f, 120.0f}), "\u2605",
              180.0f);
    badge.GetSceneObject().AddComponent<Animator>().RegisterClip(kSlideTrigger,
                                                                 AnimatorClip::Bounce(0.35f, 0.6f));
    auto& holder = badge.GetSceneObject().AddComponent<MenuTemplate::SlideAnimation>();
    const Ref<MenuTemplate::SlideAnimation> holderRef(&holder);
    MakeDemoButton(scene, "PlayAnimationButton", page, {0.0f, -200.0f}, "PLAY IT", Palette::kGo, [holderRef] {
        // This function does not set anim, so the handler tests it as well as the holder before
        // firing the trigger.
        if (holderRef && holderRef->anim) {
            holderRef->anim->SetTrigger(kSlideTrigger);
        }
    });
}

}  // namespace

// Creates the start and menu components before any page, because the buttons capture a Ref to the
// menu. Siblings created later are drawn on top, so the selection comes first, then the widget
// pages, and the starting and loading pages last.
void BuildMenuTemplateDemo(Scene& scene) {
    BuildEventSystem(scene);
    SceneObject& canvas = MakeCanvas(scene, "Canvas");
    // The start page and the menu sit on the canvas, which stays up while the pages come and go.
    auto& start = canvas.AddComponent<MenuTemplate::StartScript>();
    auto& menu = canvas.AddComponent<MenuTemplate::MenuScript>();
    start.menuScript = &menu;
    const Ref<MenuTemplate::MenuScript> menuRef(&menu);

    SceneObject& selection = MakePage(scene, "DemoSelect", canvas, false);
    start.DemoSelect = &selection;
    // Has to come before the slots are assigned by index below.
    menu.pages.resize(kPageCount);
    menu.pages[kSelection] = &selection;
    BuildSelection(scene, selection, menuRef);

    const std::array<std::pair<const char*, void (*)(Scene&, SceneObject&)>, 7> pages{{
        {"NotificationPage", BuildNotificationPage},
        {"CustomButtonPage", BuildCustomButtonPage},
        {"CloseButtonPage", BuildCloseButtonPage},
        {"ItemDescriptionPage", BuildItemDescriptionPage},
        {"MapPage", BuildMapPage},
        {"OnOffPage", BuildOnOffPage},
        {"AnimationPage", BuildAnimationPage},
    }};
    // Starts at 1, as slot 0 already holds the selection, and after seven steps the last page
    // lands in slot 7.
    int index = kNotificationPage;
    for (const auto& [name, build] : pages) {
        SceneObject& page = MakePage(scene, name, canvas, false);
        build(scene, page);
        // Added after the page's own widgets, which makes it the last sibling, so nothing on the
        // page covers it.
        AddBackButton(scene, page, menuRef);
        menu.pages[static_cast<std::size_t>(index++)] = &page;
    }

    // The loading page's bar sits on top of the pages it hands over to.
    auto* loadingHolder = &scene.CreateObject("LoadingScript", &canvas);
    auto& loading = loadingHolder->AddComponent<MenuTemplate::LoadingScript>();
    loading.startScript = &start;
    loading.menusScript = &menu;
    start.loadingScript = &loading;
    BuildStartAndLoading(scene, canvas, start, loading);
}

// Hands over the builder under scene index 0 instead of building at once. The lambda captures
// nothing, so it depends on no object's lifetime.
void RegisterMenuTemplateDemo(Engine& engine) {
    engine.Scenes().Register(0, [](Scene& scene) { BuildMenuTemplateDemo(scene); });
}

}  // namespace Tollmere::Content
