#pragma once

#include "core/context/BTContext.h"
#include "screens/common/Theme.h"

namespace btframework {

/// The device picker: it scans, lists the meters it finds, and opens the live scene of the one that is touched.
/// Without a context it starts a new measurement; with one it finds that measurement another meter of the same model.
class DeviceListView : public engine::Node {
public:
    /// The picker as a screen of its own.
    static engine::Scene* createScene(BTContext* context);
    static DeviceListView* create(BTContext* context) { return engine::make<DeviceListView>(nullptr, context); }
    /// With a parent, it adds itself to it and fills it. Without, it fills the screen.
    bool init(engine::Node* parent, BTContext* context);

    /// From now on a surface change replaces the screen by a new picker. Embedded, the picker leaves that to its tab.
    void handlingRotate();
    void unhandlingRotate();
    /// Stops the scan for good.
    void dispose();

    /// "#" and what follows the first hyphen of an advertised name, less what would break a line of a data file.
    static std::string getSerialNo(const std::string& name);
    static std::string getModelName(const std::string& name) { return name.substr(0, name.find('-')); }

private:
    void drawContents(const engine::Rect& area);
    void drawHeader(const engine::Rect& area);
    engine::TouchListener buttonListener() { return std::bind_front(&DeviceListView::touchButtonCallback, this); }
    void touchButtonCallback(engine::Widget* sender, engine::TouchPhase phase);

    void rescan();
    void clearList();
    void updatelist(float dt);
    /// Looks at the name that the scan has for the device now, and lists the device by it when it names a meter.
    void addDevice(int index);
    void showDevice(int index, const ModelDelegate& model);
    void openDevice(int index);
    /// Stays, still scanning, when there is no next screen.
    void leaveFor(engine::Scene* next, engine::Transition transition);

    BTContext* _context = nullptr;
    engine::Ptr<engine::ListView> _listView;
    /// What the picker knows of each device of the scan, by its index there.
    struct Found {
        std::string heard;  ///< The name last looked at.
        std::string listed; ///< The name of a meter under which it is listed, if it is.
        engine::Ptr<engine::Node> row;
    };
    std::vector<Found> _found;
};

} // namespace btframework
