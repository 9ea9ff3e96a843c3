// SPDX-License-Identifier: MIT
#include "platform/settings/Settings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace {

bool IsPlainNameByte(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '-' || c == '_';
}

QString Key(LPCTSTR pszSection, LPCTSTR pszEntry)
{
    return QString::fromUtf8(pszSection) + QLatin1Char('/') + QString::fromUtf8(pszEntry);
}

// Values are byte strings (paths among them): text when they are UTF-8, so
// the file stays readable, raw bytes otherwise, so nothing is lost.
QVariant ToVariant(const CString& str)
{
    const QByteArray bytes(str.c_str(), str.GetLength());
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() == bytes)
        return text;
    return bytes;
}

CString FromVariant(const QVariant& value)
{
    const QByteArray bytes =
        value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
    return CString(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The file of a store, where HOME and XDG_CONFIG_HOME say now (a test may
// move them between stores).
QString StorePath(const CString& strName)
{
    QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (home.isEmpty())
        home = qEnvironmentVariable("HOME") + QStringLiteral("/.config");
    return home + QStringLiteral("/Quillan/") +
           QString::fromLatin1(CSettings::EncodeName(strName).c_str()) + QStringLiteral(".conf");
}

enum class EFileKind
{
    kAbsent,
    kRegular,
    kOther // a device, a FIFO, a directory: never opened, never replaced
};

EFileKind KindOf(const QString& path)
{
    struct stat st
    {
    };
    if (stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? EFileKind::kAbsent : EFileKind::kOther;
    return S_ISREG(st.st_mode) ? EFileKind::kRegular : EFileKind::kOther;
}

// A save takes "NAME.conf.lock" (held with flock as long as its process
// lives) and writes "NAME.conf.XXXXXX" (six letters) before it renames that
// over the file. A process killed in between leaves both, and a lock killed
// before it held its owner's id makes the next save wait until the lock is
// old. Holding the lock, no other save is under way, so what matches then is
// a leftover; a lock nobody holds for a second is one too.
void RemoveLeftovers(const QString& path)
{
    const QFileInfo file(path);
    const QString lockPath = path + QStringLiteral(".lock");
    QStringList temporaries;
    const QRegularExpression temporary(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(file.fileName()) + QStringLiteral("\\.[A-Za-z]{6}")));
    for (const QString& name : file.dir().entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (temporary.match(name).hasMatch())
            temporaries.append(name);
    if (temporaries.isEmpty() && !QFile::exists(lockPath))
        return;
    QLockFile lock(lockPath);
    lock.setStaleLockTime(1000);
    if (!lock.tryLock(0))
        return;
    for (const QString& name : std::as_const(temporaries))
        file.dir().remove(name);
}

} // namespace

// The values as the program sees them, and the keys written since they last
// reached the file.
struct CSettings::Store
{
    QString path;
    QHash<QString, QVariant> values;
    QSet<QString> changed;

    void Set(const QString& key, const QVariant& value)
    {
        values.insert(key, value);
        changed.insert(key);
    }
};

CSettings::CSettings(const CString& strName) : m_pStore(std::make_unique<Store>())
{
    m_pStore->path = StorePath(strName);
    RemoveLeftovers(m_pStore->path);
    if (KindOf(m_pStore->path) != EFileKind::kRegular)
        return;
    const QSettings file(m_pStore->path, QSettings::IniFormat);
    for (const QString& key : file.allKeys())
        m_pStore->values.insert(key, file.value(key));
}

CSettings::~CSettings() = default;

CString CSettings::EncodeName(const CString& strName)
{
    if (strName.IsEmpty())
        return "%";
    static const char kHex[] = "0123456789ABCDEF";
    CString encoded;
    for (unsigned char c : strName.str()) {
        if (IsPlainNameByte(c)) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0xF];
        }
    }
    return encoded;
}

CString CSettings::GetFileName() const
{
    return CString(QFile::encodeName(m_pStore->path).toStdString());
}

BOOL CSettings::HasSection(LPCTSTR pszSection) const
{
    const QString prefix = QString::fromUtf8(pszSection) + QLatin1Char('/');
    return std::any_of(m_pStore->values.keyBegin(), m_pStore->values.keyEnd(),
                       [&prefix](const QString& key) { return key.startsWith(prefix); });
}

CString CSettings::GetProfileString(LPCTSTR pszSection, LPCTSTR pszEntry) const
{
    return FromVariant(m_pStore->values.value(Key(pszSection, pszEntry)));
}

int CSettings::GetProfileInt(LPCTSTR pszSection, LPCTSTR pszEntry) const
{
    return m_pStore->values.value(Key(pszSection, pszEntry)).toInt();
}

BOOL CSettings::WriteProfileString(LPCTSTR pszSection, LPCTSTR pszEntry, const CString& strValue)
{
    m_pStore->Set(Key(pszSection, pszEntry), ToVariant(strValue));
    return m_bUpdating || Flush();
}

BOOL CSettings::WriteProfileInt(LPCTSTR pszSection, LPCTSTR pszEntry, int nValue)
{
    m_pStore->Set(Key(pszSection, pszEntry), nValue);
    return m_bUpdating || Flush();
}

void CSettings::BeginUpdate()
{
    m_bUpdating = true;
}

BOOL CSettings::EndUpdate()
{
    m_bUpdating = false;
    return Flush();
}

// QSettings merges the changed keys into what the file holds now, under its
// lock, and replaces the file in one rename: a save of another process
// between two of ours is kept whole, never mixed with ours.
BOOL CSettings::Flush()
{
    if (KindOf(m_pStore->path) == EFileKind::kOther)
        return FALSE;
    QSettings file(m_pStore->path, QSettings::IniFormat);
    for (const QString& key : std::as_const(m_pStore->changed))
        file.setValue(key, m_pStore->values.value(key));
    file.sync();
    if (file.status() != QSettings::NoError)
        return FALSE;
    m_pStore->changed.clear();
    return TRUE;
}
