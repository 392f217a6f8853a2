#include "MenuTemplate/Map.h"

#include <gtest/gtest.h>

#include <string>

#include "Platform/UI/Image.h"
#include "Platform/UI/InterfaceFixture.h"

namespace MenuTemplate {
namespace {

using namespace Tollmere::Platform;

// A viewport centred on the canvas with the map under it, centred too; the map's anchored
// position is then its offset from the viewport's centre.
class MapTest : public Tollmere::Testing::InterfaceFixture {
protected:
    void BuildMap(glm::vec2 viewportSize, glm::vec2 mapSize) {
        Build([&](Scene& scene) {
            SceneObject& viewport = scene.CreateObject("Viewport", &canvas->GetSceneObject());
            auto& viewportRect = viewport.AddComponent<RectTransform>();
            viewportRect.sizeDelta = viewportSize;
            viewportRect.anchoredPosition = {540.0f, 960.0f};
            viewportRect.SetAnchors({0, 0}, {0, 0});
            map = &viewport.AddComponent<Map>();

            SceneObject& background = scene.CreateObject("MapBackground", &viewport);
            mapRect = &background.AddComponent<RectTransform>();
            mapRect->sizeDelta = mapSize;
            mapRect->anchoredPosition = {123.0f, -45.0f};  // put back to the centre on the first frame
            background.AddComponent<Image>().raycastTarget = true;
            // A landmark near the map's top right that takes presses but is not part of the map
            // by name.
            SceneObject& town = scene.CreateObject("Town", &background);
            auto& townRect = town.AddComponent<RectTransform>();
            townRect.sizeDelta = {100.0f, 100.0f};
            townRect.anchoredPosition = {500.0f, 400.0f};
            town.AddComponent<Image>().raycastTarget = true;

            map->MapObj = &background;
            map->Viewport_Dimensions = &viewportRect;
        });
        RunFrames(1);
    }

    // A drag from `from` by `by` screen pixels, then one frame.
    void Drag(glm::vec2 from, glm::vec2 by) {
        Press(from);
        MoveTo(from + by);
        Release(from + by);
        RunFrames(1);
    }

    Map* map = nullptr;
    RectTransform* mapRect = nullptr;
};

TEST_F(MapTest, FirstFrameCentresTheMapAndLogsTheRoomVerticalFirst) {
    BuildMap({800.0f, 600.0f}, {1200.0f, 1000.0f});
    EXPECT_EQ(mapRect->anchoredPosition, glm::vec2(0.0f));
    EXPECT_EQ(map->Half_Map_Background_Dimensions, glm::vec2(600.0f, 500.0f));
    EXPECT_EQ(map->Half_Viewport_Dimensions, glm::vec2(400.0f, 300.0f));
    EXPECT_EQ(map->VerticalPixel, 200.0f);
    EXPECT_EQ(map->HorizontalPixel, 200.0f);
    EXPECT_TRUE(log.Contains("200  200"));
}

TEST_F(MapTest, DragsMoveTheMapWithinItsRoomAndEdgesHoldItInTheSameFrame) {
    BuildMap({800.0f, 600.0f}, {1200.0f, 1000.0f});
    struct Case {
        glm::vec2 by;
        glm::vec2 ends;
    };
    // Each drag starts at the map's centre, wherever the last one left it, and ends on the
    // map's background.
    const Case cases[] = {
        {{50.0f, -30.0f}, {50.0f, -30.0f}},     {{100.0f, 20.0f}, {150.0f, -10.0f}},
        {{300.0f, 0.0f}, {200.0f, -10.0f}},    // the map's left edge reaches the viewport's: held there
        {{0.0f, -450.0f}, {200.0f, -200.0f}},  // and its top edge
        {{-550.0f, 450.0f}, {-200.0f, 200.0f}},
    };
    for (const Case& c : cases) {
        const glm::vec2 from = glm::vec2(540.0f, 960.0f) + mapRect->anchoredPosition;
        Drag(from, c.by);
        EXPECT_EQ(mapRect->anchoredPosition, c.ends)
            << "after a drag by (" << c.by.x << ", " << c.by.y << ")";
    }
}

TEST_F(MapTest, AMapAsLargeAsItsViewportHasNoRoomAndCannotBeMoved) {
    BuildMap({800.0f, 600.0f}, {800.0f, 600.0f});
    EXPECT_EQ(map->VerticalPixel, 0.0f);
    EXPECT_EQ(map->HorizontalPixel, 0.0f);
    Drag({300.0f, 800.0f}, {120.0f, 80.0f});
    EXPECT_EQ(mapRect->anchoredPosition, glm::vec2(0.0f));
}

TEST_F(MapTest, AMapSmallerThanItsViewportStaysCentred) {
    BuildMap({800.0f, 600.0f}, {400.0f, 300.0f});
    EXPECT_LT(map->HorizontalPixel, 0.0f);
    Drag({450.0f, 900.0f}, {60.0f, 40.0f});
    EXPECT_EQ(mapRect->anchoredPosition, glm::vec2(0.0f));
}

TEST_F(MapTest, ADragOverSomethingNotNamedAsTheMapMovesNothing) {
    BuildMap({800.0f, 600.0f}, {1200.0f, 1000.0f});
    Drag({1040.0f, 1360.0f}, {15.0f, 15.0f});  // starts and stays on the town
    EXPECT_EQ(mapRect->anchoredPosition, glm::vec2(0.0f));
    EXPECT_EQ(map->raycastTest->Name(), "Town");
}

TEST_F(MapTest, ADragThatLeavesEveryObjectLogsOutOfBoundsAndMovesNothing) {
    BuildMap({800.0f, 600.0f}, {1200.0f, 1000.0f});
    Press({300.0f, 800.0f});
    MoveTo({300.0f, 1900.0f});  // above the map, where nothing takes the pointer
    EXPECT_TRUE(log.Contains(Map::kOutOfBounds));
    EXPECT_FALSE(map->raycastTest);
    Release({300.0f, 1900.0f});
    RunFrames(1);
    EXPECT_EQ(mapRect->anchoredPosition, glm::vec2(0.0f));
}

}  // namespace
}  // namespace MenuTemplate
