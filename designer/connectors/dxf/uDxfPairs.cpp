/*
 * Splits the bytes of a DXF file into pairs of a code and a value without copying the values. One
 * pass counts the lines, which settles whether they pair up and how much to reserve, and a second
 * one takes them two at a time. Both use TakeLine, so they agree on what a line is.
 */
#include "designer/connectors/dxf/uDxfPairs.h"

#include "common/uFormat.h"
#include "designer/geometry/uNestTypes.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(unsigned char byte)
{
    // Taken as unsigned, bytes above 127 are not blank, so accented text survives the trimming.
    return byte <= ' ';
}

std::string_view TrimmedEnd(std::string_view text)
{
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

/// Removes the first line from the text and returns it trimmed.
std::string_view TakeLine(std::string_view& text)
{
    const auto end = std::ranges::find_if(text, [](char byte) { return byte == '\r' || byte == '\n'; });
    const std::string_view line(std::find_if_not(text.begin(), end, IsBlank), end);
    text = {end, text.end()};
    // Removing one CR and then one LF treats CR LF as a single break, while two equal breaks still
    // enclose an empty line.
    if (text.starts_with('\r'))
        text.remove_prefix(1);
    if (text.starts_with('\n'))
        text.remove_prefix(1);
    return TrimmedEnd(line);
}

std::size_t CountLines(std::string_view text)
{
    std::size_t count = 0;
    for (; !text.empty(); ++count)
        TakeLine(text);
    return count;
}

} // namespace

bool TDxfPair::Is(int code, std::string_view name) const
{
    return Code == code && qstrnicmp(Value.data(), std::ssize(Value), name.data(), std::ssize(name)) == 0;
}

QString TDxfPair::Text() const
{
    return QString::fromUtf8(Value.data(), std::ssize(Value));
}

std::vector<TDxfPair> SplitDxfPairs(std::string_view content)
{
    if (content.starts_with(ByteOrderMark))
        content.remove_prefix(ByteOrderMark.size());
    // Blank lines at the end of the file would upset the even line count.
    content = TrimmedEnd(content);

    const std::size_t lineCount = CountLines(content);
    if (lineCount < 2 || lineCount % 2 != 0)
        throw EGeometryError("Geçerli bir ASCII DXF dosyası seçin.");

    std::vector<TDxfPair> pairs;
    pairs.reserve(lineCount / 2);
    while (!content.empty()) {
        const std::string_view codeLine = TakeLine(content);
        const auto code = ParseDxfInteger(QString::fromLatin1(codeLine.data(), std::ssize(codeLine)));
        if (!code)
            throw EGeometryError(Format("DXF grup kodu geçersiz (satır %d).", 2 * pairs.size() + 1));
        pairs.push_back({*code, TakeLine(content)});
    }
    return pairs;
}

std::optional<int> ParseDxfInteger(const QString& text)
{
    const auto value = ParseInteger(text);
    // A number that is valid but too large for an int also gives nothing, instead of being cut to
    // a wrong code.
    if (!value || !std::in_range<int>(*value))
        return std::nullopt;
    return static_cast<int>(*value);
}
