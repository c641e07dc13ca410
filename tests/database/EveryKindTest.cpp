// All eighteen data kinds, from the record line to a file and back.

#include "tests/database/DatabaseFixture.h"

#include <map>
#include <random>

using namespace std::string_literals;
using btframework::BTData;

namespace {

using Values = std::vector<float>;

// One data kind as the tests need it: the lines go in through measure, and values is what shown
// and the saved file must give back. The name must equal the kind read from that file, and its
// ending MAX-MIN is what tells shown to expect statistics.
struct Kind {
    std::string name;
    Table table;
    std::string type;
    std::vector<std::string> lines; ///< From the function on.
    Values values;                  ///< Of the last row, in the order of a file's columns.
};

/// A kind whose record line holds 1.5, 2.5 and so on, in runs of one unit.
Kind counting(Kind kind, const std::string& start, const std::vector<std::pair<int, std::string>>& runs) {
    std::string& line = kind.lines.emplace_back(start);
    for (const auto& [count, unit] : runs) {
        // A value is its place, counted from 0, plus 1.5, so that a swapped or lost column shows.
        // For ACA, one Hz and one A give the line ACA,NORMAL,1.5Hz,2.5A and the values 1.5 and
        // 2.5. The numbering goes on from one run to the next.
        for (int i = 0; i < count; ++i)
            line += engine::format(",%.1f", kind.values.emplace_back(kind.values.size() + 1.5F)) + unit;
    }
    return kind;
}

// Five kinds for each of two units, two for each of three wirings and two unbalanced ones make
// eighteen.
std::vector<Kind> everyKind() {
    std::vector<Kind> kinds;
    for (const std::string unit : {"A", "V"}) {
        const std::string type = "AC" + unit;
        // HARM,NORMAL holds 1 + 2 + 30 + 30 = 63 values; with MMA each comes four times, 252 in
        // all. RMS with MMA has nine, since the peak follows the four of the unit. The wave's
        // samples 10 and -20 come out times 0.70711 and are given here to five digits, which is
        // what a file keeps.
        kinds.insert(kinds.end(),
                     {
                         counting({type, Table::RMS, type}, type + ",NORMAL", {{1, "Hz"}, {1, unit}}),
                         counting({type + "/MAX-MIN", Table::RMS_MMA, type}, type + ",MMA", {{4, "Hz"}, {5, unit}}),
                         counting({"HARM/" + type, Table::HARM, type}, "HARM,NORMAL," + type,
                                  {{1, unit}, {2, "%"}, {30, unit}, {30, "%"}}),
                         counting({"HARM/" + type + "/MAX-MIN", Table::HARM_MMA, type}, "HARM,MMA," + type,
                                  {{4, unit}, {8, "%"}, {120, unit}, {120, "%"}}),
                         {type + "/WAVE",
                          Table::WAVE,
                          type,
                          {type + ",WAVE,50Hz,2" + unit + ",0,10,5" + unit + ",2,10,-20"},
                          {50, 2, 7.0711F, -14.142F}},
                     });
    }
    for (const std::string wiring : {"1P2W", "3P3W", "3P4W"}) {
        // The last run is twice as long because pf and pa both go without a unit: 7 values for n =
        // 1 and 28 for n = 4.
        const auto runs = [](int n) -> std::vector<std::pair<int, std::string>> {
            return {{n, "A"}, {n, "V"}, {n, "kW"}, {n, "kVA"}, {n, "kVar"}, {2 * n, ""}};
        };
        kinds.push_back(counting({"WATT/" + wiring, Table::WATT, wiring}, "WATT,NORMAL," + wiring, runs(1)));
        kinds.push_back(
            counting({"WATT/" + wiring + "/MAX-MIN", Table::WATT_MMA, wiring}, "WATT,MMA," + wiring, runs(4)));
    }
    // The powers 7 and 8 come from the RESULT line, where they follow the total of 10, and not
    // from the 0kW of the MEAS lines. What no line gives, here the third phase, s, q and pf, stays
    // NO_VALUE.
    kinds.push_back({"WATT/3P3W-UNB",
                     Table::WATT_UNB,
                     "3P3W-UNB",
                     {"WATT,STBY,3P3W-UNB,1st", "WATT,MEAS,3P3W-UNB,1st,1A,4V,0kW", "WATT,MEAS,3P3W-UNB,2nd,2A,5V,0kW",
                      "WATT,RESULT,3P3W-UNB,10kW,7kW,8kW"},
                     {1, 2, NO_VALUE, 4, 5, NO_VALUE, 7, 8, NO_VALUE, 10, NO_VALUE, NO_VALUE, NO_VALUE}});
    // This RESULT line puts the total, kVA, kVar and power factor before the three phases, while
    // the columns have them after.
    kinds.push_back({"WATT/3P4W-UNB",
                     Table::WATT_UNB,
                     "3P4W-UNB",
                     {"WATT,MEAS,3P4W-UNB,1st,1A,4V,0kW", "WATT,MEAS,3P4W-UNB,2nd,2A,5V,0kW",
                      "WATT,MEAS,3P4W-UNB,3rd,3A,6V,0kW", "WATT,RESULT,3P4W-UNB,10kW,11kVA,12kVar,0.9,7kW,8kW,9kW"},
                     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0.9F}});
    return kinds;
}

