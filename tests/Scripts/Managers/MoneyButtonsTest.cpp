// The main screen's money buttons: three upgrades, collect and extra life, on a small station.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Store/SettingsStore.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Scripts/Managers/ButtonManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/TimeManager.h"
#include "Support/StationSceneFixture.h"

namespace Tollmere::Scripts::Managers {
namespace {

using namespace Tollmere::Platform;

// The station of the fixture (customer prices 100, 200; wagon 300, 600; trip 50, 60, 70), a
// game manager holding `money`, the time manager with `lives` saved, and the button manager with its five
// buttons, each with its labels and (for the upgrades) a price tag as the last child.
class MoneyButtonsTest : public Testing::StationSceneFixture {
protected:
    // The save values go into the store before the station and the managers are built, so that
    // they are already there when the components start. A test may call this again once it has
    // loaded scene 0, which gives each case its own managers.
    void Open(int money, int lives = 5, Layout layout = {}) {
        store->SetInt("money", money);
        store->SetInt("currentLiveCount", lives);
        BuildStation(layout);
        Build([&](Scene& scene) {
            scene.CreateObject("GameManager").AddComponent<GameManager>();
            scene.CreateObject("TimeManager").AddComponent<TimeManager>();
            buttons = &scene.CreateObject("ButtonManager").AddComponent<ButtonManager>();
            // The member pointer lets one helper create the object, add its Button and wire it
            // into whichever field of the manager is named. The returned object becomes the parent
            // of that button's labels.
            const auto button = [&](const char* name, Ref<Button> ButtonManager::*field) {
                SceneObject& object = scene.CreateObject(name);
                buttons->*field = &object.AddComponent<Button>();
                return &object;
            };
            const auto label = [&](SceneObject* parent, const char* name, Ref<Text> ButtonManager::*field) {
                buttons->*field = &scene.CreateObject(name, parent).AddComponent<Text>();
            };
            SceneObject* customer = button("customerButton", &ButtonManager::customerButton);
            label(customer, "customerLevelText", &ButtonManager::customerLevelText);
            label(customer, "customerPriceText", &ButtonManager::customerPriceText);
            // The tag is created after both labels because Tag() takes the last child. A child
            // added behind it would be taken for the tag.
            scene.CreateObject("PriceTag", customer);
            SceneObject* wagon = button("wagonButton", &ButtonManager::wagonButton);
            label(wagon, "wagonLevelText", &ButtonManager::wagonLevelText);
            label(wagon, "wagonPriceText", &ButtonManager::wagonPriceText);
            scene.CreateObject("PriceTag", wagon);
            SceneObject* trip = button("tripButton", &ButtonManager::tripButton);
            label(trip, "tripLevelText", &ButtonManager::tripLevelText);
            label(trip, "tripPriceText", &ButtonManager::tripPriceText);
            scene.CreateObject("PriceTag", trip);
            SceneObject* income = button("incomeButton", &ButtonManager::incomeButton);
            label(income, "incomeText", &ButtonManager::incomeText);
            button("extraLiveButton", &ButtonManager::extraLiveButton);
        });
        // One frame lets the components start and set their first labels and button states, which
        // the tests read right after Open.
        RunFrames(1);
    }

    static bool Enabled(const Ref<Button>& button) { return button->interactable; }
    // Meant for the three upgrade buttons. On the income button the last child is its label, and
    // the extra life button has no child, so the index would be -1.
    static SceneObject& Tag(const Ref<Button>& button) {
        SceneObject& object = button->GetSceneObject();
        return *object.GetChild(object.ChildCount() - 1);
    }

