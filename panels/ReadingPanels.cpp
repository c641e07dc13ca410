#include "measurement/ReadingPanels.h"

engine::Node* createReadingPanel(const std::string&, btframework::BTContext*, engine::Size, const std::string&,
                                 LiveScene*, bool) {
    return nullptr;
}