/// Lays reading records out in the order of a file's columns.
struct Flattener {
    bool statistics;
    Values values;

    // Decides how many columns a ValueGroup fills and in which order. Both groups and the harmonic
    // orders go by this list, so a change here moves the columns of both.
    std::vector<float ValueGroup::*> members() const {
        if (statistics)
            return {&ValueGroup::inst, &ValueGroup::max, &ValueGroup::min, &ValueGroup::avg};
        return {&ValueGroup::avg}; // Any would do.
    }
    void groups(std::initializer_list<ValueGroup> list) {
        for (const ValueGroup& group : list) {
            for (const auto member : members())
                values.push_back(group.*member);
        }
    }
    void add(const RMSData& r) {
        groups({r.f, r.rms});
        // The peak is the ninth column of a MAX-MIN row. Other rows have no column for it, so it
        // is checked on the spot.
        if (statistics)
            values.push_back(r.rmsPeak);
        else
            EXPECT_EQ(r.rmsPeak, r.rms.inst);
    }
    void add(const WAVEData& r) {
        groups({r.f, r.rms});
        values.insert(values.end(), r.samples.begin(), r.samples.end());
    }
    void add(const WData& r) { groups({r.a, r.v, r.p, r.s, r.q, r.pf, r.pa}); }
    void add(const WUData& r) {
        // Assigns where the other overloads append: only the last record counts, and there are 13
        // values for any number of records above zero.
        values = {r.a1, r.a2, r.a3, r.volt1, r.volt2, r.volt3, r.p1, r.p2, r.p3, r.p, r.s, r.q, r.pf};
    }
    void add(const HARMData& r) {
        groups({r.rms, r.thdf, r.thdr});
        // The order runs fastest: the inst of all orders, then their max, min and avg, first for
        // rms and then for rate. With 30 orders and statistics that is 2 x 4 x 30 = 240 values
        // after the 12 of the groups.
        for (const auto quantity : {&HARMOrderData::rms, &HARMOrderData::rate}) {
            for (const auto member : members()) {
                for (const HARMOrderData& order : r.orders)
                    values.push_back(order.*quantity.*member);
            }
        }
    }
};

// Takes a kind through the select, export and import of its own table. shown and save pass the
// same selection, so that a file and the values compared with it cover the same rows; change them
// together.
class EveryKind : public DatabaseFixture {
protected:
    /// The values of the stored rows, by the select of the kind's own table.
    static Values shown(Datasource& from, const Kind& kind) {
        Flattener flat{kind.name.ends_with("MAX-MIN")};
        // The unnamed first argument is there only for its type, which select's member pointer
        // does not spell out to the lambda. The further arguments go between the serial and the
        // output, so WAVE can pass fewer than the rest.
        const auto run = [&]<class Record>(Record, auto select, auto... arguments) {
            std::vector<Record> records;
            EXPECT_TRUE((from.*select)(SERIAL, arguments..., &records));
            for (const Record& record : records)
                flat.add(record);
        };
        const std::string& type = kind.type;
        switch (kind.table) {
        case Table::RMS:
            run(RMSData(), &Datasource::selectRMS, type, -1, 100, 1);
            break;
        case Table::RMS_MMA:
            run(RMSData(), &Datasource::selectRMS_MMA, type, -1, 100, 1);
            break;
        case Table::WAVE:
            run(WAVEData(), &Datasource::selectWAVE, type, -1);
            break;
        case Table::WATT:
            run(WData(), &Datasource::selectWATT, "*", type, -1, 100, 1);
            break;
        case Table::WATT_UNB:
            run(WUData(), &Datasource::selectWATT_UNB, "*", type, -1, 100, 1);
            break;
        case Table::WATT_MMA:
            run(WData(), &Datasource::selectWATT_MMA, "*", type, -1, 100, 1);
            break;
        case Table::HARM:
            run(HARMData(), &Datasource::selectHARM, type, -1, 100, 1);
            break;
        default:
            run(HARMData(), &Datasource::selectHARM_MMA, type, -1, 100, 1);
            break;
        }
        return flat.values;
    }

