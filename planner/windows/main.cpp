#include "common/ui/uApplication.h"
#include "planner/windows/fAna.h"

#include <QDir>

int main(int argc, char** argv)
{
    const TApplication uygulama(argc, argv, "Zorvalen");
    TfrmAna ana(QDir(TdmVeritabani::YerelDizin()).filePath("zorvalen.db"));
    ana.show();
    return QApplication::exec();
}
