#pragma once

#include <string>

namespace btframework {

class BTDevice;

/// Turns the lines that an instrument sends into record lines.
class BTDeviceDelegate {
public:
    virtual ~BTDeviceDelegate() = default;

    virtual std::string convertToRecordData(const std::string& line, BTDevice* device) = 0;
    /// The same for a line of a record download.
    virtual std::string convertToDLRecordData(const std::string& line, BTDevice* /*device*/) { return line; }
};

} // namespace btframework
