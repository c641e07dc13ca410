#pragma once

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
