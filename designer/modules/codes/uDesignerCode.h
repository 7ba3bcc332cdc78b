#pragma once

#include <QRect>
#include <QString>

#include <vector>

/// In the order of the window's list.
enum class TCodeKind { Qr, Ean13, Ean8, Code128 };

/// A text under the bars, measured in modules.
struct TDesignerCodeLabel {
    double CenterX = 0;
    double Baseline = 0;
    double Size = 0;
    QString Text;
};

/// A symbol on a grid of modules, with y growing downward. Its size includes the quiet zones and the labels.
struct TDesignerCode {
    int Width = 0;
    int Height = 0;
    double ModuleMM = 0;
    std::vector<QRect> Bars; ///< The black areas.
    std::vector<TDesignerCodeLabel> Labels;
    QString EncodedText; ///< For an EAN, with the check digit.

    /// A document of the symbol's true size, with one user unit per module.
    QString ToSvg() const;
};

// Every builder raises EArgumentError for a text that its symbol cannot carry.

TDesignerCode BuildDesignerCode(TCodeKind kind, const QString& text);
TDesignerCode BuildQrCode(const QString& text);
/// `size` is 13 or 8. The check digit is added when it is missing, and verified when it is not.
TDesignerCode BuildEanCode(const QString& text, int size);
/// Code set B only.
TDesignerCode BuildCode128(const QString& text);

/// The bytes of an SVG file: UTF-8 with a byte-order mark.
QByteArray SvgFileContent(const TDesignerCode& code);
