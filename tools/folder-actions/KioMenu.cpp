// SPDX-License-Identifier: MIT
// kio-menu DIR [LABEL RECORD]: the actions KIO's KFileItemActions (the
// menus of Dolphin and Konqueror) adds to the menu of the folder DIR from
// the service menus, one label a line; with LABEL, starts that action and
// waits until RECORD exists.
#include "MenuActions.h"

#include <KFileItem>
#include <KFileItemActions>
#include <KFileItemListProperties>
#include <QApplication>
#include <QFile>
#include <QUrl>
#include <cstdio>

int main(int argc, char** argv)
{
    const QApplication app(argc, argv);
    if (argc != 2 && argc != 4) {
        std::fputs("usage: kio-menu DIR [LABEL RECORD]\n", stderr);
        return 2;
    }
    const KFileItem item(QUrl::fromLocalFile(QFile::decodeName(argv[1])));
    KFileItemActions fileActions;
    fileActions.setItemListProperties(KFileItemListProperties(KFileItemList{item}));
    QMenu menu;
    fileActions.addActionsTo(&menu, KFileItemActions::MenuActionSource::Services);
    QAction* chosen = ListActions(menu, argc == 4 ? QString::fromUtf8(argv[2]) : QString());
    if (argc == 2)
        return 0;
    if (!chosen) {
        std::fprintf(stderr, "kio-menu: no action \"%s\"\n", argv[2]);
        return 1;
    }
    QObject::connect(&fileActions, &KFileItemActions::error, [](const QString& message) {
        std::fprintf(stderr, "kio-menu: %s\n", message.toUtf8().constData());
        QCoreApplication::exit(1);
    });
    return TriggerAndWait(*chosen, QFile::decodeName(argv[3]));
}
