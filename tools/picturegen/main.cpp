// SPDX-License-Identifier: MIT
// Draws every picture of the three programs into the source tree given as
// the only argument: tools/make-pictures runs it.
#include "PictureSet.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: picturegen SOURCE-TREE\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen"); // fonts need an application, not a display
    QGuiApplication app(argc, argv);
    const QString root = QFile::decodeName(argv[1]);
    for (const char* dir : {"vxext/res", "kelvo/res", "setup/res"})
        QDir(root).mkpath(QLatin1String(dir));
    return CPictureSet::WriteAll(root) ? 0 : 1;
}
