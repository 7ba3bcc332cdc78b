#include "common/ui/uApplication.h"
#include "common/ui/uScreenFit.h"
#include "planner/windows/fAna.h"

#include <QDir>

int main(int argc, char** argv)
{
    TApplication uygulama(argc, argv, "Zorvalen");
    FitWindowsToScreens(uygulama);
    TfrmAna ana(QDir(TdmVeritabani::YerelDizin()).filePath("zorvalen.db"));
    ana.show();
    return QApplication::exec();
}
