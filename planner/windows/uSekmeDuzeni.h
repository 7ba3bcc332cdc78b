#pragma once

#include "common/ui/uLists.h"

// The building blocks of the job-records tabs.

/// A narrow column on the left and one that takes the rest; each scrolls when it is too tall. With `sagAltta` the right
/// one has a row at its foot that stays in sight while the rest scrolls.
struct TIkiSutun {
    explicit TIkiSutun(QWidget* sekme, bool sagAltta = false);

    QVBoxLayout* Sol;
    QVBoxLayout* Sag;
    QVBoxLayout* SagAlt = nullptr;
};

QLabel* BaslikEtiketi(const QString& metin, const char* ad = "");
QComboBox* SecimEkle(QVBoxLayout* sutun, const char* ad, const QString& baslik, const QStringList& ogeler = {},
                     THandler secildi = {});
QLineEdit* MetinKutusuEkle(QVBoxLayout* sutun, const char* ad, const QString& baslik, THandler yazildi = {},
                           const QString& ipucu = {});
QPushButton* DugmeEkle(QVBoxLayout* sutun, const char* ad, const QString& metin, THandler tiklandi);

/// Folds case and the Turkish letters, so that "istanbul" finds "İSTANBUL" and "sisli" finds "Şişli".
QString AramaMetni(QString metin);
