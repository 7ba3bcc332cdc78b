#pragma once

#include "planner/core/uYazi.h"

#include <QAbstractScrollArea>

/// The recipe on the screen. It may run to tens of thousands of lines, so only those in view are painted.
class TReceteGorunumu : public QAbstractScrollArea {
public:
    explicit TReceteGorunumu(const char* ad);

    /// Shows the recipe from its top.
    void ReceteyiGoster(TBelge recete);
    void ReceteyiTemizle() { ReceteyiGoster({}); }
    const TBelge& Recete() const { return FRecete; }

private:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

    void ReceteyiYerlestir();
    void KaydirmayiGuncelle();

    TBelge FRecete;
    std::vector<TParagraf> FReceteParagraflari;
    std::vector<double> FParagrafAltlari; ///< Where each paragraph ends, from the top of the recipe.
    int FReceteGenisligi = 0;             ///< The width that it is laid out for.
};
