// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QUrl>
#include <string>
#include <vector>

// Takes the URLs the program hands the desktop, in place of the file manager
// (QDesktopServices::setUrlHandler with the slot "open").
class CUrlCatcher : public QObject
{
    Q_OBJECT

public:
    Q_SLOT void open(const QUrl& url) { m_paths.push_back(url.toLocalFile().toStdString()); }

    std::vector<std::string> m_paths; // the local files, in order
};
