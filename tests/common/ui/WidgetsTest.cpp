#include "common/uErrors.h"
#include "common/ui/uLists.h"
#include "common/ui/uToolWindow.h"
#include "common/ui/uWidgets.h"
#include "tests/support/uWindowDriver.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolTip>

TEST(Dialogs, AQuestionIsPlainTurkishAndEnterAnswersNo)
{
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->button(QMessageBox::No)->text(), "&Hayır");
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_FALSE(Dialogs().Confirm(nullptr, "<b>Silinsin mi?"));
}

TEST(Widgets, AHandlersExceptionBecomesAWarning)
{
    TPresetDialogs dialogs;
    const std::unique_ptr<QPushButton> button(NewButton("save", "Kaydet", [] { throw EError("Olmadı."); }));
    button->click();
    EXPECT_EQ(dialogs.TakeMessages(), QStringList{"Olmadı."});
}

TEST(Widgets, AChoiceReportsOnlyTheUsersPickOfAnotherEntry)
{
    int picks = 0;
    const std::unique_ptr<QComboBox> choice(NewChoice("place", {"a", "b", "c"}, [&] { ++picks; }));
    choice->setCurrentIndex(1);
    QApplication::processEvents();

    choice->showPopup();
    QTest::keyClick(QApplication::activePopupWidget()->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(picks, 0);

    QTest::keyClick(choice.get(), Qt::Key_Down);
    EXPECT_EQ(picks, 1);
}

TEST(Widgets, AFullMemoCutsWhatIsPastedAndKeepsWhatWasThere)
{
    const std::unique_ptr<QPlainTextEdit> memo(NewMemo("notes", "son", 7));
    memo->insertPlainText("a\nb😀c");
    EXPECT_EQ(memo->toPlainText(), "a\nbson");
    memo->undo();
    EXPECT_EQ(memo->toPlainText(), "son");
}

TEST(Widgets, EnterPressesTheFocusedButtonOrElseTheDefaultOne)
{
    QString pressed;
    TToolWindow tool("Araç", {200, 100});
    QDialog dialog;
    for (QWidget* window : std::initializer_list<QWidget*>{&tool, &dialog}) {
        QLineEdit* edit = NewEdit("width", "");
        QPushButton* save = NewButton("save", "Kaydet", [&] { pressed += "save "; });
        QPushButton* run = NewButton("run", "Hesapla", [&] { pressed += "run "; });
        auto* layout = new QVBoxLayout(window);
        for (QWidget* control : std::initializer_list<QWidget*>{edit, save, run})
            layout->addWidget(control);
        run->setDefault(true);
        window->show();

        for (QWidget* control : std::initializer_list<QWidget*>{edit, save}) {
            control->setFocus();
            QTest::keyClick(control, Qt::Key_Return);
        }
        EXPECT_EQ(std::exchange(pressed, {}), "run save ");
    }
}

TEST(Widgets, AChoiceCutShortEndsInAnEllipsisAndShowsItsWholeTextAsATip)
{
    const QString name = "Örnek LED 96 cm / 12 V uzun adlı model (96,0 cm, 12 V)";
    const std::unique_ptr<QComboBox> choice(NewChoice("led", {"Kısa", name}));
    choice->resize(600, 30);
    choice->show();
    choice->setCurrentIndex(1);
    EXPECT_EQ(choice->toolTip(), "");

    choice->resize(120, 30);
    EXPECT_EQ(choice->toolTip(), name);
    choice->setCurrentIndex(0);
    EXPECT_EQ(choice->toolTip(), "");

    choice->setToolTip("Kendi ipucu"); // The program's own tip stays.
    choice->setCurrentIndex(1);
    EXPECT_EQ(choice->toolTip(), "Kendi ipucu");
}

TEST(Widgets, AListRowCutShortShowsItsWholeTextAsATip)
{
    const QString name = "TK-2026-00001 · Çok uzun adlı bir müşteri firması";
    const std::unique_ptr<QListWidget> list(NewList("quotes", {}));
    FillList(list.get(), {name, "Kısa"}, NoRow);
    list->resize(140, 120);
    list->show();
    const auto tip = [&](int row) {
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tip(1), "");
    EXPECT_EQ(tip(0), name);
}
