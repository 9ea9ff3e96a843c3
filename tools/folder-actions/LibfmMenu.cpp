// SPDX-License-Identifier: MIT
// libfm-menu DIR [LABEL RECORD]: the labels of the menu libfm-qt (the
// library of PCManFM-Qt and LXQt) shows for the folder DIR, its own entries
// and those of the file-manager/actions entries, one a line; with LABEL,
// starts that entry and waits until RECORD exists.
#include "MenuActions.h"

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <libfm-qt/core/fileinfojob.h>
#include <libfm-qt/filemenu.h>
#include <libfm-qt/libfmqt.h>

int main(int argc, char** argv)
{
    const QApplication app(argc, argv);
    const Fm::LibFmQt library;
    if (argc != 2 && argc != 4) {
        std::fputs("usage: libfm-menu DIR [LABEL RECORD]\n", stderr);
        return 2;
    }
    const Fm::FilePath path = Fm::FilePath::fromLocalPath(argv[1]);
    Fm::FileInfoJob job({path});
    job.run();
    const Fm::FileInfoList& files = job.files();
    if (files.size() != 1) {
        std::fprintf(stderr, "libfm-menu: cannot read %s\n", argv[1]);
        return 1;
    }
    Fm::FileMenu menu(files, files.front(), path.parent());
    QAction* chosen = ListActions(menu, argc == 4 ? QString::fromUtf8(argv[2]) : QString());
    if (argc == 2)
        return 0;
    if (!chosen) {
        std::fprintf(stderr, "libfm-menu: no entry \"%s\"\n", argv[2]);
        return 1;
    }
    return TriggerAndWait(*chosen, QFile::decodeName(argv[3]));
}
