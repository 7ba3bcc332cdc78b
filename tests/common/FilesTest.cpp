#include "common/uErrors.h"
#include "common/uFiles.h"
#include "tests/support/uTesting.h"

#include <filesystem>

TEST(Files, AFailedWriteLeavesTheOldFileAndNothingElse)
{
    const TTempFolder folder;
    const QString path = folder.Write("teklif.pdf", "old");
    // The small write fails only when it is flushed.
    for (const int size : {100, 100'000}) {
        const TFileSizeLimit fullDisk(10);
        EXPECT_THROW(WriteFileSafely(path, QByteArray(size, 'x')), EFileError);
    }
    EXPECT_EQ(ContentOf(path), "old");
    EXPECT_EQ(folder.Names(), QStringList{"teklif.pdf"});
}

TEST(Files, AFileIsRecognisedUnderEveryName)
{
    const TTempFolder folder;
    const QString path = folder.Write("iş/a.dxf", "1");
    QFile::link(folder.Path("iş"), folder.Path("link"));
    std::filesystem::create_hard_link(path.toStdString(), folder.Path("hard.dxf").toStdString());

    for (const char* name : {"iş/A.DXF", "iş/../iş/a.dxf", "link/a.dxf", "hard.dxf"})
        EXPECT_TRUE(IsSameFile(path, folder.Path(name))) << name;
    EXPECT_FALSE(IsSameFile(path, folder.Write("b.dxf", "1")));
    EXPECT_FALSE(IsSameFile(path, folder.Path("missing.dxf")));
}
