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

using E = CPictureSet::EEncoding;

// Builds a list of output pictures in memory and writes it out below a chosen root. All() pairs
// each image with a path and an encoding, and the encoding alone decides in write() how the image
// is reduced and which file format it gets. Drawings() supplies SVG text, which skips that step
// and is written byte for byte. WriteAll() joins the two lists, and a file that fails does not
// stop those after it.
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

// Queues two files made from one drawing, so the mask fits its colour bitmap pixel for pixel. The
// two ids are passed separately because they do not run in parallel: 3000 goes with 3016, but 3002
// with 3014.
void addTreePicture(std::vector<CPictureSet::TPicture>& out, const QString& name, int id,
                    int maskId, const QImage& picture)
{
    out.push_back({QStringLiteral("vxext/res/%1_%2.bmp").arg(name).arg(id), picture, E::kBitmap16});
    out.push_back({QStringLiteral("vxext/res/mask_%1_%2.bmp").arg(name).arg(maskId),
                   CTreePictures::MaskOf(picture), E::kMask});
}

bool write(const CPictureSet::TPicture& picture, const QString& path)
{
    switch (picture.encoding) {
    case E::kMask:
        return CBmpWriter::Write(picture.image, 1, path);
    case E::kBitmap16:
        // The key colour has to go in before the reduction, so that it is counted as a palette
        // colour of its own. The tree drawings use few enough colours to stay within 16, and
        // ToIndexed then keeps them all exactly, the key included.
        return CBmpWriter::Write(CQuantizer::ToIndexed(CTreePictures::OnKey(picture.image), 16), 4,
                                 path);
    case E::kBitmap256:
        // Pinning matters only above 256 colours: the ground then stays exact instead of being
        // averaged with its neighbours, at the price of one palette entry.
        return CBmpWriter::Write(CQuantizer::ToIndexed(picture.image, 256, {CPagePictures::Ground}),
                                 8, path);
    case E::kPng16:
        return CQuantizer::ToIndexed(picture.image, 16).save(path, "PNG");
    }
    // Reached only when the encoding holds none of the named values; the caller then reports the
    // picture as not written.
    return false;
}

} // namespace

std::vector<CPictureSet::TPicture> CPictureSet::All()
{
    std::vector<TPicture> all;
    addTreePicture(all, QStringLiteral("folder_closed"), 3000, 3016, CTreePictures::FolderClosed());
    addTreePicture(all, QStringLiteral("folder_open"), 3001, 3017, CTreePictures::FolderOpen());
    addTreePicture(all, QStringLiteral("drive_removable"), 3002, 3014,
                   CTreePictures::DriveRemovable());
    addTreePicture(all, QStringLiteral("drive_fixed"), 3003, 3013, CTreePictures::DriveFixed());
    addTreePicture(all, QStringLiteral("drive_optical"), 3004, 3012, CTreePictures::DriveOptical());
    addTreePicture(all, QStringLiteral("drive_network"), 3005, 3015, CTreePictures::DriveNetwork());

    const TPicture rest[] = {
        {"vxext/res/switch_left_3006.bmp", CSwitchPictures::LeverLeft(), E::kBitmap256},
        {"vxext/res/switch_right_3007.bmp", CSwitchPictures::LeverRight(), E::kBitmap256},
        {"vxext/res/switch_up_3008.bmp", CSwitchPictures::LeverUp(), E::kBitmap256},
        {"vxext/res/switch_down_3009.bmp", CSwitchPictures::LeverDown(), E::kBitmap256},
        {"vxext/res/close_glyph_3010.bmp", CCloseGlyph::Draw(), E::kBitmap256},
        {"vxext/res/about_icon_3011.png", CIconPictures::Library(), E::kPng16},
        {"setup/res/welcome_sign_136.bmp", CPagePictures::Welcome(), E::kBitmap256},
        {"setup/res/bookshelf_cobweb_137.bmp", CPagePictures::Bookshelf(), E::kBitmap256},
        {"setup/res/licence_scroll_140.bmp", CPagePictures::Licence(), E::kBitmap256},
        {"setup/res/floppy_to_computer_141.bmp", CPagePictures::CopyToComputer(), E::kBitmap256},
        {"setup/res/start_background_143.bmp", CSetupBackground::Draw(), E::kBitmap256},
        {"setup/res/floppy_to_question_144.bmp", CPagePictures::CopyToQuestion(), E::kBitmap256},
    };
    all.insert(all.end(), std::begin(rest), std::end(rest));
    // The program icons at the window's sizes and the desktop theme's.
    for (const int size : kIconSizes) {
        // Both icons are requested anew at each size, which adds twelve pictures to the list.
        all.push_back({QStringLiteral("kelvo/res/kelvo_icon_128_%1.png").arg(size),
                       CIconPictures::DiskUsage(size), E::kPng16});
        all.push_back({QStringLiteral("setup/res/setup_icon_128_%1.png").arg(size),
                       CIconPictures::Installer(size), E::kPng16});
    }
    return all;
}

std::vector<CPictureSet::TDrawing> CPictureSet::Drawings()
{
    return {{QStringLiteral("kelvo/res/kelvo_icon_128.svg"), CIconPictures::DiskUsageSvg()}};
}

bool CPictureSet::WriteAll(const QString& root)
{
    // Stays false after the first failure while the loops carry on, so one run names every file
    // that could not be written.
    bool ok = true;
    for (const TPicture& picture : All()) {
        const QString path = root + QLatin1Char('/') + picture.path;
        if (!write(picture, path)) {
            std::fprintf(stderr, "picturegen: cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    for (const TDrawing& drawing : Drawings()) {
        const QString path = root + QLatin1Char('/') + drawing.path;
        QFile file(path);
        // QFile buffers what it is given, so a full disk may show up only at the flush; without
        // that check a cut-off file could pass as written.
        if (!file.open(QIODevice::WriteOnly) || file.write(drawing.svg) != drawing.svg.size() ||
            !file.flush()) {
            std::fprintf(stderr, "picturegen: cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    return ok;
}
