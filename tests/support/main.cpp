#include "common/ui/uApplication.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <iostream>

namespace {

/// The windowless platform complains of everything that it cannot do; that would bury the real messages.
void PrintMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (!text.startsWith("This plugin does not support"))
        std::cerr << text.toStdString() << '\n';
}

} // namespace

int main(int argc, char** argv)
{
    // No test can reach the user's own data or settings.
    const QTemporaryDir home;
    for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
        qputenv(variable, home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("TEST_QPA_PLATFORM", "offscreen").toLatin1());

    qInstallMessageHandler(PrintMessage);
    testing::InitGoogleMock(&argc, argv);
    const TApplication application(argc, argv, "Dralvo");
    return RUN_ALL_TESTS();
}
