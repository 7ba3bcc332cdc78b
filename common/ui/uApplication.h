#pragma once

#include <QApplication>

/// The start-up that both programs share: their names, one light look, and Qt's own texts in Turkish.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv, const QString& name);
};
