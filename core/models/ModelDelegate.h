#pragma once

#include "core/models/OriginCode.h"
#include "engine/base/Ref.h"

#include <span>
#include <string>
#include <vector>

namespace engine {
class Label;
class Layout;
class Node;
class Scene;
struct Size;
} // namespace engine

namespace btframework {

class BTData;
class BTDevice;

/// One column of the generic screens' record list. A row without a key ends a table of them.
struct DataListColInfo {
    enum Alignment { LEFT, CENTER, RIGHT };

    const char* key; ///< Of the column's title; also its name in the settings.
    float widthWeight;
    Alignment hAlign;
    int columnId; ///< The model's own, handed back to it for each cell.
    bool defaultVisible;
};

/// The rows of a column table, without its end. A null table has none.
inline std::span<const DataListColInfo> rowsOf(const DataListColInfo* table) {
    size_t count = 0;
    while (table && table[count].key)
        ++count;
    return {table, count};
}

/// The fields that the generic screens look for in a record, whatever the model.
enum RecordColumn : unsigned {
    RECORD_DATE = 10,
    RECORD_TIME = 20,
    RECORD_LATITUDE = 30,
    RECORD_LONGITUDE = 40,
    RECORD_COMMENT1 = 50,
    RECORD_COMMENT2 = 60,
    RECORD_SERIAL_NO = 70,
};

/// All that the framework knows of an instrument model. A model overrides what it has to offer.
class ModelDelegate : public engine::Ref {
public:
    using Fields = std::vector<std::string>;

    static constexpr int NO_FIELD = -1;

    std::string modelID;   ///< Names the folder of its data files and begins its settings keys.
    std::string modelName; ///< Begins its advertised name and each of its lines.
    std::string header;    ///< The column header of the generic data file.

    virtual bool hasBuzzer() { return false; }
    virtual bool canDownload() { return false; }
    virtual bool isAutoHold() { return true; }
    virtual bool checkBuzzer(const std::string& /*record*/) { return false; }

    virtual void onBeginTransaction() {}
    virtual void onEndTransaction() {}
    virtual void onSuspendTransaction() {}
    virtual void onResumeTransaction() {}

    virtual BTDevice* createDevice(const std::string& /*serialNo*/, const std::string& /*address*/) { return nullptr; }

    /// The live display of a record. `elapsed` is 0 at first, then the seconds that the last frame took.
    virtual engine::Node* createDisplay(const std::string& /*record*/, bool /*flag*/, float /*elapsed*/) {
        return nullptr;
    }
    virtual engine::Node* createDisplay(const std::string& /*record*/, bool /*flag*/, bool /*blinkPhase*/,
                                        float /*elapsed*/) {
        return nullptr;
    }

    /// The first row of the column table.
    virtual const DataListColInfo* getDataListColInfo() { return nullptr; }
    /// One cell of the record list; null when it is empty.
    virtual engine::Label* createDataListContent(const Fields&, const DataListColInfo*, const engine::Size&) {
        return nullptr;
    }
    /// The view of one record on the record-detail screen.
    virtual engine::Layout* createMeasDetail(const Fields&, const engine::Size&) { return nullptr; }
    /// Which field of a record holds that `RecordColumn`.
    virtual int getRecordColumnIndex(unsigned /*column*/) { return NO_FIELD; }

    /// The live measuring scene.
    virtual engine::Scene* createMainScene(BTData*, int /*originCode*/) { return nullptr; }
    /// The viewer of a stored data file.
    virtual engine::Scene* createSubScene(BTData*, int /*originCode*/) { return nullptr; }
};

} // namespace btframework
