/*
 * Checks the history of calculations from a single JSON line up to a folder of session files.
 * historyRecordLine writes what was typed together with the calculated row, and readHistoryRecord
 * turns the line back into a record or nothing. The file readers work from the end towards the
 * start, within limits on the bytes read and on the bytes passed without finding a record.
 * readHistory joins the files of a folder, newest record first, and reports where it gave up on a
 * file. Many cases damage a good line or file on purpose, since a torn or foreign line must not
 * hide the good records around it.
 */
#include "output/history_record.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "output/history_files.h"
#include "output/json_lines_writer.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;
using testing_support::TempFolder;
using testing_support::writeBytes;

// A calculation pressed with `texts` typed into the named boxes and `choices`
// made, the calculator's defaults elsewhere.
struct Pressed {
    const char* name;
    const char* calculator;
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::pair<std::string, int>> choices;
};

// Starts from the calculator's defaults, so a case lists only what differs from them.
Inputs typedInto(const Calculator& calc, const Pressed& pressed)
{
    Inputs in = calc.defaults();
    for (const auto& [field, text] : pressed.texts)
        in.setText(field, text);
    for (const auto& [group, index] : pressed.choices)
        in.setChoice(group, index);
    return in;
}

class HistoryRecordRoundTrip : public testing::TestWithParam<Pressed> {};

// Writes a record and reads it back, then compares it with the typed inputs and the row. Texts
// must return as typed, such as " 2 " with its blanks or "6,75" with its comma, not as the numbers
// read from them.
TEST_P(HistoryRecordRoundTrip, GivesBackTheTextsChoicesLinesAndFault)
{
    const Calculator& calc = *findCalculator(GetParam().calculator);
    const Inputs typed = typedInto(calc, GetParam());
    RowRecorder recorder(calc);
    const CalculationRow& row = recorder.run(typed);
    const std::string line = historyRecordLine("2026-12-15T21:04:05+01:00", typed, row);
    // A record has to stay on one line because the file readers split at line ends. One case types
    // "\r\n" into a field, which must therefore be escaped inside the JSON.
    ASSERT_EQ(line.find('\n'), std::string::npos);

    const auto record = readHistoryRecord(line);
    ASSERT_TRUE(record.has_value()) << line;
    EXPECT_EQ(record->time, "2026-12-15T21:04:05+01:00");
    // Compares addresses: the name in the record must lead to the same calculator object that
    // findCalculator returns.
    EXPECT_EQ(record->calculator, &calc);
    ASSERT_EQ(record->texts.size(), calc.fields.size());
    for (std::size_t i = 0; i < calc.fields.size(); ++i)
        EXPECT_EQ(record->texts[i], typed.text(calc.fields[i].name)) << calc.fields[i].name;
    ASSERT_EQ(record->choices.size(), calc.choices.size());
    for (std::size_t i = 0; i < calc.choices.size(); ++i)
        EXPECT_EQ(record->choices[i], typed.choice(calc.choices[i].name)) << calc.choices[i].name;
    EXPECT_EQ(record->lines, row.lines);
    EXPECT_EQ(record->fault, row.fault);
}

// Ties the record to the output of JsonLinesWriter: with the three history members taken out, the
// rest must match that writer's line byte for byte.
TEST_P(HistoryRecordRoundTrip, HoldsTheObjectVoltaroCalcWrites)
{
    const Calculator& calc = *findCalculator(GetParam().calculator);
    const Inputs typed = typedInto(calc, GetParam());
    RowRecorder recorder(calc);
    const CalculationRow& row = recorder.run(typed);
    std::ostringstream written;
    JsonLinesWriter(written).write(row);

    // The ordered type keeps the members as they were written; the plain json type sorts them by
    // key, which would hide a change of order.
    auto record = nlohmann::ordered_json::parse(historyRecordLine("2026-12-15T21:04:05+01:00", typed, row));
    std::vector<std::string> keys;
    for (const auto& item : record.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"time", "calculator", "texts", "choices", "inputs", "quantities", "cases",
                                              "lines", "fault", "warnings"}));
    for (const char* added : {"time", "texts", "choices"})
        record.erase(added);
    EXPECT_EQ(record.dump() + '\n', written.str());
}

