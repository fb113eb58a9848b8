#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace voltaro {

// The texts of a list given one a line (NAME=@FILE), taken as the bytes
// arrive: a line ends with LF or CR LF, a blank line is skipped and a UTF-8
// byte-order mark before the first line is dropped. A line longer than an edit
// box takes, and a text beyond the most rows a sweep may have, are refused as
// soon as they arrive; the texts wait in a temporary file, so that memory
// stays the same whatever the list holds.
class ListedTexts {
public:
    // `argument` names the list in messages: "EL=@values.txt". Throws
    // Error(SweepCannotStart) when no temporary file can be made.
    explicit ListedTexts(std::string argument);

    // Takes the next bytes of the list. Throws Error(SweepCannotStart) naming the argument
    // for a line too long or a text too many, and when the temporary file
    // cannot be written.
    void take(std::string_view bytes);
    // Takes the last line, ended or not; the list is then complete.
    void finish();

    std::uint64_t size() const;
    // The i-th text of the complete list; quickest when asked in order, as a
    // sweep asks, since it reads on from the text before.
    std::string text(std::uint64_t i) const;

private:
    class Store;
    std::shared_ptr<Store> store_;  // shared by copies, which read the same texts
};

}  // namespace voltaro
