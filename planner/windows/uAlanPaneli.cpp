/*
 * Builds the form for one catalog record from the field table of its kind and reads it back as
 * typed values. The constructor makes the editors in table order, filled from the stored record or
 * from the field defaults, and DegerleriOku walks through them in the same order. Fields, editors
 * and choice values are parallel lists, so one position finds all three. Nothing is saved here:
 * the caller gets the full set of values or an exception.
 */
#include "planner/windows/uAlanPaneli.h"

#include "common/uNumbers.h"
#include "common/ui/uWidgets.h"

namespace {

constexpr int EditorYuksekligi = 28;

/// A record is mostly read outside an edit, with its editors disabled.
QPalette KapaliykenOkunur(QPalette palet)
{
    for (const auto rol : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palet.setColor(QPalette::Disabled, rol, QColor(70, 70, 70));
    return palet;
}

std::vector<TSecenek> Secenekler(TAlanTuru tur, TdmVeritabani& veritabani)
{
    if (!BaglantiAlani(tur))
        return SabitSecenekler(tur);

    // The first item carries no record's id, so a link to another material can be left open.
    std::vector<TSecenek> secenekler{{"Seçilmedi"}};
    for (const TMalzemeOzet& kayit : veritabani.KatalogListesi(BagliMalzemeTuru(tur))) {
        // Passive materials stay on offer with a mark. Without them, a record linked to one would
        // match no item and open with nothing chosen.
        if (kayit.AltTur == BagliAltTur(tur))
            secenekler.push_back({kayit.Aktif ? kayit.Ad : kayit.Ad + " (pasif)", kayit.Kimlik});
    }
    return secenekler;
}

/// Selects the item whose value reads as `metin`, if there is one. Returns the items' values.
std::vector<TDeger> SecimleriDoldur(QComboBox& kutu, const std::vector<TSecenek>& secenekler, const QString& metin)
{
    QStringList ogeler, kodlar;
    std::vector<TDeger> degerler;
    for (const TSecenek& secenek : secenekler) {
        ogeler << secenek.Metin;
        kodlar << DegerMetni(secenek.Deger);
        degerler.push_back(secenek.Deger);
    }
    kutu.addItems(ogeler);
    // Without a match indexOf gives -1, which also undoes the box's own choice of its first item.
    // DegerOku then demands a choice instead of storing a value nobody picked.
    kutu.setCurrentIndex(static_cast<int>(kodlar.indexOf(metin)));
    return degerler;
}

TDeger YazilanDeger(const TMalzemeAlani& alan, const QString& metin)
{
    if (alan.Tur == atMetin) {
        if (metin.isEmpty())
            throw EArgumentError(alan.Baslik + " boş bırakılamaz.");
        return metin;
    }
    // The decimal mark is the one used to show stored values, so an untouched number is read by
    // the rule it was written with.
    const TOkunanSayi sayi = SayiAlaniniOku(alan, metin, DecimalMark(), TSayiKaynagi::Yazilan);
    if (sayi.Hata == TSayiHatasi::Gecersiz)
        throw EArgumentError(alan.Baslik + " için geçerli bir sayı girin.");
    if (sayi.Hata == TSayiHatasi::Birim)
        throw EArgumentError(alan.Baslik + " için birimi ve ondalık basamakları kontrol edin.");
    return sayi.Deger;
}

} // namespace

// FSecimDegerleri takes its size from FAlanlar, which must therefore be declared before it. Fields
// without a choice box keep an empty entry, so that positions still match.
TAlanPaneli::TAlanPaneli(TdmVeritabani& veritabani, TMalzemeTuru tur, std::int64_t kimlik)
    : FAlanlar(MalzemeAlanlari(tur)), FSecimDegerleri(FAlanlar.size())
{
    setObjectName("AlanPaneli");
    setPalette(KapaliykenOkunur(palette()));
    auto* yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 8, 0);
    yerlesim->setSpacing(9);

    const bool yeni = kimlik == 0;
    const TMalzemeDegerleri degerler = yeni ? TMalzemeDegerleri() : veritabani.KatalogDegerleri(tur, kimlik);
    for (std::size_t i = 0; i < FAlanlar.size(); ++i) {
        const TMalzemeAlani& alan = FAlanlar[i];
        QWidget* editor =
            EditorOlustur(i, yeni ? alan.Varsayilan : GosterilenDeger(alan, degerler[i], DecimalMark()), veritabani);
        editor->setMinimumHeight(EditorYuksekligi);
        editor->setEnabled(yeni || alan.Tur != atAksesuarTuru); // Frame profiles rely on an accessory's kind.
        // A check box bears its caption itself; the other editors get theirs from the layout.
        if (alan.Tur == atOnay)
            yerlesim->addWidget(editor);
        else
            yerlesim->addLayout(Captioned(alan.Baslik, editor));
        FKontroller.push_back(editor);
    }
    yerlesim->addStretch();
    // Focus given to the panel goes to its first editor. This needs at least one field, so no kind
    // of material may have an empty field table.
    setFocusProxy(FKontroller.front());
}

QWidget* TAlanPaneli::EditorOlustur(std::size_t sira, const QString& metin, TdmVeritabani& veritabani)
{
    const TMalzemeAlani& alan = FAlanlar[sira];
    if (alan.Tur == atOnay)
        return NewCheckBox(alan.Sutun, alan.Baslik, metin == u"1");
    if (alan.Tur == atMetin || alan.Tur == atSayi) {
        QLineEdit* kutu = NewEdit(alan.Sutun, metin);
        // A text too long for the box shows its beginning rather than its end.
        kutu->setCursorPosition(0);
        if (alan.Tur == atSayi)
            kutu->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        return kutu;
    }
    const std::vector<TSecenek> secenekler = Secenekler(alan.Tur, veritabani);
    QComboBox* kutu = NewChoice(alan.Sutun, {});
    FSecimDegerleri[sira] = SecimleriDoldur(*kutu, secenekler, metin);
    return kutu;
}

TMalzemeDegerleri TAlanPaneli::DegerleriOku() const
{
    TMalzemeDegerleri degerler;
    for (std::size_t i = 0; i < FAlanlar.size(); ++i)
        degerler.push_back(DegerOku(i));
    return degerler;
}

TDeger TAlanPaneli::DegerOku(std::size_t sira) const
{
    // The editor's class decides how it is read. After check boxes and line edits only choice
    // boxes remain, which is what the unchecked cast below depends on; another sort of editor
    // needs its own branch before it.
    if (const auto* onay = qobject_cast<QCheckBox*>(FKontroller[sira]))
        return onay->isChecked() ? 1 : 0;
    // Spaces at the ends are removed first, so a text of nothing but spaces counts as empty and is
    // refused.
    if (const auto* kutu = qobject_cast<QLineEdit*>(FKontroller[sira]))
        return YazilanDeger(FAlanlar[sira], kutu->text().trimmed());

    const int secili = static_cast<QComboBox*>(FKontroller[sira])->currentIndex();
    if (secili < 0)
        throw EArgumentError(FAlanlar[sira].Baslik + " seçiniz.");
    return FSecimDegerleri[sira].at(secili);
}
