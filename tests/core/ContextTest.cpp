/*
 * Drives BTContext, the one object that ties a data set, its model and the link together for the
 * length of a transaction. The tests begin a transaction on a data set made by BTDataManager, let
 * time pass with ble.run(), and look at the public fields, the stored settings and the saved file.
 * A begin is refused while another transaction runs, and suspending, resuming and ending need a
 * running one. A live transaction works through FakeBLE; an offline one does not touch it.
 */
#include "core/context/BTContext.h"
#include "core/datasets/BTDataManager.h"
#include "core/models/ModelManager.h"
#include "engine/base/Settings.h"
#include "tests/core/FakeBLE.h"
#include "tests/rig/Sandbox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace btframework;
using engine::Settings;
using Diary = FakeBLE::Diary;
using Texts = std::vector<std::string>;

namespace {

constexpr bool LIVE = false;
constexpr bool OFFLINE = true;

/// A model without a device, which notes what it is asked.
struct NotingModel : ModelDelegate {
    Texts asked;

    // The model ID is the four characters after the first three: "ZAN6310BT" gives "6310".
    // Registering is what lets a later beginTransaction() find this model, so it must come before.
    bool init(const std::string& name) {
        modelID = name.substr(3, 4);
        modelName = name;
        ModelManager::registerModel(this);
        return true;
    }
    void onBeginTransaction() override { asked.push_back("begin"); }
    void onEndTransaction() override { asked.push_back("end"); }
    void onSuspendTransaction() override { asked.push_back("suspend"); }
    void onResumeTransaction() override { asked.push_back("resume"); }
    engine::Node* createDisplay(const std::string& record, bool, float) override {
        asked.push_back("steady " + record);
        return nullptr;
    }
    // The overload with a blink phase; a model is asked through one or the other, and the notes
    // tell which.
    engine::Node* createDisplay(const std::string& record, bool, bool blinkPhase, float) override {
        asked.push_back((blinkPhase ? "lit " : "dark ") + record);
        return nullptr;
    }
};

class Context : public testing::Test {
protected:
    static BTData* dataSet(const std::string& modelName = "ZAN5810BT", const std::string& address = "00:11") {
        return BTDataManager::getInstance()->createData(modelName.substr(3, 4), modelName, "#7", address);
    }

    // Ends whatever runs first, since a begin would otherwise be refused. The result of the end
    // does not matter: the first call in a test has nothing to end.
    void beginAnew(const std::string& modelName) {
        context.endTransaction();
        ASSERT_TRUE(context.beginTransaction(dataSet(modelName), ORIGIN_RECENT_DATA, OFFLINE));
    }

    Sandbox sandbox;
    FakeBLE ble;
    BTContext& context = *BTContext::getInstance();
};

} // namespace

TEST_F(Context, ALiveTransactionConnectsAndIsDoneOnceTheLinkIsDown) {
    ASSERT_TRUE(context.beginTransaction(dataSet("ZAN5812BT"), ORIGIN_NEW_MEASUREMENT, LIVE));
    EXPECT_EQ(context.beginTime, "2024/03/07-09:05:03,");
    ble.run(context, 2000);
    ble.inbox = "ZAN5812BT,START,ACA\r\n";
    ble.run(context, 100);
    EXPECT_EQ(ble.address, "00:11");
    // The model name that the meter sent in front is replaced by date and time.
    EXPECT_EQ(context.device->retrieveData(), "2024/03/07,09:05:03,START,ACA");

    EXPECT_TRUE(context.endTransaction());
    EXPECT_FALSE(context.endTransaction());
    // The link is not closed at once: after 400 the state is still Disconnecting, and by 500 it is
    // Done.
    ble.run(context, 400);
    EXPECT_EQ(context.disconnectState, DisconnectState::Disconnecting);
    ble.run(context, 100);
    EXPECT_EQ(context.disconnectState, DisconnectState::Done);

    // The index lets go of a data set that has no file.
    BTDataManager::getInstance()->refresh();
    engine::drainAutoreleasePool();
    // After the refresh and the drained pool, the context's own reference is what keeps the data
    // set alive.
    EXPECT_EQ(context.data->getSerialNo(), "#7");
    EXPECT_EQ(context.device->serialNo, "#7");
    EXPECT_EQ(context.originCode, ORIGIN_NEW_MEASUREMENT);
    EXPECT_EQ(context.getDataListColInfo(), nullptr);
    EXPECT_EQ(context.getRecordColumnIndex(RECORD_DATE), -1);
}

TEST_F(Context, ARefusedBeginChangesNothing) {
    EXPECT_FALSE(context.beginTransaction(nullptr, ORIGIN_STORED_DATA, OFFLINE));
    EXPECT_FALSE(context.beginTransaction(dataSet("ZAN9999BT"), ORIGIN_STORED_DATA, OFFLINE));

    BTData* first = dataSet();
    ASSERT_TRUE(context.beginTransaction(first, ORIGIN_NEW_MEASUREMENT, LIVE));
    EXPECT_FALSE(context.beginTransaction(dataSet("ZAN5812BT"), ORIGIN_STORED_DATA, OFFLINE));
    // The refusal comes before anything is assigned, so data, model, origin and mode are still
    // those of the first transaction.
    EXPECT_EQ(context.data.get(), first);
    EXPECT_EQ(context.model->modelID, "5810");
    EXPECT_EQ(context.originCode, ORIGIN_NEW_MEASUREMENT);
    EXPECT_FALSE(context.offline);
}

