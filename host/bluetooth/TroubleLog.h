#pragma once

#include "engine/base/Log.h"

#include <string>

namespace host {

/// Scans and connects are tried again every second, so a trouble is logged only when it is news.
class TroubleLog {
public:
    void report(const std::string& trouble) {
        if (trouble != _last)
            engine::logWarning("Bluetooth: %s", trouble.c_str());
        _last = trouble;
    }
    void allIsWell() { _last.clear(); }

private:
    std::string _last;
};

} // namespace host
