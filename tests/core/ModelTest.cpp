#include "core/link/BTDeviceDelegate.h"
#include "core/models/ModelManager.h"
#include "core/text/StringUtils.h"
#include "tests/rig/Sandbox.h"

#include <gtest/gtest.h>

using namespace btframework;

TEST(Models, AreFoundByIdNameOrAdvertisedName) {
    const auto models = ModelManager::getModels();
    ASSERT_EQ(models.size(), 2u);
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
    for (unsigned column = RECORD_DATE; column <= RECORD_SERIAL_NO; column += 10)
        names += header.at(model->getRecordColumnIndex(column)) + " ";
    EXPECT_EQ(names, "Date Time Latitude Longitude Comment1 Comment2 SerialNo ");
    EXPECT_EQ(model->getRecordColumnIndex(15), -1);
}