TEST_F(Context, AnOfflineTransactionLeavesTheLinkAlone) {
    ASSERT_TRUE(context.beginTransaction(dataSet(), ORIGIN_RECENT_DATA, OFFLINE));
    ble.run(context, 2000);
    context.endTransaction();
    ble.run(context, 2000);
    // Neither a connect nor a disconnect was asked of the platform.
    EXPECT_EQ(ble.takeDiary(), Diary{});
    EXPECT_EQ(context.disconnectState, DisconnectState::None);
}

TEST_F(Context, WithoutAnAddressThereIsNothingToWaitFor) {
    ASSERT_TRUE(context.beginTransaction(dataSet("ZAN5810BT", ""), ORIGIN_NEW_MEASUREMENT, LIVE));
    ble.run(context, 100);
    context.endTransaction();
    // No further run is needed: with no address there was no link to take down, so the end is Done
    // straight away.
    EXPECT_EQ(context.disconnectState, DisconnectState::Done);
}

TEST_F(Context, SuspendingClosesTheLinkAndResumingOpensItAgain) {
    // Suspending needs a running transaction, and resuming needs a suspended one.
    EXPECT_FALSE(context.suspendTransaction());
    context.beginTransaction(dataSet(), ORIGIN_NEW_MEASUREMENT, LIVE);
    EXPECT_FALSE(context.resumeTransaction());
    ble.run(context, 2000);

    EXPECT_TRUE(context.suspendTransaction());
    ble.run(context, 1000);
    EXPECT_EQ(context.disconnectState, DisconnectState::Done);

    EXPECT_TRUE(context.resumeTransaction());
    ble.run(context, 2000);
    EXPECT_EQ(context.disconnectState, DisconnectState::None);
    EXPECT_EQ(context.device->status, BTStatus::CONNECTED);
}

TEST_F(Context, KeepsColumnsAndBuzzerPerModel) {
    beginAnew("ZAN5810BT");
    EXPECT_TRUE(context.setHeaderVisible({"datalist.datetime", "datalist.serialno"}));
    EXPECT_TRUE(context.setBuzzer(false));
    EXPECT_EQ(Settings::getString("5810.header.visible"), "datalist.datetime,datalist.serialno,");
    EXPECT_EQ(Settings::getString("5810.buzzer"), "off");

    // The comparison minds the case: "OFF" is not "off", so the buzzer counts as on.
    Settings::setString("5812.buzzer", "OFF");
    beginAnew("ZAN5812BT");
    EXPECT_TRUE(context.buzzer);
    // Nothing is stored for this model yet, so the seven default columns show, without the serial
    // number.
    EXPECT_EQ(context.getHeaderVisible().size(), 7u);
    EXPECT_FALSE(context.getHeaderVisible("datalist.serialno"));
    EXPECT_TRUE(context.setHeaderVisible({}));
    // An empty choice is stored as "none". An empty string could not be told from a setting never
    // made, which means the defaults.
    EXPECT_EQ(Settings::getString("5812.header.visible"), "none");

    beginAnew("ZAN5810BT");
    EXPECT_FALSE(context.buzzer);
    EXPECT_TRUE(context.getHeaderVisible("datalist.serialno"));
    EXPECT_FALSE(context.getHeaderVisible("datalist.value"));

    beginAnew("ZAN5812BT");
    EXPECT_EQ(context.getHeaderVisible(), Texts{});

    context.endTransaction();
    EXPECT_TRUE(context.setBuzzer(false));
    // After the end the call still succeeds, but there is no model to store it for.
    EXPECT_EQ(Settings::getString("5812.buzzer"), "OFF");
}

TEST_F(Context, SavesTheCurrentRecordOrSaysThatItCouldNot) {
    beginAnew("ZAN5810BT");
    // With no current record there is nothing to save, which counts as success and writes nothing.
    EXPECT_TRUE(context.saveData());
    EXPECT_EQ(Sandbox::readFile(context.data->path), "");

    context.currentRecord = "a,b";
    {
        FullDisk fullDisk;
        EXPECT_FALSE(context.saveData());
    }
    EXPECT_TRUE(context.saveData());
    // The record that the full disk refused is in the file once, as number 1: the failed try left
    // no second copy behind.
    EXPECT_THAT(Sandbox::readFile(context.data->path), testing::EndsWith("SerialNo\r\n1,a,b\r\n"));
}

TEST_F(Context, TellsARegisteredModelOfItsTransactionAndAsksForTheDisplayThatFitsIt) {
    // One model is asked with the blink phase, here dark, the other without it.
    for (const auto& [name, display] : {std::pair{"ZAN6310BT", "dark r"}, {"ZAN7000BT", "steady r"}}) {
        const auto* model = engine::make<NotingModel>(name);
        ASSERT_TRUE(context.beginTransaction(dataSet(name), ORIGIN_NEW_MEASUREMENT, LIVE));
        EXPECT_EQ(context.currentRecord, "");
        context.currentRecord = "r";
        context.blinkPhase = false;
        context.createDisplay(0.0f);
        context.suspendTransaction();
        context.resumeTransaction();
        context.endTransaction();
        context.createDisplay(0.0f);
        // The display asked for after the end adds no note: the context no longer turns to the
        // model then.
        EXPECT_EQ(model->asked, (Texts{"begin", display, "suspend", "resume", "end"}));
    }
}
