/*
 * Starts the planner: it settles the path of the database file in the local directory, opens the
 * main window on it and runs the event loop, or returns 1 if that directory cannot be had.
 */
#include "common/ui/uApplication.h"
#include "common/ui/uDialogs.h"
#include "common/ui/uScreenFit.h"
#include "planner/windows/fAna.h"

#include <QDir>

int main(int argc, char** argv)
{
    TApplication uygulama(argc, argv, "Zorvalen");
    FitWindowsToScreens(uygulama);
    QString dosya;
    if (!Attempt(nullptr, "Veritabanı açılamadı. ",
                 [&] { dosya = QDir(TdmVeritabani::YerelDizin()).filePath("zorvalen.db"); }))
        return 1;
    TfrmAna ana(dosya);
    ana.show();
    return QApplication::exec();
}
