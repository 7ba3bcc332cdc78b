#include "designer/modules/shell/uStartCard.h"

#include "common/ui/uWidgets.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

QLabel* NewCardLabel(const QString& text, const QFont& font, const QColor& colour)
{
    QLabel* label = NewLabel(text);
    label->setFont(font);
    label->setForegroundRole(QPalette::WindowText); // Inside a button it would follow the button.
    SetTextColour(label, colour);
    return label;
}

} // namespace

TStartCard::TStartCard(const QString& caption, QColor colour, QColor highlightColour)
    : FColour(colour), FHighlightColour(highlightColour)
{
    setAccessibleName(caption);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

TStartCard* TStartCard::NewCard(const QString& title, const QString& detail, const QString& arrow)
{
    auto* card = new TStartCard(title, Qt::white, {226, 237, 250});
    card->setFixedSize(336, 87);

    auto* texts = new QVBoxLayout;
    texts->setAlignment(Qt::AlignVCenter);
    texts->addWidget(NewCardLabel(title, UiFont(19, true), {33, 42, 55}));
    if (!detail.isEmpty())
        texts->addWidget(NewCardLabel(detail, UiFont(14), {94, 112, 128}));

    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(22, 0, 22, 0);
    row->addLayout(texts, 1);
    row->addWidget(NewCardLabel(arrow, UiFont(22, true), {34, 72, 173}));
    return card;
}

TStartCard* TStartCard::NewBar(const QString& caption)
{
    auto* bar = new TStartCard(caption, {34, 72, 173}, {48, 96, 201});
    bar->setFixedHeight(48);
    auto* row = new QHBoxLayout(bar);
    row->addWidget(NewCardLabel(caption, UiFont(15, true), Qt::white), 0, Qt::AlignCenter);
    return bar;
}

void TStartCard::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), hasFocus() || underMouse() ? FHighlightColour : FColour);
}

void TStartCard::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        QAbstractButton::keyPressEvent(event);
    else if (!event->isAutoRepeat())
        click();
}
