// The caption document without a window: opening keeps the list when the
// file cannot be read, saving and exporting report what they wrote, every
// edit and stamp is one undo step, and the autosave follows the changes.
#include "captions/CaptionDocument.h"

#include "captions/Autosave.h"
#include "captions/CaptionHistory.h"
#include "captions/CaptionListModel.h"
#include "captions/ReadCaptions.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QList<QByteArray> kStart{"{10}{20}One", "{}{}Two", "{30}{40}Three"};

class CaptionDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString File(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        Write(path, bytes);
        return path;
    }
    QList<QByteArray> Lines() const { return doc.Captions()->lines(); }
    int Steps() { return doc.History()->Stack()->count(); }

    QTemporaryDir dir;
    CaptionDocument doc;
};

// ---- opening and closing ----

TEST_F(CaptionDocumentTest, OpenShowsAReadableFileWithANewHistory)
{
    const struct {
        const char* name;
        QByteArray bytes;
        QList<QByteArray> lines;
        bool utf8;
        std::optional<double> headerFps;
    } cases[] = {
        {"plain text", "One\r\nTwo\r\n", {"{}{}One", "{}{}Two"}, false, std::nullopt},
        {"subtitle file", "{1}{1}23.976\r\n{10}{20}One\r\n", {"{10}{20}One"}, false, 23.976},
        {"UTF-8 text", "Caf\xC3\xA9\r\n", {"{}{}Caf\xC3\xA9"}, true, std::nullopt},
        {"legacy text", "Caf\xE9\r\n", {"{}{}Caf\xE9"}, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Something unsaved and exported before, which the new file replaces.
        doc.Show(kStart, File("before.sub", "x"), true, 30.0);
        ASSERT_TRUE(doc.ExportSubRip(dir.filePath("before.srt"), 25).ok);
        doc.InsertCaption(0, "{}{}Unsaved");
        ASSERT_TRUE(doc.IsModified());

        const QString path = File(QStringLiteral("open.txt"), c.bytes);
        const CaptionDocument::OpenResult opened = doc.Open(path);
        EXPECT_TRUE(opened.read);
        EXPECT_TRUE(opened.error.isEmpty());
        EXPECT_TRUE(opened.hasCaptions);
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(doc.TextPath(), path);
        EXPECT_EQ(doc.TextIsUtf8(), c.utf8);
        EXPECT_EQ(doc.HeaderFps(), c.headerFps);
        EXPECT_EQ(doc.ExportLeftOut(), 0);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(Steps(), 0);
    }
}

TEST_F(CaptionDocumentTest, OpenOfAFileWithoutCaptionsEmptiesTheList)
{
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", ""},
        {"blank lines and a header", "\r\n   \r\n{1}{1}25.000\r\n"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        doc.Show(kStart, File("before.sub", "x"), false, std::nullopt);
        const QString path = File(QStringLiteral("empty.txt"), bytes);
        const CaptionDocument::OpenResult opened = doc.Open(path);
        EXPECT_TRUE(opened.read);
        EXPECT_FALSE(opened.hasCaptions);
        EXPECT_EQ(doc.Count(), 0);
        EXPECT_NE(doc.TextPath(), path);
        EXPECT_FALSE(doc.IsModified());
    }
}

TEST_F(CaptionDocumentTest, OpenOfAnUnreadableFileKeepsTheListAndItsHistory)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    const QString cases[] = {
        dir.filePath("missing.txt"),
        dir.filePath("folder"),
        File("binary.txt", QByteArray("One\0Two", 7)),
    };
    const QString textPath = File("start.sub", "x");
    doc.Show(kStart, textPath, false, 25.0);
    doc.ReplaceCaption(1, "{50}{60}Two");
    const QList<QByteArray> edited = Lines();
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        const CaptionDocument::OpenResult opened = doc.Open(path);
        EXPECT_FALSE(opened.read);
        EXPECT_FALSE(opened.hasCaptions);
        EXPECT_TRUE(opened.error.contains(QDir::toNativeSeparators(path))) << opened.error.toStdString();
        EXPECT_EQ(Lines(), edited);
        EXPECT_EQ(doc.TextPath(), textPath);
        EXPECT_EQ(doc.HeaderFps(), 25.0);
        EXPECT_TRUE(doc.IsModified());
    }
    doc.Undo();
    EXPECT_EQ(Lines(), kStart);
}

