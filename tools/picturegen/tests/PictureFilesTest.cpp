// SPDX-License-Identifier: MIT
// Checks the committed pictures against the resource tables: sizes, colour
// depths, masks, and what the drawings must keep to.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QXmlStreamReader>
#include <QtEndian>
#include <gtest/gtest.h>
#include <string>

namespace {

// Holds the picture files in the source tree to what the programs expect of them. Paths are
// resolved against the source directory fixed at build time, so the tests read the files in place
// and draw nothing themselves. One table-driven test checks size and depth for the listed files;
// the others load groups of them and compare pixels: pictures with masks, switches with their
// mirror images, page pictures with a shared ground, and icons across their sizes. The scalable
// icon is read as XML instead, and its fills are compared with the same colour set as the pixel
// icons.
QString sourcePath(const char* relative)
{
    return QStringLiteral(KELVO_SOURCE_DIR "/") + QLatin1String(relative);
}

QImage load(const char* relative)
{
    return QImage(sourcePath(relative));
}

// Bits per pixel as the bitmap file's header states them.
int bitmapDepth(const char* relative)
{
    QFile file(sourcePath(relative));
    // The -1 returned on failure matches no depth in kFiles, so an unreadable or non-BMP file
    // fails the depth comparison.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Thirty bytes are just enough: the two-byte depth field occupies bytes 28 and 29.
    const QByteArray head = file.read(30);
    if (head.size() < 30 || !head.startsWith("BM"))
        return -1;
    return qFromLittleEndian<quint16>(head.constData() + 28);
}

QSet<QRgb> opaqueColours(const QImage& image)
{
    QSet<QRgb> colours;
    // Fully transparent pixels are skipped whatever their colour bits hold; a partly transparent
    // pixel counts, with its alpha as part of the value.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                colours.insert(image.pixel(x, y));
    return colours;
}

// The icon tests build file names from these numbers, so each size needs a file in both icon sets.
const int kIconSizes[] = {16, 32, 48, 64, 128, 256};

// The disk-usage icon's slices, and the line between them.
const QSet<QRgb> kPieColours = {qRgb(0, 0, 255), qRgb(255, 0, 0), qRgb(255, 255, 0),
                                qRgb(0, 255, 0)};

struct FileCase
{
    const char* path;
    int width;
    int height;
    int depth; // bits per pixel of a bitmap; 0 for a PNG, held to 16 colours
};

// The size and depth test runs once per row, so a picture missing here escapes that check even if
// another test loads it.
const FileCase kFiles[] = {
    {"vxext/res/folder_closed_3000.bmp", 16, 16, 4},
    {"vxext/res/folder_open_3001.bmp", 16, 16, 4},
    {"vxext/res/drive_removable_3002.bmp", 16, 16, 4},
    {"vxext/res/drive_fixed_3003.bmp", 16, 16, 4},
    {"vxext/res/drive_optical_3004.bmp", 16, 16, 4},
    {"vxext/res/drive_network_3005.bmp", 16, 16, 4},
    {"vxext/res/switch_left_3006.bmp", 19, 20, 8},
    {"vxext/res/switch_right_3007.bmp", 19, 20, 8},
    {"vxext/res/switch_up_3008.bmp", 20, 18, 8},
    {"vxext/res/switch_down_3009.bmp", 20, 18, 8},
    {"vxext/res/close_glyph_3010.bmp", 16, 14, 8},
    {"vxext/res/about_icon_3011.png", 32, 32, 0},
    {"vxext/res/mask_drive_optical_3012.bmp", 16, 16, 1},
    {"vxext/res/mask_drive_fixed_3013.bmp", 16, 16, 1},
    {"vxext/res/mask_drive_removable_3014.bmp", 16, 16, 1},
    {"vxext/res/mask_drive_network_3015.bmp", 16, 16, 1},
    {"vxext/res/mask_folder_closed_3016.bmp", 16, 16, 1},
    {"vxext/res/mask_folder_open_3017.bmp", 16, 16, 1},
    {"kelvo/res/kelvo_icon_128_32.png", 32, 32, 0},
    {"kelvo/res/kelvo_icon_128_16.png", 16, 16, 0},
    {"kelvo/res/kelvo_icon_128_48.png", 48, 48, 0},
    {"kelvo/res/kelvo_icon_128_64.png", 64, 64, 0},
    {"kelvo/res/kelvo_icon_128_128.png", 128, 128, 0},
    {"kelvo/res/kelvo_icon_128_256.png", 256, 256, 0},
    {"setup/res/welcome_sign_136.bmp", 100, 100, 8},
    {"setup/res/bookshelf_cobweb_137.bmp", 100, 100, 8},
    {"setup/res/licence_scroll_140.bmp", 100, 100, 8},
    {"setup/res/floppy_to_computer_141.bmp", 100, 100, 8},
    {"setup/res/start_background_143.bmp", 600, 400, 8},
    {"setup/res/floppy_to_question_144.bmp", 100, 100, 8},
    {"setup/res/setup_icon_128_32.png", 32, 32, 0},
    {"setup/res/setup_icon_128_16.png", 16, 16, 0},
    {"setup/res/setup_icon_128_48.png", 48, 48, 0},
    {"setup/res/setup_icon_128_64.png", 64, 64, 0},
    {"setup/res/setup_icon_128_128.png", 128, 128, 0},
    {"setup/res/setup_icon_128_256.png", 256, 256, 0},
};

} // namespace

