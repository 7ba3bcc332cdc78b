/*
 * Builds the two-column frame of a tab and the captioned controls that go into it, and folds text
 * for searching. TIkiSutun hands out the column layouts, and the helpers append to them from top
 * to bottom.
 */
#include "planner/windows/uSekmeDuzeni.h"

namespace {

constexpr int SolSutunGenisligi = 310;
constexpr int GirisYuksekligi = 28;

constexpr QMargins SutunKenari(12, 8, 12, 12);
constexpr int SutunAraligi = 8;

QVBoxLayout* KaydirmaKutusuEkle(QBoxLayout* sekme, bool sol)
{
    QScrollArea* kutu = NewScrollBox();
    // The inner widget follows the width of its box, so the controls stretch with the column.
    kutu->setWidgetResizable(true);
    kutu->setWidget(new QWidget);
    if (sol)
        kutu->setFixedWidth(SolSutunGenisligi);
    sekme->addWidget(kutu, 1);

    auto* sutun = new QVBoxLayout(kutu->widget());
    sutun->setContentsMargins(SutunKenari);
    sutun->setSpacing(SutunAraligi);
    return sutun;
}

} // namespace

// With sagAltta the right column gets a foot below its scroll box, which stays in view while the
// rest scrolls.
TIkiSutun::TIkiSutun(QWidget* sekme, bool sagAltta)
{
    auto* satir = new QHBoxLayout(sekme);
    satir->setContentsMargins({});
    satir->setSpacing(0);
    Sol = KaydirmaKutusuEkle(satir, true);
    if (!sagAltta) {
        Sag = KaydirmaKutusuEkle(satir, false);
        return;
    }

    // Where the column has room, it looks as if the row at its foot were the last part of its content.
    auto* sag = new QVBoxLayout;
    sag->setSpacing(0);
    satir->addLayout(sag, 1);
    Sag = KaydirmaKutusuEkle(sag, false);
    Sag->setContentsMargins(SutunKenari - QMargins(0, 0, 0, SutunKenari.bottom()));
    auto* alt = new QWidget;
    alt->setAutoFillBackground(true); // As the scrolling part has.
    sag->addWidget(alt);
    SagAlt = new QVBoxLayout(alt);
    // The top margin comes to 8 - (8 - 8) = 8, the spacing between controls. As the scrolling part
    // has no bottom margin, the gap above the foot equals the others.
    SagAlt->setContentsMargins(SutunKenari - QMargins(0, SutunKenari.top() - SutunAraligi, 0, 0));
    SagAlt->setSpacing(SutunAraligi);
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
        // While the user is typing, the cursor must stay where it is, or each letter would land in
        // front of the last.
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
    // The two strings pair up by position, so a letter added to one needs its partner at the same
    // place in the other.
    constexpr QStringView turkce = u"ışğüöç";
    constexpr QStringView duz = u"isguoc";
    metin = metin.replace(u'İ', u'i').toLower();
    for (qsizetype harf = 0; harf < turkce.size(); ++harf)
        metin.replace(turkce[harf], duz[harf]);
    return metin;
}
