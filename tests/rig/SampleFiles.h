#pragma once

#include "core/datasets/DataFile.h"
#include "database/Columns.h"
#include "database/RecordTime.h"
#include "database/Schema.h"
#include "engine/base/Format.h"

#include <string>

/// A data file of 12.34 A at 50 Hz, one row a second from midnight on.
inline std::string currentTrendFile(const std::string& modelID, int rows, const std::string& comment = {}) {
    std::string text = "ZAN" + modelID + "BT,#A1,00:11:22:33:44:55\r\nFunction,ACA\r\nFileComment," + comment +
                       "\r\n\r\nDate,Time,Elapsed time,f[Hz],ACA[A],\r\n";
    for (int row = 0; row < rows; ++row) {
        const std::string time = engine::format("%02d:%02d:%02d", row / 3600, row / 60 % 60, row % 60);
        text += engine::format("2024/03/06,%s,000%s,5.0000e+01,1.2340e+01,\r\n", time.c_str(), time.c_str());
    }
    return text;
}

/// A data file of the statistics of the current's harmonics, one row a second up to the second before `end`. The values
/// differ from field to field and from row to row.
inline std::string harmonicsMaxMinFile(const std::string& serial, int rows, RecordTime end) {
    const TableSchema& table = schemaOf(Table::HARM_MMA);
    btframework::datafile::Head head{"ZAN5810BT", serial, "00:11:22:33:44:55", "HARM/ACA/MAX-MIN"};
    head.extInfo = "50Hz";
    std::string text = head.forReadings() + btframework::datafile::TITLES_PREFIX + table.titles("ACA") + "\r\n";
    for (int row = 0; row < rows; ++row) {
        text += formatDateTime(end - rows + row) + "00000:00:00,";
        for (size_t column = 0; column < table.values.size(); ++column)
            text += numberText(0.37F * float((row * 31 + column) % 997)) + ",";
        text += "\r\n";
    }
    return text;
}