TEST(PictureFilesTest, EveryPictureHasItsSizeAndDepth)
{
    for (const FileCase& c : kFiles) {
        const QImage image = load(c.path);
        // Stops at a file that did not load; otherwise a null image would add misleading size
        // errors.
        ASSERT_FALSE(image.isNull()) << c.path;
        EXPECT_EQ(image.width(), c.width) << c.path;
        EXPECT_EQ(image.height(), c.height) << c.path;
        if (c.depth > 0) {
            EXPECT_EQ(bitmapDepth(c.path), c.depth) << c.path;
            // The table may be smaller than the depth allows but not larger: at most 2 entries at
            // 1 bit, 16 at 4 bits and 256 at 8 bits.
            EXPECT_LE(image.colorTable().size(), 1 << c.depth) << c.path;
        } else {
            EXPECT_LE(opaqueColours(image).size(), 16) << c.path;
        }
    }
}

TEST(PictureFilesTest, MasksAreBlackExactlyWhereTheirPicturesAreOpaque)
{
    const std::pair<const char*, const char*> pairs[] = {
        {"vxext/res/drive_optical_3004.bmp", "vxext/res/mask_drive_optical_3012.bmp"},
        {"vxext/res/drive_fixed_3003.bmp", "vxext/res/mask_drive_fixed_3013.bmp"},
        {"vxext/res/drive_removable_3002.bmp", "vxext/res/mask_drive_removable_3014.bmp"},
        {"vxext/res/drive_network_3005.bmp", "vxext/res/mask_drive_network_3015.bmp"},
        {"vxext/res/folder_closed_3000.bmp", "vxext/res/mask_folder_closed_3016.bmp"},
        {"vxext/res/folder_open_3001.bmp", "vxext/res/mask_folder_open_3017.bmp"},
    };
    const QRgb key = qRgb(255, 0, 255); // stands for "transparent" in the pictures
    for (const auto& [picturePath, maskPath] : pairs) {
        const QImage picture = load(picturePath);
        const QImage mask = load(maskPath);
        // The loops below run over the mask's size and read the picture at the same coordinates,
        // so unequal sizes would read outside it.
        ASSERT_EQ(picture.size(), mask.size()) << maskPath;
        int opaque = 0, transparent = 0;
        for (int y = 0; y < mask.height(); ++y) {
            for (int x = 0; x < mask.width(); ++x) {
                const QRgb m = mask.pixel(x, y);
                ASSERT_TRUE(m == qRgb(0, 0, 0) || m == qRgb(255, 255, 255)) << maskPath;
                const bool isTransparent = m == qRgb(255, 255, 255);
                // Compares both directions at once: a key-coloured pixel under black fails, and so
                // does a drawn pixel under white.
                EXPECT_EQ(isTransparent, picture.pixel(x, y) == key)
                    << picturePath << " at " << x << "," << y;
                ++(isTransparent ? transparent : opaque);
            }
        }
        // More than a quarter of the 256 pixels must be drawn, and at least one left clear, so a
        // blank or completely filled mask cannot pass by agreeing with its picture.
        EXPECT_GT(opaque, 64) << maskPath;
        EXPECT_GT(transparent, 0) << maskPath;
    }
}

