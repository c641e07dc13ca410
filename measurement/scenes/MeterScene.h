#pragma once

#include "core/context/BTContext.h"
#include "core/link/MeterFunction.h"
#include "database/Datasource.h"
#include "screens/common/Screen.h"

/// What the live scene and the viewer share: the model's working database, a header, and under it the panel for one
/// meter function. A panel finds the datasource in its user data, and the scene as the parent of its parent.
class MeterScene : public btframework::Screen {
public:
    /// Of the power readings on show.
    std::string wiring;

protected:
    explicit MeterScene(const std::string& modelName) : datasource(modelName) {}

    /// Builds the contents area with the panel for `shownFunction`, and then the header, which it gives.
    engine::Node* drawBands(const std::string& title, bool controlDevice);
    /// Makes the contents area there, with the panel for `shownFunction`.
    void drawContents(const engine::Rect& area, bool controlDevice);
    /// Replaces the panel by the one for `shownFunction`.
    void drawContents(bool controlDevice);
    /// The model's name and the shown function.
    std::string fullTitle() const;

    /// Hands the datasource to the panel on show. Until then the panel reads nothing.
    void lendDatabase();

    /// Null when the function has no panel of its own.
    virtual engine::Node* createPanel(engine::Size size, bool controlDevice) = 0;
    /// Whether a panel may read the working database yet.
    virtual bool isDatabaseReady() const { return true; }
    virtual void removePanel();
    virtual void onBack() = 0;

    btframework::BTContext* context = btframework::BTContext::getInstance();
    Datasource datasource;
    std::string shownFunction = FUNCTION_UNKNOWN;

private:
    engine::Node* drawHeader(const engine::Rect& area, const std::string& title);
    void touchButtonCallback(engine::Widget* sender, engine::TouchPhase phase);

    engine::Ptr<engine::Layout> _contentsArea;
    engine::Ptr<engine::Node> _panel;
    engine::Ptr<engine::Label> _titleLabel;
};
