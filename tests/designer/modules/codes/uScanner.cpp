/*
 * Reads symbols back with the ZXing library. A built code is first painted black on white at three
 * pixels a module and then takes the same path as a captured image.
 */
#include "tests/designer/modules/codes/uScanner.h"

#include <QPainter>

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

QString Scan(const QImage& image)
{
    using enum ZXing::BarcodeFormat;
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // The view borrows the pixels of grey, which must outlive it. QImage pads its rows, hence the
    // explicit row length.
    const ZXing::ImageView view(grey.bits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(grey.bytesPerLine()));
    const auto result = ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(QRCode | EAN13 | EAN8 | Code128));
    return result.isValid() ? QString::fromStdString(result.text()) : QString();
}

QString Scan(const TDesignerCode& code)
{
    constexpr int scale = 3;
    QImage image(code.Width * scale, code.Height * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    for (const QRect& bar : code.Bars)
        painter.fillRect(bar, Qt::black);
    return Scan(image);
}