    static bool save(Datasource& from, const Kind& kind, const std::string& name, BTData* data) {
        const std::string& type = kind.type;
        switch (kind.table) {
        case Table::RMS:
            return from.exportRMS(SERIAL, type, -1, 100, 1, name, "", data);
        case Table::RMS_MMA:
            return from.exportRMS_MMA(SERIAL, type, -1, 100, 1, name, "", data);
        case Table::WAVE:
            return from.exportWAVE(SERIAL, type, -1, name, "", data);
        case Table::WATT:
            return from.exportWATT(SERIAL, "*", type, -1, 100, 1, name, "", data);
        case Table::WATT_UNB:
            return from.exportWATT_UNB(SERIAL, "*", type, -1, 100, 1, name, "", data);
        case Table::WATT_MMA:
            return from.exportWATT_MMA(SERIAL, "*", type, -1, 100, 1, name, "", data);
        case Table::HARM:
            return from.exportHARM(SERIAL, type, -1, 100, 1, name, "", data);
        default:
            return from.exportHARM_MMA(SERIAL, type, -1, 100, 1, name, "", data);
        }
    }

    static bool load(Datasource& into, const Kind& kind, BTData* file) {
        static const std::map<Table, bool (Datasource::*)(BTData*)> IMPORTS = {
            {Table::RMS, &Datasource::importRMS},           {Table::RMS_MMA, &Datasource::importRMS_MMA},
            {Table::WAVE, &Datasource::importWAVE},         {Table::WATT, &Datasource::importWATT},
            {Table::WATT_UNB, &Datasource::importWATT_UNB}, {Table::WATT_MMA, &Datasource::importWATT_MMA},
            {Table::HARM, &Datasource::importHARM},         {Table::HARM_MMA, &Datasource::importHARM_MMA},
        };
        // A failed open skips the import. The tests need open(true) to leave no old rows: where
        // shown appends, a row from before would lengthen the values.
        return into.open(true) && (into.*IMPORTS.at(kind.table))(file);
    }

    /// The kind's values as the last line of a file.
    static std::string rowOf(const Kind& kind) {
        // Starts with the end of the previous line, so that the match covers a whole row. The one
        // for ACA ends in 00000:00:00,1.5000e+00,2.5000e+00, with a comma after the last value
        // too.
        std::string row = "\r\n2024/05/06,07:08:09,00000:00:00,";
        for (const float value : kind.values)
            row += value == NO_VALUE ? "----," : engine::format("%.4e,", value);
        return row + "\r\n";
    }

    static void measure(Datasource& into, const Kind& kind) {
        EXPECT_TRUE(into.open(true));
        // The order matters, as an unbalanced kind is put together from several lines. Each must
        // be accepted, even the STBY line, which has no values.
        for (const std::string& fields : kind.lines)
            EXPECT_TRUE(into.add(SERIAL, line(fields)));
    }

