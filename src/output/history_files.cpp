#include "output/history_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "core/design/file_handle.h"
#include "core/design/io_error.h"
#include "core/errors.h"
#include "core/log/session_folder.h"

namespace voltaro {
namespace {

constexpr std::size_t largestRead = 1024 * 1024;

// The lines of a file's last bytes, last first, each without its LF; only the
// lines ended by one, and only those that start within the bytes asked for.
class LinesFromTheEnd {
public:
    LinesFromTheEnd(const std::filesystem::path& file, const HistoryReadLimits& limits)
        : file_(file), in_(open(file, size_)), read_(limits.firstReadBytes == 0 ? 1 : limits.firstReadBytes)
    {
        // From the byte before the first that may start a line, to see whether one does.
        cut_ = size_ > limits.mostBytes;
        firstStart_ = cut_ ? size_ - limits.mostBytes : 0;
        base_ = cut_ ? firstStart_ - 1 : 0;
        bytes_ = std::make_unique_for_overwrite<char[]>(size_ - base_);
        loaded_ = size_;
        // A file that grows meanwhile is read no further than its size now; the
        // bytes after its last LF were being written.
        const auto end = lineFeedBefore(size_);
        done_ = !end;
        end_ = end.value_or(0);
    }

    // The next line, and where it starts; nothing once no line is left.
    std::optional<std::pair<std::string_view, std::uint64_t>> next()
    {
        if (done_)
            return std::nullopt;
        const auto before = lineFeedBefore(end_);
        std::uint64_t start = 0;
        if (before)
            start = *before + 1;
        else if (cut_)
            return done();  // it started before the bytes asked for
        const std::string_view line(bytes_.get() + (start - base_), end_ - start);
        if (start == firstStart_ || start == 0)
            done_ = true;
        else
            end_ = start - 1;
        return std::pair{line, start};
    }

private:
    static FileHandle open(const std::filesystem::path& file, std::uint64_t& size)
    {
        // Only a file: a pipe chosen by name could hold the program up.
        struct stat info {};
        FileHandle in = openForReading(file, info);
        if (!S_ISREG(info.st_mode))
            throw Error(ErrorKind::Io, "Not a log file");
        size = static_cast<std::uint64_t>(info.st_size);
        return in;
    }

    std::nullopt_t done()
    {
        done_ = true;
        return std::nullopt;
    }

    // The last LF before `end`, reading further back as needed.
    std::optional<std::uint64_t> lineFeedBefore(std::uint64_t end)
    {
        for (;;) {
            const std::uint64_t from = std::max(loaded_, base_);
            if (end > from)
                if (const void* at = ::memrchr(bytes_.get() + (from - base_), '\n', end - from))
                    return base_ + static_cast<std::uint64_t>(static_cast<const char*>(at) - bytes_.get());
            if (!readMore())
                return std::nullopt;
            end = std::min(end, from);
        }
    }

    bool readMore()
    {
        if (loaded_ == base_)
            return false;
        const std::uint64_t count = std::min<std::uint64_t>(read_, loaded_ - base_);
        read_ = std::min(read_ * 2, largestRead);
        const std::uint64_t at = loaded_ - count;
        for (std::uint64_t got = 0; got < count;) {
            const ssize_t n =
                ::pread(in_.fd(), bytes_.get() + (at + got - base_), count - got, static_cast<off_t>(at + got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw ioError(errno, file_);
            if (n == 0)
                throw Error(ErrorKind::Io, "The file grew shorter while it was read");
            got += static_cast<std::uint64_t>(n);
        }
        loaded_ = at;
        return true;
    }

    const std::filesystem::path& file_;
    std::uint64_t size_ = 0;
    FileHandle in_;
    std::size_t read_;
    bool cut_ = false;
    std::uint64_t firstStart_ = 0;   // where the first line that counts may start
    std::uint64_t base_ = 0;         // the first byte read
    std::unique_ptr<char[]> bytes_;  // from base_ on
    std::uint64_t loaded_ = 0;       // the first byte read so far
    std::uint64_t end_ = 0;          // the LF that ends the next line
    bool done_ = false;
};

}  // namespace

std::uint64_t readHistoryFileBackwards(const std::filesystem::path& file, const HistoryReadLimits& limits,
                                       const std::function<bool(HistoryRecord&&)>& take, std::stop_token stop)
{
    LinesFromTheEnd lines(file, limits);
    std::uint64_t withoutARecord = 0;
    while (!stop.stop_requested()) {
        const auto line = lines.next();
        if (!line)
            return 0;
        if (auto record = readHistoryRecord(line->first)) {
            withoutARecord = 0;
            if (!take(std::move(*record)))
                return 0;
            continue;
        }
        withoutARecord += line->first.size() + 1;
        if (withoutARecord > limits.mostBytesWithoutARecord)
            return lines.next() ? line->second : 0;  // when any line is left
    }
    return 0;
}

std::vector<HistoryRecord> readHistoryFile(const std::filesystem::path& file, std::size_t mostBytes)
{
    std::vector<HistoryRecord> records;
    readHistoryFileBackwards(file, {mostBytes, std::numeric_limits<std::size_t>::max()},
                             [&records](HistoryRecord&& record) {
                                 records.push_back(std::move(record));
                                 return true;
                             });
    std::reverse(records.begin(), records.end());
    return records;
}

void readHistory(const std::filesystem::path& folder, HistorySink& sink, std::stop_token stop, std::size_t most,
                 const HistoryReadLimits& limits)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec))
        if (isSessionFileName(entry->path().filename().string(), historyExtension))
            files.push_back(entry->path());
    std::sort(files.begin(), files.end(), std::greater<>());

    std::size_t count = 0;
    for (const auto& file : files) {
        if (count == most || stop.stop_requested())
            return;
        try {
            const std::uint64_t notRead = readHistoryFileBackwards(
                file, limits,
                [&](HistoryRecord&& record) {
                    sink.record(std::move(record));
                    return ++count < most;
                },
                stop);
            if (notRead > 0)
                sink.stopped({file, notRead});
        } catch (const Error&) {
            continue;
        }
    }
}

History readHistory(const std::filesystem::path& folder, std::size_t most, const HistoryReadLimits& limits)
{
    struct Gathered : HistorySink {
        History history;
        void record(HistoryRecord&& record) override { history.newestFirst.push_back(std::move(record)); }
        void stopped(const HistoryFileStop& stop) override { history.stops.push_back(stop); }
    } gathered;
    readHistory(folder, gathered, {}, most, limits);
    return std::move(gathered.history);
}

}  // namespace voltaro
