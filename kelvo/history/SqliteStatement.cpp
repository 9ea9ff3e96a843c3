// SPDX-License-Identifier: MIT
#include "kelvo/history/SqliteStatement.h"

#include <sqlite3.h>

// Wraps one SQLite statement from its preparation through binding, stepping and reading columns to
// its finalizing. A failed preparation leaves a null pointer, which IsValid shows and Step answers
// with SQLITE_MISUSE. The Bind methods return the object so that calls can be chained. Columns are
// read after a Step that gave a row and before the next Step or reset; Run and RunKeepingBindings
// reset at once, so they suit statements whose rows are not needed.
CSqliteStatement::CSqliteStatement(sqlite3* pDb, std::string_view sql)
{
    // The length is passed along, so sql need not end in a zero byte.
    if (sqlite3_prepare_v2(pDb, sql.data(), static_cast<int>(sql.size()), &m_pStatement, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(m_pStatement);
        m_pStatement = nullptr;
    }
}

CSqliteStatement::~CSqliteStatement()
{
    sqlite3_finalize(m_pStatement);
}

CSqliteStatement& CSqliteStatement::Bind(int nParam, std::int64_t nValue)
{
    sqlite3_bind_int64(m_pStatement, nParam, nValue);
    return *this;
}

namespace {

void BindBlobOf(sqlite3_stmt* pStatement, int nParam, std::string_view bytes,
                sqlite3_destructor_type keep)
{
    // An empty name is still a value, not NULL.
    static const char kNothing = 0;
    // SQLite binds NULL for a null pointer, which an empty view may hold; kNothing gives it an
    // address with length 0.
    sqlite3_bind_blob64(pStatement, nParam, bytes.empty() ? &kNothing : bytes.data(), bytes.size(),
                        keep);
}

} // namespace

CSqliteStatement& CSqliteStatement::BindBlob(int nParam, std::string_view bytes)
{
    BindBlobOf(m_pStatement, nParam, bytes, SQLITE_TRANSIENT);
    return *this;
}

CSqliteStatement& CSqliteStatement::BindBlobInPlace(int nParam, std::string_view bytes)
{
    // SQLITE_STATIC makes SQLite keep the pointer itself, where SQLITE_TRANSIENT has it copy the
    // bytes during the call.
    BindBlobOf(m_pStatement, nParam, bytes, SQLITE_STATIC);
    return *this;
}

CSqliteStatement& CSqliteStatement::BindText(int nParam, std::string_view text)
{
    sqlite3_bind_text64(m_pStatement, nParam, text.data(), text.size(), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
    return *this;
}

CSqliteStatement& CSqliteStatement::BindNull(int nParam)
{
    sqlite3_bind_null(m_pStatement, nParam);
    return *this;
}

int CSqliteStatement::Step()
{
    return m_pStatement ? sqlite3_step(m_pStatement) : SQLITE_MISUSE;
}

bool CSqliteStatement::Run()
{
    const bool bRan = RunKeepingBindings();
    sqlite3_clear_bindings(m_pStatement);
    return bRan;
}

bool CSqliteStatement::RunKeepingBindings()
{
    const int nResult = Step();
    sqlite3_reset(m_pStatement);
    // A first row counts as success too; the reset has then already ended the statement, and that
    // row is dropped.
    return nResult == SQLITE_DONE || nResult == SQLITE_ROW;
}

void CSqliteStatement::Reset()
{
    sqlite3_reset(m_pStatement);
    // A reset alone keeps the bound values, so pointers from BindBlobInPlace would remain in the
    // statement.
    sqlite3_clear_bindings(m_pStatement);
}

std::int64_t CSqliteStatement::Int(int nColumn) const
{
    // NULL reads as 0 here; IsNull tells the two apart.
    return sqlite3_column_int64(m_pStatement, nColumn);
}

std::string CSqliteStatement::Blob(int nColumn) const
{
    return std::string(BlobView(nColumn));
}

std::string_view CSqliteStatement::BlobView(int nColumn) const
{
    // The blob is fetched before its length, since fetching may convert the value and change its
    // size. A NULL and an empty blob both give a null pointer and so an empty view.
    const void* pBytes = sqlite3_column_blob(m_pStatement, nColumn);
    const int nBytes = sqlite3_column_bytes(m_pStatement, nColumn);
    return pBytes ? std::string_view(static_cast<const char*>(pBytes),
                                     static_cast<std::size_t>(nBytes))
                  : std::string_view();
}

bool CSqliteStatement::IsNull(int nColumn) const
{
    return sqlite3_column_type(m_pStatement, nColumn) == SQLITE_NULL;
}
