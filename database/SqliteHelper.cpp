#include "database/SqliteHelper.h"

#include "engine/base/Files.h"

#include <sqlite3.h>

#include <utility>

bool SqliteHelper::open(const std::string& fileName) {
    return sqlite3_open((engine::Files::getWritablePath() + fileName).c_str(), &db) == SQLITE_OK;
}

bool SqliteHelper::close() {
    return sqlite3_close(std::exchange(db, nullptr)) == SQLITE_OK;
}
