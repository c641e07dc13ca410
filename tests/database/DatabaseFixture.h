/*
 * Gives database tests a freshly cleared datasource and short ways to feed, read back and damage
 * it. A test's fields become a full record line, go into the datasource, and come back through a
 * select as typed records or plain currents. Tests that need trouble close the source or open a
 * second connection to the same file beside it.
 */
#pragma once

#include "core/datasets/BTData.h"
#include "database/Datasource.h"
#include "database/SqliteHelper.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "tests/rig/Sandbox.h"

#include <gmock/gmock.h>

/// An open, empty working database of the 5810, and the data set of a live measurement.
class DatabaseFixture : public testing::Test, protected Sandbox {
protected:
    static constexpr const char* SERIAL = "#A1";
    /// 2024/05/06 07:08:09.
    static constexpr RecordTime START = 1241593689;

    DatabaseFixture() {
        // Opening with true clears the database. The members are built before this body runs, so
        // source and live are ready here.
        EXPECT_TRUE(source.open(true));
        live->setDeviceInfo(SERIAL, "00:11:22:33:44:55");
    }

    /// Takes the fields from the function on.
    static std::string line(const std::string& fields, RecordTime time = START) {
        // The formatted time brings its own trailing comma, as in
        // "2024/05/06,07:08:09,DATA,ACA,NORMAL,50.00Hz,1A".
        return formatDateTime(time) + "DATA," + fields;
    }

    bool add(const std::string& fields, RecordTime time = START) { return source.add(SERIAL, line(fields, time)); }

    bool addCurrent(int amperes, RecordTime time = START) {
        return add(engine::format("ACA,NORMAL,50.00Hz,%dA", amperes), time);
    }

    template <class Record>
    std::vector<Record> rows(Table table, const std::string& type) {
        std::vector<Record> records;
        EXPECT_TRUE(source.select({table, SERIAL, type}, &records));
        return records;
    }

    std::vector<float> currents() {
        std::vector<float> values;
        for (const RMSData& record : rows<RMSData>(Table::RMS, "ACA"))
            values.push_back(record.rms.inst);
        return values;
    }

    bool saveCurrents(const std::string& name, const std::string& comment = "") {
        // Row numbers lie above -1, so the export starts with the first row, and an interval of 1
        // gives each second its own bucket.
        return source.exportRMS(SERIAL, "ACA", -1, 100, 1, name, comment, live);
    }

    btframework::BTData* dataSet(const std::string& name, const std::string& modelID = "5810") const {
        return btframework::BTData::create(modelID, "ZAN" + modelID + "BT", name, documents() + "/Ampello/");
    }

    std::string path(const std::string& name) const { return dataPath("5810", name); }
    static std::string databasePath() { return engine::Files::getWritablePath() + "ZAN5810BT.db"; }

    /// Runs a statement behind the datasource's back.
    static void tamper(const char* statement) {
        SqliteHelper other;
        EXPECT_TRUE(other.open("ZAN5810BT.db"));
        EXPECT_EQ(other.exec(statement), 0) << statement;
        EXPECT_TRUE(other.close());
    }

    Datasource5810BT source;
    btframework::BTData* live = dataSet("live.csv");
};
