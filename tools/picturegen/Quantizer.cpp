// SPDX-License-Identifier: MIT
#include "Quantizer.h"

#include <QHash>
#include <algorithm>
#include <climits>
#include <map>
#include <vector>

namespace {

// Reduces an image to a palette by counting its colours and, if there are too many, cutting the
// colour space into boxes. medianCut() starts with one box of all colours, repeatedly splits the
// box with the widest channel and averages each box into one palette entry. ToIndexed() then maps
// each pixel to its nearest entry. Ties are settled by fixed rules throughout, which keeps the
// output repeatable.
struct TWeighted
{
    QRgb colour;
    qint64 count;
};

using Box = std::vector<TWeighted>;

int channel(QRgb c, int which)
{
    return which == 0 ? qRed(c) : which == 1 ? qGreen(c) : qBlue(c);
}

// The channel along which the box is widest, and that width.
std::pair<int, int> widestChannel(const Box& box)
{
    // Starting at -1 lets a box with no spread still report channel 0 and width 0. On equal widths
    // the earlier channel wins, red before green before blue. The box must not be empty, since the
    // extremes are dereferenced.
    std::pair<int, int> best{0, -1};
    for (int ch = 0; ch < 3; ++ch) {
        const auto [lo, hi] = std::minmax_element(box.begin(), box.end(), [ch](auto& a, auto& b) {
            return channel(a.colour, ch) < channel(b.colour, ch);
        });
        const int extent = channel(hi->colour, ch) - channel(lo->colour, ch);
        if (extent > best.second)
            best = {ch, extent};
    }
    return best;
}

// Splits at the weighted median of the widest channel.
std::pair<Box, Box> split(Box box)
{
    const int ch = widestChannel(box).first;
    // Colours in a box are distinct, so comparing the whole value on a tie gives one definite
    // order, which std::sort alone would not promise.
    std::sort(box.begin(), box.end(), [ch](const TWeighted& a, const TWeighted& b) {
        const int ca = channel(a.colour, ch), cb = channel(b.colour, ch);
        return ca != cb ? ca < cb : a.colour < b.colour;
    });
    qint64 total = 0;
    for (const TWeighted& w : box)
        total += w.count;
    qint64 seen = 0;
    // Starting at 1 and stopping at size - 1 leaves at least one colour on both sides, provided
    // the box has two or more. Counts 5, 1, 1 cut after the first colour, as 5 * 2 >= 7; counts 1,
    // 1, 5 run to the limit and cut after the second.
    std::size_t cut = 1;
    for (; cut < box.size() - 1; ++cut) {
        seen += box[cut - 1].count;
        if (seen * 2 >= total)
            break;
    }
    return {Box(box.begin(), box.begin() + static_cast<long>(cut)),
            Box(box.begin() + static_cast<long>(cut), box.end())};
}

QRgb meanOf(const Box& box)
{
    qint64 r = 0, g = 0, b = 0, n = 0;
    for (const TWeighted& w : box) {
        r += qRed(w.colour) * w.count;
        g += qGreen(w.colour) * w.count;
        b += qBlue(w.colour) * w.count;
        n += w.count;
    }
    // Adding n / 2 rounds to the nearest value: 10 and 13, seen once each, give (23 + 1) / 2 = 12.
    return qRgb(static_cast<int>((r + n / 2) / n), static_cast<int>((g + n / 2) / n),
                static_cast<int>((b + n / 2) / n));
}

struct TSized
{
    Box box;
    int extent; // of its widest channel; -1 when it cannot be split
};

TSized sized(Box box)
{
    const int extent = box.size() > 1 ? widestChannel(box).second : -1;
    return {std::move(box), extent};
}

QList<QRgb> medianCut(const std::map<QRgb, qint64>& histogram, int boxes)
{
    if (histogram.empty() || boxes < 1)
        return {};
    Box all;
    for (const auto& [colour, count] : histogram)
        all.push_back({colour, count});
    std::vector<TSized> work{sized(std::move(all))};
    while (static_cast<int>(work.size()) < boxes) {
        const auto widest = std::max_element(work.begin(), work.end(),
                                             [](auto& a, auto& b) { return a.extent < b.extent; });
        // The widest box being unsplittable means that every box holds a single colour, so the
        // palette may end up smaller than asked for.
        if (widest->extent < 0)
            break;
        // The low half must be stored before the push_back, which may reallocate the vector and
        // leave the iterator dangling.
        auto [low, high] = split(std::move(widest->box));
        *widest = sized(std::move(low));
        work.push_back(sized(std::move(high)));
    }
    QList<QRgb> palette;
    for (const TSized& s : work)
        palette.push_back(meanOf(s.box));
    return palette;
}

int nearest(QRgb c, const QList<QRgb>& palette)
{
    // On equal distances the lower index wins. The largest possible distance, 4 * 255 * 255 =
    // 260100, fits easily in an int.
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < palette.size(); ++i) {
        const int dr = qRed(c) - qRed(palette[i]), dg = qGreen(c) - qGreen(palette[i]),
                  db = qBlue(c) - qBlue(palette[i]), da = qAlpha(c) - qAlpha(palette[i]);
        const int d = dr * dr + dg * dg + db * db + da * da;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

} // namespace

QImage CQuantizer::ToIndexed(const QImage& image, int maxColours, const QList<QRgb>& pinned)
{
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    std::map<QRgb, qint64> histogram; // ordered, so the palette does not depend on hashing
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            ++histogram[source.pixel(x, y)];

    QList<QRgb> palette;
    if (static_cast<int>(histogram.size()) <= maxColours) {
        for (const auto& entry : histogram)
            palette.push_back(entry.first);
    } else {
        palette = pinned;
        // Pinned colours already have their entries, so they are taken out of the count and
        // neither use up a box nor pull on an average. With 256 colours and one pinned, 255 boxes
        // remain.
        for (QRgb c : pinned)
            histogram.erase(c);
        palette += medianCut(histogram, maxColours - static_cast<int>(pinned.size()));
    }

    QImage out(source.size(), QImage::Format_Indexed8);
    // The table must be set before the pixels, because setPixel refuses an index that the table
    // does not hold.
    out.setColorTable(palette);
    // Remembers the answer for each distinct colour, so the palette is searched once per colour
    // and not once per pixel.
    QHash<QRgb, int> cache;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb c = source.pixel(x, y);
            auto it = cache.find(c);
            if (it == cache.end())
                it = cache.insert(c, nearest(c, palette));
            out.setPixel(x, y, static_cast<uint>(it.value()));
        }
    }
    return out;
}
