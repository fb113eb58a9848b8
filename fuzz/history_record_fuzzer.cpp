// The history record reader over arbitrary bytes. Each line that reads as a
// record writes back to the same record, and reads the same once its JSON is
// written anew; the records of a file read from its end, a few bytes at a time
// and with small limits (the first three bytes), are those a plain reading of
// its lines from the start finds, with the same stop for want of a record.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculation.h"
#include "output/history_files.h"
#include "output/history_record.h"

namespace {

using voltaro::HistoryRecord;

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

std::filesystem::path scratchFile()
{
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string name = std::string(base) + "/voltaro-fuzz-XXXXXX";
    const int fd = ::mkstemp(name.data());
    check(fd >= 0, "a scratch file");
    ::close(fd);
    return name;
}

// The record written again, its texts and choices into the boxes they name
// (the others keep their default), its lines and fault as the calculation's.
void writesBack(const HistoryRecord& record)
{
    const voltaro::Calculator& calc = *record.calculator;
    voltaro::Inputs typed = calc.defaults();
    for (std::size_t i = 0; i < calc.fields.size(); ++i)
        if (record.texts[i])
            typed.setText(calc.fields[i].name, *record.texts[i]);
    for (std::size_t i = 0; i < calc.choices.size(); ++i)
        if (record.choices[i])
            typed.setChoice(calc.choices[i].name, *record.choices[i]);
    voltaro::CalculationRow row;
    row.calculator = &calc;
    row.inputs.resize(calc.fields.size() + calc.choices.size());
    row.quantities.resize(calc.quantities.size());
    row.cases.resize(calc.cases.size());
    row.lines = record.lines;
    row.fault = record.fault;

    const auto back = voltaro::readHistoryRecord(voltaro::historyRecordLine(record.time, typed, row));
    check(back.has_value(), "a record written back reads back");
    HistoryRecord expected = record;
    for (std::size_t i = 0; i < calc.fields.size(); ++i)
        expected.texts[i] = typed.text(calc.fields[i].name);
    for (std::size_t i = 0; i < calc.choices.size(); ++i)
        expected.choices[i] = typed.choice(calc.choices[i].name);
    check(*back == expected, "a record written back is the same record");
}

void checkLine(std::string_view line)
{
    const auto record = voltaro::readHistoryRecord(line);
    if (!record)
        return;
    check(record->calculator != nullptr, "a record names its calculator");
    check(record->texts.size() == record->calculator->fields.size(), "a text or none per field");
    check(record->choices.size() == record->calculator->choices.size(), "a choice or none per group");
    for (std::size_t i = 0; i < record->choices.size(); ++i)
        check(!record->choices[i] || (*record->choices[i] >= 0 && static_cast<std::size_t>(*record->choices[i]) <
                                                                      record->calculator->choices[i].items.size()),
              "a choice is one of its group's items");
    writesBack(*record);
    const auto json = nlohmann::ordered_json::parse(line, nullptr, false);
    check(json.is_object(), "a record is a JSON object");
    const auto again = voltaro::readHistoryRecord(json.dump());
    check(again && *again == *record, "a record written anew in JSON reads the same");
}

// The records of `bytes` as a file, newest first, read forwards; and how many
// bytes come before the line where the reading stops for want of a record.
std::pair<std::vector<HistoryRecord>, std::uint64_t> readForwards(std::string_view bytes,
                                                                  const voltaro::HistoryReadLimits& limits)
{
    std::size_t first = 0;  // the first byte that may start a line read
    if (bytes.size() > limits.mostBytes) {
        const std::size_t lineEnd = bytes.find('\n', bytes.size() - limits.mostBytes - 1);
        first = lineEnd == std::string_view::npos ? bytes.size() : lineEnd + 1;
    }
    std::vector<std::pair<std::size_t, std::string_view>> lines;
    for (std::size_t start = first, end; (end = bytes.find('\n', start)) != std::string_view::npos; start = end + 1)
        lines.emplace_back(start, bytes.substr(start, end - start));

    std::vector<HistoryRecord> records;
    std::uint64_t withoutARecord = 0;
    for (std::size_t i = lines.size(); i-- > 0;) {
        if (auto record = voltaro::readHistoryRecord(lines[i].second)) {
            records.push_back(std::move(*record));
            withoutARecord = 0;
        } else if ((withoutARecord += lines[i].second.size() + 1) > limits.mostBytesWithoutARecord) {
            return {records, i > 0 ? lines[i].first : 0};
        }
    }
    return {records, 0};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path file = scratchFile();
    if (size < 3)
        return 0;
    const voltaro::HistoryReadLimits limits{data[0] * std::size_t{16} + 1, data[1] * std::size_t{8},
                                            data[2] % 64 + std::size_t{1}};
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 3, size - 3);

    for (std::size_t start = 0, end; start < bytes.size(); start = end + 1) {
        end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        checkLine(bytes.substr(start, end - start));
    }

    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        check(out.good(), "the file written");
    }
    std::vector<HistoryRecord> read;
    const std::uint64_t notRead = voltaro::readHistoryFileBackwards(file, limits, [&read](HistoryRecord&& record) {
        read.push_back(std::move(record));
        return true;
    });
    const auto [expected, expectedNotRead] = readForwards(bytes, limits);
    check(read == expected, "the records read from the end are those read from the start");
    check(notRead == expectedNotRead, "the reading stops at the same line");
    return 0;
}
