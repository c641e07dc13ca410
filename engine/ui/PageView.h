#pragma once

#include "engine/ui/ScrollView.h"

namespace engine {

/// Pages side by side, each as large as the view. A swipe turns to the next one.
class PageView : public ScrollView {
public:
    static PageView* create(Size size) { return makeNode<PageView>(size); }
    explicit PageView(Size size) : ScrollView(Axis::Horizontal, size) {}

    int getPageCount() const { return static_cast<int>(getChildren().size()); }
    int getCurrentPageIndex() const { return _current; }
    /// Null when there are no pages.
    Node* getCurrentPage() const;
    /// Shows the page at once. The listener is not told.
    void setCurrentPageIndex(int index);
    /// Told when a swipe has turned to another page.
    void setTurnListener(std::function<void()> listener) { _turnListener = std::move(listener); }

protected:
    void onReleased() override;
    void coast(float seconds) override;

private:
    int nearestPage(int index) const { return std::clamp(index, 0, std::max(0, getPageCount() - 1)); }
    float restingScroll() const { return getMinScroll() + _current * getWidth(); }

    int _current = 0;
    std::function<void()> _turnListener;
};

} // namespace engine
