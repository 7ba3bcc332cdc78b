#pragma once

#include <QAbstractButton>

/// A flat panel of the start window that lights up under the cursor or with the focus, and opens on a click, Space
/// or Enter.
class TStartCard : public QAbstractButton {
public:
    /// A white card. Without a detail the title stands in the middle.
    static TStartCard* NewCard(const QString& title, const QString& detail, const QString& arrow);
    /// The blue bar at the bottom.
    static TStartCard* NewBar(const QString& caption);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TStartCard(const QString& caption, QColor colour, QColor highlightColour);

    QColor FColour;
    QColor FHighlightColour;
};
