#include "designer/modules/shell/uRailButtons.h"

#include "common/ui/uWidgets.h"

#include <QDir>
#include <QPainter>

namespace {

struct TIconLook {
    const char* File;
    const char* Caption;
    QColor Colour;
    QColor HoverColour;
};

/// In the order of TModuleTag.
constexpr TIconLook IconLooks[] = {
    {"coreldraw.png", "CD", {6, 157, 85}, {36, 180, 101}}, {"illustrator.png", "AI", {206, 156, 93}, {229, 186, 134}},
    {"autocad.png", "CAD", {21, 21, 25}, {48, 51, 61}},    {"upload.png", "\uE898", {255, 219, 38}, {255, 231, 104}},
    {"zorvalen.png", "ZV", {4, 166, 197}, {35, 186, 218}}, {nullptr, "×", {185, 52, 50}, {218, 71, 71}},
};

constexpr double PictureShare = 0.68;

const TIconLook& LookOf(TModuleTag tag)
{
    return IconLooks[static_cast<int>(tag)];
}

} // namespace

TRailIcon::TRailIcon(TModuleTag tag, const QString& iconFolder, QWidget* rail) : QAbstractButton(rail), FTag(tag)
{
    setFixedSize(60, 60);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    if (const char* file = LookOf(tag).File)
        FImage.load(QDir(iconFolder).filePath(file), "PNG");
}

void TRailIcon::paintEvent(QPaintEvent*)
{
    const TIconLook& look = LookOf(FTag);
    QPainter painter(this);
    painter.fillRect(rect(), underMouse() ? look.HoverColour : look.Colour);

    if (!FImage.isNull()) {
        const QSize drawn = QSizeF(FImage.size())
                                .scaled(QSizeF(size()) * PictureShare, Qt::KeepAspectRatio)
                                .toSize()
                                .expandedTo({1, 1});
        const QPoint corner((width() - drawn.width()) / 2, (height() - drawn.height()) / 2);
        painter.drawImage(QRect(corner, drawn),
                          FImage.scaled(drawn * devicePixelRatio(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return;
    }

    if (FTag == TModuleTag::Files) {
        QFont symbols("Segoe MDL2 Assets");
        symbols.setPixelSize(2 * height() / 5);
        painter.setFont(symbols);
        painter.setPen(QColor(18, 24, 35));
    } else {
        painter.setFont(UiFont(FTag == TModuleTag::Exit ? height() / 2 : height() / 4, true));
        painter.setPen(Qt::white);
    }
    painter.drawText(rect(), Qt::AlignCenter, look.Caption);
}

TRailGrip::TRailGrip(QWidget* rail) : QWidget(rail)
{
    setFixedSize(38, 38);
    setCursor(Qt::SizeAllCursor);
    setAttribute(Qt::WA_Hover);
}

void TRailGrip::SetDragging(bool dragging)
{
    FDragging = dragging;
    update();
}

void TRailGrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), FDragging || underMouse() ? QColor(52, 67, 85) : QColor(35, 43, 56));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);

    const int spacing = std::max(3, height() / 5);
    const int radius = std::max(1, height() / 18);
    for (const int row : {-1, 0, 1}) {
        for (const int column : {0, 1}) {
            const QPoint centre((width() - spacing) / 2 + spacing * column, height() / 2 + spacing * row);
            painter.drawEllipse(centre.x() - radius, centre.y() - radius, 2 * radius + 1, 2 * radius + 1);
        }
    }
}
