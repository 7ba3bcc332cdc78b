#pragma once

#include "tests/support/corel/uCorelDrawing.h"
#include "tests/support/uSimulatedPlatform.h"

/// A CorelDRAW installed on a simulated platform: registered, startable, and not yet running. What its automation
/// objects do, they do to the documents here. Each of them serves only the thread that obtained it.
class TSimulatedCorel {
public:
    explicit TSimulatedCorel(TSimulatedPlatform& platform, int versionMajor = 24);
    TSimulatedCorel(const TSimulatedCorel&) = delete;
    TSimulatedCorel& operator=(const TSimulatedCorel&) = delete;

    /// Starts the program, unless it is running, and returns its application object.
    TVariant Start();
    /// Ends the program: from now on every object of this run fails as a dead server's does.
    void Quit();
    /// Starts the program and opens an empty document in inches as the active one.
    TCdrDocument& NewDocument(const QString& name = "Tabela.cdr");

    std::vector<std::shared_ptr<TCdrDocument>> Documents;
    std::shared_ptr<TCdrDocument> ActiveDocument;
    bool Visible = false;

private:
    friend class TCdrObject;

    std::string ProgId() const;
    TVariant NewApplicationObject();

    TSimulatedPlatform& FPlatform;
    int FVersionMajor;
    int FRun = 0; ///< How often the program has ended.
};
