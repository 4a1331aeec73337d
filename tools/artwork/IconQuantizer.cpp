/*
 * Reduces a picture to a small indexed palette with one transparent entry. The opaque pixels are
 * collected in scan order and blended onto white, k-means picks the palette from them, and a
 * second scan gives each pixel the index of its nearest entry. Both scans must visit the pixels in
 * the same order and use the same alpha limit, since the second takes the collected colours one by
 * one.
 */
#include "IconQuantizer.h"

#include <QVector>
#include <algorithm>
#include <limits>

namespace orvanta::artwork {

namespace {

int distance(QRgb a, QRgb b) {
    const int red = qRed(a) - qRed(b);
    const int green = qGreen(a) - qGreen(b);
    const int blue = qBlue(a) - qBlue(b);
    return red * red + green * green + blue * blue;
}

// On a tie the earlier entry wins. An empty palette gives 0, which is no valid index into it.
int nearest(const QVector<QRgb>& palette, QRgb colour) {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int entry = 0; entry < palette.size(); ++entry) {
        const int d = distance(palette[entry], colour);
        if (d < bestDistance) {
            best = entry;
            bestDistance = d;
        }
    }
    return best;
}

// k-means over the opaque pixels, started from colours spread along their brightness.
QVector<QRgb> paletteOf(const QVector<QRgb>& pixels, int size) {
    QVector<QRgb> sorted = pixels;
    std::sort(sorted.begin(), sorted.end(), [](QRgb a, QRgb b) { return qGray(a) < qGray(b); });
    QVector<QRgb> centres;
    // Takes the middle of each of `size` equal slices: with 100 pixels and 15 colours, the first
    // start is index 3 (99 * 0.5 / 15) and the last 95.
    for (int k = 0; k < size && !sorted.isEmpty(); ++k) {
        centres.append(
            sorted[static_cast<int>(static_cast<double>(sorted.size() - 1) * (k + 0.5) / size)]);
    }
    for (int round = 0; round < 12; ++round) {
        QVector<long long> red(centres.size());
        QVector<long long> green(centres.size());
        QVector<long long> blue(centres.size());
        QVector<long long> count(centres.size());
        for (QRgb pixel : pixels) {
            const int k = nearest(centres, pixel);
            red[k] += qRed(pixel);
            green[k] += qGreen(pixel);
            blue[k] += qBlue(pixel);
            ++count[k];
        }
        for (int k = 0; k < centres.size(); ++k) {
            // A centre that attracted no pixel, such as the later of two equal ones, keeps its
            // colour; averaging it would divide by zero.
            if (count[k] > 0) {
                centres[k] =
                    qRgb(static_cast<int>(red[k] / count[k]), static_cast<int>(green[k] / count[k]),
                         static_cast<int>(blue[k] / count[k]));
            }
        }
    }
    return centres;
}

}  // namespace

QImage withPalette(const QImage& image, int colours) {
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QVector<QRgb> opaque;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb pixel = source.pixel(x, y);
            if (qAlpha(pixel) >= 128) {
                // Edge pixels are blended onto white, as they would be shown on a light desktop.
                const int alpha = qAlpha(pixel);
                // At alpha 128 a black channel becomes 255 * 127 / 255 = 127.
                auto over = [alpha](int channel) {
                    return (channel * alpha + 255 * (255 - alpha)) / 255;
                };
                opaque.append(qRgb(over(qRed(pixel)), over(qGreen(pixel)), over(qBlue(pixel))));
            }
        }
    }
    // One colour is held back for the transparent entry 0, so palette entry n has index n + 1 in
    // the image.
    const QVector<QRgb> palette = paletteOf(opaque, colours - 1);
    QImage indexed(source.size(), QImage::Format_Indexed8);
    QVector<QRgb> table{qRgba(0, 0, 0, 0)};
    table.append(palette);
    indexed.setColorTable(table);
    int next = 0;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const bool shown = qAlpha(source.pixel(x, y)) >= 128;
            indexed.setPixel(x, y,
                             shown ? 1U + static_cast<uint>(nearest(palette, opaque[next++])) : 0U);
        }
    }
    return indexed;
}

}  // namespace orvanta::artwork
