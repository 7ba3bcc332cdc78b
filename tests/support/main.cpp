#include "common/ui/uApplication.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    // No test can reach the user's own data or settings.
    const QTemporaryDir home;
    for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
        qputenv(variable, home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("TEST_QPA_PLATFORM", "offscreen").toLatin1());

    testing::InitGoogleMock(&argc, argv);
    const TApplication application(argc, argv, "Dralvo");
    return RUN_ALL_TESTS();
}
