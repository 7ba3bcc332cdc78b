/*
 * Holds the general helpers of the tests: catching messages, adapting numbers to the region,
 * waiting on the event loop, reading files back, and limiting file sizes. Failures of the helpers
 * themselves are raised as exceptions, so a test stops there instead of going on with half a
 * result.
 */
#include "tests/support/uTesting.h"

#include "common/uErrors.h"
#include "common/uFiles.h"
#include "common/uNumbers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <sys/resource.h>

#include <csignal>

namespace {

std::size_t ExchangeFileSizeLimit(std::size_t bytes)
{
    // Without this, a write beyond the limit would kill the process; ignoring the signal makes the
    // write fail with an error instead. It stays ignored afterwards.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit changes. The hard one is written back as read, so the soft limit can be
    // raised again later.
    const std::size_t previous = std::exchange(limit.rlim_cur, bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
    return previous;
}

} // namespace

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Catches only what derives from `std::exception`; anything else passes through to the caller.
QString ErrorOf(const std::function<void()>& action)
{
    try {
        action();
        return {};
    } catch (const std::exception& error) {
        return ErrorMessage(error);
    }
}

QString Regional(QString turkish)
{
    if (DecimalMark() == u',')
        return turkish;
    // Swaps only marks between two digits: "1.234,5" becomes "1,234.5", while the comma in "7, 8"
    // stays. The bounds leave a neighbour on both sides, and texts shorter than three characters
    // are returned as they are.
    for (qsizetype i = 1; i + 1 < turkish.size(); ++i) {
        if ((turkish[i] == u',' || turkish[i] == u'.') && turkish[i - 1].isDigit() && turkish[i + 1].isDigit())
            turkish[i] = turkish[i] == u',' ? u'.' : u',';
    }
    return turkish;
}

void WaitUntil(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(std::chrono::minutes(5));
    // The condition is tested first, so no events are processed when it already holds.
    while (!condition()) {
        if (deadline.hasExpired())
            throw std::runtime_error("The awaited condition never held.");
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
}

QByteArray ContentOf(const QString& path)
{
    return OpenForReading(path)->readAll();
}

QString PdfText(const QString& path, const char* mode)
{
    QProcess reader;
    reader.start("pdftotext", {mode, "-enc", "UTF-8", path, "-"});
    // Waits without a time limit; false here also covers a program that could not be started.
    if (!reader.waitForFinished(-1) || reader.exitCode() != 0)
        throw std::runtime_error("pdftotext failed: " + reader.readAllStandardError().toStdString());
    return QString::fromUtf8(reader.readAllStandardOutput());
}

QString TTempFolder::Write(const QString& name, const QByteArray& content) const
{
    QFileInfo(Path(name)).dir().mkpath(".");
    WriteFileSafely(Path(name), content);
    return Path(name);
}

QStringList TTempFolder::Names() const
{
    return QDir(FFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TFileSizeLimit::TFileSizeLimit(std::size_t bytes) : FPrevious(ExchangeFileSizeLimit(bytes)) {}

TFileSizeLimit::~TFileSizeLimit()
{
    // Puts back the limit found at construction, so nested limits must end in reverse order.
    ExchangeFileSizeLimit(FPrevious);
}
