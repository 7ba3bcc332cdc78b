#pragma once

#include "common/ui/uWidgets.h"

#include <QListWidget>

// The building blocks of the job-records tabs.

/// A narrow column on the left and one that takes the rest; each scrolls when it is too tall.
struct TIkiSutun {
    explicit TIkiSutun(QWidget* sekme);

    QVBoxLayout* Sol;
    QVBoxLayout* Sag;
};

QLabel* BaslikEtiketi(const QString& metin, const char* ad = "");
QComboBox* SecimEkle(QVBoxLayout* sutun, const char* ad, const QString& baslik, const QStringList& ogeler = {},
                     THandler secildi = {});
QLineEdit* MetinKutusuEkle(QVBoxLayout* sutun, const char* ad, const QString& baslik, THandler yazildi = {},
                           const QString& ipucu = {});
QPushButton* DugmeEkle(QVBoxLayout* sutun, const char* ad, const QString& metin, THandler tiklandi);

/// The records that a search found, of which one or none is chosen.
class TAramaListesi : public QListWidget {
public:
    /// `secildi` runs for the user's choices only.
    TAramaListesi(const char* ad, int satirYuksekligi, THandler secildi);

    void Doldur(const QStringList& metinler, int seciliSatir);
    /// A row of -1 is none.
    void Sec(int satir);
    int SeciliSatir() const;
};

/// Folds case and the Turkish letters, so that "istanbul" finds "İSTANBUL" and "sisli" finds "Şişli".
QString AramaMetni(QString metin);
