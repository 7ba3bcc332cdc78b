#include "planner/windows/uSekmeDuzeni.h"

namespace {

constexpr int SolSutunGenisligi = 310;
constexpr int GirisYuksekligi = 28;

QVBoxLayout* KaydirmaKutusuEkle(QHBoxLayout* sekme, bool sol)
{
    QScrollArea* kutu = NewScrollBox();
    kutu->setWidgetResizable(true);
    kutu->setWidget(new QWidget);
    if (sol)
        kutu->setFixedWidth(SolSutunGenisligi);
    sekme->addWidget(kutu);

    auto* sutun = new QVBoxLayout(kutu->widget());
    sutun->setContentsMargins(12, 8, 12, 12);
    sutun->setSpacing(8);
    return sutun;
}

} // namespace

TIkiSutun::TIkiSutun(QWidget* sekme)
{
    auto* satir = new QHBoxLayout(sekme);
    satir->setContentsMargins({});
    satir->setSpacing(0);
    Sol = KaydirmaKutusuEkle(satir, true);
    Sag = KaydirmaKutusuEkle(satir, false);
}

QLabel* BaslikEtiketi(const QString& metin, const char* ad)
{
    QLabel* etiket = NewWrappedLabel(metin, ad);
    etiket->setFont(UiFont(16, true));
    return etiket;
}

QComboBox* SecimEkle(QVBoxLayout* sutun, const char* ad, const QString& baslik, const QStringList& ogeler,
                     THandler secildi)
{
    QComboBox* secim = NewChoice(ad, ogeler, std::move(secildi));
    secim->setMinimumHeight(GirisYuksekligi);
    sutun->addLayout(Captioned(baslik, secim));
    return secim;
}

QLineEdit* MetinKutusuEkle(QVBoxLayout* sutun, const char* ad, const QString& baslik, THandler yazildi,
                           const QString& ipucu)
{
    QLineEdit* kutu = NewEdit(ad, {}, std::move(yazildi));
    kutu->setPlaceholderText(ipucu);
    On(kutu, &QLineEdit::textChanged, [kutu] { // A long text that the program sets shows its start, not its end.
        if (!kutu->hasFocus())
            kutu->setCursorPosition(0);
    });
    kutu->setMinimumHeight(GirisYuksekligi);
    sutun->addLayout(Captioned(baslik, kutu));
    return kutu;
}

QPushButton* DugmeEkle(QVBoxLayout* sutun, const char* ad, const QString& metin, THandler tiklandi)
{
    QPushButton* dugme = NewButton(ad, metin, std::move(tiklandi));
    dugme->setMinimumHeight(30);
    sutun->addWidget(dugme);
    return dugme;
}

QString AramaMetni(QString metin)
{
    constexpr QStringView turkce = u"ışğüöç";
    constexpr QStringView duz = u"isguoc";
    metin = metin.replace(u'İ', u'i').toLower();
    for (qsizetype harf = 0; harf < turkce.size(); ++harf)
        metin.replace(turkce[harf], duz[harf]);
    return metin;
}