    // Makes one to three edits. About one in five cuts the text short; the others put a piece of
    // noise in place of up to three characters.
    std::string mutated(std::string text) {
        // The s suffix keeps the zero byte; made from a plain literal, the string would be empty.
        static const std::string NOISE[] = {"\0"s,
                                            ",",
                                            "\n",
                                            "-",
                                            "\xFF",
                                            "'",
                                            "1e999",
                                            "nan",
                                            "99999999999999999999",
                                            ",0,0,0,",
                                            std::string(20000, '7')};
        for (int edits = 1 + _random() % 3; edits > 0; --edits) {
            // The end is a valid place too, so noise can be appended, and the divisor stays at
            // least 1 once a cut has left no text. Beyond the end replace would throw, while a
            // count that reaches past it is merely clipped.
            const size_t at = _random() % (text.size() + 1);
            if (_random() % 5 == 0)
                text.resize(at);
            else
                text.replace(at, _random() % 4, NOISE[_random() % std::size(NOISE)]);
        }
        return text;
    }

private:
    // The seed is fixed and GoogleTest builds a new fixture for each test, so the numbers drawn do
    // not depend on which tests ran before.
    std::mt19937 _random{5810};
};

TEST_F(EveryKind, ComesBackFromItsFileWithItsValuesInBothModels) {
    const auto isNear = testing::FloatNear(1e-3F);
    Datasource5812BT other;
    const std::pair<std::string, Datasource*> models[] = {{"5810", &source}, {"5812", &other}};
    ASSERT_EQ(everyKind().size(), 18U);
    for (const auto& [modelID, database] : models) {
        for (const Kind& kind : everyKind()) {
            SCOPED_TRACE(modelID + " " + kind.name);
            measure(*database, kind);
            // Near and not equal, as the wave's samples have not been rounded by a file yet: 20 /
            // sqrt(2) is 14.14214, not 14.142. Pointwise compares the lengths as well.
            EXPECT_THAT(shown(*database, kind), testing::Pointwise(isNear, kind.values));
            ASSERT_TRUE(save(*database, kind, "a.csv", dataSet("live.csv", modelID)));

            BTData* file = dataSet("a.csv", modelID);
            EXPECT_EQ(file->kind, kind.name);
            EXPECT_THAT(readFile(file->path), testing::EndsWith(rowOf(kind)));
            ASSERT_TRUE(load(*database, kind, file));
            // Now equality holds, because the five digits in the file read back as the very floats
            // of kind.values.
            EXPECT_EQ(shown(*database, kind), kind.values);
            // Saving the imported rows must give the same bytes, so a second trip through a file
            // loses nothing more.
            ASSERT_TRUE(save(*database, kind, "again.csv", file));
            EXPECT_EQ(readFile(file->pathOf("again.csv")), readFile(file->path));
        }
    }
}

TEST_F(EveryKind, MangledRecordLinesNeverSpoilAFile) {
    for (const Kind& kind : everyKind()) {
        SCOPED_TRACE(kind.name);
        measure(source, kind);
        // A mangled line may be accepted or refused, so the result of add is left unchecked. Only
        // the kind's last line is mangled, which for the unbalanced kinds is RESULT.
        for (int second = 1; second <= 100; ++second)
            source.add(SERIAL, mutated(line(kind.lines.back(), START + second)));
        // Whatever was accepted must be exported in a form that the import takes whole. Only the
        // number of values is compared, as odd ones may lose digits in the file.
        const size_t valueCount = shown(source, kind).size();
        ASSERT_TRUE(save(source, kind, "a.csv", live));
        ASSERT_TRUE(source.open(true));
        EXPECT_EQ(source.importFile(dataSet("a.csv")).status, ImportResult::Done);
        EXPECT_EQ(shown(source, kind).size(), valueCount);
    }
}

TEST_F(EveryKind, MangledFilesGiveAtMostTheirRows) {
    for (const Kind& kind : everyKind()) {
        SCOPED_TRACE(kind.name);
        measure(source, kind);
        ASSERT_TRUE(save(source, kind, "a.csv", live));
        const std::string sound = readFile(path("a.csv"));
        // Each round starts from the sound file, so damage does not add up over the rounds. Noise
        // such as a newline may break its row but must not make two of it.
        for (int round = 0; round < 60; ++round) {
            writeFile(path("a.csv"), mutated(sound));
            EXPECT_LE(source.importFile(dataSet("a.csv")).rows, 1);
        }
        // The imports went into the measured database with no open(true) in between, so this shows
        // that they neither emptied it nor kept it from being saved.
        EXPECT_FALSE(shown(source, kind).empty());
        EXPECT_TRUE(save(source, kind, "b.csv", live));
    }
}

} // namespace