// Only UTF-8 can show a UTF-8 file; any other file is shown in the working set.
TEST_F(CaptionDocumentTest, WorkingEncodingAppliesToLegacyFilesOnly)
{
    const struct {
        const char* name;
        QByteArray bytes;
        QByteArray encoding;
    } cases[] = {
        {"UTF-8", "Caf\xC3\xA9", "UTF-8"},
        {"legacy after UTF-8", "Caf\xE9", "windows-1253"},
        {"UTF-8 after legacy", "\xEF\xBB\xBFplain", "UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(doc.Open(File("open.txt", c.bytes)).read);
        doc.SetWorkingEncoding("windows-1253");
        EXPECT_EQ(doc.Captions()->encoding(), c.encoding);
    }
}

TEST_F(CaptionDocumentTest, CloseForgetsTheFiles)
{
    ASSERT_TRUE(doc.Open(File("start.sub", "{1}{1}23.976\r\n{10}{20}One\r\n{}{}Two\r\n")).read);
    ASSERT_TRUE(doc.ExportSubRip(dir.filePath("out.srt"), 25).ok);
    ASSERT_EQ(doc.ExportLeftOut(), 1);
    doc.InsertCaption(0, "{}{}New");

    doc.Close();
    EXPECT_EQ(doc.Count(), 0);
    EXPECT_TRUE(doc.TextPath().isEmpty());
    EXPECT_EQ(doc.HeaderFps(), std::nullopt);
    EXPECT_EQ(doc.ExportLeftOut(), 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(Steps(), 0);
    doc.Undo();
    EXPECT_EQ(doc.Count(), 0);
}

// ---- saving and exporting ----

TEST_F(CaptionDocumentTest, SaveWritesTheFirstLinesAndMarksThemSaved)
{
    const struct {
        const char* name;
        int count;
        timing::FrameRate rate;
        QByteArray bytes;
    } cases[] = {
        {"all at 25", 3, 25, "{1}{1}25.000\r\n{10}{20}One\r\n{}{}Two\r\n{30}{40}Three\r\n"},
        {"the first at NTSC film", 1, {24000, 1001}, "{1}{1}23.976\r\n{10}{20}One\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.Show({"{10}{20}One", "{}{}Two"}, File("start.txt", "x"), false, std::nullopt);
        doc.InsertCaption(2, "{30}{40}Three");
        const QString path = dir.filePath("saved.sub");
        const captions::SaveResult saved = doc.Save(path, c.count, c.rate);
        EXPECT_TRUE(saved.ok) << saved.error.toStdString();
        EXPECT_EQ(ReadAll(path), c.bytes);
        EXPECT_FALSE(doc.IsModified());
    }
}

// The captions without timing left out of the file: the list holds what the
// file lacks, so it is unsaved after the write, changed before or not.
TEST_F(CaptionDocumentTest, SaveTimedLeavesOutTheUntimedAndKeepsTheListUnsaved)
{
    for (const bool changedBefore : {false, true}) {
        SCOPED_TRACE(changedBefore);
        doc.Show({"{10}{20}One", "{}{}Two", "{30}{40}Three"}, File("start.txt", "x"), false, std::nullopt);
        if (changedBefore)
            doc.ReplaceCaption(2, "{35}{40}Three");
        const QString path = dir.filePath("timed.sub");
        const captions::SaveResult saved = doc.SaveTimed(path, 25);
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
        EXPECT_EQ(ReadAll(path), changedBefore ? "{1}{1}25.000\r\n{10}{20}One\r\n{35}{40}Three\r\n"
                                               : "{1}{1}25.000\r\n{10}{20}One\r\n{30}{40}Three\r\n");
        EXPECT_EQ(doc.Count(), 3);
        EXPECT_TRUE(doc.IsModified());
        // No list, or a new one, has anything unsaved, even where the one before had no step to undo.
        doc.Close();
        EXPECT_FALSE(doc.IsModified());
    }
    // A save that fails changes nothing either way.
    doc.Show({"{10}{20}One", "{}{}Two"}, File("start.txt", "x"), false, std::nullopt);
    EXPECT_FALSE(doc.SaveTimed(dir.filePath("missing/timed.sub"), 25).ok);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(CaptionDocumentTest, FailedSaveOrExportChangesNothing)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    const QString cases[] = {dir.filePath("missing/out.sub"), dir.filePath("folder")};
    doc.Show({"{25}{50}One", "{}{}Two"}, File("start.txt", "x"), false, std::nullopt);
    ASSERT_TRUE(doc.ExportSubRip(dir.filePath("first.srt"), 25).ok);
    ASSERT_EQ(doc.ExportLeftOut(), 1);
    // Every caption would be left out of another export now.
    doc.RemoveAllTiming();
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        const captions::SaveResult saved = doc.Save(path, 2, 25);
        EXPECT_FALSE(saved.ok);
        EXPECT_TRUE(saved.error.contains(QDir::toNativeSeparators(path))) << saved.error.toStdString();
        EXPECT_TRUE(doc.IsModified());

        const captions::SaveResult exported = doc.ExportSubRip(path, 25);
        EXPECT_FALSE(exported.ok);
        EXPECT_FALSE(exported.error.isEmpty());
        EXPECT_EQ(doc.ExportLeftOut(), 1);
    }
}

TEST_F(CaptionDocumentTest, ExportWritesTheTimedCaptionsAndCountsTheRest)
{
    // 0xE9 is é in the default set and ι in the Greek one the export decodes with.
    doc.Show({"{25}{50}Caf\xE9", "{}{}Untimed", "{75}{}Open", "{100}{125}Four"}, File("start.txt", "x"), false,
             std::nullopt);
    doc.SetWorkingEncoding("windows-1253");
    doc.InsertCaption(0, "{}{}New");
    const QString path = dir.filePath("out.srt");
    const captions::SaveResult exported = doc.ExportSubRip(path, 25);
    ASSERT_TRUE(exported.ok) << exported.error.toStdString();
    EXPECT_EQ(ReadAll(path), "1\r\n00:00:01,000 --> 00:00:02,000\r\nCaf\xCE\xB9\r\n\r\n"
                             "2\r\n00:00:04,000 --> 00:00:05,000\r\nFour\r\n\r\n");
    EXPECT_EQ(doc.ExportLeftOut(), 3);
    // An export is no save of the list.
    EXPECT_TRUE(doc.IsModified());
}

// ---- editing ----

TEST_F(CaptionDocumentTest, EachEditIsOneUndoStep)
{
    using Edit = std::function<void(CaptionDocument&)>;
    const struct {
        const char* name;
        QList<QByteArray> start;
        Edit edit;
        QList<QByteArray> after;
    } cases[] = {
        {"insert", kStart, [](CaptionDocument& d) { d.InsertCaption(1, "{}{}New"); },
         {"{10}{20}One", "{}{}New", "{}{}Two", "{30}{40}Three"}},
        {"insert at the end", kStart, [](CaptionDocument& d) { d.InsertCaption(3, "{}{}New"); },
         {"{10}{20}One", "{}{}Two", "{30}{40}Three", "{}{}New"}},
        {"replace", kStart, [](CaptionDocument& d) { d.ReplaceCaption(2, "{31}{41}Three!"); },
         {"{10}{20}One", "{}{}Two", "{31}{41}Three!"}},
        {"remove", kStart, [](CaptionDocument& d) { d.RemoveCaption(0); }, {"{}{}Two", "{30}{40}Three"}},
        {"remove all timing", kStart, [](CaptionDocument& d) { d.RemoveAllTiming(); },
         {"{}{}One", "{}{}Two", "{}{}Three"}},
        {"remove the last caption", {"{5}{9}Only"}, [](CaptionDocument& d) { d.RemoveCaption(0); }, {"{}{}"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.Show(c.start, File("start.txt", "x"), false, std::nullopt);
        c.edit(doc);
        EXPECT_EQ(Lines(), c.after);
        EXPECT_EQ(Steps(), 1);
        EXPECT_TRUE(doc.IsModified());
        doc.Undo();
        EXPECT_EQ(Lines(), c.start);
        EXPECT_FALSE(doc.IsModified());
        doc.Redo();
        EXPECT_EQ(Lines(), c.after);
    }
}

TEST_F(CaptionDocumentTest, AnEditThatChangesNothingIsNoStep)
{
    using Edit = std::function<void(CaptionDocument&)>;
    const struct {
        const char* name;
        QList<QByteArray> start;
        Edit edit;
    } cases[] = {
        {"replace with the same line", kStart, [](CaptionDocument& d) { d.ReplaceCaption(0, "{10}{20}One"); }},
        {"replace past the end", kStart, [](CaptionDocument& d) { d.ReplaceCaption(3, "{}{}x"); }},
        {"remove past the end", kStart, [](CaptionDocument& d) { d.RemoveCaption(3); }},
        {"remove before the start", kStart, [](CaptionDocument& d) { d.RemoveCaption(-1); }},
        {"remove from an empty list", {}, [](CaptionDocument& d) { d.RemoveCaption(0); }},
        {"remove timing of untimed captions", {"{}{}a", "{}{}b"}, [](CaptionDocument& d) { d.RemoveAllTiming(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.Show(c.start, File("start.txt", "x"), false, std::nullopt);
        c.edit(doc);
        EXPECT_EQ(Lines(), c.start);
        EXPECT_EQ(Steps(), 0);
        EXPECT_FALSE(doc.IsModified());
    }
}

// ---- the captioning session's view ----

TEST_F(CaptionDocumentTest, SelectRowSelectsOnlyARowInRange)
{
    const std::pair<int, int> cases[] = {{0, 0}, {2, 2}, {-1, -1}, {3, -1}, {100, -1}};
    doc.Show(kStart, File("start.txt", "x"), false, std::nullopt);
    for (const auto& [row, selected] : cases) {
        SCOPED_TRACE(row);
        doc.SelectRow(1);
        ASSERT_EQ(doc.SelectedRow(), 1);
        doc.SelectRow(row);
        EXPECT_EQ(doc.SelectedRow(), selected);
        EXPECT_EQ(doc.Selection()->selectedIndexes().size(), selected < 0 ? 0 : 1);
    }
    EXPECT_EQ(doc.Count(), 3);
    EXPECT_EQ(doc.Line(2), "{30}{40}Three");
    EXPECT_EQ(doc.Line(3), QByteArray());
}

TEST_F(CaptionDocumentTest, AStampIsOneUndoStepWhenItEnds)
{
    doc.Show(kStart, File("start.txt", "x"), false, std::nullopt);
    doc.StampLine(1, "{50}{}Two");
    doc.StampLine(1, "{50}{70}Two");
    doc.StampLine(2, "{70}{}Three");
    EXPECT_EQ(Lines(), (QList<QByteArray>{"{10}{20}One", "{50}{70}Two", "{70}{}Three"}));
    EXPECT_EQ(Steps(), 0);
    doc.EndStamp();
    EXPECT_EQ(Steps(), 1);
    EXPECT_TRUE(doc.IsModified());
    doc.Undo();
    EXPECT_EQ(Lines(), kStart);
    doc.Redo();
    EXPECT_EQ(Lines(), (QList<QByteArray>{"{10}{20}One", "{50}{70}Two", "{70}{}Three"}));
}

// An edit given while a caption is open follows what the press did.
TEST_F(CaptionDocumentTest, AnEditEndsTheOpenStampFirst)
{
    doc.Show(kStart, File("start.txt", "x"), false, std::nullopt);
    doc.StampLine(1, "{50}{}Two");
    doc.InsertCaption(0, "{}{}New");
    EXPECT_EQ(Steps(), 2);
    doc.Undo();
    EXPECT_EQ(Lines(), (QList<QByteArray>{"{10}{20}One", "{50}{}Two", "{30}{40}Three"}));
    doc.Undo();
    EXPECT_EQ(Lines(), kStart);
}

// ---- autosave ----

class CaptionDocumentAutosaveTest : public CaptionDocumentTest {
protected:
    void SetUp() override
    {
        CaptionDocumentTest::SetUp();
        // The test program's own data folder, never the user's.
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("XDG_DATA_HOME"));
        ASSERT_TRUE(doc.AutosavePath().startsWith(qEnvironmentVariable("XDG_DATA_HOME") + QLatin1Char('/')));
        doc.SetAutosaveContext([this] { return CaptionDocument::AutosaveContext{video, {24000, 1001}}; });
        doc.SetAutosaveDelay(50);
        textPath = File("start.txt", "x");
        doc.Show(kStart, textPath, true, std::nullopt);
    }

    bool Written() const { return QFile::exists(doc.AutosavePath()); }
    std::optional<captions::AutosaveContent> Autosaved() const
    {
        return captions::ParseAutosave(ReadAll(doc.AutosavePath()));
    }

    QString video = QStringLiteral("/films/first.mkv");
    QString textPath;
};

TEST_F(CaptionDocumentAutosaveTest, AChangeIsWrittenAfterTheDelayAndRemovedWhenUndone)
{
    doc.InsertCaption(0, "{}{}New");
    doc.ReplaceCaption(1, "{11}{21}One");
    EXPECT_FALSE(Written()) << "written inside the edit";
    // The context is asked for when the autosave is written.
    video = QStringLiteral("/films/film.mkv");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Written(); }, 5000));

    const auto content = Autosaved();
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(content->lines, (QList<QByteArray>{"{}{}New", "{11}{21}One", "{}{}Two", "{30}{40}Three"}));
    EXPECT_EQ(content->textPath, textPath);
    EXPECT_EQ(content->videoPath, QStringLiteral("/films/film.mkv"));
    EXPECT_EQ(content->fps.num, 24000);
    EXPECT_EQ(content->fps.den, 1001);
    EXPECT_TRUE(content->utf8);

    doc.Undo();
    EXPECT_TRUE(Written()) << "one change is still unsaved";
    doc.Undo();
    EXPECT_FALSE(Written());
}

TEST_F(CaptionDocumentAutosaveTest, NothingIsWrittenWhenNoneIsDue)
{
    using Step = std::function<void(CaptionDocument&)>;
    const struct {
        const char* name;
        Step before;
        Step after;
    } cases[] = {
        {"autosave off", [](CaptionDocument& d) { d.SetAutosaveDelay(0); }, [](CaptionDocument&) {}},
        {"turned off while due", [](CaptionDocument&) {}, [](CaptionDocument& d) { d.SetAutosaveDelay(0); }},
        {"undone while due", [](CaptionDocument&) {}, [](CaptionDocument& d) { d.Undo(); }},
        {"saved while due", [](CaptionDocument&) {},
         [this](CaptionDocument& d) { ASSERT_TRUE(d.Save(dir.filePath("saved.sub"), 3, 25).ok); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.Show(kStart, textPath, false, std::nullopt);
        doc.SetAutosaveDelay(50);
        c.before(doc);
        doc.ReplaceCaption(0, "{}{}One");
        c.after(doc);
        QTest::qWait(250);
        EXPECT_FALSE(Written());
    }
}

// A restored list is saved nowhere: its autosave must not wait for the next change.
TEST_F(CaptionDocumentAutosaveTest, MarkRestoredWritesAtOnce)
{
    const QList<QByteArray> restored{"{1}{2}Restored", "{}{}Rest"};
    doc.Show(restored, textPath, false, std::nullopt);
    ASSERT_FALSE(Written());
    doc.MarkRestored();
    ASSERT_TRUE(Written());
    EXPECT_TRUE(doc.IsModified());
    const auto content = Autosaved();
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(content->lines, restored);
    EXPECT_EQ(content->textPath, textPath);
    EXPECT_FALSE(content->utf8);
}

} // namespace

// ---- other subtitle formats and frame rates ----

namespace {

class CaptionDocumentFormatsTest : public CaptionDocumentTest {};

QByteArray Utf16Le(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text)
        bytes += char(c.unicode() & 0xFF), bytes += char(c.unicode() >> 8);
    return bytes;
}

TEST_F(CaptionDocumentFormatsTest, TimedFilesOpenAtTheRateGivenAndSayWhatTheirFramesStandFor)
{
    const QByteArray srt = "1\r\n00:00:01,000 --> 00:00:02,000\r\n<i>Caf\xC3\xA9</i>\r\n\r\n"
                           "2\r\n00:00:03,000 --> 00:00:02,000\r\nbackwards\r\n\r\n"
                           "3\r\n00:00:04,000 --> 00:00:05,000\r\n<b></b>\r\n\r\n";
    const struct {
        const char* name;
        QByteArray bytes;
        timing::FrameRate rate;
        QList<QByteArray> lines;
        std::optional<timing::FrameRate> framesRate;
        bool utf8;
    } cases[] = {
        {"SubRip at 25", srt, 25, {"{25}{50}{y:i}Caf\xC3\xA9"}, timing::FrameRate(25), true},
        {"SubRip at 23.976", srt, {24000, 1001}, {"{24}{48}{y:i}Caf\xC3\xA9"}, timing::FrameRate(24000, 1001), true},
        {"UTF-16 LE", Utf16Le("WEBVTT\n\n00:01.000 --> 00:02.000\n\u00e9\n"), 25, {"{25}{50}\xC3\xA9"},
         timing::FrameRate(25), true},
        {"MicroDVD header", "{1}{1}23.976\r\n{10}{20}One\r\n", 25, {"{10}{20}One"}, timing::FrameRate(24000, 1001), false},
        {"plain text", "One\r\n", 25, {"{}{}One"}, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A name that says nothing: the content tells the kind.
        const CaptionDocument::OpenResult opened = doc.Open(File("in.txt", c.bytes), c.rate, "windows-1252");
        ASSERT_TRUE(opened.read) << opened.error.toStdString();
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(doc.FramesRate(), c.framesRate);
        EXPECT_EQ(doc.TextIsUtf8(), c.utf8);
    }
    const CaptionDocument::OpenResult opened = doc.Open(File("in.srt", srt), 25, "windows-1252");
    EXPECT_EQ(opened.kind, captions::SubtitleKind::SubRip);
    EXPECT_EQ(opened.cuesRead, 1);
    EXPECT_EQ(opened.leftOutTiming, 1);
    EXPECT_EQ(opened.leftOutEmpty, 1);
    EXPECT_EQ(captions::CuesReadNote(opened.kind, opened.cuesRead, opened.leftOutEmpty, opened.leftOutTiming),
              QStringLiteral("1 cues read from the SubRip file, left out: 1 empty, 1 with broken timing"));

    // A SubViewer file is named and refused; the list stays.
    const CaptionDocument::OpenResult refused =
        doc.Open(File("viewer.sub", "[INFORMATION]\r\n[TITLE]x\r\n00:00:01.00,00:00:02.00\r\nHi\r\n"), 25, "windows-1252");
    EXPECT_FALSE(refused.read);
    EXPECT_TRUE(refused.error.contains(QStringLiteral("SubViewer"))) << refused.error.toStdString();
    EXPECT_EQ(Lines(), QList<QByteArray>{"{25}{50}{y:i}Caf\xC3\xA9"});
}

TEST_F(CaptionDocumentFormatsTest, ConvertingTheRateIsOneUndoStepAndMovesTheFramesRate)
{
    doc.Show({"{25}{50}One", "{}{}Two", "{100}{100}Three", "{200}{}Open"}, File("in.sub", "x"), false, 25.0);
    QSignalSpy rates(&doc, &CaptionDocument::FramesRateChanged);
    const captions::RateConversion conversion = doc.ConvertRate(25, {24000, 1001});
    EXPECT_EQ(conversion.converted, 3);
    EXPECT_EQ(Lines(), (QList<QByteArray>{"{24}{48}One", "{}{}Two", "{96}{96}Three", "{192}{}Open"}));
    EXPECT_EQ(doc.FramesRate(), timing::FrameRate(24000, 1001));
    EXPECT_NEAR(*doc.HeaderFps(), 23.976, 0.001);
    EXPECT_EQ(Steps(), 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(rates.count(), 0); // the caller set the rate it converted to
    doc.Undo();
    EXPECT_EQ(Lines(), (QList<QByteArray>{"{25}{50}One", "{}{}Two", "{100}{100}Three", "{200}{}Open"}));
    EXPECT_FALSE(doc.IsModified());
    // Undo and redo take the rate along.
    ASSERT_EQ(rates.count(), 1);
    EXPECT_EQ(rates.at(0).at(0).value<timing::FrameRate>(), timing::FrameRate(25));
    EXPECT_EQ(doc.FramesRate(), timing::FrameRate(25));
    EXPECT_NEAR(*doc.HeaderFps(), 25.0, 0.001);
    doc.Redo();
    ASSERT_EQ(rates.count(), 2);
    EXPECT_EQ(rates.at(1).at(0).value<timing::FrameRate>(), timing::FrameRate(24000, 1001));
    // An edit after it keeps the conversion's rate; undoing the edit too.
    doc.ReplaceCaption(0, "{24}{48}Uno");
    doc.Undo();
    EXPECT_EQ(rates.count(), 2);
    EXPECT_EQ(doc.FramesRate(), timing::FrameRate(24000, 1001));
    doc.Undo();

    // An invalid rate and the same rate make no step.
    const int steps = Steps();
    doc.ConvertRate(25, timing::FrameRate(0, 1));
    doc.ConvertRate(25, 25);
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(doc.History()->Stack()->index(), 0);
}

// A SubRip file opened at 25 and converted for 23.976 before any change is
// read again at 23.976: 1020 ms is frame 24 there, where converting frame 26
// (1040 ms at 25) would give 25. Once changed, or changed on disk, its
// frames are converted.
TEST_F(CaptionDocumentFormatsTest, AnUnchangedTimedFileIsReadAgainAtTheNewRate)
{
    const timing::FrameRate ntsc(24000, 1001);
    const QByteArray srt = "1\r\n00:00:01,020 --> 00:00:02,000\r\nOne\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nTwo\r\n";
    const QString path = File("client.srt", srt);
    struct Case {
        const char* name;
        std::function<void()> before; // after opening, before converting
        QByteArray first;             // the first line once converted
        QByteArray second;
    } cases[] = {
        {"unchanged", [] {}, "{24}{48}One", "{72}{96}Two"},
        {"edited", [&] { doc.ReplaceCaption(1, "{75}{100}Zwei"); }, "{25}{48}One", "{72}{96}Zwei"},
        {"changed on disk", [&] { Write(path, QByteArray(srt).replace("Two", "Deux")); }, "{25}{48}One", "{72}{96}Two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(path, srt);
        ASSERT_TRUE(doc.Open(path, 25, "windows-1252").read);
        ASSERT_EQ(Lines().value(0), QByteArray("{26}{50}One"));
        c.before();
        const int steps = Steps();
        const captions::RateConversion conversion = doc.ConvertRate(25, ntsc);
        EXPECT_EQ(conversion.converted, 2);
        EXPECT_EQ(Lines(), (QList<QByteArray>{c.first, c.second}));
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_EQ(doc.FramesRate(), ntsc);
        doc.Undo();
        EXPECT_EQ(Lines().value(0), QByteArray("{26}{50}One"));
    }
}

// A save writes the header the next video is compared with: the list's
// frames stand for that rate from then on, whatever the file said before
// (the rate menu changes no frame and tells the document nothing).
TEST_F(CaptionDocumentFormatsTest, ASaveMakesTheRateWrittenTheRateTheFramesStandFor)
{
    const timing::FrameRate ntsc(24000, 1001);
    struct Case {
        const char* name;
        std::optional<double> header; // as opened
        bool timedOnly;               // SaveTimed
        timing::FrameRate saved;
    } cases[] = {
        {"header 25 saved at 30", 25.0, false, 30},
        {"header 25 saved at 23.976, timed only", 25.0, true, ntsc},
        {"no header saved at 23.976", std::nullopt, false, ntsc},
        {"header 23.976 saved at 25", 23.976, false, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.Show({"{25}{50}One", "{}{}Two"}, File("in.sub", "x"), false, c.header);
        const QString out = dir.filePath(QStringLiteral("out.sub"));
        const captions::SaveResult saved = c.timedOnly ? doc.SaveTimed(out, c.saved) : doc.Save(out, 2, c.saved);
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
        EXPECT_EQ(doc.FramesRate(), c.saved);
        ASSERT_TRUE(doc.HeaderFps().has_value());
        EXPECT_NEAR(*doc.HeaderFps(), c.saved.Value(), 0.0005);
        // As the saved file reads back.
        CaptionDocument reread;
        ASSERT_TRUE(reread.Open(out, 25).read);
        EXPECT_EQ(reread.FramesRate(), doc.FramesRate());
    }

    // A failed save leaves the rate as it was.
    doc.Show({"{25}{50}One"}, File("in.sub", "x"), false, 25.0);
    EXPECT_FALSE(doc.Save(dir.filePath(QStringLiteral("missing/out.sub")), 1, 30).ok);
    EXPECT_EQ(doc.FramesRate(), timing::FrameRate(25));
}

// Undo and redo past a save: a conversion undone goes back to the rate it
// converted from, and the state that was saved comes back at the rate it
// was saved for, not the one the conversion made.
TEST_F(CaptionDocumentFormatsTest, UndoAndRedoPastASaveKeepTheRateSaved)
{
    const timing::FrameRate ntsc(24000, 1001);
    doc.Show({"{25}{50}One", "{100}{150}Two"}, File("in.sub", "x"), false, 25.0);
    QSignalSpy rates(&doc, &CaptionDocument::FramesRateChanged);
    doc.ConvertRate(25, ntsc);
    doc.ReplaceCaption(1, "{96}{144}Zwei");
    // The menu set to 30 without converting, then saved: the frames stand for 30.
    ASSERT_TRUE(doc.Save(dir.filePath(QStringLiteral("out.sub")), 2, 30).ok);
    ASSERT_EQ(doc.FramesRate(), timing::FrameRate(30));

    doc.Undo(); // the edit: still 30
    EXPECT_EQ(doc.FramesRate(), timing::FrameRate(30));
    EXPECT_EQ(rates.count(), 0);
    doc.Undo(); // the conversion: back to 25
    EXPECT_EQ(Lines(), (QList<QByteArray>{"{25}{50}One", "{100}{150}Two"}));
    ASSERT_EQ(rates.count(), 1);
    EXPECT_EQ(rates.last().at(0).value<timing::FrameRate>(), timing::FrameRate(25));
    doc.Redo(); // the conversion, to the rate it made
    EXPECT_EQ(doc.FramesRate(), ntsc);
    doc.Redo(); // the edit, to the state saved for 30
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.FramesRate(), timing::FrameRate(30));
    ASSERT_EQ(rates.count(), 3);
    EXPECT_EQ(rates.last().at(0).value<timing::FrameRate>(), timing::FrameRate(30));
    EXPECT_NEAR(*doc.HeaderFps(), 30.0, 0.0005);

    // A new step after an undo drops the saved state's rate with it.
    doc.Undo();
    doc.Undo();
    doc.ReplaceCaption(0, "{25}{50}Uno");
    doc.Undo();
    EXPECT_EQ(doc.FramesRate(), timing::FrameRate(25));
}

// A SubRip file saved for another rate than it was read at is no longer what
// its frames were read from: converting them converts, not reads it again.
TEST_F(CaptionDocumentFormatsTest, ATimedFileSavedForAnotherRateIsNotReadAgain)
{
    const QString path = File("client.srt", "1\r\n00:00:01,040 --> 00:00:02,000\r\nOne\r\n");
    ASSERT_TRUE(doc.Open(path, 25, "windows-1252").read);
    ASSERT_EQ(Lines(), QList<QByteArray>{"{26}{50}One"});
    ASSERT_TRUE(doc.Save(dir.filePath(QStringLiteral("out.sub")), 1, 30).ok);
    ASSERT_FALSE(doc.IsModified());
    doc.ConvertRate(30, 25);
    EXPECT_EQ(Lines(), QList<QByteArray>{"{22}{42}One"}); // 867 and 1667 ms, as saved
    doc.Undo();
    EXPECT_EQ(doc.FramesRate(), timing::FrameRate(30));
}

// Captions not timed yet have no frames to convert, but the rate they are to
// be timed at changes: a step of its own, which undo and redo take along,
// and which leaves the selection alone.
TEST_F(CaptionDocumentFormatsTest, AConversionOfUntimedCaptionsIsAStepOfTheRateAlone)
{
    const timing::FrameRate ntsc(24000, 1001);
    const QList<QByteArray> untimed{"{}{}One", "{}{}Two", "{}{}Three"};
    doc.Show(untimed, File("in.sub", "x"), false, 25.0);
    doc.SelectRow(2);
    QSignalSpy rates(&doc, &CaptionDocument::FramesRateChanged);
    QSignalSpy applied(doc.History(), &CaptionHistory::Applied);
    const captions::RateConversion conversion = doc.ConvertRate(25, ntsc);
    EXPECT_EQ(conversion.converted, 0);
    EXPECT_EQ(Lines(), untimed);
    EXPECT_EQ(Steps(), 1);
    EXPECT_TRUE(doc.IsModified()); // the header to write changed
    EXPECT_EQ(doc.FramesRate(), ntsc);
    doc.Undo();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.FramesRate(), timing::FrameRate(25));
    ASSERT_EQ(rates.count(), 1);
    EXPECT_EQ(rates.last().at(0).value<timing::FrameRate>(), timing::FrameRate(25));
    doc.Redo();
    EXPECT_EQ(doc.FramesRate(), ntsc);
    ASSERT_EQ(rates.count(), 2);
    EXPECT_EQ(applied.count(), 0);
    EXPECT_EQ(doc.SelectedRow(), 2);
    EXPECT_EQ(Lines(), untimed);
}

TEST_F(CaptionDocumentFormatsTest, WebVttExportWritesTheTimedCaptionsAndCountsThoseLeftOut)
{
    // {y:i} styles the first line only, as in MicroDVD.
    doc.Show({"{25}{50}{y:i}One|two", "{}{}Untimed", "{60}{60}Nothing", "{75}{100}a --> b"}, File("in.sub", "x"), true,
             std::nullopt);
    const QString path = dir.filePath(QStringLiteral("out.vtt"));
    const captions::SaveResult saved = doc.Export(CaptionDocument::ExportFormat::WebVtt, path, 25);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_EQ(saved.written, 2);
    EXPECT_EQ(doc.ExportLeftOut(), 2);
    EXPECT_EQ(doc.LastExportFormat(), CaptionDocument::ExportFormat::WebVtt);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_EQ(written, QByteArray("WEBVTT\n\n1\n00:00:01.000 --> 00:00:02.000\n<i>One</i>\ntwo\n\n"
                                         "2\n00:00:03.000 --> 00:00:04.000\na --&gt; b\n\n"));
}

} // namespace
