// SPDX-License-Identifier: MIT
#include "SqlQuery.h"

#include <sqlite3.h>

// Opens the file for this one call and lets sqlite3_exec hand each result row to a callback that
// appends it to the text.
std::string SqlQuery(const std::string& path, const std::string& sql)
{
    sqlite3* pDb = nullptr;
    sqlite3_open(path.c_str(), &pDb);
    sqlite3_busy_timeout(pDb, 10000);
    std::string out;
    sqlite3_exec(
        pDb, sql.c_str(),
        [](void* pOut, int nColumns, char** values, char**) {
            // A lambda passed as a C callback cannot capture, so out comes in through the void
            // pointer.
            auto& text = *static_cast<std::string*>(pOut);
            for (int i = 0; i < nColumns; ++i)
                text += std::string(i ? "|" : "") + (values[i] ? values[i] : "NULL");
            text += "\n";
            return 0;
        },
        &out, nullptr);
    sqlite3_close(pDb);
    return out;
}
