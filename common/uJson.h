#pragma once

#include <QString>

#include <concepts>
#include <utility>
#include <vector>

/// A JSON value for writing: compact, members in the order given, and plain ASCII. Such a text is also a safe literal
/// in a script. (Reading is QJsonDocument's work.)
class TJson {
public:
    TJson() = default;
    TJson(bool value) : FText(value ? "true" : "false") {}
    TJson(std::integral auto value) : FText(QString::number(value)) {}
    /// Raises EArgumentError when the number is not finite.
    TJson(double value);
    TJson(const QString& text);
    TJson(const char* text) : TJson(QString(text)) {}

    static TJson Array(const std::vector<TJson>& items);
    static TJson Object(const std::vector<std::pair<QString, TJson>>& members);

    const QString& Text() const { return FText; }

private:
    QString FText = "null";
};
