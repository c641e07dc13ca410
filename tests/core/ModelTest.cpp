/*
 * Checks how a model is found, how it turns the instrument's lines into records and how it shows a
 * record in a list and in a detail view. A record is text separated by commas, whose columns the
 * models, the file header and the views must agree on. Many of the cases are short or empty
 * records, which the views have to bear.
 */
#include "core/link/BTDeviceDelegate.h"
#include "core/models/ModelManager.h"
#include "core/text/LocalizedString.h"
#include "core/text/StringUtils.h"
#include "engine/engine.h"
#include "tests/rig/Sandbox.h"

#include <gtest/gtest.h>

using namespace btframework;
using Texts = std::vector<std::string>;

namespace {

class ModelViews : public testing::Test {
protected:
    /// The text of each column's cell.
    Texts cellsOf(const std::string& record) {
        Texts cells;
        // The table of columns has no count: an entry without a key ends it.
        for (const DataListColInfo* column = model->getDataListColInfo(); column->key; ++column) {
            const engine::Label* label = model->createDataListContent(StringUtils::split(record), column, {80, 48});
            cells.push_back(label ? label->getString() : "none");
        }
        return cells;
    }

    Sandbox sandbox;
    ModelDelegate* model = ModelManager::getModel("5810");
};

} // namespace

TEST(Models, AreFoundByIdNameOrAdvertisedName) {
    const auto models = ModelManager::getModels();
    ASSERT_EQ(models.size(), 2u);
    // An id has to match as a whole, so "5810-1" finds nothing, but an advertised name may have
    // text around the model's name. In "ZAN5812BT-5810" the name decides, not the id behind it.
    const std::pair<const char*, ModelDelegate*> cases[] = {
        {"5810", models[0]},           {"ZAN5810BT", models[0]}, {"5812", models[1]}, {"ZAN5812BT-5810", models[1]},
        {"my ZAN5812BT-1", models[1]}, {"5811", nullptr},        {"5810-1", nullptr}, {"", nullptr},
    };
    for (const auto& [text, model] : cases)
        EXPECT_EQ(ModelManager::getModel(text), model) << text;
}

TEST(Models, StampOnlyTheirOwnLines) {
    Sandbox sandbox;
    auto* model = dynamic_cast<BTDeviceDelegate*>(ModelManager::getModel("5810"));
    // The name and its comma must start the line. They are replaced by date and time, so
    // "ZAN5810BT," leaves the stamp alone; without the comma or with a space in front the record
    // is empty.
    const std::pair<const char*, const char*> cases[] = {
        {"ZAN5810BT,START,ACA", "2024/03/07,09:05:03,START,ACA"},
        {"ZAN5810BT,", "2024/03/07,09:05:03,"},
        {"ZAN5810BT", ""},
        {"ZAN5812BT,START,ACA", ""},
        {" ZAN5810BT,START,ACA", ""},
    };
    for (const auto& [line, record] : cases)
        EXPECT_EQ(model->convertToRecordData(line, nullptr), record) << line;
}

TEST(Models, RecordColumnsAgreeWithTheFileHeader) {
    ModelDelegate* model = ModelManager::getModel("5812");
    const auto header = StringUtils::split(model->header);
    std::string names;
    // The column numbers are 10 apart, and one in between, such as 15, has no index. at() throws
    // if an index lies outside the header, so a -1 here fails the test instead of reading
    // elsewhere.
    for (unsigned column = RECORD_DATE; column <= RECORD_SERIAL_NO; column += 10)
        names += header.at(model->getRecordColumnIndex(column)) + " ";
    EXPECT_EQ(names, "Date Time Latitude Longitude Comment1 Comment2 SerialNo ");
    EXPECT_EQ(model->getRecordColumnIndex(15), -1);
}

TEST_F(ModelViews, CellsShowWhatTheRecordHas) {
    const std::string with = localized("datalist.with");
    const std::string without = localized("datalist.without");
    // Date and time share a cell, as do value and unit, and each pair needs both its fields. The
    // position is the tenth and eleventh field: "-" in either or a missing one means none, but two
    // empty fields still count as a position.
    const std::pair<const char*, Texts> cases[] = {
        {"d,t,3P3W,OK,1.5,A,2,V,n,35.1,139.2,c1,c2,#7", {"d\nt", "3P3W", "OK", "1.5 A", with, "c1", "c2", "#7"}},
        {"d,t,f,r,v,u,,,,-,139.2,,c2", {"d\nt", "f", "r", "v u", without, "none", "c2", "none"}},
        {"d,t,f,r,v,u,,,,35.1,-", {"d\nt", "f", "r", "v u", without, "none", "none", "none"}},
        {"d,t,f,r,v,u,,,,,", {"d\nt", "f", "r", "v u", with, "none", "none", "none"}},
        {"d,t,f,r,v", {"d\nt", "f", "r", "none", without, "none", "none", "none"}},
        {"d", {"none", "none", "none", "none", without, "none", "none", "none"}},
    };
    for (const auto& [record, cells] : cases)
        EXPECT_EQ(cellsOf(record), cells) << record;
}

TEST_F(ModelViews, RecordViewShowsFunctionAndResultAndBearsAShortRecord) {
    engine::director().setView(engine::View("test", {480, 800}));
    const auto& labels = model->createMeasDetail({"d", "t", "3P3W", "OK"}, {400, 200})->getChildren();
    // The labels are taken by index below, so the test must stop here if one is missing.
    ASSERT_EQ(labels.size(), 2u);
    const auto* function = dynamic_cast<engine::Label*>(labels[0].get());
    const auto* result = dynamic_cast<engine::Label*>(labels[1].get());
    EXPECT_EQ(function->getString() + " " + result->getString(), "3P3W OK");
    EXPECT_NEAR(function->getBoundsInScene().origin.x, 0, 0.01);
    EXPECT_NEAR(function->getBoundsInScene().center().y, 165, 0.01);
    EXPECT_EQ(result->getFittedSize(), 60);

    // Function and result are the third and fourth field, which this record does not have.
    EXPECT_NE(model->createMeasDetail({"d"}, {400, 200}), nullptr);
}
