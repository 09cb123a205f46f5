#pragma once
// Barcodes as vectors: Zint encodes the data and lays out the bars; the report draws the bars
// as filled rectangles, so that they stay sharp at any printer resolution.

#include <QRectF>
#include <QString>
#include <QVector>
#include <stdexcept>

namespace report {

struct BarcodeBars {
    QVector<QRectF> bars;  // in Zint's units (X-dimensions), origin at the top left
    double width = 0;      // of the whole symbol, quiet zones included
    double height = 0;
    int modules = 0;  // the symbol's width in X-dimensions
};

// Encodes data as Code 39 (no check character, no readable text: the report writes the text).
// Raises std::runtime_error with Zint's message when the data cannot be encoded.
BarcodeBars encodeCode39(const QString& data);

// The symbologies a layout may name ("code39").
BarcodeBars encodeBarcode(const QString& symbology, const QString& data);

}  // namespace report
