// SPDX-License-Identifier: MIT
#include "PictureSet.h"

#include "BmpWriter.h"
#include "CloseGlyph.h"
#include "IconPictures.h"
#include "PagePictures.h"
#include "Quantizer.h"
#include "SetupBackground.h"
#include "SwitchPictures.h"
#include "TreePictures.h"

#include <QFile>
#include <cstdio>

namespace {

using E = PictureSet::Encoding;

constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

void addTreePicture(std::vector<PictureSet::Picture>& out, const QString& name, int id, int maskId,
                    const QImage& picture)
{
    out.push_back({QStringLiteral("vxext/res/%1_%2.bmp").arg(name).arg(id), picture, E::Bitmap16});
    out.push_back({QStringLiteral("vxext/res/mask_%1_%2.bmp").arg(name).arg(maskId),
                   TreePictures::MaskOf(picture), E::Mask});
}

bool write(const PictureSet::Picture& picture, const QString& path)
{
    switch (picture.encoding) {
    case E::Mask:
        return BmpWriter::Write(picture.image, 1, path);
    case E::Bitmap16:
        return BmpWriter::Write(Quantizer::ToIndexed(TreePictures::OnKey(picture.image), 16), 4,
                                path);
    case E::Bitmap256:
        return BmpWriter::Write(Quantizer::ToIndexed(picture.image, 256, {PagePictures::Ground}), 8,
                                path);
    case E::Png16:
        return Quantizer::ToIndexed(picture.image, 16).save(path, "PNG");
    }
    return false;
}

} // namespace

std::vector<PictureSet::Picture> PictureSet::All()
{
    std::vector<Picture> all;
    addTreePicture(all, QStringLiteral("folder_closed"), 3000, 3016, TreePictures::FolderClosed());
    addTreePicture(all, QStringLiteral("folder_open"), 3001, 3017, TreePictures::FolderOpen());
    addTreePicture(all, QStringLiteral("drive_removable"), 3002, 3014,
                   TreePictures::DriveRemovable());
    addTreePicture(all, QStringLiteral("drive_fixed"), 3003, 3013, TreePictures::DriveFixed());
    addTreePicture(all, QStringLiteral("drive_optical"), 3004, 3012, TreePictures::DriveOptical());
    addTreePicture(all, QStringLiteral("drive_network"), 3005, 3015, TreePictures::DriveNetwork());

    const Picture rest[] = {
        {"vxext/res/switch_left_3006.bmp", SwitchPictures::LeverLeft(), E::Bitmap256},
        {"vxext/res/switch_right_3007.bmp", SwitchPictures::LeverRight(), E::Bitmap256},
        {"vxext/res/switch_up_3008.bmp", SwitchPictures::LeverUp(), E::Bitmap256},
        {"vxext/res/switch_down_3009.bmp", SwitchPictures::LeverDown(), E::Bitmap256},
        {"vxext/res/close_glyph_3010.bmp", CloseGlyph::Draw(), E::Bitmap256},
        {"vxext/res/about_icon_3011.png", IconPictures::Library(), E::Png16},
        {"setup/res/welcome_sign_136.bmp", PagePictures::Welcome(), E::Bitmap256},
        {"setup/res/bookshelf_cobweb_137.bmp", PagePictures::Bookshelf(), E::Bitmap256},
        {"setup/res/licence_scroll_140.bmp", PagePictures::Licence(), E::Bitmap256},
        {"setup/res/floppy_to_computer_141.bmp", PagePictures::CopyToComputer(), E::Bitmap256},
        {"setup/res/start_background_143.bmp", SetupBackground::Draw(), E::Bitmap256},
        {"setup/res/floppy_to_question_144.bmp", PagePictures::CopyToQuestion(), E::Bitmap256},
    };
    all.insert(all.end(), std::begin(rest), std::end(rest));
    // The program icons at the window's sizes and the desktop theme's.
    for (const int size : kIconSizes) {
        all.push_back({QStringLiteral("kelvo/res/kelvo_icon_128_%1.png").arg(size),
                       IconPictures::DiskUsage(size), E::Png16});
        all.push_back({QStringLiteral("setup/res/setup_icon_128_%1.png").arg(size),
                       IconPictures::Installer(size), E::Png16});
    }
    return all;
}

std::vector<PictureSet::Drawing> PictureSet::Drawings()
{
    return {{QStringLiteral("kelvo/res/kelvo_icon_128.svg"), IconPictures::DiskUsageSvg()}};
}

bool PictureSet::WriteAll(const QString& root)
{
    bool ok = true;
    for (const Picture& picture : All()) {
        const QString path = root + QLatin1Char('/') + picture.path;
        if (!write(picture, path)) {
            std::fprintf(stderr, "picturegen: cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    for (const Drawing& drawing : Drawings()) {
        const QString path = root + QLatin1Char('/') + drawing.path;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(drawing.svg) != drawing.svg.size() ||
            !file.flush()) {
            std::fprintf(stderr, "picturegen: cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    return ok;
}
