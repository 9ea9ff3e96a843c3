// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// One prepared SQL statement, finalized when the object goes. Parameters
// and columns count from 1 and 0 as in SQLite.
class CSqliteStatement
{
public:
    CSqliteStatement(sqlite3* pDb, std::string_view sql);
    ~CSqliteStatement();
    CSqliteStatement(const CSqliteStatement&) = delete;
    CSqliteStatement& operator=(const CSqliteStatement&) = delete;

    bool IsValid() const { return m_pStatement != nullptr; }
    CSqliteStatement& Bind(int nParam, std::int64_t nValue);
    CSqliteStatement& BindBlob(int nParam, std::string_view bytes);
    // The same without a copy: bytes must stay as they are until the
    // statement is reset.
    CSqliteStatement& BindBlobInPlace(int nParam, std::string_view bytes);
    CSqliteStatement& BindText(int nParam, std::string_view text);
    CSqliteStatement& BindNull(int nParam);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Steps once and resets the statement for the next bindings; true when
    // the statement ran to its end.
    bool Run();
    // The same, but the values bound stay until bound again: for a statement
    // whose every parameter is bound before each run, which then is spared
    // clearing them one by one.
    bool RunKeepingBindings();
    void Reset();

    std::int64_t Int(int nColumn) const;
    std::string Blob(int nColumn) const;
    // The same, valid until the next step.
    std::string_view BlobView(int nColumn) const;
    bool IsNull(int nColumn) const;

private:
    sqlite3_stmt* m_pStatement = nullptr;
};
