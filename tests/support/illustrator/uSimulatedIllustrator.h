#pragma once

#include "tests/support/uSimulatedPlatform.h"
#include "tests/support/uTesting.h"

#include <QJsonValue>

#include <mutex>

struct duk_hthread;

/// Illustrator as an automation server. Its scripts really run, in Duktape, on the document model of illustrator.js;
/// the tests build their documents there too, through `sim`. It starts without a document.
class TSimulatedIllustrator {
public:
    /// Installs the version as "Illustrator.Application.<major>": registered and startable, but not yet running.
    explicit TSimulatedIllustrator(TSimulatedPlatform& platform, int major = 28);

    void Start();
    bool IsRunning() const { return FPlatform.Running.contains(FProgId); }
    TVariant App() const { return FApp; }

    /// The value of the script's last expression as text. An error that leaves the script raises EAutomationError.
    QString Run(const QString& script);
    /// The value of an expression, such as "app.activeDocument", as data.
    QJsonValue Query(const QString& expression);

private:
    void Register(int major);
    void PublishMembers();
    TVariant ActiveDocument();

    TSimulatedPlatform& FPlatform;
    std::string FProgId;
    TTempFolder FProgramFolder;
    std::mutex FMutex; ///< The engine serves a worker's thread and the test's in turn.
    std::unique_ptr<duk_hthread, void (*)(duk_hthread*)> FEngine;
    std::shared_ptr<TSimulatedObject> FApp;
    std::map<int, TVariant> FDocuments; ///< By the model's identifier.
};
