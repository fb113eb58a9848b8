#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/calculation.h"
#include "core/calculator.h"
#include "output/history_record.h"

namespace voltaro::testing_support {

// The record of a spark gap calculation with the default texts but a ball
// radius of `radius`, at `time`; one line with its LF.
inline std::string gapRecordLine(const std::string& time, const std::string& radius = "1")
{
    const Calculator& gap = *findCalculator("gap");
    Inputs typed = gap.defaults();
    typed.setText("Edit1", radius);
    RowRecorder recorder(gap);
    return historyRecordLine(time, typed, recorder.run(typed)) + '\n';
}

// The time of record `index` (below 3600) of session `session` (below 600),
// later for a higher index of either; the session started on the hour.
inline std::string recordTime(std::size_t session, std::size_t index)
{
    char text[64];
    std::snprintf(text, sizeof text, "2026-11-%02zuT%02zu:%02zu:%02zu+01:00", 1 + session / 24, session % 24,
                  index / 60 % 60, index % 60);
    return text;
}

// The name of session `session`'s history file, sorting as its records' times.
inline std::string sessionName(std::size_t session)
{
    char name[64];
    std::snprintf(name, sizeof name, "2026-11-%02zu_%02zu-00-00.jsonl", 1 + session / 24, session % 24);
    return name;
}

// Lines of JSON that hold no record, as another program writing JSON Lines
// leaves them, of about `bytes` bytes in all.
inline std::string jsonLinesThatAreNotRecords(std::size_t bytes)
{
    std::string text;
    text.reserve(bytes + 256);
    for (std::size_t i = 0; text.size() < bytes; ++i)
        text += R"({"sample":)" + std::to_string(i) + R"(,"values":[1.5,2.25,-3e-5,)" + std::to_string(i % 977) +
                R"(],"label":"probe )" + std::to_string(i % 13) +
                R"(","nested":{"ok":true,"unit":"kV","note":null},"text":"lorem ipsum dolor sit amet"})" + '\n';
    return text;
}

// A history folder as a crowded one can be: `files` earlier sessions, each a
// file of `junkBytes` of JSON lines that are not records followed by
// `records` records of its own. Files are named and their records timed so
// that a later file's records are newer. Returns the number of records written.
inline std::size_t writeCrowdedHistory(const std::filesystem::path& folder, std::size_t files, std::size_t junkBytes,
                                       std::size_t records)
{
    std::filesystem::create_directories(folder);
    const std::string junk = jsonLinesThatAreNotRecords(junkBytes);
    for (std::size_t session = 0; session < files; ++session) {
        std::ofstream out(folder / sessionName(session), std::ios::binary);
        out << junk;
        for (std::size_t i = 0; i < records; ++i)
            out << gapRecordLine(recordTime(session, i), std::to_string(1 + i % 10));
    }
    return files * records;
}

}  // namespace voltaro::testing_support
