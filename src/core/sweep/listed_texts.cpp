/*
 * Takes a list of texts in chunks of bytes, splits it into lines and keeps those that are not
 * blank in a temporary file, so that a long list does not fill memory. The order of calls matters:
 * take() as often as needed, finish() once, then text(). Writing and reading share one file
 * position, so no take() may follow finish(). Problems with a line, the number of texts or the
 * file end in an Error that names the argument.
 */
#include "core/sweep/listed_texts.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "core/design/design_texts.h"
#include "core/design/file_handle.h"
#include "core/design/io_error.h"
#include "core/errors.h"
#include "core/sweep/sweep.h"

namespace voltaro {
namespace {

constexpr std::size_t chunkSize = 64 * 1024;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The characters of UTF-8 bytes: every byte but those that continue a character.
std::size_t charactersIn(std::string_view bytes)
{
    return static_cast<std::size_t>(std::count_if(
        bytes.begin(), bytes.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool isBlank(std::string_view line)
{
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

std::filesystem::path temporaryFolder()
{
    // The overload with an error code does not throw; when no folder is found, /tmp is used.
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    return ec ? std::filesystem::path("/tmp") : folder;
}

// A closed standard output would otherwise hand its number to the file, and
// the rows written there would land among the texts.
int aboveStandardStreams(int fd)
{
    // A failed open passes through with errno untouched, for the caller's message.
    if (fd < 0 || fd > STDERR_FILENO)
        return fd;
    // Picks the lowest free descriptor from 3 upwards and keeps it from programs started later.
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    // close() may change errno, so the result of the duplication is saved across it.
    const int failure = errno;
    ::close(fd);
    errno = failure;
    return moved;
}

// A file without a name where the file system allows, else one whose name is
// removed at once: either way it goes with the process, however that ends.
int createNamelessFile(const std::filesystem::path& folder)
{
    const int unnamed = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // These two errors mean that the file system or the kernel has no nameless files. Any other
    // failure, such as a missing folder, would meet the named file too and is returned at once.
    if (unnamed >= 0 || (errno != EOPNOTSUPP && errno != EISDIR))
        return aboveStandardStreams(unnamed);
    // mkostemp() writes the final name over the X's, so it needs a string of its own that can be
    // changed.
    std::string name = (folder / "voltaro-list-XXXXXX").string();
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0)
        ::unlink(name.c_str());
    return aboveStandardStreams(named);
}

}  // namespace

// Collects lines while writing and gives them back while reading. Written texts gather in waiting_
// and go out in chunks; read ones come through buffer_, with next_ telling which text the read
// position stands at.
class ListedTexts::Store {
public:
    // Members are initialised in the order they are declared, so folder_ must stay declared before
    // file_, which is created in it.
    explicit Store(std::string argument)
        : argument_(std::move(argument)), folder_(temporaryFolder()), file_(createNamelessFile(folder_))
    {
        if (!file_.isOpen())
            refuseForTheFile(ioError(errno, folder_ / "list"));
    }

    // A chunk may end in the middle of a line or even of a character; line_ carries the rest over
    // to the next call.
    void take(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const auto end = bytes.find('\n');
            const std::string_view piece = bytes.substr(0, end);
            // Two more than a text may have: a byte-order mark and a CR may yet leave the line.
            lineCharacters_ += charactersIn(piece);
            // Tested before the piece is appended, so line_ stays bounded even if an LF never
            // comes.
            if (lineCharacters_ > longestDesignLine + 2)
                refuseLongLine();
            line_.append(piece);
            if (end == std::string_view::npos)
                return;
            bytes.remove_prefix(end + 1);
            endLine();
        }
    }

    void finish()
    {
        // The last line may lack its LF. The flush must come before the rewind, or the last texts
        // would be missing from the file when reading starts.
        if (!line_.empty())
            endLine();
        flush();
        rewind();
    }

    std::uint64_t size() const { return count_; }

    // Reads forward from the current position and goes back to the start for an earlier text.
    // After text(4), text(5) reads one line, while text(3) rewinds and reads four. Rising order is
    // therefore cheap. `i` must be below size().
    std::string text(std::uint64_t i)
    {
        if (i < next_)
            rewind();
        for (;;) {
            std::string text = nextText();
            if (next_++ == i)
                return text;
        }
    }

private:
    [[noreturn]] void refuse(const std::string& problem) const
    {
        throw Error(ErrorKind::SweepCannotStart, "'" + argument_ + "': " + problem);
    }

    [[noreturn]] void refuseForTheFile(const Error& error) const
    {
        refuse("the texts cannot be kept in a temporary file in " + folder_.string() + ": " + error.message());
    }

    [[noreturn]] void refuseLongLine() const
    {
        refuse("line " + std::to_string(lineNumber_) + " is longer than " + std::to_string(longestDesignLine) +
               " characters");
    }

    void endLine()
    {
        std::string_view text = line_;
        // The mark goes first and the CR second, so that neither counts towards the length tested
        // next or makes a blank line look filled.
        if (lineNumber_ == 1 && text.starts_with(byteOrderMark))
            text.remove_prefix(byteOrderMark.size());
        if (text.ends_with('\r'))
            text.remove_suffix(1);
        if (charactersIn(text) > longestDesignLine)
            refuseLongLine();
        // Blank lines are not kept but still counted in lineNumber_, so messages give the line's
        // number in the input.
        if (!isBlank(text))
            keep(text);
        // `text` looks into line_, so the line is cleared only after it has been kept.
        line_.clear();
        lineCharacters_ = 0;
        ++lineNumber_;
    }

    void keep(std::string_view text)
    {
        // Tested before the text is added, so exactly mostSweepRows texts are accepted and the
        // next one is refused.
        if (count_ == mostSweepRows)
            refuse(tooManyRowsMessage(std::nullopt));
        waiting_.append(text);
        waiting_ += '\n';
        ++count_;
        if (waiting_.size() >= chunkSize)
            flush();
    }

    void flush()
    {
        try {
            writeAll(file_, waiting_, folder_);
        } catch (const Error& error) {
            refuseForTheFile(error);
        }
        waiting_.clear();
    }

    void rewind()
    {
        if (::lseek(file_.fd(), 0, SEEK_SET) != 0)
            refuseForTheFile(ioError(errno, folder_));
        // Equal positions mark the buffer as used up, so the next read comes from the file's start
        // and not from old bytes.
        readAt_ = readEnd_ = 0;
        next_ = 0;
    }

    std::string nextText()
    {
        std::string text;
        for (;;) {
            if (readAt_ == readEnd_) {
                try {
                    readEnd_ = readSome(file_, buffer_, folder_);
                } catch (const Error& error) {
                    refuseForTheFile(error);
                }
                readAt_ = 0;
                // Reading stops at the LF of the text wanted, so for an index below size() the end
                // of the file is not expected here.
                if (readEnd_ == 0)
                    refuse("the temporary file of its texts ended early");
            }
            const char* start = buffer_.data() + readAt_;
            const std::size_t available = readEnd_ - readAt_;
            const auto* lineEnd = static_cast<const char*>(std::memchr(start, '\n', available));
            if (lineEnd) {
                text.append(start, lineEnd);
                readAt_ += static_cast<std::size_t>(lineEnd - start) + 1;
                return text;
            }
            // The line runs on past the buffer: its first part is kept and the loop refills for
            // the rest.
            text.append(start, available);
            readAt_ = readEnd_;
        }
    }

    std::string argument_;
    std::filesystem::path folder_;  // of the temporary file
    FileHandle file_;               // the texts kept, each ended by LF

    std::string line_;  // the line arriving, up to its LF
    std::size_t lineCharacters_ = 0;
    std::uint64_t lineNumber_ = 1;
    std::string waiting_;  // texts not yet in the file
    std::uint64_t count_ = 0;

    std::vector<char> buffer_ = std::vector<char>(chunkSize);  // read back from the file
    std::size_t readAt_ = 0;
    std::size_t readEnd_ = 0;
    std::uint64_t next_ = 0;  // the text that reading on gives
};

ListedTexts::ListedTexts(std::string argument) : store_(std::make_shared<Store>(std::move(argument))) {}

void ListedTexts::take(std::string_view bytes)
{
    store_->take(bytes);
}

void ListedTexts::finish()
{
    store_->finish();
}

std::uint64_t ListedTexts::size() const
{
    return store_->size();
}

// Const on the outside, yet the call moves the store's read position and may refill its buffer.
std::string ListedTexts::text(std::uint64_t i) const
{
    return store_->text(i);
}

}  // namespace voltaro