TEST(PictureFilesTest, SwitchesUseTheFiveGreysAndMirrorEachOther)
{
    const QSet<QRgb> greys = {qRgb(4, 4, 4), qRgb(116, 116, 116), qRgb(188, 188, 188),
                              qRgb(236, 236, 236), qRgb(252, 252, 252)};
    struct Case
    {
        const char* path;
        const char* mirror;
        bool horizontal;
    };
    const Case cases[] = {
        {"vxext/res/switch_left_3006.bmp", "vxext/res/switch_right_3007.bmp", true},
        {"vxext/res/switch_up_3008.bmp", "vxext/res/switch_down_3009.bmp", false},
    };
    for (const Case& c : cases) {
        // QImage equality needs matching formats, so both are brought to RGB32 before the mirror
        // comparison.
        const QImage image = load(c.path).convertToFormat(QImage::Format_RGB32);
        const QImage mirror = load(c.mirror).convertToFormat(QImage::Format_RGB32);
        // The difference is empty only if no other colour occurs. Together with the minimum of
        // five below, this means that exactly the five greys are used.
        EXPECT_EQ(opaqueColours(image) - greys, QSet<QRgb>()) << c.path;
        EXPECT_GE(opaqueColours(image).size(), 5) << c.path;
        EXPECT_EQ(image.pixel(0, 0), qRgb(188, 188, 188)) << c.path;
        // The left and right pair is flipped across its width, the up and down pair across its
        // height; exactly one of the two flags is true.
        EXPECT_EQ(image.mirrored(c.horizontal, !c.horizontal), mirror) << c.mirror;
        // A symmetric drawing would pass the mirror check while both switches looked alike, so the
        // two must also differ.
        EXPECT_NE(image, mirror) << c.path;
    }
}

TEST(PictureFilesTest, PagePicturesShareOnePlainBlueGround)
{
    const char* pages[] = {"setup/res/welcome_sign_136.bmp", "setup/res/bookshelf_cobweb_137.bmp",
                           "setup/res/licence_scroll_140.bmp",
                           "setup/res/floppy_to_computer_141.bmp",
                           "setup/res/floppy_to_question_144.bmp"};
    // The first page's corner is the reference for all five, so repainting the ground means
    // repainting every page together.
    const QRgb ground = load(pages[0]).pixel(0, 0);
    // Blue must be more than twice the stronger of the other two channels: with green at 60 and
    // red below it, blue needs at least 121.
    EXPECT_GT(qBlue(ground), 2 * std::max(qRed(ground), qGreen(ground)));
    for (const char* page : pages) {
        const QImage image = load(page);
        for (const QPoint corner : {QPoint(0, 0), QPoint(99, 0), QPoint(0, 99), QPoint(99, 99)})
            EXPECT_EQ(image.pixel(corner), ground)
                << page << " at " << corner.x() << "," << corner.y();
        // More than 16 colours also means that these pages could not be stored at 4 bits per
        // pixel.
        EXPECT_GT(opaqueColours(image).size(), 16) << page << " is drawn, not left plain";
    }
}

