/*
 * Turns text into a list of bar rectangles through Zint's vector output. encodeBarcode picks the
 * symbology by name and encodeCode39 fixes it; both end in encode, which copies the geometry out
 * before the Zint symbol is freed.
 */
#include "platform/report/Barcode.h"

#include <zint.h>

#include <memory>

namespace report {

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

BarcodeBars encode(int symbology, const QString& data) {
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        throw std::runtime_error("zint: out of memory");
    symbol->symbology = symbology;
    symbol->show_hrt = 0;
    symbol->option_2 = 0;  // Code 39: no check character
    symbol->height = 50;
    symbol->whitespace_width = 0;
    const QByteArray bytes = data.toUtf8();
    const int rc =
        ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    // Codes below ZINT_ERROR are warnings: the symbol is still usable and is kept.
    if (rc >= ZINT_ERROR)
        throw std::runtime_error(std::string("zint: ") + symbol->errtxt);
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR)
        throw std::runtime_error(std::string("zint: ") + symbol->errtxt);
    BarcodeBars out;
    // The vector belongs to the symbol and goes with it, so the rectangles are copied into out.
    const zint_vector* v = symbol->vector;
    if (!v)
        throw std::runtime_error("zint: no vector output");
    out.width = v->width;
    out.height = v->height;
    out.modules = symbol->width;
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next)
        if (r->colour == -1 || r->colour == 7)  // foreground or black
            out.bars.push_back(QRectF(r->x, r->y, r->width, r->height));
    return out;
}

}  // namespace

BarcodeBars encodeCode39(const QString& data) { return encode(BARCODE_CODE39, data); }

BarcodeBars encodeBarcode(const QString& symbology, const QString& data) {
    // The name is compared without regard to case, and an empty one means Code 39; anything else
    // raises an error.
    const QString s = symbology.toLower();
    if (s.isEmpty() || s == QLatin1String("code39"))
        return encodeCode39(data);
    throw std::runtime_error("unknown barcode symbology " + symbology.toStdString());
}

}  // namespace report
