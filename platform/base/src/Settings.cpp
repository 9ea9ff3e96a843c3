/*
 * Keeps text and integer values in per-user files through QSettings, one file for each store name.
 * The constructor points Qt at the current configuration home and then opens the file named after
 * the encoded store name. A write joins section and entry into one key, sets the value and syncs
 * at once, so its result is the store's status after the sync. Reads build the same key and give
 * an empty string or 0 when it is missing.
 */
#include "platform/base/Settings.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QVariant>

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
    // Decoding replaces broken sequences with U+FFFD, so they fail this round trip: the single
    // byte 0xFF comes back as three bytes and is stored raw.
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

// Qt reads the configuration home once per process; following the
// environment as it is now keeps each store where HOME and XDG_CONFIG_HOME
// say, also when a test moves them.
void FollowConfigHome()
{
    QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (home.isEmpty())
        home = qEnvironmentVariable("HOME") + QStringLiteral("/.config");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home);
}

QSettings* OpenStore(const CString& strName)
{
    // This must come first, since setPath has no effect on QSettings objects that already exist.
    FollowConfigHome();
    return new QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quillan"),
                         QString::fromLatin1(CSettings::EncodeName(strName).c_str()));
}

} // namespace

CSettings::CSettings(const CString& strName) : m_pSettings(OpenStore(strName))
{
    // With fallbacks on, a key missing here would be looked up in organization-wide and
    // system-wide settings too.
    m_pSettings->setFallbacksEnabled(false);
}

CSettings::~CSettings() = default;

CString CSettings::EncodeName(const CString& strName)
{
    // A lone "%" cannot result from the loop below, which puts two digits after each percent sign,
    // so the empty name gets a file of its own.
    if (strName.IsEmpty())
        return "%";
    static const char kHex[] = "0123456789ABCDEF";
    CString encoded;
    for (unsigned char c : strName.str()) {
        if (IsPlainNameByte(c)) {
            encoded += static_cast<char>(c);
        } else {
            // The percent sign is encoded as well, which keeps names distinct: "a/b" becomes
            // "a%2Fb", while "a%2Fb" becomes "a%252Fb".
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0xF];
        }
    }
    return encoded;
}

CString CSettings::GetFileName() const
{
    return CString(m_pSettings->fileName().toUtf8().toStdString());
}

BOOL CSettings::HasSection(LPCTSTR pszSection) const
{
    return m_pSettings->childGroups().contains(QString::fromUtf8(pszSection));
}

CString CSettings::GetProfileString(LPCTSTR pszSection, LPCTSTR pszEntry) const
{
    return FromVariant(m_pSettings->value(Key(pszSection, pszEntry)));
}

int CSettings::GetProfileInt(LPCTSTR pszSection, LPCTSTR pszEntry) const
{
    return m_pSettings->value(Key(pszSection, pszEntry)).toInt();
}

BOOL CSettings::WriteProfileString(LPCTSTR pszSection, LPCTSTR pszEntry, const CString& strValue)
{
    m_pSettings->setValue(Key(pszSection, pszEntry), ToVariant(strValue));
    return Flush();
}

BOOL CSettings::WriteProfileInt(LPCTSTR pszSection, LPCTSTR pszEntry, int nValue)
{
    m_pSettings->setValue(Key(pszSection, pszEntry), nValue);
    return Flush();
}

BOOL CSettings::Flush()
{
    m_pSettings->sync();
    return m_pSettings->status() == QSettings::NoError;
}