    // Set again by each Open. Once another scene is loaded the pointer is stale until the next
    // Open.
    ButtonManager* buttons = nullptr;
};

TEST_F(MoneyButtonsTest, ExtraLifeNeedsFiveHundredAndALifeMissing) {
    struct Case {
        int money;
        int lives;
        bool enabled;
    };
    // Each condition fails alone once: 499 is one short with a life missing, and 500 is enough but
    // five lives leave nothing to refill. Exactly 500 passes, and so does having no life at all.
    const Case cases[] = {
        {499, 4, false}, {500, 4, true}, {500, 5, false}, {100000, 5, false}, {500, 0, true}};
    for (const Case& c : cases) {
        Open(c.money, c.lives);
        EXPECT_EQ(Enabled(buttons->extraLiveButton), c.enabled)
            << c.money << " money, " << c.lives << " lives";
        // Replaces the scene just tested, so the next Open does not build a second set of managers
        // beside the first.
        engine->Scenes().LoadImmediately(0);
    }
}

TEST_F(MoneyButtonsTest, ExtraLifePaysFiveHundredAndRefillsOnlyBelowFiveLives) {
    Open(600, 5);
    // Building the scene raises signals too. Dropping them leaves those caused by the press.
    raises.clear();
    // The handler is called directly, past the disabled button, so it is the handler's own check
    // of the lives that must stop the trade.
    buttons->ExtraLiveButton();
    EXPECT_TRUE(raises.empty()) << "five lives: nothing to refill";
    engine->Scenes().LoadImmediately(0);
    Open(600, 4);
    raises.clear();
    buttons->ExtraLiveButton();
    // The time manager answers the refill with its own signals in between.
    ASSERT_GE(raises.size(), 3u);
    EXPECT_EQ(raises[0], "CoreGameSignals.OnTrade(-500)");
    EXPECT_EQ(raises[1], "CoreGameSignals.OnRefillLives");
    // The update comes after the trade and the refill, so the labels and buttons are redrawn from
    // the reduced money and the full lives.
    EXPECT_EQ(raises.back(), "UISignals.OnUpdateInterface");
    EXPECT_EQ(TimeManager::Instance(GetEngine())->GetLiveCount(), 5);
}

TEST_F(MoneyButtonsTest, UpgradesShowTheNextLevelAndPriceAndNeedTheMoney) {
    // One amount covers both outcomes: 299 is above the first customer price of 100 and the first
    // trip price of 50, but one below the wagon's 300.
    Open(299);
    EXPECT_EQ(buttons->customerLevelText->text, "Level 1");
    EXPECT_EQ(buttons->customerPriceText->text, "100");
    EXPECT_TRUE(Enabled(buttons->customerButton));
    EXPECT_EQ(buttons->wagonLevelText->text, "Level 1");
    EXPECT_EQ(buttons->wagonPriceText->text, "300");
    EXPECT_FALSE(Enabled(buttons->wagonButton)) << "299 is short of 300";
    EXPECT_EQ(buttons->tripPriceText->text, "50");
    EXPECT_TRUE(Enabled(buttons->tripButton));
    EXPECT_TRUE(Tag(buttons->tripButton).ActiveSelf());
}

TEST_F(MoneyButtonsTest, APurchasePaysThePriceShownBeforeThePressAndTheLabelsMoveOn) {
    Open(1000);
    raises.clear();
    buttons->AddCustomerButton();
    // The customer is added before the trade is raised, yet the trade carries 100, the price of
    // the level just bought. Reading the price after the level has moved on would charge 200.
    EXPECT_EQ(raises, (std::vector<std::string>{"IdleSignals.OnAddCustomer", "CoreGameSignals.OnTrade(-100)",
                                                "UISignals.OnUpdateInterface"}));
    EXPECT_EQ(buttons->customerLevelText->text, "Level 2");
    EXPECT_EQ(buttons->customerPriceText->text, "200");
    raises.clear();
    buttons->AddTripButton();
    // The trade is again the second signal, behind the one for the trip, and carries the first
    // trip price of 50.
    EXPECT_EQ(raises.at(1), "CoreGameSignals.OnTrade(-50)");
}

TEST_F(MoneyButtonsTest, AUsedUpTrackShowsMaxInBoldHidesItsTagAndStaysDisabled) {
    store->SetInt("tripLevel", 3);  // past the three trip prices
    // With a million in hand, lack of money cannot be what disables the trip button.
    Open(1000000);
    EXPECT_EQ(buttons->tripLevelText->text, "M A X");
    EXPECT_TRUE(buttons->tripLevelText->bold);
    EXPECT_EQ(buttons->tripPriceText->text, "");
    EXPECT_FALSE(Tag(buttons->tripButton).ActiveSelf());
    EXPECT_FALSE(Enabled(buttons->tripButton));
    EXPECT_TRUE(Enabled(buttons->wagonButton)) << "the other tracks go on";
}

TEST_F(MoneyButtonsTest, TheCustomerButtonNeedsRoomAtTheStationButKeepsItsLabels) {
    // Seven waiting places: a sixth passenger pair has no free place left.
    store->SetInt("passengerCount", 6);
    // The money is far above the price of 100, so the full station alone keeps the button
    // disabled.
    Open(100000);
    EXPECT_FALSE(Station().AbleToTakePassenger());
    EXPECT_FALSE(Enabled(buttons->customerButton));
    // Unlike a used-up track, this one still has a level to sell, so its level and price stay
    // readable while the button waits for room.
    EXPECT_EQ(buttons->customerLevelText->text, "Level 1");
    EXPECT_EQ(buttons->customerPriceText->text, "100");
}

TEST_F(MoneyButtonsTest, CollectIsEnabledOnlyWithIncomeWaitingWhichItsLabelShows) {
    Open(0);
    EXPECT_FALSE(Enabled(buttons->incomeButton));
    EXPECT_EQ(buttons->incomeText->text, "0");
    // The income is put straight into the stats manager, so the test raises the interface update
    // itself before reading the button.
    Stats().GatherStationIncome(7);
    Ui().OnUpdateInterface.Raise();
    EXPECT_TRUE(Enabled(buttons->incomeButton));
    EXPECT_EQ(buttons->incomeText->text, "7");
    raises.clear();
    buttons->CollectButton();
    EXPECT_EQ(raises.front(), "IdleSignals.OnCollectIncome");
    // The test raises no update here: the press must bring the button up to date by itself.
    EXPECT_FALSE(Enabled(buttons->incomeButton)) << "the collection empties it";
}

}  // namespace
}  // namespace Tollmere::Scripts::Managers