INSTANTIATE_TEST_SUITE_P(
    Calculations, HistoryRecordRoundTrip,
    testing::Values(Pressed{"DefaultTexts", "vdg", {}, {}},
                    Pressed{"OtherChoice", "gap", {{"Edit2", "6.3"}}, {{"RadioGroup1", 1}}},
                    Pressed{"TextsAsTypedWithBlanksAndCommas", "gap", {{"Edit1", " 2 "}, {"Edit2", "6,75"}}, {}},
                    Pressed{"QuotesControlsAndNonAscii", "gap", {{"Edit1", "\"1\"\\\t\u00b5\u00e9\r\n"}}, {}},
                    Pressed{"EmptyText", "leyden", {{"Edit1", ""}}, {}},
                    Pressed{"RefusedText", "gap", {{"Edit2", "abc"}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HistoryRecord, TextsThatAreNotUtf8AreKeptWithTheirBadBytesReplaced)
{
    const Calculator& calc = *findCalculator("gap");
    Inputs typed = calc.defaults();
    // The byte 0xFF does not occur in valid UTF-8, so it cannot go into JSON as it is. The record
    // must still be written, with U+FFFD in place of that byte.
    typed.setText("Edit1", "1\xff");
    RowRecorder recorder(calc);
    const auto record = readHistoryRecord(historyRecordLine("2026-12-15T21:04:05+01:00", typed, recorder.run(typed)));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->texts[0], "1\ufffd");
}

// Gives a good record line without a line end, made from the calculator's defaults; the damage
// cases start from it.
std::string recordLine(const char* calculator, const char* time = "2026-12-15T21:04:05+01:00")
{
    const Calculator& calc = *findCalculator(calculator);
    RowRecorder recorder(calc);
    return historyRecordLine(time, calc.defaults(), recorder.run(calc.defaults()));
}

// `line` with `from` replaced by `to`, which it must hold; an empty `from` is all of it.
std::string edited(std::string line, const std::string& from, const std::string& to)
{
    if (from.empty())
        return to;
    const auto at = line.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // When the wanted text is missing, the line goes back unchanged and the check above has
    // already failed the test; replace() would throw for a position of npos. Only the first match
    // is replaced.
    return at == std::string::npos ? line : line.replace(at, from.size(), to);
}

// A record of the spark gap's defaults with `from` replaced by `to`.
struct EditCase {
    const char* name;
    std::string from;
    std::string to;
};

class HistoryLineWithoutARecord : public testing::TestWithParam<EditCase> {};

// Each edit must make the whole line unusable, so the result is nothing at all rather than a
// record with gaps.
TEST_P(HistoryLineWithoutARecord, IsPassedOver)
{
    EXPECT_EQ(readHistoryRecord(edited(recordLine("gap"), GetParam().from, GetParam().to)), std::nullopt);
}

// An empty first text swaps the whole line for the second, which is how the empty line and the
// bare array are made. The calculator must be a known one and the time must come before it: the
// same two members in the other order are passed over, although JSON itself gives order no
// meaning. A whole object followed by the start of another is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Lines, HistoryLineWithoutARecord,
    testing::Values(EditCase{"Empty", "", ""}, EditCase{"Torn", "\"warnings\":[]}", "\"warnings\":["},
                    EditCase{"FollowedByATornOne", "[]}", "[]}{\"ti"}, EditCase{"NotAnObject", "", "[1,2]"},
                    EditCase{"UnknownCalculator", "\"gap\"", "\"gaps\""}, EditCase{"NoTime", "\"time\"", "\"when\""},
                    EditCase{"CalculatorBeforeTime", "\"time\":\"2026-12-15T21:04:05+01:00\",\"calculator\":\"gap\"",
                             "\"calculator\":\"gap\",\"time\":\"2026-12-15T21:04:05+01:00\""},
                    EditCase{"NoTexts", "\"texts\"", "\"text\""},
                    EditCase{"LinesNotTexts", "\"lines\":[", "\"lines\":[1,"},
                    EditCase{"FaultANumber", "\"fault\":null", "\"fault\":1"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PartCase {
    EditCase edit;
    // Holds nothing when the text is expected to be left out, which is different from an empty
    // text.
    std::optional<std::string> firstText;
    std::optional<int> choice;
};

// The case name lies one level down in edit, so this type needs its own printer; GoogleTest finds
// it by argument-dependent lookup and shows the name in its messages.
void PrintTo(const PartCase& c, std::ostream* os)
{
    *os << c.edit.name;
}

class HistoryRecordPart : public testing::TestWithParam<PartCase> {};

// In contrast to the lines that are passed over, a bad text or choice costs only itself. The
// second text must still read "10" after each edit.
TEST_P(HistoryRecordPart, NotHeldIsLeftOut)
{
    const auto record = readHistoryRecord(edited(recordLine("gap"), GetParam().edit.from, GetParam().edit.to));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->texts[0], GetParam().firstText);
    EXPECT_EQ(record->texts[1], "10");
    EXPECT_EQ(record->choices[0], GetParam().choice);
}

INSTANTIATE_TEST_SUITE_P(
    Records, HistoryRecordPart,
    testing::Values(PartCase{{"Whole", "\"gap\"", "\"gap\""}, "1", 0},
                    PartCase{{"BlanksAroundItsStart", "{\"time\":\"", " {\t\"time\" : \""}, "1", 0},
                    PartCase{{"EscapedCalculatorName", "\"gap\"", "\"g\\u0061p\""}, "1", 0},
                    PartCase{{"TextMissing", "\"ball_radius\":\"1\",", ""}, std::nullopt, 0},
                    PartCase{{"TextANumber", "\"ball_radius\":\"1\"", "\"ball_radius\":1"}, std::nullopt, 0},
                    PartCase{{"ChoiceBeyondItsItems", "\"arrangement\":0},", "\"arrangement\":2},"}, "1", std::nullopt},
                    PartCase{{"ChoiceNegative", "\"arrangement\":0},", "\"arrangement\":-1},"}, "1", std::nullopt}),
    [](const auto& info) { return std::string(info.param.edit.name); });

TEST(HistoryTime, IsLocalTimeWithItsOffset)
{
    const char* zone = std::getenv("TZ");
    // Copies the value before TZ is changed, because setenv may make the text behind the getenv
    // pointer invalid. Afterwards the pointer serves only to tell whether TZ was set at all.
    const std::string kept = zone ? zone : "";
    ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    ::tzset();
    // The zone rule puts local time one hour ahead of UTC in winter and two in summer, so the two
    // moments must get different offsets. EXPECT is used rather than ASSERT so that a failed check
    // still goes on to restore TZ below.
    EXPECT_EQ(historyTime(1'797'451'445), "2026-12-16T21:04:05+01:00");
    EXPECT_EQ(historyTime(1'783'613'045), "2026-07-09T18:04:05+02:00");
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    EXPECT_EQ(historyTime(1'797'451'445), "2026-12-16T20:04:05+00:00");
    // A variable that was not set is removed again rather than set to an empty text, since later
    // tests in this process share the environment.
    if (zone)
        ::setenv("TZ", kept.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

// Adds the line end that makes a record whole in a file; the readers leave out a last record that
// lacks it.
std::string lineOf(const char* calculator, const char* time)
{
    return recordLine(calculator, time) + '\n';
}

const char* const firstTime = "2026-12-15T21:04:05+01:00";
const char* const secondTime = "2026-12-15T21:05:00+01:00";

// A history file of a vdg record then a gap one, as `bytes` makes it of the two lines.
struct FileCase {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    std::string (*bytes)(const std::string& first, const std::string& second);
    int overSecond;                  // read the second record's size and this many bytes more; 1 MiB if 9999
    std::vector<std::string> times;  // of the records read, oldest first
};

class HistoryFileRead : public testing::TestWithParam<FileCase> {};

// Read from the end a few bytes at a time too, so that lines cross the reads.
TEST_P(HistoryFileRead, UpToTheLastWholeRecord)
{
    const TempFolder folder;
    const std::string first = lineOf("vdg", firstTime);
    const std::string second = lineOf("gap", secondTime);
    writeBytes(folder / "a.jsonl", GetParam().bytes(first, second));
    // An overSecond of -1 wraps when it is converted to the unsigned size type, and the sum wraps
    // back, which gives one byte less than the second record.
    const std::size_t mostBytes =
        GetParam().overSecond == 9999 ? std::size_t{1} << 20 : second.size() + GetParam().overSecond;
    std::vector<std::string> times;
    for (const HistoryRecord& record : readHistoryFile(folder / "a.jsonl", mostBytes))
        times.push_back(record.time);
    EXPECT_EQ(times, GetParam().times);

    // The third limit sets the size of the first read. Such small sizes make lines and their ends
    // fall across the border between two reads, and the outcome must be the same as with one large
    // read.
    for (std::size_t firstRead : {1, 2, 5, 64}) {
        std::vector<std::string> newestFirst;
        readHistoryFileBackwards(folder / "a.jsonl", {mostBytes, mostBytes, firstRead}, [&](HistoryRecord&& record) {
            // Records arrive newest first, so each goes in at the front, which gives the
            // oldest-first order of the expected times.
            newestFirst.insert(newestFirst.begin(), record.time);
            return true;
        });
        EXPECT_EQ(newestFirst, GetParam().times) << "read " << firstRead << " bytes first";
    }
}

// The second record is found when the read starts exactly at its first byte, and lost when it
// starts one byte later. With 10 bytes more, the tail of the first record is read too but makes no
// record. In the last case an extra line end follows the only record, so reading as many bytes as
// the record has misses its first byte. A torn line in the middle costs only itself.
INSTANTIATE_TEST_SUITE_P(
    Files, HistoryFileRead,
    testing::Values(
        FileCase{
            "Whole", [](const std::string& a, const std::string& b) { return a + b; }, 9999, {firstTime, secondTime}},
        FileCase{"Empty", [](const std::string&, const std::string&) { return std::string(); }, 9999, {}},
        FileCase{"TornLastRecord",
                 [](const std::string& a, const std::string& b) { return a + b.substr(0, 40); },
                 9999,
                 {firstTime}},
        FileCase{"LastRecordWithoutItsLineEnd",
                 [](const std::string& a, const std::string& b) { return a + b.substr(0, b.size() - 1); },
                 9999,
                 {firstTime}},
        FileCase{"TornRecordBetween",
                 [](const std::string& a, const std::string& b) { return a.substr(0, 40) + "\n" + b; },
                 9999,
                 {secondTime}},
        FileCase{"BlankLine",
                 [](const std::string& a, const std::string& b) { return a + "\n" + b; },
                 9999,
                 {firstTime, secondTime}},
        FileCase{
            "BlankLinesOnly", [](const std::string&, const std::string&) { return std::string("\n\n"); }, 9999, {}},
        FileCase{"LargerThanRead", [](const std::string& a, const std::string& b) { return a + b; }, 10, {secondTime}},
        FileCase{"SecondStartingAtTheFirstByteRead",
                 [](const std::string& a, const std::string& b) { return a + b; },
                 0,
                 {secondTime}},
        FileCase{"SecondStartingBeforeTheFirstByteRead",
                 [](const std::string& a, const std::string& b) { return a + b; },
                 -1,
                 {}},
        FileCase{"FileOneByteLargerThanRead",
                 [](const std::string&, const std::string& b) { return "\n" + b; },
                 0,
                 {secondTime}},
        FileCase{"OnlyRecordOneByteLargerThanRead",
                 [](const std::string&, const std::string& b) { return b + "\n"; },
                 0,
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Lines of JSON that hold no record, `bytes` in all.
std::string otherLines(std::size_t bytes)
{
    std::string text;
    while (text.size() < bytes)
        text += R"({"sample":1,"values":[1,2]})"
                "\n";
    // Cuts from the front so that the text still ends with a whole line. For 3000 bytes, 108 lines
    // make 3024, and dropping 24 leaves the 4-byte tail of one line and 107 whole ones.
    return text.substr(text.size() - bytes);
}

TEST(HistoryFileLimit, StopsAtMoreBytesWithoutARecordThanItsLimit)
{
    const TempFolder folder;
    const std::string older = lineOf("vdg", firstTime);
    const std::string newer = lineOf("gap", secondTime);
    const std::string newest = lineOf("plate", "2026-12-15T21:06:00+01:00");
    // Within the limit between the newest two; beyond it before the oldest.
    const std::string before = older + otherLines(3000);
    writeBytes(folder / "a.jsonl", before + newer + otherLines(1000) + newest);

    std::vector<std::string> times;
    // The limits are, in order, the most bytes to read, the most bytes without a record, and the
    // size of the first read. Seven bytes is less than one of the other lines, so the count has to
    // be kept across reads.
    const std::uint64_t notRead =
        readHistoryFileBackwards(folder / "a.jsonl", {1 << 20, 1000, 7}, [&times](HistoryRecord&& record) {
            times.push_back(record.time);
            return true;
        });
    EXPECT_EQ(times, (std::vector<std::string>{"2026-12-15T21:06:00+01:00", secondTime}));
    // Other lines of 28 bytes: the 36th before the record takes them over the limit.
    EXPECT_EQ(notRead, before.size() - 36 * 28);

    // No stop when nothing is left to read: a file of other lines within the
    // limit, or whose first line read (53 lines of 28 bytes in the last 1,500)
    // is the one that takes them over it.
    writeBytes(folder / "b.jsonl", otherLines(3000));
    const auto stopAt = [&folder](HistoryReadLimits limits) {
        return readHistoryFileBackwards(folder / "b.jsonl", limits, [](HistoryRecord&&) { return true; });
    };
    EXPECT_EQ(stopAt({1 << 20, 5000}), 0u);
    EXPECT_EQ(stopAt({1500, 1470, 100}), 0u);
    // 51 lines make 1428 bytes and 52 make 1456, so the limit of 1450 is passed while the 53rd
    // line is still unread. That is why this call reports a stop and the one before it does not.
    EXPECT_EQ(stopAt({1500, 1450, 100}), 3000u - 52 * 28);
    // The same file under the default limits gives all three records, so the missing one above was
    // left out by the limit and not by damage.
    EXPECT_EQ(readHistoryFile(folder / "a.jsonl").size(), 3u);
}

TEST(ReadHistory, ListsEverySessionsRecordsNewestFirst)
{
    const TempFolder folder;
    const std::string first = lineOf("vdg", firstTime);
    const std::string second = lineOf("gap", secondTime);
    writeBytes(folder / "2026-12-15_21-00-00.jsonl", first + second);
    writeBytes(folder / "2026-12-16_08-00-00.jsonl", lineOf("plate", "2026-12-16T08:00:01+01:00"));
    writeBytes(folder / "2026-12-16_08-00-00_2.jsonl", lineOf("disks", "2026-12-16T08:00:02+01:00"));
    // The next three entries must be passed over: one has another extension, one has a name that
    // is no session time, and one is a folder named like a session file. The first two hold a good
    // record, so reading them would show up in the result.
    writeBytes(folder / "2026-12-16_08-00-00.log", first);
    writeBytes(folder / "notes.jsonl", first);
    std::filesystem::create_directory(folder / "2026-12-16_09-00-00.jsonl");

    const auto times = [](const History& history) {
        std::vector<std::string> read;
        for (const HistoryRecord& record : history.newestFirst)
            read.push_back(record.time);
        return read;
    };
    EXPECT_EQ(times(readHistory(folder.path())),
              (std::vector<std::string>{"2026-12-16T08:00:02+01:00", "2026-12-16T08:00:01+01:00",
                                        "2026-12-15T21:05:00+01:00", "2026-12-15T21:04:05+01:00"}));
    // The limit counts records across files, so the third comes from the older session and that
    // session's first record is left out.
    EXPECT_EQ(times(readHistory(folder.path(), 3)),
              (std::vector<std::string>{"2026-12-16T08:00:02+01:00", "2026-12-16T08:00:01+01:00",
                                        "2026-12-15T21:05:00+01:00"}));
    // A folder that does not exist counts as an empty history and not as an error, as before the
    // first calculation is kept.
    EXPECT_TRUE(readHistory(folder / "none").newestFirst.empty());
}

TEST(ReadHistory, SaysWhereAFileWasLeftAndGoesOnToTheOlderOnes)
{
    const TempFolder folder;
    // The newer record stands at the end and the older one behind 5000 bytes of other lines, more
    // than the limit of 4000 used below.
    const std::string crowded = lineOf("vdg", firstTime) + otherLines(5000) + lineOf("gap", secondTime);
    writeBytes(folder / "2026-12-15_21-00-00.jsonl", crowded);
    writeBytes(folder / "2026-12-14_21-00-00.jsonl", lineOf("plate", "2026-12-14T21:00:01+01:00"));

    const History history = readHistory(folder.path(), 10, {1 << 20, 4000});
    ASSERT_EQ(history.newestFirst.size(), 2u);
    EXPECT_EQ(history.newestFirst[0].time, secondTime);
    // Giving up on one file must not end the search: the record of the session before it still
    // follows.
    EXPECT_EQ(history.newestFirst[1].time, "2026-12-14T21:00:01+01:00");
    ASSERT_EQ(history.stops.size(), 1u);
    EXPECT_EQ(history.stops[0].file, folder / "2026-12-15_21-00-00.jsonl");
    EXPECT_EQ(history.stops[0].bytesNotRead, lineOf("vdg", firstTime).size() + 5000 - (4000 / 28 + 1) * 28);
}

}  // namespace
}  // namespace voltaro
