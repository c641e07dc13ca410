#pragma once

#include "core/datasets/BTDataManager.h"
#include "core/models/MeterModel.h"
#include "core/models/ModelManager.h"
#include "core/text/StringUtils.h"
#include "screens/generic/measuring/SceneMeasuring.h"
#include "tests/rig/AppRig.h"

#include <gmock/gmock.h>

/// An instrument with what the power meters lack: a display and a buzzer. It borrows their columns and cells.
class TesterModel : public MeterModel {
public:
    bool hasBuzzer() override { return true; }

    using MeterModel::createDisplay;
    /// Shows "[", the record's reading and "]".
    engine::Node* createDisplay(const std::string& record, bool /*flag*/, float /*elapsed*/) override {
        const Fields fields = btframework::StringUtils::split(record);
        auto* display =
            engine::Label::create("[" + (fields.size() > 4 ? fields[4] : "") + "]", {.font = FONT_MEDIUM,
                                                                                     .size = 48,
                                                                                     .color = engine::BLACK,
                                                                                     .box = {240, 80},
                                                                                     .align = engine::Align::Center});
        display->setTag(displayTag);
        return display;
    }

    int displayTag = 0;
};

/// The app with that instrument registered. No request for another app reaches the desktop: it is noted in `opened`.
class RecordsFixture : public testing::Test {
protected:
    using Lines = std::vector<std::string>;

    explicit RecordsFixture(const RigOptions& options = {}) : app(options) {
        btframework::ModelManager::registerModel(model);
        for (const std::string method : {"openOtherApps", "openExcel"}) {
            _platform.define(method, [this, method](const std::string& path, const std::string&, const std::string&) {
                opened.push_back(method + " " + path);
            });
        }
        _platform.define("openMapApp", [this](const std::string& location) {
            opened.push_back("openMapApp " + location);
            return true;
        });
        _platform.define("canExcel", [this] { return hasSpreadsheet; });
    }

    /// The record of that number reads the number followed by ".5". It is older than the transaction.
    static std::string record(int number, const std::string& comments = ",") {
        return engine::format("2024/03/06,10:00:00,ACV,PASS,%d.5,V,,,,35.6,139.7,%s,#T1", number, comments.c_str());
    }

    /// Shows the measuring screen on a new data set, without a device, that holds so many records.
    void open(int records = 0) {
        using namespace btframework;
        app.start();
        BTData* data = BTDataManager::getInstance()->createData(model->modelID, model->modelName, "#T1", "");
        engine::director().replaceScene(SceneMeasuring::create(data, ORIGIN_RECENT_DATA));
        for (int number = 1; number <= records; ++number)
            data->records.push_back(record(number));
        ASSERT_TRUE(data->flash());
        app.wait(1);
    }

    void save(const std::string& line) {
        context.currentRecord = line;
        app.tap(localized("scene.save"));
    }

    /// The rows of the data set's file, without their numbers. The data set in memory must hold the same.
    Lines stored() const {
        const Lines lines = btframework::StringUtils::split(app.readFile(context.data->path), "\r\n");
        constexpr size_t HEAD_LINES = 4;
        Lines rows;
        for (size_t i = HEAD_LINES; i + 1 < lines.size(); ++i)
            rows.push_back(lines[i].substr(lines[i].find(',') + 1));
        EXPECT_EQ(rows, context.data->records);
        return rows;
    }

    /// Gives the answer to a dialog while the disk is full, and dismisses the error of that key.
    void answerOnFullDisk(const std::string& button, const char* errorKey = "err.write") {
        {
            const FullDisk full;
            app.tap(button);
        }
        ASSERT_TRUE(app.shows(localized(errorKey)));
        app.tap("OK");
        EXPECT_FALSE(app.has<btframework::ModalLayer>());
    }

    AppRig app;
    TesterModel* model = engine::make<TesterModel>("9000", "ZAN9000BT");
    btframework::BTContext& context = *btframework::BTContext::getInstance();
    Lines opened;
    bool hasSpreadsheet = true;

private:
    engine::platform::Class _platform{"app/ampello/NativeInterface"};
};
