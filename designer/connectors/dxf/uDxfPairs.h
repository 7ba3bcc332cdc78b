#pragma once

#include <QString>

#include <optional>
#include <string_view>
#include <vector>

/// One group of a DXF file: a code line and its value line, trimmed. The value stays bytes, in whatever code page.
struct TDxfPair {
    int Code = 0;
    std::string_view Value;

    /// Compares ASCII letters without regard to case.
    bool Is(int code, std::string_view name) const;
    QString Text() const;
};

/// The groups of a file's content, which they point into. Lines may end in CR LF, LF or CR.
std::vector<TDxfPair> SplitDxfPairs(std::string_view content);

/// A 32-bit integer, or nothing.
std::optional<int> ParseDxfInteger(const QString& text);
