#include "common/ui/uApplication.h"
#include "common/ui/uScreenFit.h"
#include "designer/modules/shell/uDralvoMain.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv, "Dralvo");
    application.setWindowIcon(QIcon(":/dralvo.png"));
    // The program lives on as the rail, and ends only by the start window's exit rules.
    application.setQuitOnLastWindowClosed(false);
    FitWindowsToScreens(application);

    TfrmDralvoMain window(NativePlatform(), NativeProcesses(), QSystemTrayIcon::isSystemTrayAvailable());
    window.OnExit = [] { QCoreApplication::exit(); };
    window.show();
    return application.exec();
}
