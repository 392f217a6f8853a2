#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"
#include "Platform/UI/PointerEventHandler.h"

namespace Tollmere::Platform {

class RectTransform;

// A horizontal pager over equal panels. It sits on the viewport object; `content` is the
// RectTransform holding the panels as children, panel i laid out i * PanelWidth() to the right
// of panel 0, so that a content anchoredPosition.x of -i * PanelWidth() shows panel i. Dragging
// moves the content with the pointer (held within the first and last panel); releasing eases
// it to the nearest panel. It starts on startingPanel when first activated and on its first frame, and at
// rest it holds the content on the current panel (so a resize that changes the panel width keeps the panel in
// view). The snap runs on unscaled time, so the pager works in a paused game.
class SnapScrollView : public Component, public PointerEventHandler {
public:
    // Empty: the viewport's first child with a RectTransform.
    Ref<RectTransform> content;
    int startingPanel = 0;
    // 0: the viewport's width.
    float panelWidth = 0.0f;
    float snapSeconds = 0.25f;

    int PanelCount() const;
    float PanelWidth() const;
    // The panel the view rests on or is easing to; while dragging, the one nearest the view.
    int CurrentPanel() const;
    bool IsDragging() const { return _dragging; }
    bool IsSnapping() const { return _snapping; }

    // Moves to a panel (clamped to the ones there are), easing or at once.
    void SnapTo(int panel, bool animate = true);

    PointerEventMask HandledEvents() const override { return kDragEvents; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    void OnCreate() override { SnapTo(startingPanel, false); }
    // Taken again on the first frame, so whoever sets the starting panel as the scene starts
    // (before this view's first frame) decides where it opens; unless the player already moved it.
    void OnFirstFrame() override {
        if (!_moved) {
            SnapTo(startingPanel, false);
        }
    }
    void OnFrame() override;
    void OnDeactivate() override;

private:
    RectTransform* Content() const;
    int ClampPanel(int panel) const;
    int NearestPanel() const;
    void SetContentX(float x);

    bool _dragging = false;
    bool _moved = false;
    float _dragStartX = 0.0f;
    float _dragTravel = 0.0f;

    bool _snapping = false;
    int _targetPanel = 0;
    float _snapFromX = 0.0f;
    float _snapTime = 0.0f;
};

}  // namespace Tollmere::Platform