TEST(PictureFilesTest, StartBackgroundIsDeepBlueWithAWhiteTitleTopLeft)
{
    const QImage image = load("setup/res/start_background_143.bmp");
    int white = 0;
    // Counts pure white only, in the top-left 400 x 70 pixels; softened letter edges add nothing
    // to the 500 that must be exceeded.
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 400; ++x)
            white += image.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_GT(white, 500) << "the title's lettering";
    // Where the options are drawn, the ground is deep blue everywhere.
    for (int y = 70; y < 300; y += 3) {
        // Sampling each third pixel both ways keeps the scan short, at the price that a stray
        // pixel between samples goes unseen.
        for (int x = 200; x < 600; x += 3) {
            const QRgb c = image.pixel(x, y);
            ASSERT_GT(qBlue(c), 2 * std::max(qRed(c), qGreen(c))) << x << "," << y;
            // With blue at 159 at most and more than twice the others, red and green cannot exceed
            // 79.
            ASSERT_LT(qBlue(c), 160) << x << "," << y;
        }
    }
}

TEST(PictureFilesTest, InstallerIconSitsOnDarkBlueGround)
{
    for (const int size : kIconSizes) {
        // The string must outlive path, which points into its buffer and is used to the end of the
        // loop body.
        const std::string name = "setup/res/setup_icon_128_" + std::to_string(size) + ".png";
        const char* path = name.c_str();
        const QImage image = load(path);
        const int last = image.width() - 1;
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
            EXPECT_EQ(image.pixel(corner), qRgb(0, 0, 128)) << path;
        // The exact grey has to be present at each size, so a smaller icon whose tile was blended
        // into other shades throughout would fail.
        EXPECT_TRUE(opaqueColours(image).contains(qRgb(192, 192, 192))) << path << ": the tile";
    }
}

TEST(PictureFilesTest, DiskUsageIconIsTheSamePieAtEverySize)
{
    for (const int size : kIconSizes) {
        const std::string name = "kelvo/res/kelvo_icon_128_" + std::to_string(size) + ".png";
        const QImage image = load(name.c_str());
        ASSERT_EQ(image.width(), size) << name;
        const int last = size - 1;
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
            EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << name << ": the round chart's corners";
        // Equality with the four slice colours plus black works both ways: a missing slice fails,
        // and so does any blended shade along an edge.
        QSet<QRgb> expected = kPieColours;
        expected.insert(qRgb(0, 0, 0));
        EXPECT_EQ(opaqueColours(image), expected) << name;
        // The top half is the one large slice, the lower left the pulled-out one.
        EXPECT_EQ(image.pixel(size / 2, size / 4), qRgb(0, 0, 255)) << name;
        // The probe points scale with the icon: at size 32 they are (16, 8) for the large slice
        // and (10, 24) for the pulled-out one.
        EXPECT_EQ(image.pixel(size / 3, size * 3 / 4), qRgb(255, 0, 0)) << name;
    }
}

TEST(PictureFilesTest, ScalableDiskUsageIconDrawsTheFourSlices)
{
    QFile file(sourcePath("kelvo/res/kelvo_icon_128.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader svg(&file);
    // Enters the root element; the loop below then walks its direct children until the root's end
    // tag.
    ASSERT_TRUE(svg.readNextStartElement());
    EXPECT_EQ(svg.name(), QLatin1String("svg"));
    EXPECT_EQ(svg.attributes().value("viewBox"), QLatin1String("0 0 32 32"));
    QSet<QRgb> fills;
    int paths = 0;
    while (svg.readNextStartElement()) {
        EXPECT_EQ(svg.name(), QLatin1String("path"));
        ++paths;
        fills.insert(QColor(svg.attributes().value("fill").toString()).rgb());
        EXPECT_EQ(svg.attributes().value("stroke"), QLatin1String("#000000"));
        // Moves past this path's end tag. Without it the next readNextStartElement would meet that
        // end tag, return false and end the loop after one path.
        svg.skipCurrentElement();
    }
    // Malformed XML also ends the loop, so the error state tells a broken file from a finished
    // one.
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_EQ(paths, 4);
    // Four paths and a set of four fills together mean that each colour is used exactly once.
    EXPECT_EQ(fills, kPieColours);
}
