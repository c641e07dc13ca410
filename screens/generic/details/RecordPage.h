#pragma once

#include "screens/common/Theme.h"
#include "screens/generic/Record.h"

namespace btframework {

/// One record on a sheet of paper, in plain design units whatever the UI scale. Its tag is the record's index.
class RecordPage : public engine::Layout {
public:
    enum ButtonTag { TAG_COMMENTS = -120, TAG_MAP = -121 };

    /// Where the blocks lie. The page's corners are left to the screen's buttons.
    struct Blocks {
        static Blocks portrait(engine::Size page);
        static Blocks landscape(engine::Size page);

        engine::Rect dataInfo;
        engine::Rect display;
        engine::Rect measData;
        engine::Rect measInfo;
    };

    /// Stands for a latitude or longitude that was not recorded.
    static constexpr const char* NO_COORDINATE = "-";

    bool init(BTContext* context, const Record& record, engine::Size size, const Blocks& blocks,
              engine::TouchListener onTouch);

    void showComments(const Record& record);

private:
    static engine::Node* createDataInfo(engine::Size size, const Record& record);
    engine::Node* createDisplay(engine::Size size, const Record& record) const;
    engine::Node* createMeasData(engine::Size size, const Record& record) const;
    engine::Node* createMeasInfo(engine::Size size, const Record& record);
    void addLocationLine(engine::Node& block, const Record& record) const;
    engine::Node* createLocation(const Record& record) const;

    BTContext* _context = nullptr;
    engine::TouchListener _onTouch;
    engine::Ptr<engine::Label> _comments;
    engine::Ptr<engine::Label> _watermark;
};

} // namespace btframework
