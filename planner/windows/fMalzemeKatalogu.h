#pragma once

#include "planner/core/dmVeritabani.h"

#include <QDialog>

class QBoxLayout;
class QComboBox;
class QPushButton;
class QScrollArea;
class QTableView;
class TAlanPaneli;
class TKatalogTablosu;

/// What the editor does when it is next shown.
enum TKatalogAcilisEylemi { kaListe, kaYeni, kaExcelYukle };

/// The catalog editor. It cannot be closed while a record is being edited.
class TfrmMalzemeKatalogu : public QDialog {
public:
    explicit TfrmMalzemeKatalogu(QWidget* parent = nullptr);

    /// Precedes every showing. The kind of material stays the one last chosen.
    void Hazirla(TdmVeritabani& veritabani, TKatalogAcilisEylemi eylem);
    /// True once a save or an import has succeeded since Hazirla.
    bool Degisti() const { return FDegisti; }

    void done(int sonuc) override;

private:
    void resizeEvent(QResizeEvent* olay) override;
    void showEvent(QShowEvent* olay) override;

    QWidget* UstPaneliKur();
    QWidget* OrtaPaneliKur();
    QWidget* AltPaneliKur();
    void GridiKur();

    void FormResize();
    void FormShow();
    bool FormCloseQuery() const { return !FDuzenleniyor; }

    void TurDegisti();
    /// Selects the given record, or else the first.
    void KayitlariListele(std::int64_t secilecekKimlik = 0);
    /// 0 when no row is selected.
    std::int64_t SeciliKimlik() const;
    void KayitDegisti();
    /// 0 stands for a new record.
    void AlanEditorleriniKur(std::int64_t kimlik);
    void AlanEditorleriniKaldir();
    void DuzenlemeModunuAyarla(bool duzenleniyor);
    void DuzenlemeyeBasla(std::int64_t kimlik);

    void YeniKayit();
    void Duzenle();
    void Kaydet();
    void Vazgec();
    void Kapat();
    void ExcelAktar();
    void ExcelYukle();

    TdmVeritabani* FVeritabani = nullptr;
    TMalzemeTuru FTur = mtKasaProfili;
    std::int64_t FKimlik = 0; ///< Of the record in the field panel; 0 for a new record or none.
    TKatalogAcilisEylemi FAcilisEylemi = kaListe;
    bool FYukleniyor = false; ///< The grid is being filled, and its selection means nothing yet.
    bool FDuzenleniyor = false;
    bool FDegisti = false;

    TKatalogTablosu* FKayitlar = nullptr;
    QComboBox* TurSecimi = nullptr;
    QTableView* KayitGridi = nullptr;
    QScrollArea* AlanKutusu = nullptr;
    TAlanPaneli* AlanPaneli = nullptr; ///< Null while no record is shown.
    QPushButton *btnYeni = nullptr, *btnDuzenle = nullptr, *btnExcelAktar = nullptr, *btnExcelYukle = nullptr;
    QPushButton *btnKaydet = nullptr, *btnVazgec = nullptr, *btnKapat = nullptr;
    QBoxLayout* FDugmeYerlesimi = nullptr;
    QBoxLayout* FOrtaYerlesim = nullptr;
};
